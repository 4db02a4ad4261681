/*
 * Drives the map edit controller's selection: rubber-band selection, lifting and moving a block,
 * pasting from and copying or cutting to a memory clipboard, and undo. A second fixture covers the
 * event-layer cells, which move, copy, paste and delete events and start positions through the
 * clipboard. Tile blocks travel as a width and height followed by lower and upper ids, column by
 * column. Each fixture builds its map in SetUp and attaches it with MapChanged or Attach before
 * any edit, so the controller or cells work on that map.
 */
#include <gtest/gtest.h>

#include "core/mapedit/MapEditController.h"
#include "core/mapedit/MapEventCells.h"

namespace tessaly {
namespace {

constexpr int kGrass = 5000;

// A 2 × 2 block: lower 5001 5002 / 5003 5004, upper 10001..10004, column by column.
const Bytes kBlock2x2 = {
    0x02, 0x00, 0x02, 0x00,                           // width, height
    0x89, 0x13, 0x11, 0x27, 0x8B, 0x13, 0x13, 0x27,   // column 0: (5001, 10001), (5003, 10003)
    0x8A, 0x13, 0x12, 0x27, 0x8C, 0x13, 0x14, 0x27};  // column 1: (5002, 10002), (5004, 10004)

class MapSelectionTest : public ::testing::Test {
 protected:
  // The lower-layer chip chosen here is what lifted or cut cells are refilled with.
  void SetUp() override {
    map.SetWidth(6);
    map.SetHeight(5);
    for (uint16_t& id : map.Lower().Tiles()) id = kGrass;
    editor.MapChanged(&map);
    editor.SetLayer(kLayerLower);
    editor.SetTool(kToolSelect);
    ChipSelection water;
    water.chip.Set(0, 0, 49);
    editor.ChipChanged(kLayerLower, water);
  }

  // Drag points are cell corners and the rectangle spans between them, so (1, 1) to (2, 2) selects
  // one cell.
  void Select(CellPoint from, CellPoint to) {
    editor.BeginSelect(from);
    editor.DragSelect(to);
    editor.EndSelect();
  }

  TLcfMap map{1};
  TMapEditController editor;
  MemoryClipboard clipboard;
};

TEST(TileBlock, EncodesColumnByColumn) {
  TileBlock block{2, 2, {5001, 5002, 5003, 5004}, {10001, 10002, 10003, 10004}};
  EXPECT_EQ(EncodeTileBlock(block), kBlock2x2);
  std::optional<TileBlock> back = DecodeTileBlock(kBlock2x2);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lower, block.lower);
  EXPECT_EQ(back->upper, block.upper);
}

// Decoding needs the 4-byte size, a non-zero width and height, and every id the size calls for.
// Each of the three inputs lacks one of these.
TEST(TileBlock, RefusesShortAndEmptyBlocks) {
  EXPECT_FALSE(DecodeTileBlock(Bytes{0x02, 0x00}));
  EXPECT_FALSE(DecodeTileBlock(Bytes{0x00, 0x00, 0x05, 0x00}));
  Bytes cut(kBlock2x2.begin(), kBlock2x2.end() - 1);
  EXPECT_FALSE(DecodeTileBlock(cut));
}

TEST_F(MapSelectionTest, PasteIsCentredWhereAskedAndUndoable) {
  clipboard.SetBlock(clipformat::kMapTiles, kBlock2x2);
  ASSERT_TRUE(editor.Paste(clipboard, {2, 3}));  // centred: top-left (1, 2)
  EXPECT_EQ(map.Lower().TileAt(1, 2), 5001);
  EXPECT_EQ(map.Lower().TileAt(2, 2), 5002);
  EXPECT_EQ(map.Lower().TileAt(1, 3), 5003);
  EXPECT_EQ(map.Upper().TileAt(2, 3), 10004);
  EXPECT_TRUE(editor.Lifted());
  // The pasted block is lifted at once, and the selection is its 2 × 2 area with exclusive ends.
  EXPECT_EQ(editor.Selection(), (CellRect{1, 2, 3, 4}));
  // Moving the pasted block leaves the map as it was behind it.
  editor.MoveSelection({3, 2});
  // MoveSelection takes the block's new top-left, so 5001 goes from (1, 2) to (3, 2).
  EXPECT_EQ(map.Lower().TileAt(1, 2), kGrass);
  EXPECT_EQ(map.Lower().TileAt(3, 2), 5001);
  editor.UndoMove();  // a right click while moving: back where it was pasted
  EXPECT_EQ(map.Lower().TileAt(1, 2), 5001);
  EXPECT_EQ(map.Lower().TileAt(4, 2), kGrass);
  // Undoing the move keeps the paste step, which the full Undo then takes back.
  EXPECT_EQ(editor.UndoCount(), 1);
  ASSERT_TRUE(editor.Undo());
  for (uint16_t id : map.Lower().Tiles()) ASSERT_EQ(id, kGrass);
}

TEST_F(MapSelectionTest, PasteLargerThanTheMapKeepsTheWholeBlockLifted) {
  TileBlock big{8, 1, std::vector<uint16_t>(8, 5007), std::vector<uint16_t>(8, 10007)};
  big.lower[7] = 5008;
  clipboard.SetBlock(clipformat::kMapTiles, EncodeTileBlock(big));
  // Eight columns on a six-wide map: centring at x 4 gives top-left 4 − 8 / 2 = 0, so x 5 shows
  // block column 5 (5007). After the move to −2, x 5 shows column 7 (5008), which the map never
  // held.
  ASSERT_TRUE(editor.Paste(clipboard, {4, 0}));
  EXPECT_EQ(map.Lower().TileAt(5, 0), 5007);
  editor.MoveSelection({-2, 0});  // the cut-off end comes into view
  EXPECT_EQ(map.Lower().TileAt(5, 0), 5008);
}

TEST_F(MapSelectionTest, PasteOfAnUnreadableBlockChangesNothing) {
  // The header asks for 9 × 9 cells but only one byte follows, so decoding fails before the map is
  // touched.
  clipboard.SetBlock(clipformat::kMapTiles, Bytes{0x09, 0x00, 0x09, 0x00, 0x01});
  EXPECT_FALSE(editor.Paste(clipboard, {0, 0}));
  EXPECT_EQ(editor.UndoCount(), 0);
  EXPECT_FALSE(map.Modified());
}

TEST_F(MapSelectionTest, LiftMoveAndUndoMove) {
  map.Lower().SetTileAt(1, 1, 5005);
  map.Upper().SetTileAt(1, 1, 10005);
  Select({1, 1}, {2, 2});
  EXPECT_EQ(editor.Selection(), (CellRect{1, 1, 2, 2}));
  EXPECT_EQ(editor.UndoCount(), 0);
  // The first move lifts the block, refills the old cells and records the only undo step.
  editor.MoveSelection({3, 0});
  EXPECT_EQ(map.Lower().TileAt(3, 0), 5005);
  EXPECT_EQ(map.Upper().TileAt(3, 0), 10005);
  EXPECT_EQ(map.Lower().TileAt(1, 1), 0);  // the lower chip's water in its pattern-0 form
  EXPECT_EQ(map.Upper().TileAt(1, 1), tile::kUpperFill);
  EXPECT_EQ(editor.UndoCount(), 1);
  editor.MoveSelection({4, 0});
  EXPECT_EQ(editor.UndoCount(), 1);  // only the first move is a step

  // UndoMove puts the block back where it was lifted and restores the selection, but keeps the
  // step.
  editor.UndoMove();
  EXPECT_EQ(map.Lower().TileAt(1, 1), 5005);
  EXPECT_EQ(map.Lower().TileAt(4, 0), kGrass);
  EXPECT_EQ(editor.Selection(), (CellRect{1, 1, 2, 2}));
  EXPECT_EQ(editor.UndoCount(), 1);
}

TEST_F(MapSelectionTest, RubberBandIsLimitedToTheMapAndEmptyWithoutArea) {
  // The selection is clipped to the 6 × 5 map, giving x 4..6 and y 0..3.
  Select({4, 3}, {9, -2});
  EXPECT_EQ(editor.Selection(), (CellRect{4, 0, 6, 3}));
  // Two corners in one column give no area, so nothing is selected or lifted.
  Select({2, 2}, {2, 4});
  EXPECT_TRUE(editor.Selection().IsEmpty());
  EXPECT_FALSE(editor.Lifted());
}

TEST_F(MapSelectionTest, CopyCutAndClear) {
  map.Lower().SetTileAt(0, 0, 5001);
  map.Upper().SetTileAt(0, 0, 10001);
  Select({0, 0}, {1, 1});
  // Copying writes the 1 × 1 block and drops the selection.
  editor.CopySelection(clipboard);
  EXPECT_EQ(clipboard.GetBlock(clipformat::kMapTiles),
            (Bytes{0x01, 0x00, 0x01, 0x00, 0x89, 0x13, 0x11, 0x27}));
  EXPECT_TRUE(editor.Selection().IsEmpty());
  EXPECT_EQ(map.Lower().TileAt(0, 0), 5001);  // copying changes nothing

  Select({0, 0}, {1, 1});
  // Cut refills the cell the way a move does and marks the map modified; Undo brings the tiles
  // back.
  editor.CutSelection(clipboard);
  EXPECT_EQ(map.Lower().TileAt(0, 0), 0);
  EXPECT_EQ(map.Upper().TileAt(0, 0), tile::kUpperFill);
  EXPECT_TRUE(map.Modified());
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(map.Lower().TileAt(0, 0), 5001);

  editor.SelectAll();
  EXPECT_EQ(editor.Selection(), (CellRect{0, 0, 6, 5}));
  // Clearing fills the whole selection with the lower chip's pattern-0 form.
  editor.ClearSelectedArea();
  for (uint16_t id : map.Lower().Tiles()) ASSERT_EQ(id, 0);
}

// ---- event layer ----

class MapEventCellsTest : public ::testing::Test {
 protected:
  // Builds a root node and map 1, with the player start at (4, 4) on map 1. Event 1 sits at (1, 1)
  // with a generated name, and event 2, named Door, sits at (2, 1).
  void SetUp() override {
    tree.AddNode(0, 0);
    tree.AddNode(0, 1).type = TLcfMapTreeItem::kMap;
    tree.activeId = 1;
    tree.startPositions.Set(TLcfMapStartPosition::kPlayer, 1, 4, 4);
    map.SetWidth(6);
    map.SetHeight(6);
    auto& ev = map.events.Obtain(1);
    ev.name = ByteString("EV0001");
    ev.x = 1;
    ev.y = 1;
    auto& other = map.events.Obtain(2);
    other.name = ByteString("Door");
    other.x = 2;
    other.y = 1;
    cells.Attach(&tree, &map);
  }

  TLcfMapTree tree;
  TLcfMap map{1};
  TMapEventCells cells;
  MemoryClipboard clipboard;
};

TEST_F(MapEventCellsTest, MarksMoveOnlyToEmptyCells) {
  // The target cell holds event 2, so the move fails and the map stays unmodified.
  EXPECT_FALSE(cells.MoveMark({1, 1}, {2, 1}));
  EXPECT_EQ(map.events.Get(1).x, 1);
  EXPECT_FALSE(map.Modified());

  // Moving the player start rewrites the tree's start position rather than an event.
  EXPECT_TRUE(cells.MoveMark({4, 4}, {0, 5}));
  EXPECT_EQ(tree.startPositions.MapId(TLcfMapStartPosition::kPlayer), 1);
  EXPECT_EQ(tree.startPositions.X(TLcfMapStartPosition::kPlayer), 0);
  EXPECT_EQ(tree.startPositions.Y(TLcfMapStartPosition::kPlayer), 5);
  EXPECT_EQ(cells.Find({0, 5}), TLcfEventMap::kPlayerStart);
  EXPECT_TRUE(map.Modified());
}

TEST_F(MapEventCellsTest, StartPositionBlockIsItsNumberAlone) {
  ASSERT_TRUE(cells.Copy({4, 4}, clipboard));
  // 60001 compressed: 0x83 0xD4 0x61; byte count 3 before it.
  EXPECT_EQ(clipboard.GetBlock(clipformat::kMapEvent), (Bytes{0x03, 0x00, 0x00, 0x00, 0x83, 0xD4, 0x61}));
  // Deleting a start position clears its map id to 0, and pasting the copied number recreates it
  // at the new cell.
  ASSERT_TRUE(cells.Delete({4, 4}));
  EXPECT_EQ(tree.startPositions.MapId(TLcfMapStartPosition::kPlayer), 0);
  ASSERT_TRUE(cells.Paste({3, 0}, clipboard));
  EXPECT_EQ(cells.Find({3, 0}), TLcfEventMap::kPlayerStart);
}

TEST_F(MapEventCellsTest, PastedEventsTakeTheLowestFreeIdAndRenumberGeneratedNames) {
  ASSERT_TRUE(cells.Cut({1, 1}, clipboard));
  EXPECT_EQ(cells.Find({1, 1}), TLcfEventMap::kEmpty);
  const std::optional<Bytes> block = clipboard.GetBlock(clipformat::kMapEvent);
  ASSERT_TRUE(block);
  EXPECT_EQ((*block)[4], 0x00);                  // an event, not a start position
  // Pasting needs an empty cell.
  EXPECT_FALSE(cells.Paste({2, 1}, clipboard));  // occupied
  // A pasted event takes the lowest free id: first 1, freed by the cut, then 3, since 2 is the
  // door. A generated name follows the new id, while Door keeps its name under id 4.
  ASSERT_TRUE(cells.Paste({5, 5}, clipboard));
  EXPECT_EQ(cells.Find({5, 5}), 1);
  ASSERT_TRUE(cells.Paste({5, 4}, clipboard));
  EXPECT_EQ(cells.Find({5, 4}), 3);
  EXPECT_EQ(map.events.Get(3).name, ByteString("EV0003"));

  ASSERT_TRUE(cells.Copy({2, 1}, clipboard));
  ASSERT_TRUE(cells.Paste({0, 0}, clipboard));
  EXPECT_EQ(map.events.Get(4).name, ByteString("Door"));
}

TEST_F(MapEventCellsTest, DamagedEventBlocksAreRefused) {
  // Neither a block whose count exceeds the bytes that follow nor the one-byte block below is
  // accepted, and the map stays unmodified.
  clipboard.SetBlock(clipformat::kMapEvent, Bytes{0x09, 0x00, 0x00, 0x00, 0x00});
  EXPECT_FALSE(cells.Paste({0, 0}, clipboard));
  clipboard.SetBlock(clipformat::kMapEvent, Bytes{0x01, 0x00, 0x00, 0x00, 0x07});
  EXPECT_FALSE(cells.Paste({0, 0}, clipboard));
  EXPECT_FALSE(map.Modified());
}

TEST_F(MapEventCellsTest, PlayerStartOnlyOnAnEmptyCell) {
  // SetPlayerStart refuses a cell that holds an event. NameAt gives Player for the start and the
  // event's own name otherwise.
  EXPECT_FALSE(cells.SetPlayerStart({1, 1}));
  EXPECT_EQ(cells.NameAt({4, 4}), ByteString("Player"));
  EXPECT_EQ(cells.NameAt({2, 1}), ByteString("Door"));
  EXPECT_TRUE(cells.SetPlayerStart({0, 0}));
  EXPECT_EQ(cells.Find({0, 0}), TLcfEventMap::kPlayerStart);
  EXPECT_EQ(cells.Find({4, 4}), TLcfEventMap::kEmpty);
  // A vehicle start likewise, on its own mark; the player's start stays.
  EXPECT_FALSE(cells.SetStart({0, 0}, TLcfMapStartPosition::kShip));
  // Vehicle starts also refuse the player's cell, and kKindCount is refused.
  EXPECT_TRUE(cells.SetStart({3, 3}, TLcfMapStartPosition::kShip));
  EXPECT_EQ(cells.NameAt({3, 3}), ByteString("Ship "));
  EXPECT_EQ(cells.Find({0, 0}), TLcfEventMap::kPlayerStart);
  EXPECT_FALSE(cells.SetStart({3, 4}, TLcfMapStartPosition::kKindCount));
}

}  // namespace
}  // namespace tessaly
