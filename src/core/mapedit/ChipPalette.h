// The tile palette's grid: six columns of tiles per mode (lower, upper, event),
// and the mapping between its cells and tile IDs.
#pragma once

#include "core/mapedit/MapShapes.h"
#include "core/maps/MapEditUtils.h"

namespace tessaly {

namespace palette {
inline constexpr int kColumns = 6;
inline constexpr int kCellSize = 32;
inline constexpr int kModeLower = 0;
inline constexpr int kModeUpper = 1;
inline constexpr int kModeEvent = 2;
inline constexpr int kModeNone = 3;
}  // namespace palette

// 27 rows in the lower mode, 24 in the upper and event modes, none otherwise.
int PaletteRows(int mode);
// The tile ID of a palette cell, or -1 outside the mode's grid.
int PaletteTileOfCell(int mode, int column, int row);
// The cell showing a tile ID, or (-1, -1) when the mode has none for it.
CellPoint PaletteCellOfTile(int mode, int id);
// The selection a drag from `start` to `current` makes: clamped to the grid,
// at most 5 rows from the start; the event mode selects single cells.
CellRect PaletteDragSelection(int mode, CellPoint start, CellPoint current);

}  // namespace tessaly

namespace tessaly {

// The palette rectangle whose tiles are exactly the chip's (a tile picked up from
// the map, shown in the palette), or an empty rectangle.
CellRect PaletteRectOfChip(int mode, const TLcfCurrentChip& chip, int width, int height);

}  // namespace tessaly
