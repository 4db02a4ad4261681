#include "core/graphics/MapRender.h"

#include <algorithm>

namespace tessaly {

namespace {

void CheckLayers(const MapTiles& map, int cellSize) {
  if (cellSize != 4 && cellSize != 8 && cellSize != 16 && cellSize != 32) {
    throw GraphicError("The cell size must be 4, 8, 16 or 32");
  }
  const size_t cells = size_t(std::max(map.width, 0)) * size_t(std::max(map.height, 0));
  if (map.width < 0 || map.height < 0 || map.lower.size() != cells || map.upper.size() != cells) {
    throw GraphicError("The map layers do not match the map size");
  }
}

}  // namespace

void DrawMapView(TPrismBoard& board, const MapTiles& map, TLcfChipSetGraphic& graphic, int cellSize,
                 int originX, int originY, int frameCounter) {
  CheckLayers(map, cellSize);
  const int firstX = std::max(0, originX / cellSize), firstY = std::max(0, originY / cellSize);
  const int endX = std::min(map.width, (originX + board.Width() + cellSize - 1) / cellSize);
  const int endY = std::min(map.height, (originY + board.Height() + cellSize - 1) / cellSize);
  for (int y = firstY; y < endY; ++y) {
    for (int x = firstX; x < endX; ++x) {
      const size_t cell = size_t(y) * map.width + x;
      const int px = x * cellSize - originX, py = y * cellSize - originY;
      graphic.SetTransparent(false);
      graphic.DrawTile(board, px, py, frameCounter, map.lower[cell], false, cellSize);
      graphic.SetTransparent(true);
      graphic.DrawTile(board, px, py, frameCounter, map.upper[cell], false, cellSize);
    }
  }
  graphic.SetTransparent(true);
}

TPrismBoard RenderMapBoard(const MapTiles& map, TLcfChipSetGraphic& graphic, int cellSize, int frameCounter) {
  CheckLayers(map, cellSize);
  CheckImageSize(int64_t(map.width) * cellSize, int64_t(map.height) * cellSize,
                 "The map picture would be too large", kMaxBoardPixels);
  TPrismBoard board(map.width * cellSize, map.height * cellSize);
  DrawMapView(board, map, graphic, cellSize, 0, 0, frameCounter);
  return board;
}

ImageBitmap RenderMapImage(const MapTiles& map, const ChipSetSettings& chipSet,
                           const MaterialResolver& resolver, int cellSize) {
  TLcfChipSetGraphic graphic(resolver, false);
  graphic.SetChipSet(chipSet);
  return RenderMapBoard(map, graphic, cellSize).ToBitmap();
}

}  // namespace tessaly
