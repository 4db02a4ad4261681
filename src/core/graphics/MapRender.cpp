#include "core/graphics/MapRender.h"

#include <algorithm>
#include <optional>
#include <thread>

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

namespace {

// Draws the map cells of rows [firstY, endY) and columns [firstX, endX).
void DrawCells(TPrismBoard& board, const MapTiles& map, TLcfChipSetGraphic& graphic, int cellSize,
               int originX, int originY, int firstX, int endX, int firstY, int endY, int frameCounter) {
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

TPrismBoard MapSizedBoard(const MapTiles& map, int cellSize) {
  CheckLayers(map, cellSize);
  CheckImageSize(int64_t(map.width) * cellSize, int64_t(map.height) * cellSize,
                 "The map picture would be too large", kMaxBoardPixels);
  return TPrismBoard(map.width * cellSize, map.height * cellSize);
}

}  // namespace

void DrawMapView(TPrismBoard& board, const MapTiles& map, TLcfChipSetGraphic& graphic, int cellSize,
                 int originX, int originY, int frameCounter) {
  CheckLayers(map, cellSize);
  const int firstX = std::max(0, originX / cellSize), firstY = std::max(0, originY / cellSize);
  const int endX = std::min(map.width, (originX + board.Width() + cellSize - 1) / cellSize);
  const int endY = std::min(map.height, (originY + board.Height() + cellSize - 1) / cellSize);
  DrawCells(board, map, graphic, cellSize, originX, originY, firstX, endX, firstY, endY, frameCounter);
}

TPrismBoard RenderMapBoard(const MapTiles& map, TLcfChipSetGraphic& graphic, int cellSize, int frameCounter) {
  TPrismBoard board = MapSizedBoard(map, cellSize);
  DrawMapView(board, map, graphic, cellSize, 0, 0, frameCounter);
  return board;
}

ImageBitmap RenderMapImage(const MapTiles& map, const ChipSetSettings& chipSet,
                           const MaterialResolver& resolver, int cellSize) {
  TPrismBoard board = MapSizedBoard(map, cellSize);
  // The upper and lower halves of the rows are drawn at once, each with a
  // graphic of its own (a graphic keeps drawing state); they touch disjoint
  // pixel rows of the board.
  TLcfChipSetGraphic upperHalf(resolver, false), lowerHalf(resolver, false);
  upperHalf.SetChipSet(chipSet);
  lowerHalf.SetChipSet(chipSet);
  const int middle = map.height / 2;
  std::thread second(
      [&] { DrawCells(board, map, lowerHalf, cellSize, 0, 0, 0, map.width, middle, map.height, 0); });
  try {
    DrawCells(board, map, upperHalf, cellSize, 0, 0, 0, map.width, 0, middle, 0);
  } catch (...) {
    second.join();
    throw;
  }
  second.join();
  // A picture of one tile set has at most 256 colours: an indexed picture is
  // a third of the bytes to compress and store.
  if (std::optional<ImageBitmap> indexed = board.ToIndexedBitmap()) return std::move(*indexed);
  return board.ToBitmap();
}

}  // namespace tessaly
