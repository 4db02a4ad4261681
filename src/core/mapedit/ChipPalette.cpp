/*
 * Maps tile IDs to palette cells, checks picked-up chips against the grid, draws a mode's tiles
 * onto a board, and limits drag selections. Cell indices run row by row across palette::kColumns
 * columns, so index n lies at column n % kColumns and row n / kColumns.
 */
#include "core/mapedit/ChipPalette.h"

#include <algorithm>

#include "core/graphics/GR_ChipSet.h"
#include "core/maps/TileId.h"

namespace tessaly {

CellPoint PaletteCellOfTile(int mode, int id) {
  int index = -1;
  if (mode == palette::kModeLower) {
    // Each lower-mode ID range fills its own block of indices. IDs below kAnimated count by
    // thousands. Animated tiles count by fifties from index 3, so kAnimated + 100 gives 100 / 50 +
    // 3 = 5.
    if (id >= 0 && id < tile::kAnimated) {
      index = id / 1000;
    } else if (id >= tile::kAnimated && id < tile::kAutotile) {
      index = (id - tile::kAnimated) / 50 + 3;
    } else if (id >= tile::kAutotile && id < tile::kLower) {
      // Autotiles start at index 6 and have a cell only in their icon pattern.
      index = tile::PatternOf(id) == tile::kIconPattern ? (id - tile::kAutotile) / 50 + 6 : -1;
    } else if (id >= tile::kLower) {
      index = id - 4982;
    }
  } else if (mode == palette::kModeUpper || mode == palette::kModeEvent) {
    // Upper and event modes count directly from kUpper.
    index = id - tile::kUpper;
  }
  // A negative index, or one beyond the mode's rows × columns, has no cell.
  if (index < 0 || index >= PaletteRows(mode) * palette::kColumns) return {-1, -1};
  return {index % palette::kColumns, index / palette::kColumns};
}

void DrawPaletteTiles(TPrismBoard& board, TLcfChipSetGraphic& graphic, int mode) {
  // Only the lower mode draws its tiles opaque; the other modes draw over the grey backdrop.
  const bool opaque = mode == palette::kModeLower;
  if (!opaque) board.FillRect({0, 0, board.Width(), board.Height()}, kPaletteBackdrop);
  graphic.SetTransparent(!opaque);
  for (int row = 0; row < PaletteRows(mode); ++row) {
    for (int column = 0; column < palette::kColumns; ++column) {
      graphic.DrawTile(board, column * palette::kCellSize, row * palette::kCellSize, 0,
                       PaletteTileOfCell(mode, column, row), false, palette::kCellSize);
    }
  }
  // The graphic is left transparent afterwards, whatever the mode.
  graphic.SetTransparent(true);
}

CellRect PaletteDragSelection(int mode, CellPoint start, CellPoint current) {
  // The event mode ignores the drag and keeps only the start cell.
  if (mode == palette::kModeEvent) return {start.x, start.y, start.x + 1, start.y + 1};
  const int rows = PaletteRows(mode);
  CellPoint end{std::clamp(current.x, 0, palette::kColumns - 1),
                std::clamp(current.y, std::max(0, start.y - 5), std::min(rows - 1, start.y + 5))};
  return SpanOf(start, end);
}

}  // namespace tessaly

namespace tessaly {

CellRect PaletteRectOfChip(int mode, const TLcfCurrentChip& chip, int width, int height) {
  // The chip's top-left tile fixes where the rectangle starts; a tile with no cell yields an empty
  // rectangle.
  const CellPoint origin = PaletteCellOfTile(mode, chip.At(0, 0));
  if (origin.x < 0) return {};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Every tile of the chip must equal the palette tile at the same offset, or no rectangle is
      // returned.
      if (PaletteTileOfCell(mode, origin.x + x, origin.y + y) != chip.At(x, y)) return {};
    }
  }
  return {origin.x, origin.y, origin.x + width, origin.y + height};
}

}  // namespace tessaly
