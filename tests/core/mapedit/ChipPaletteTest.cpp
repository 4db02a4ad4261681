/*
 * Checks how chip palette cells and tile ids convert in both directions in each palette mode. Also
 * covers the rectangle a palette drag selects and where a chip picked from the map appears.
 */
#include <gtest/gtest.h>

#include "core/mapedit/ChipPalette.h"

namespace tessaly {
namespace {

TEST(ChipPalette, CellsAndTilesBothWays) {
  struct Case {
    int mode, column, row, id;
  };
  // Mode 0 row 0 holds column × 1000 + 49 for columns 0–2, then 3000 + 50 × (column − 3). Rows 1–2
  // hold 4049 + 50 × ((row − 1) × 6 + column), so (5, 2) is 4599. From row 3 the ids run 5000 +
  // (row − 3) × 6 + column. Modes 1 and 2 use 10000 + row × 6 + column.
  const Case cases[] = {
      {0, 0, 0, 49},    {0, 1, 0, 1049},  {0, 2, 0, 2049},   {0, 3, 0, 3000},
      {0, 5, 0, 3100},  {0, 0, 1, 4049},  {0, 5, 2, 4599},   {0, 0, 3, 5000},
      {0, 5, 26, 5143}, {1, 0, 0, 10000}, {1, 5, 23, 10143}, {2, 1, 1, 10007},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaletteTileOfCell(c.mode, c.column, c.row), c.id) << c.mode << " " << c.column << "," << c.row;
    EXPECT_EQ(PaletteCellOfTile(c.mode, c.id), (CellPoint{c.column, c.row})) << c.id;
  }
  EXPECT_EQ(PaletteTileOfCell(0, 0, 27), -1);
  EXPECT_EQ(PaletteTileOfCell(3, 0, 0), -1);
  EXPECT_EQ(PaletteCellOfTile(0, 4034), (CellPoint{-1, -1}));  // an autotile with a pattern has no cell
  EXPECT_EQ(PaletteCellOfTile(0, 1234), (CellPoint{1, 0}));
}

TEST(ChipPalette, DragSelections) {
  EXPECT_EQ(PaletteDragSelection(0, {3, 10}, {1, 8}), (CellRect{1, 8, 4, 11}));    // up and left
  EXPECT_EQ(PaletteDragSelection(0, {0, 10}, {9, 30}), (CellRect{0, 10, 6, 16}));  // 6 × 6 at most
  EXPECT_EQ(PaletteDragSelection(1, {2, 1}, {2, -4}), (CellRect{2, 0, 3, 2}));
  EXPECT_EQ(PaletteDragSelection(2, {2, 2}, {5, 5}), (CellRect{2, 2, 3, 3}));  // event: one cell
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

TEST(ChipPalette, PickedChipsShowWhenThePaletteHoldsThemInPlace) {
  TLcfCurrentChip chip;
  chip.Set(0, 0, 5001);
  chip.Set(1, 0, 5002);
  chip.Set(0, 1, 5007);
  chip.Set(1, 1, 5008);
  // 5001, 5002 over 5007, 5008 sit side by side in mode 0 rows 3 and 4, columns 1–2, and the ends
  // are exclusive. Changing the last tile to 5009 breaks that layout.
  EXPECT_EQ(PaletteRectOfChip(0, chip, 2, 2), (CellRect{1, 3, 3, 5}));
  chip.Set(1, 1, 5009);
  EXPECT_TRUE(PaletteRectOfChip(0, chip, 2, 2).IsEmpty());
  chip.Set(0, 0, 4034);  // an autotile with a pattern has no cell
  EXPECT_TRUE(PaletteRectOfChip(0, chip, 1, 1).IsEmpty());
}

}  // namespace
}  // namespace tessaly
