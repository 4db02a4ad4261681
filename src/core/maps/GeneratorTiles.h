// The tiles the dungeon generator builds with, chosen as cells of the tile
// palette: single lower-palette cells for ceiling, walls and floors, 2 × 2
// blocks of upper tiles for the obstacles.
#pragma once

#include <array>

namespace tessaly {

class TLcfMap;

// The four upper tiles of the 2 × 2 block starting at the cell (upper-left,
// upper-right, lower-left, lower-right); parts beyond the palette's last column
// or row are the empty upper tile.
std::array<int, 4> UpperPaletteBlock(int column, int row);

// Recomputes the map's 18 generator tile IDs from its nine palette positions
// (items 0..5 single lower tiles, items 6..8 obstacle blocks). A position off
// the palette keeps the stored IDs of its item.
void UpdateGeneratorTiles(TLcfMap& map);

}  // namespace tessaly
