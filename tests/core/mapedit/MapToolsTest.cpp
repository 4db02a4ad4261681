/*
 * Exercises the controller's drawing tools on a grass map: line cells between cursor positions,
 * pen stamping with autotile borders and the Shift and Ctrl modifiers, and rectangle and oval
 * shapes. It also covers flood fill, looping edges, undo and cancel, and picking chips up from the
 * map. The fixture fills the lower layer with grass, hands the map over with MapChanged and
 * selects the lower layer. UseChip sets the chip to draw, Stroke plays a begin, continue and end
 * sequence, and Picture turns the lower layer into text rows for comparison.
 */
#include <gtest/gtest.h>

#include "core/mapedit/MapEditController.h"

namespace tessaly {
namespace {

constexpr int kGrass = 5000;
constexpr int kRock = 5001;
constexpr int kAuto1 = 4000;  // autotile 1, pattern 0
constexpr int kAuto1Icon = 4049;

// A small map of grass with a controller on the lower layer.
class MapToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeMap(8, 6); }

  // A scrollType of 2 makes the map loop horizontally in the looping tests. Every call re-attaches
  // the map so the controller sees the new size.
  void MakeMap(int width, int height, uint8_t scrollType = 0) {
    map.SetWidth(width);
    map.SetHeight(height);
    map.SetScrollType(scrollType);
    for (uint16_t& id : map.Lower().Tiles()) id = kGrass;
    editor.MapChanged(&map);
    editor.SetLayer(kLayerLower);
  }

  // The width is taken from the last row's count, so every row should have the same length.
  void UseChip(std::initializer_list<std::initializer_list<int>> rows, int layer = kLayerLower) {
    ChipSelection chip;
    chip.height = int(rows.size());
    int y = 0;
    for (const auto& row : rows) {
      int x = 0;
      for (int id : row) chip.chip.Set(x++, y, uint16_t(id));
      chip.width = x;
      ++y;
    }
    editor.ChipChanged(layer, chip);
  }

  // The first cell begins the stroke and every later one continues it, so a single cell acts as a
  // click.
  void Stroke(int tool, std::initializer_list<CellPoint> cells) {
    editor.SetTool(tool);
    auto it = cells.begin();
    editor.BeginStroke(*it);
    for (++it; it != cells.end(); ++it) editor.ContinueStroke(*it);
    editor.EndStroke();
  }

  // The lower layer as text rows: '.' grass, '#' rock, 'o' anything else.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < map.Height(); ++y) {
      std::string row;
      for (int x = 0; x < map.Width(); ++x) {
        int id = map.Lower().TileAt(x, y);
        row += id == kGrass ? '.' : id == kRock ? '#' : 'o';
      }
      rows.push_back(row);
    }
    return rows;
  }

  // One Undo must take the lower layer back to all grass.
  void ExpectUndoRestoresGrass() {
    ASSERT_TRUE(editor.Undo());
    for (uint16_t id : map.Lower().Tiles()) ASSERT_EQ(id, kGrass);
  }

  TLcfMap map{1};
  TMapEditController editor;
};

TEST(LineCells, StepsAlongTheLongerAxis) {
  struct Case {
    CellPoint from, to;
    std::vector<CellPoint> cells;
  };
  // Cells advance along the longer axis. From (2, 3) to (0, 0), y moves three steps and x two, so
  // x stays put on one step.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {{0, 0}}},
      {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      // error starts at 4/2 = 2: -1 → y advances at the second step, again at the fourth
      {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {{2, 3}, {0, 0}, {{2, 3}, {1, 2}, {1, 1}, {0, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineCells(c.from, c.to), c.cells)
        << c.from.x << "," << c.from.y << " → " << c.to.x << "," << c.to.y;
  }
}

TEST_F(MapToolsTest, PenRepeatsTheChipFromTheStrokesFirstCell) {
  // A 3 × 2 chip of rock and two other tiles, stroke starting at (1, 1).
  UseChip({{kRock, 5002, 5003}, {5004, 5005, 5006}});
  Stroke(kToolPen, {{1, 1}, {4, 1}});
  // Stamps at (1,1) … (4,1), each 3 × 2: cells x 1..6, rows 1..2, tiled from (1, 1).
  const int top[] = {kGrass, kRock, 5002, 5003, kRock, 5002, 5003, kGrass};
  const int second[] = {kGrass, 5004, 5005, 5006, 5004, 5005, 5006, kGrass};
  // Stamps are anchored to the stroke's first cell, so map column x takes chip column (x − 1) mod
  // 3; x 4 gives rock again.
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(map.Lower().TileAt(x, 1), top[x]) << x;
    EXPECT_EQ(map.Lower().TileAt(x, 2), second[x]) << x;
  }
  EXPECT_TRUE(map.Modified());
  EXPECT_EQ(editor.UndoCount(), 1);
  ExpectUndoRestoresGrass();
}

TEST_F(MapToolsTest, PenFollowsTheLineBetweenCursorCells) {
  UseChip({{kRock}});
  // The pen covers exactly the LineCells of (0, 0) to (4, 2).
  Stroke(kToolPen, {{0, 0}, {4, 2}});
  EXPECT_EQ(Picture(), (std::vector<std::string>{"##......", "..##....", "....#...", "........", "........",
                                                 "........"}));
}

TEST_F(MapToolsTest, PenPlacesAutotilesWithBordersTowardsOtherGroups) {
  UseChip({{kAuto1Icon}});
  Stroke(kToolPen, {{2, 2}, {4, 2}});
  // The three cells of a row: left end differs left, top and bottom (mask 16|32|128 + corners).
  EXPECT_EQ(map.Lower().TileAt(3, 2), kAuto1 + tile::PatternOfMask(tile::mask::kTop | tile::mask::kBottom));
  EXPECT_EQ(map.Lower().TileAt(2, 2),
            kAuto1 + tile::PatternOfMask(tile::mask::kTop | tile::mask::kBottom | tile::mask::kLeft));
  ExpectUndoRestoresGrass();
}

TEST_F(MapToolsTest, ShiftWritesTheChipWithoutPatterns) {
  UseChip({{kAuto1Icon}});
  // The first flag is Shift.
  editor.SetModifiers(true, false);
  Stroke(kToolPen, {{2, 2}});
  EXPECT_EQ(map.Lower().TileAt(2, 2), kAuto1);  // pattern 49 becomes pattern 0, nothing computed
}

TEST_F(MapToolsTest, CtrlMakesTheMapEdgeABorder) {
  UseChip({{kAuto1Icon}});
  // With the whole map the same autotile, only the Ctrl edge rule can give (0, 2) a border, and
  // only on its left side.
  for (uint16_t& id : map.Lower().Tiles()) id = kAuto1;
  editor.SetModifiers(false, true);
  Stroke(kToolPen, {{0, 2}});
  const uint8_t left = tile::mask::kLeft | tile::mask::kUpperLeft | tile::mask::kLowerLeft;
  EXPECT_EQ(map.Lower().TileAt(0, 2), kAuto1 + tile::PatternOfMask(left));
}

TEST_F(MapToolsTest, RectangleDraggedBackOverItsStartRestoresTheCells) {
  map.Lower().SetTileAt(3, 3, 5010);  // a tile the drag passes over
  UseChip({{kRock}});
  editor.SetTool(kToolRectangle);
  editor.BeginStroke({1, 1});
  // Rectangles are redrawn live. Dragging back to (2, 1) must restore every cell the larger
  // rectangle covered, including the 5010 tile.
  editor.ContinueStroke({4, 4});
  EXPECT_EQ(Picture()[3], ".####...");
  editor.ContinueStroke({2, 1});
  EXPECT_EQ(Picture(), (std::vector<std::string>{"........", ".##.....", "........", "...o....", "........",
                                                 "........"}));
  EXPECT_EQ(map.Lower().TileAt(3, 3), 5010);
  editor.EndStroke();
  // The whole drag is one step, and undoing it leaves the 5010 tile as it was.
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(map.Lower().TileAt(1, 1), kGrass);
  EXPECT_EQ(map.Lower().TileAt(3, 3), 5010);
}

TEST_F(MapToolsTest, OvalShapes) {
  UseChip({{kRock}});
  Stroke(kToolOval, {{1, 0}, {1, 4}});  // one cell wide: a rectangle
  EXPECT_EQ(Picture(), (std::vector<std::string>{".#......", ".#......", ".#......", ".#......", ".#......",
                                                 "........"}));
  ExpectUndoRestoresGrass();
  Stroke(kToolOval, {{2, 2}});  // a one-cell oval is one cell
  EXPECT_EQ(Picture()[2], "..#.....");
  ExpectUndoRestoresGrass();
  Stroke(kToolOval, {{0, 0}, {4, 4}});  // 5 × 5: the corners stay out
  EXPECT_EQ(Picture(), (std::vector<std::string>{".###....", "#####...", "#####...", "#####...", ".###....",
                                                 "........"}));
  ExpectUndoRestoresGrass();
}

TEST_F(MapToolsTest, ShapeInteriorOfAutotilesHasNoBorders) {
  UseChip({{kAuto1Icon}});
  Stroke(kToolRectangle, {{1, 1}, {3, 3}});
  EXPECT_EQ(map.Lower().TileAt(2, 2), kAuto1);       // all eight neighbours the same group
  EXPECT_EQ(map.Lower().TileAt(1, 1), kAuto1 + 34);  // upper-left corner of the block, mask 59
}

TEST_F(MapToolsTest, FillStopsAtOtherTilesAndAtTheMapEdge) {
  // A rock wall in column 3 splits the map.
  for (int y = 0; y < 6; ++y) map.Lower().SetTileAt(3, y, kRock);
  UseChip({{5010}});
  // Fill spreads only through cells equal to the start cell, so the rock column stops it and
  // columns 0–2 fill in every row.
  Stroke(kToolFill, {{1, 2}});
  for (const std::string& row : Picture()) EXPECT_EQ(row, "ooo#....");
  ASSERT_TRUE(editor.Undo());
  for (const std::string& row : Picture()) EXPECT_EQ(row, "...#....");
}

TEST_F(MapToolsTest, FillOnAHorizontallyLoopingMapDoesNotCrossTheEdge) {
  MakeMap(8, 6, 2);
  for (int y = 0; y < 6; ++y) map.Lower().SetTileAt(3, y, kRock);
  UseChip({{5010}});
  // On the looping map the fill from x 5 reaches x 7 but does not wrap round to columns 0–2.
  Stroke(kToolFill, {{5, 2}});
  for (const std::string& row : Picture()) EXPECT_EQ(row, "...#oooo");
}

TEST_F(MapToolsTest, StampOnALoopingMapContinuesAtTheOtherEdge) {
  MakeMap(8, 6, 2);
  UseChip({{kRock, kRock}});
  // The chip's second column falls past x 7 and wraps to column 0.
  Stroke(kToolPen, {{7, 0}});
  EXPECT_EQ(Picture()[0], "#......#");
}

TEST_F(MapToolsTest, UpperLayerFillMatchesExactTiles) {
  editor.SetLayer(kLayerUpper);
  map.Upper().SetTileAt(0, 0, 10005);
  UseChip({{10007}}, kLayerUpper);
  // Upper-layer fill matches exact ids, so the 10005 cell differs from the rest and stays.
  Stroke(kToolFill, {{4, 4}});
  EXPECT_EQ(map.Upper().TileAt(0, 0), 10005);
  EXPECT_EQ(map.Upper().TileAt(1, 0), 10007);
  EXPECT_EQ(map.Upper().TileAt(7, 5), 10007);
}

TEST_F(MapToolsTest, CancelledStrokeRestoresTheMapAndLeavesNothingToUndo) {
  UseChip({{kRock}});
  editor.SetTool(kToolPen);
  editor.BeginStroke({1, 1});
  editor.ContinueStroke({5, 1});
  // Cancelling puts back every cell the stroke touched and records no step.
  editor.CancelStroke();
  for (uint16_t id : map.Lower().Tiles()) ASSERT_EQ(id, kGrass);
  EXPECT_EQ(editor.UndoCount(), 0);
}

TEST_F(MapToolsTest, LayerToolOrUndoChangesEndAStrokeUnderWayFirst) {
  UseChip({{kRock}});
  UseChip({{tile::kUpper + 5}}, kLayerUpper);
  // A layer change: what was drawn stays on the lower layer as one step, and
  // the drag no longer reaches the upper layer.
  editor.SetTool(kToolPen);
  editor.BeginStroke({1, 1});
  editor.ContinueStroke({2, 1});
  editor.SetLayer(kLayerUpper);
  EXPECT_FALSE(editor.Stroking());
  editor.ContinueStroke({5, 1});
  for (int x = 0; x < map.Width(); ++x) EXPECT_EQ(map.Upper().TileAt(x, 1), tile::kUpperFill) << x;
  EXPECT_EQ(Picture()[1], ".##.....");
  EXPECT_EQ(editor.UndoCount(), 1);
  editor.SetLayer(kLayerLower);
  ExpectUndoRestoresGrass();

  // A tool change likewise; an undo during a stroke undoes exactly that stroke.
  Stroke(kToolPen, {{0, 0}});
  editor.BeginStroke({1, 3});
  editor.ContinueStroke({3, 3});
  // The tool change ends the row 3 stroke as a second step.
  editor.SetTool(kToolFill);
  EXPECT_FALSE(editor.Stroking());
  EXPECT_EQ(editor.UndoCount(), 2);
  editor.SetTool(kToolPen);
  editor.BeginStroke({1, 4});
  editor.ContinueStroke({3, 4});
  // The finished row 3 stroke survives, and the step count stays at 2.
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(Picture()[4], "........");
  EXPECT_EQ(Picture()[3], ".###....");
  EXPECT_EQ(editor.UndoCount(), 2);
}

TEST_F(MapToolsTest, EventLayerAndMapOpenLeaveNothingToUndo) {
  UseChip({{kRock}});
  Stroke(kToolPen, {{1, 1}});
  // Switching to the event layer empties the undo history, and so does handing the controller a
  // map again.
  editor.SetLayer(kLayerEvent);
  EXPECT_EQ(editor.UndoCount(), 0);
  editor.SetLayer(kLayerLower);
  Stroke(kToolPen, {{1, 1}});
  editor.MapChanged(&map);
  EXPECT_EQ(editor.UndoCount(), 0);
  EXPECT_FALSE(editor.Undo());
}

TEST_F(MapToolsTest, PickUpTakesPatternFormsAndSetsTheHotSpot) {
  map.Lower().SetTileAt(2, 2, kAuto1 + 34);
  map.Lower().SetTileAt(3, 2, kRock);
  map.Lower().SetTileAt(2, 3, 1000 + 50 * 3 + 7);  // water B, a corner variant and a pattern
  // Patterned tiles are picked up in their pattern-49 form: 4000 + 34 becomes 4049, and water id
  // 1157 becomes 1049.
  editor.PickUp({2, 2}, {3, 3});
  const ChipSelection& chip = editor.CurrentChip();
  EXPECT_EQ(chip.width, 2);
  EXPECT_EQ(chip.height, 2);
  EXPECT_EQ(chip.chip.At(0, 0), kAuto1Icon);
  EXPECT_EQ(chip.chip.At(1, 0), kRock);
  EXPECT_EQ(chip.chip.At(0, 1), 1049);
  // The hot spot is the released cell's offset from the block's top-left: (3, 3) − (2, 2) = (1,
  // 1).
  EXPECT_EQ(editor.HotSpot(), (CellPoint{1, 1}));

  // With Shift held, the exact tile is kept.
  editor.SetModifiers(true, false);
  editor.PickUp({2, 2}, {2, 2});
  EXPECT_EQ(editor.CurrentChip().chip.At(0, 0), kAuto1 + 34);
  // Up and to the left: the hot spot stays at 0.
  editor.PickUp({3, 3}, {2, 2});
  EXPECT_EQ(editor.HotSpot(), (CellPoint{0, 0}));
}

TEST_F(MapToolsTest, PickUpRectIsLimitedAroundThePressedCell) {
  MakeMap(30, 30);
  // The rectangle reaches at most 6 cells each way counting the pressed cell, and its ends are
  // exclusive. From (10, 10) toward (0, 0) it stops at 5.
  EXPECT_EQ(editor.PickUpRect({10, 10}, {25, 12}), (CellRect{10, 10, 16, 13}));  // 5 cells, then 6 wide
  EXPECT_EQ(editor.PickUpRect({10, 10}, {0, 0}), (CellRect{5, 5, 11, 11}));
  // The rectangle is also clipped at the map edge, giving x and y 0..2.
  EXPECT_EQ(editor.PickUpRect({1, 1}, {-4, 0}), (CellRect{0, 0, 2, 2}));
}

}  // namespace
}  // namespace tessaly
