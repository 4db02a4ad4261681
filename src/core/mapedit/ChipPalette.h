// The tile palette: from tile IDs back to its cells, and what dragging over it selects.
#pragma once

#include <cstdint>

#include "core/mapedit/MapShapes.h"
#include "core/maps/MapEditUtils.h"
#include "core/maps/PaletteGrid.h"

namespace tessaly {

class TLcfChipSetGraphic;
class TPrismBoard;

// Mid grey in 5-6-5: behind the upper-layer tiles of a palette.
inline constexpr uint16_t kPaletteBackdrop = (16 << 11) | (32 << 5) | 16;

// Draws the mode's palette grid onto `board` in 32-pixel cells from its top
// left corner at frame 0: lower tiles cover their cells, upper and event tiles
// stand on kPaletteBackdrop instead of the tile set's transparent colour.
void DrawPaletteTiles(TPrismBoard& board, TLcfChipSetGraphic& graphic, int mode);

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
