/*
 * Maps palette cells to tile IDs; cells are numbered row by row, six to a row.
 */
#include "core/maps/PaletteGrid.h"

#include "core/maps/TileId.h"

namespace tessaly {

int PaletteRows(int mode) {
  switch (mode) {
    case palette::kModeLower:
      return 27;
    case palette::kModeUpper:
    case palette::kModeEvent:
      return 24;
    default:
      return 0;
  }
}

int PaletteTileOfCell(int mode, int column, int row) {
  if (column < 0 || column >= palette::kColumns || row < 0 || row >= PaletteRows(mode)) return -1;
  const int i = column + palette::kColumns * row;
  if (mode != palette::kModeLower) return tile::kUpper + i;
  // In lower mode, cells 0..2 give water icons 49, 1049 and 2049, cells 3..5 give animated tiles
  // 3000, 3050 and 3100, cells 6..17 give autotile icons 4049..4599, and from cell 18 on i + 4982,
  // so cell 18 is 5000.
  if (i <= 2) return i * 1000 + tile::kIconPattern;
  if (i <= 5) return tile::kAnimated + 50 * (i - 3);
  if (i <= 17) return tile::kAutotile + tile::kIconPattern + 50 * (i - 6);
  return i + 4982;
}

}  // namespace tessaly
