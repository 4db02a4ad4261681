// Tile drawing checked piece by piece on a synthetic tile set in which every
// 8 × 8 piece is distinct: pixel (0, 0) of piece (px, py) holds index px + 1 and
// pixel (4, 0) index 100 + py, so the board shows which piece landed where at
// every cell size. Expected pieces are written out from the composition rules.
#include <gtest/gtest.h>

#include "GraphicsTestUtil.h"
#include "core/graphics/GR_ChipSet.h"
#include "core/graphics/ImageFile.h"

namespace tessaly {
namespace {

// Palette entry i gets a colour whose 5-6-5 form gives i back.
RgbColor DistinctColor(int i) {
  // The high nibble goes to red and the low nibble to green, each shifted up so that 5-6-5
  // conversion keeps them. For example, 37 gives (32, 80, 0).
  return {uint8_t((i >> 4) << 4), uint8_t((i & 15) << 4), 0};
}
int IndexOf565(uint16_t c) {
  // Red's 5-bit field divided by 2 gives the high nibble, and green's 6-bit field divided by 4
  // gives the low one. For 37, the fields 4 and 20 give 2 and 5.
  return ((c >> 11) / 2) << 4 | ((c >> 5) & 63) / 4;
}

ImageBitmap SyntheticTileSet() {
  // 480 × 256 gives 60 × 32 pieces, so marker px+1 runs 1..60 and 100+py runs 100..131. Every
  // other pixel uses index 250.
  ImageBitmap image(480, 256, 8);
  for (int i = 0; i < 256; ++i) image.Colors()[i] = DistinctColor(i);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 480; ++x) {
      int px = x / 8, py = y / 8, ix = x % 8, iy = y % 8;
      image.Row(y)[x] = ix == 0 && iy == 0   ? uint8_t(px + 1)
                        : ix == 4 && iy == 0 ? uint8_t(100 + py)
                                             : uint8_t(250);
    }
  }
  return image;
}

struct TileCase {
  const char* name;
  int id;
  int frameCounter;
  QuarterSources pieces;  // upper-left, upper-right, lower-left, lower-right
};

class ChipSetTest : public ::testing::Test {
 protected:
  void SetUp() override { graphic.LoadImage("synthetic", SyntheticTileSet()); }

  // The piece shown in each quarter of the cell drawn at (cell, cell).
  QuarterSources DrawnPieces(int id, int counter, int cell) {
    // The board is three cells wide and tall, and the tile is drawn in the middle cell.
    TPrismBoard board(3 * cell, 3 * cell);
    graphic.DrawTile(board, cell, cell, counter, id, false, cell);
    QuarterSources seen;
    for (int q = 0; q < 4; ++q) {
      // Quarters are read in the order UL, UR, LL, LR. q % 2 picks the column and q / 2 the row,
      // each step half a cell.
      int x = cell + q % 2 * cell / 2, y = cell + q / 2 * cell / 2;
      // A quarter shows one 8-pixel piece scaled to cell/2. At cell 32, x + 8 therefore lands on
      // source column 4, and subtracting the offsets gives the piece's column and row.
      seen[q] = {IndexOf565(board.PixelAt(x, y)) - 1, IndexOf565(board.PixelAt(x + cell / 4, y)) - 100};
    }
    return seen;
  }

  TLcfChipSetGraphic graphic;
};

// Pieces are (column, row) positions on the sheet in 8-pixel units. Each case is drawn at four
// cell sizes, so scaling must not change which pieces appear.
TEST_F(ChipSetTest, EveryKindOfTileAtEveryCellSize) {
  const TileCase cases[] = {
      {"water A alone", 0, 0, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},
      {"water A enclosed", 46, 0, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
      {"water A left edge", 16, 0, {{{0, 2}, {1, 8}, {0, 3}, {1, 9}}}},
      {"water A top edge", 20, 0, {{{0, 4}, {1, 4}, {0, 9}, {1, 9}}}},  // mask 35: top, UL, UR
      {"water A corner", 1, 0, {{{0, 6}, {1, 8}, {0, 9}, {1, 9}}}},
      {"water A pattern 47", 47, 0, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},
      {"water A all corner variants", 750, 0, {{{0, 10}, {1, 10}, {0, 11}, {1, 11}}}},
      {"water B enclosed", 1046, 0, {{{6, 0}, {7, 0}, {6, 1}, {7, 1}}}},
      {"water B takes water A's fill", 1000, 0, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},
      {"water C alone", 2000, 0, {{{0, 14}, {1, 14}, {0, 15}, {1, 15}}}},
      {"water C with left variants", 2296, 0, {{{0, 12}, {1, 0}, {0, 13}, {1, 1}}}},
      {"water icons", 49, 0, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
      {"water B icon", 1049, 0, {{{6, 0}, {7, 0}, {6, 1}, {7, 1}}}},
      {"water C icon", 2049, 0, {{{0, 12}, {1, 12}, {0, 13}, {1, 13}}}},
      // 1-2-3-2 at slow speed: counter 24 is step 1, 48 step 2, 72 step 1 again.
      {"water step 1", 46, 24, {{{2, 0}, {3, 0}, {2, 1}, {3, 1}}}},
      {"water step 2", 1046, 48, {{{10, 0}, {11, 0}, {10, 1}, {11, 1}}}},
      {"water back to step 1", 2000, 72, {{{2, 14}, {3, 14}, {2, 15}, {3, 15}}}},
      {"water fill animates too", 1000, 50, {{{4, 8}, {5, 8}, {4, 9}, {5, 9}}}},
      {"autotile 1 alone", 4000, 0, {{{2, 20}, {3, 20}, {2, 21}, {3, 21}}}},
      {"autotile 1 enclosed", 4046, 0, {{{0, 18}, {5, 18}, {0, 23}, {5, 23}}}},
      {"autotile 1 inner corner", 4001, 0, {{{4, 16}, {3, 20}, {2, 21}, {3, 21}}}},
      {"autotile 1 left edge", 4016, 0, {{{0, 20}, {1, 20}, {0, 21}, {1, 21}}}},
      {"autotile 1 right and bottom", 4038, 0, {{{4, 22}, {5, 22}, {4, 23}, {5, 23}}}},  // mask 206
      {"autotile 1 pattern 48", 4048, 0, {{{2, 20}, {3, 20}, {2, 21}, {3, 21}}}},
      {"autotile 1 icon", 4049, 99, {{{0, 16}, {1, 16}, {0, 17}, {1, 17}}}},
      {"autotile 5", 4200, 0, {{{14, 4}, {15, 4}, {14, 5}, {15, 5}}}},
      {"autotile 12 enclosed", 4596, 0, {{{18, 26}, {23, 26}, {18, 31}, {23, 31}}}},
      {"animated 2, frame 1", 3050, 30, {{{8, 10}, {9, 10}, {8, 11}, {9, 11}}}},
      {"animated 3, frame 3", 3100, 23, {{{10, 14}, {11, 14}, {10, 15}, {11, 15}}}},
      {"lower tile 97", 5097, 0, {{{38, 0}, {39, 0}, {38, 1}, {39, 1}}}},
      {"lower tile 95", 5095, 0, {{{34, 30}, {35, 30}, {34, 31}, {35, 31}}}},
      {"upper tile 0", 10000, 0, {{{36, 16}, {37, 16}, {36, 17}, {37, 17}}}},
      {"upper index clamped to 143", 10200, 0, {{{58, 30}, {59, 30}, {58, 31}, {59, 31}}}},
  };
  for (int cell : {32, 16, 8, 4}) {
    for (const auto& c : cases) {
      EXPECT_EQ(DrawnPieces(c.id, c.frameCounter, cell), c.pieces) << c.name << " at cell size " << cell;
    }
  }
}

// With arguments (0, 0), a step lasts 24 counts and runs 0, 1, 2, 1, repeating after 96. With (1,
// 1), a step lasts 12 counts and cycles 0, 1, 2.
TEST_F(ChipSetTest, WaterStepsFollowSequenceAndSpeed) {
  const std::pair<int, int> slowThereAndBack[] = {{0, 0}, {23, 0}, {24, 1}, {48, 2}, {72, 1}, {96, 0}};
  for (auto [counter, step] : slowThereAndBack) EXPECT_EQ(WaterAnimationStep(counter, 0, 0), step) << counter;
  const std::pair<int, int> fastRound[] = {{0, 0}, {12, 1}, {24, 2}, {36, 0}};
  for (auto [counter, step] : fastRound) EXPECT_EQ(WaterAnimationStep(counter, 1, 1), step) << counter;

  // With both settings at 1, counter 24 is step 2. That moves the upper-left piece from column 0
  // to column 4, where a slow step 1 would show column 2.
  graphic.SetChipSet(ChipSetSettings{"synthetic", 1, 1});
  EXPECT_EQ(DrawnPieces(46, 24, 16)[0], (PiecePos{4, 0}));
}

TEST_F(ChipSetTest, UnknownIdsDrawNothing) {
  // IDs between and beyond the valid ranges, plus -1, must leave both corners of the pre-filled
  // board unchanged.
  for (int id : {3150, 3999, 4600, 4999, 5144, 9999, 20000, 65535, -1}) {
    TPrismBoard board(16, 16);
    board.FillRect(RectXYWH(0, 0, 16, 16), 0x1234);
    graphic.DrawTile(board, 0, 0, 0, id, false, 16);
    EXPECT_EQ(board.PixelAt(0, 0), 0x1234) << id;
    EXPECT_EQ(board.PixelAt(15, 15), 0x1234) << id;
  }
}

TEST(ChipSetFactsTest, EmptyTilesSolidFlagsAndConnectionGroups) {
  ImageBitmap image = SyntheticTileSet();
  auto fill = [&](int x, int y, int w, int h, int index) {
    for (int row = y; row < y + h; ++row)
      std::fill(image.Row(row) + x, image.Row(row) + x + w, uint8_t(index));
  };
  fill(192, 0, 16, 16, 0);    // lower tile 0: empty
  fill(200, 16, 1, 1, 0);     // lower tile 6: one hole, neither empty nor solid
  fill(288, 128, 16, 16, 0);  // upper tile 0: empty
  fill(80, 120, 1, 1, 0);     // animated 3: not solid
  // Autotile 2's marker cell copies autotile 5's icon: 2 connects to 5, not the reverse.
  for (int y = 0; y < 16; ++y) std::copy(image.Row(y) + 96, image.Row(y) + 112, image.Row(128 + y) + 64);

  TLcfChipSetGraphic graphic;
  graphic.LoadImage("t", image);
  // Lower tile 0 is read back as group 18 and lower tile 6 as group 24. The one-pixel hole makes
  // 24 neither empty nor solid, while 25 stays solid.
  EXPECT_TRUE(graphic.InfoOfGroup(18).empty);
  EXPECT_FALSE(graphic.InfoOfGroup(24).empty);
  EXPECT_FALSE(graphic.InfoOfGroup(24).solid);
  EXPECT_TRUE(graphic.InfoOfGroup(25).solid);
  EXPECT_TRUE(graphic.InfoOfUpper(0).empty);
  EXPECT_TRUE(graphic.InfoOfGroup(0).solid);
  EXPECT_TRUE(graphic.InfoOfGroup(4).solid);
  // The hole in animated 3 clears solid for group 5, while group 4 stays solid.
  EXPECT_FALSE(graphic.InfoOfGroup(5).solid);
  // Only autotile 2's marker was changed, so group 7 connects to 10. Groups 10 and 3, and the
  // out-of-range 99, report -1.
  EXPECT_EQ(graphic.ConnectionGroupOf(7), 10);
  EXPECT_EQ(graphic.ConnectionGroupOf(10), -1);
  EXPECT_EQ(graphic.ConnectionGroupOf(3), -1);
  EXPECT_EQ(graphic.ConnectionGroupOf(99), -1);
  EXPECT_EQ(graphic.ConnectionGroups().Of(7), 10);

  // An empty lower tile is skipped with transparency and drawn in colour 0 without.
  TPrismBoard board(16, 16);
  board.FillRect(RectXYWH(0, 0, 16, 16), 0x1234);
  graphic.SetTransparent(true);
  // ID 5000 is lower tile 0, which was filled empty above.
  graphic.DrawTile(board, 0, 0, 0, 5000, false, 16);
  EXPECT_EQ(board.PixelAt(3, 3), 0x1234);
  graphic.SetTransparent(false);
  graphic.DrawTile(board, 0, 0, 0, 5000, false, 16);
  EXPECT_EQ(board.PixelAt(3, 3), 0);
}

TEST(ChipSetLoadTest, MissingImagesAndDimmedAndFadedDrawing) {
  // The folder is named after the process ID, so concurrent runs do not share it.
  const auto dir = std::filesystem::temp_directory_path() / ("tessaly_chipset_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "ChipSet");
  SaveImageFile(SyntheticTileSet(), dir / "ChipSet" / "World.png");
  MaterialResolver resolver = FolderMaterialResolver({dir});

  // The second argument chooses the mode. This instance swallows a missing sheet and keeps a
  // dimmed sheet; the strict instance below throws and has no dimmed sheet.
  TLcfChipSetGraphic editor(resolver, true);
  editor.SetChipSet(ChipSetSettings{"Missing", 0, 0});  // swallowed: the sheet stays empty
  EXPECT_TRUE(editor.Sheet().IsRegionEmpty(editor.Sheet().BoundsRect()));
  EXPECT_TRUE(editor.InfoOfGroup(18).empty);

  editor.SetChipSet(ChipSetSettings{"World", 0, 0});
  // Pixel (8, 0) is the marker of piece (1, 0), which is index 2. This shows the sheet was loaded
  // from World.png.
  EXPECT_EQ(editor.Sheet().PixelAt(8, 0), 2);
  TPrismBoard board(16, 16);
  // With the dimmed flag, the colour comes from the dimmed sheet's table. That colour differs from
  // the normal sheet's colour for the same index.
  editor.DrawTile(board, 0, 0, 0, 5000, true, 16);
  EXPECT_EQ(board.PixelAt(0, 0), editor.DimmedSheet()->ColorTable()[editor.Sheet().PixelAt(192, 0)]);
  EXPECT_NE(board.PixelAt(0, 0), editor.Sheet().ColorTable()[editor.Sheet().PixelAt(192, 0)]);
  editor.SetFade(2);
  // SetFade(2) gives opacity 195 on both sheets.
  EXPECT_EQ(editor.Sheet().Opacity(), 195);
  EXPECT_EQ(editor.DimmedSheet()->Opacity(), 195);

  TLcfChipSetGraphic strict(resolver, false);
  EXPECT_EQ(strict.DimmedSheet(), nullptr);
  EXPECT_THROW(strict.SetChipSet(ChipSetSettings{"Missing", 0, 0}), std::exception);
  // A name that climbs out of the ChipSet folder resolves to an empty path.
  EXPECT_EQ(resolver("ChipSet", "../ChipSet/World"), std::filesystem::path());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessaly
