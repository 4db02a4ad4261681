// The tile palette's grid: six columns of tiles per mode (lower, upper, event)
// and the tile ID each cell shows.
#pragma once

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

}  // namespace tessaly
