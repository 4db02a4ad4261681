// Drawing whole maps or views of them from their two tile layers, and the
// entry point of the command-line map rasterizer.
#pragma once

#include <span>

#include "core/graphics/GR_ChipSet.h"

namespace tessaly {

// The tile layers of a map: width × height IDs each, row-major.
struct MapTiles {
  int width = 0;
  int height = 0;
  std::span<const uint16_t> lower;
  std::span<const uint16_t> upper;
};

// Draws the cells that cover the board when map pixel (originX, originY) is
// at its top-left corner: the lower tile without transparency (palette colour 0
// shows), the upper tile over it with transparency. The graphic's transparent
// flag is left on.
void DrawMapView(TPrismBoard& board, const MapTiles& map, TLcfChipSetGraphic& graphic, int cellSize,
                 int originX, int originY, int frameCounter = 0);

// The whole map at `cellSize` pixels per cell (4, 8, 16 or 32). Raises
// GraphicError when the layers do not match the size or the picture would be
// too large.
TPrismBoard RenderMapBoard(const MapTiles& map, TLcfChipSetGraphic& graphic, int cellSize,
                           int frameCounter = 0);

// For `tessaly-cli render-map`: loads the tile set image strictly (a missing or
// damaged image is an error) and returns the map as an 8-bit bitmap when it
// uses at most 256 colours (as a picture of one tile set does), otherwise as a
// 24-bit bitmap. Both halves of the map are drawn at once.
ImageBitmap RenderMapImage(const MapTiles& map, const ChipSetSettings& chipSet,
                           const MaterialResolver& resolver, int cellSize);

}  // namespace tessaly
