/*
 * Drives MapTreeOperations against a real project folder on disk: the fixture writes a map tree
 * and map 1, then LoadTree reads them into tree_ and map_. Edited maps go to the work folder when
 * another map is selected, and SaveAll moves them into the project, writes the tree and removes
 * the work copies. Tests cover new maps and areas, copy and paste, delete, properties, shifting,
 * drag and drop, and running out of IDs. Free helpers for area rectangles, generator palette tiles
 * and the encounter list are tested last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/maps/EncounterList.h"
#include "core/maps/GeneratorTiles.h"
#include "core/maps/MapOps.h"
#include "core/storage/Clipboard.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// A project folder with root "Game", map 1 "MAP0001" (30 × 20, one event) and
// a work folder, both removed afterwards.
class MapOpsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // A random suffix keeps separate runs from sharing one folder.
    base_ = fs::temp_directory_path() / ("tessaly-mapops-" + std::to_string(seed()));
    project_ = base_ / "Project";
    work_ = base_ / "TARN_TEMP";
    fs::create_directories(project_);
    fs::create_directories(work_);

    TLcfMapTree tree;
    // The stored root name is replaced by the title given to LoadTree, as
    // LoadTakesTheGameTitleAndOpensTheActiveMap checks.
    tree.AddNode(0, 0).name = "Stored title";
    TLcfMapTreeItem& first = tree.AddNode(0, 1);
    first.type = TLcfMapTreeItem::kMap;
    first.name = "MAP0001";
    tree.activeId = 1;
    SaveMapTreeFile(project_ / kMapTreeFileName, tree);
    TLcfMap map(1);
    map.SetWidth(30);
    map.SetHeight(20);
    // Tile 5010 at (4, 5) and the event at (25, 18) are markers later tests follow through copy,
    // shift, regeneration and shrinking.
    map.Lower().SetTileAt(4, 5, 5010);
    TLcfEventItem& event = map.events.Obtain(1);
    event.x = 25;
    event.y = 18;
    map.SaveToProject(project_, 1);

    ops_.SetFolders(project_, work_);
    // Must come after the files are written: LoadTree reads the tree and opens the active map 1
    // into map_.
    ops_.LoadTree("Game");
  }
  void TearDown() override { fs::remove_all(base_); }

  std::unique_ptr<TLcfMapTree> StoredTree() const { return LoadMapTreeFile(project_ / kMapTreeFileName); }
  bool InProject(int id) const { return fs::exists(project_ / MapUnitFileName(id)); }
  bool InWork(int id) const { return fs::exists(work_ / MapUnitFileName(id)); }

  // A new map with the dialog's defaults (20 × 15) named as given.
  int32_t AddMap(int32_t parent, const char* name = nullptr) {
    TLcfMapTreeItem node;
    TLcfMap settings;
    node.name = name ? ByteString(name) : DefaultMapName(*LowestFreeMapId(tree_));
    DungeonRandom random(1);
    return *ops_.NewMap(parent, node, settings, random);
  }
  int32_t AddArea(int32_t map) {
    TLcfMapTreeItem area;
    area.name = "AREA";
    // In AddArea the rectangle {2, 3, 8, 9} is what NewAreaCoversItsRectangleAndCentresTheView
    // centres on.
    area.areaRect = {2, 3, 8, 9};
    return *ops_.NewArea(map, area);
  }

  fs::path base_, project_, work_;
  TLcfMapTree tree_;
  TLcfMap map_;
  // ops_ is built from tree_ and map_, so it must stay declared after them: members initialise in
  // declaration order.
  MapTreeOperations ops_{tree_, map_, {}, {}};
};

TEST_F(MapOpsTest, LoadTakesTheGameTitleAndOpensTheActiveMap) {
  EXPECT_EQ(tree_.FindItem(0)->name, "Game");
  EXPECT_EQ(map_.Id(), 1);
  EXPECT_EQ(map_.Width(), 30);
  EXPECT_FALSE(ops_.IsModified());
}

// A tree file without node 0 raises MapTreeCorruptedError and leaves tree_ empty rather than half
// loaded.
TEST_F(MapOpsTest, TreeWithoutRootIsRefused) {
  TLcfMapTree rootless;
  rootless.AddNode(0, 1).type = TLcfMapTreeItem::kMap;
  SaveMapTreeFile(project_ / kMapTreeFileName, rootless);
  EXPECT_THROW(ops_.LoadTree("Game"), MapTreeCorruptedError);
  EXPECT_FALSE(tree_.HasItems());
}

TEST_F(MapOpsTest, NewMapIsWrittenToTheProjectBySave) {
  const int32_t id = AddMap(1);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(tree_.activeId, 2);
  EXPECT_EQ(tree_.FindItem(2)->parentId, 1);
  // Depth is the parent's plus one: map 1 sits at 1, so its child at 2; a map pasted under the
  // root gets 1.
  EXPECT_EQ(tree_.FindItem(2)->depth, 2);
  EXPECT_TRUE(map_.Modified());
  EXPECT_FALSE(InWork(2));

  ops_.Select(1);  // leaving the new map writes its work copy
  EXPECT_TRUE(InWork(2));
  EXPECT_TRUE(tree_.FindItem(2)->modified);
  EXPECT_EQ(map_.Width(), 30);

  // SaveAll writes the map into the project, deletes its work copy and stores the tree with map 1
  // as active.
  ops_.SaveAll();
  EXPECT_FALSE(ops_.IsModified());
  EXPECT_TRUE(InProject(2));
  EXPECT_FALSE(InWork(2));
  EXPECT_EQ(LoadMapUnitFile(project_ / MapUnitFileName(2))->Width(), 20);
  auto stored = StoredTree();
  EXPECT_EQ(stored->FindItem(2)->name, "MAP0002");
  EXPECT_EQ(stored->DisplayOrder(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(stored->activeId, 1);
}

TEST_F(MapOpsTest, EditedOpenMapIsSavedBySaveAll) {
  map_.Lower().SetTileAt(0, 0, 5020);
  map_.SetModified();
  ops_.SaveAll();
  EXPECT_EQ(LoadMapUnitFile(project_ / MapUnitFileName(1))->Lower().TileAt(0, 0), 5020);
  EXPECT_FALSE(ops_.IsModified());
}

// The copy of map 1 is named MAP0001, a default name, so the paste at ID 2 becomes MAP0002; a
// chosen name such as "Castle" is kept. Pasting opens the copy and writes its work copy.
TEST_F(MapOpsTest, CopyAndPasteRenumbersDefaultNames) {
  MemoryClipboard clipboard;
  ops_.Copy(clipboard);
  ASSERT_TRUE(clipboard.HasFormat(clipformat::kMapNode));
  EXPECT_EQ(ops_.Paste(0, clipboard), 2);
  EXPECT_EQ(tree_.FindItem(2)->name, "MAP0002");
  EXPECT_EQ(tree_.FindItem(2)->parentId, 0);
  EXPECT_EQ(tree_.FindItem(2)->depth, 1);
  EXPECT_EQ(map_.Id(), 2);
  EXPECT_EQ(map_.Lower().TileAt(4, 5), 5010);
  EXPECT_EQ(map_.events.Count(), 1);
  EXPECT_TRUE(InWork(2));

  tree_.FindItem(1)->name = "Castle";
  ops_.Select(1);
  ops_.Copy(clipboard);
  EXPECT_EQ(ops_.Paste(1, clipboard), 3);
  EXPECT_EQ(tree_.FindItem(3)->name, "Castle");

  ops_.SaveAll();
  EXPECT_TRUE(InProject(2));
  EXPECT_TRUE(InProject(3));
  EXPECT_EQ(LoadMapUnitFile(project_ / MapUnitFileName(3))->Lower().TileAt(4, 5), 5010);
}

// A block cut in half raises ReadError and changes neither the tree nor the open map; an empty
// clipboard gives nullopt.
TEST_F(MapOpsTest, DamagedPasteBlockChangesNothing) {
  MemoryClipboard clipboard;
  ops_.Copy(clipboard);
  Bytes block = *clipboard.GetBlock(clipformat::kMapNode);
  block.resize(block.size() / 2);
  clipboard.SetBlock(clipformat::kMapNode, block);
  EXPECT_THROW(ops_.Paste(1, clipboard), ReadError);
  EXPECT_EQ(tree_.Count(), 2);
  EXPECT_EQ(map_.Id(), 1);
  MemoryClipboard empty;
  EXPECT_EQ(ops_.Paste(1, empty), std::nullopt);
}

// Deleting takes the subtree with its area, clears starts on it (MapId becomes 0) and reopens map
// 1. Work copies go at once; project files go only at the next SaveAll, leaving root and map 1.
TEST_F(MapOpsTest, DeleteTakesChildrenAndTheirFilesAtSave) {
  const int32_t child = AddMap(1);
  const int32_t grandChild = AddMap(child);
  const int32_t area = AddArea(child);
  ops_.SaveAll();
  ASSERT_TRUE(InProject(child) && InProject(grandChild));
  tree_.startPositions.Set(TLcfMapStartPosition::kBoat, child, 3, 3);
  ops_.Select(grandChild);
  map_.SetModified();

  ops_.Delete(child);
  EXPECT_EQ(tree_.activeId, 1);
  EXPECT_EQ(map_.Id(), 1);
  for (int32_t id : {child, grandChild, area}) EXPECT_EQ(tree_.FindItem(id), nullptr);
  EXPECT_EQ(tree_.startPositions.MapId(TLcfMapStartPosition::kBoat), 0);
  EXPECT_FALSE(InWork(grandChild));
  EXPECT_TRUE(InProject(child));  // until the next save
  ops_.SaveAll();
  EXPECT_FALSE(InProject(child));
  EXPECT_FALSE(InProject(grandChild));
  EXPECT_EQ(StoredTree()->Count(), 2);
}

TEST_F(MapOpsTest, NewAreaCoversItsRectangleAndCentresTheView) {
  ops_.SetViewSize(400, 300);
  const int32_t area = AddArea(1);
  EXPECT_TRUE(tree_.FindItem(area)->IsArea());
  EXPECT_TRUE(ops_.IsModified());
  ops_.Select(1);
  ops_.Select(area);
  EXPECT_EQ(map_.Id(), 1);  // an area shows its map
  // With a 400 × 300 view, scrollX = (2 + 8) * 16 - 200 = -40 and scrollY = (3 + 9) * 16 - 150 =
  // 42; negative scroll is kept.
  EXPECT_EQ(tree_.FindItem(area)->scrollX, (2 + 8) * 16 - 200);
  EXPECT_EQ(tree_.FindItem(area)->scrollY, (3 + 9) * 16 - 150);
  // Paste refuses an area as the target.
  EXPECT_FALSE(ops_.Paste(area, MemoryClipboard()).has_value());
}

// Shrinking 30 × 20 to 20 × 15 drops the event at (25, 18) and clears the player start at x 25;
// the ship at (4, 4) stays.
TEST_F(MapOpsTest, ShrinkingDropsEventsAndStartsOutside) {
  tree_.startPositions.Set(TLcfMapStartPosition::kPlayer, 1, 25, 2);
  tree_.startPositions.Set(TLcfMapStartPosition::kShip, 1, 4, 4);
  TLcfMapTreeItem node;
  node.name = "Smaller";
  TLcfMap settings;
  settings.Assign(map_);
  settings.SetWidth(20);
  settings.SetHeight(15);
  DungeonRandom random(2);
  ops_.ApplyProperties(node, settings, random);
  EXPECT_EQ(map_.Width(), 20);
  EXPECT_EQ(map_.events.Count(), 0);
  EXPECT_EQ(tree_.startPositions.MapId(TLcfMapStartPosition::kPlayer), 0);
  EXPECT_EQ(tree_.startPositions.MapId(TLcfMapStartPosition::kShip), 1);
  EXPECT_EQ(tree_.FindItem(1)->name, "Smaller");
  EXPECT_TRUE(map_.Modified());
}

TEST_F(MapOpsTest, PropertiesWithTheGeneratorRegenerate) {
  TLcfMap settings;
  settings.Assign(map_);
  settings.generatorEnabled = true;
  settings.generatorPaletteX = {0, 1, 2, 3, 4, 5, 0, 2, 4};
  // Palette X and Y pick the generator tiles; the ceiling gets 5006 and the first floor 5009.
  settings.generatorPaletteY = {4, 4, 4, 4, 4, 4, 0, 0, 0};  // ordinary tiles 5006..5011
  DungeonRandom random(2);
  ops_.ApplyProperties(*tree_.FindItem(1), settings, random);
  EXPECT_EQ(map_.GeneratorTileId(dungeon::kCeiling), 5006);
  // Regeneration overwrites the marker tile at (4, 5).
  EXPECT_NE(map_.Lower().TileAt(4, 5), 5010);
  int floors = 0;
  for (uint16_t id : map_.Lower().Tiles()) floors += id == 5009;
  EXPECT_GT(floors, 0);
}

// Shifting left by 3 moves the tile at x 4 to x 1 and the event from 25 to 22; the player start
// wraps, 1 - 3 + 30 = 28. The airship on map 9 stays, and the map goes to the work folder marked
// modified.
TEST_F(MapOpsTest, ShiftMovesStartsWithTheMapAndSaves) {
  tree_.startPositions.Set(TLcfMapStartPosition::kPlayer, 1, 1, 2);
  tree_.startPositions.Set(TLcfMapStartPosition::kAirship, 9, 1, 2);
  ops_.Shift(ShiftDirection::kLeft, 3);
  EXPECT_EQ(map_.Lower().TileAt(1, 5), 5010);
  EXPECT_EQ(map_.events.FindById(1)->x, 22);
  EXPECT_EQ(tree_.startPositions.X(TLcfMapStartPosition::kPlayer), 28);
  EXPECT_EQ(tree_.startPositions.X(TLcfMapStartPosition::kAirship), 1);
  EXPECT_TRUE(InWork(1));
  EXPECT_TRUE(tree_.FindItem(1)->modified);
  ops_.Shift(ShiftDirection::kDown, 500);  // held to the map height
  // The amount is held to the height of 20, a full turn that leaves y at 2.
  EXPECT_EQ(tree_.startPositions.Y(TLcfMapStartPosition::kPlayer), 2);
}

TEST_F(MapOpsTest, DragAndDropRules) {
  const int32_t a = AddMap(1);
  const int32_t b = AddMap(a);
  const int32_t area = AddArea(a);
  const int32_t other = AddMap(0);
  struct Case {
    int32_t dragged, target;
    bool allowed;
  };
  // Refused: a map onto itself or its descendant, anything onto an area, moving the root, and
  // unknown targets. An area may drop onto its own map but not another.
  const Case cases[] = {{b, 0, true},     {b, other, true}, {a, b, false},
                        {a, a, false},    {area, a, true},  {area, other, false},
                        {b, area, false}, {0, 1, false},    {a, 12345, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ops_.CanDrop(c.dragged, c.target), c.allowed) << c.dragged << "->" << c.target;

  ops_.SaveAll();
  ASSERT_TRUE(ops_.Move(a, other));
  EXPECT_EQ(tree_.FindItem(a)->parentId, other);
  EXPECT_EQ(tree_.FindItem(a)->depth, 2);
  EXPECT_EQ(tree_.FindItem(b)->depth, 3);
  // Moving a under other renumbers the depths of the whole subtree and lists it right after its
  // new parent.
  EXPECT_EQ(tree_.DisplayOrder(), (std::vector<int32_t>{0, 1, other, a, b, area}));
  EXPECT_TRUE(ops_.IsModified());
  ops_.SaveAll();
  auto stored = StoredTree();
  EXPECT_EQ(stored->FindItem(a)->parentId, other);
  EXPECT_EQ(stored->DisplayOrder(), tree_.DisplayOrder());
}

TEST_F(MapOpsTest, NothingWhenEveryIdIsUsed) {
  // Fills every ID from 2 to kMaxId so no free ID is left.
  for (int32_t id = 2; id <= maplimits::kMaxId; ++id) tree_.AddNode(0, id).type = TLcfMapTreeItem::kMap;
  EXPECT_EQ(LowestFreeMapId(tree_), std::nullopt);
  TLcfMapTreeItem node;
  TLcfMap settings;
  DungeonRandom random(1);
  EXPECT_EQ(ops_.NewMap(0, node, settings, random), std::nullopt);
  EXPECT_EQ(ops_.NewArea(1, node), std::nullopt);
  tree_.DeleteNode(40);
  // Deleting one node frees its ID for the next lookup.
  EXPECT_EQ(LowestFreeMapId(tree_), 40);
}

TEST(AreaRect, FromDragCorners) {
  using Rect = std::array<int32_t, 4>;
  // Corners come in either order and are held to 0..20 and 0..15, so right and bottom may equal
  // the map size; nullopt for no width or all outside.
  EXPECT_EQ(AreaRectFromCorners(2, 3, 5, 7, 20, 15), (Rect{2, 3, 5, 7}));
  EXPECT_EQ(AreaRectFromCorners(5, 7, 2, 3, 20, 15), (Rect{2, 3, 5, 7}));        // dragged up and left
  EXPECT_EQ(AreaRectFromCorners(-4, -1, 30, 99, 20, 15), (Rect{0, 0, 20, 15}));  // held to the map
  EXPECT_EQ(AreaRectFromCorners(4, 3, 4, 9, 20, 15), std::nullopt);              // no width
  EXPECT_EQ(AreaRectFromCorners(25, 3, 30, 9, 20, 15), std::nullopt);            // all beyond the map
}

TEST(GeneratorTiles, ObstacleBlocksAndStoredIds) {
  // The expected values follow 10000 + y * 6 + x for (x, y), (x + 1, y), (x, y + 1), (x + 1, y +
  // 1), e.g. (2, 23) gives 10140 and 10141; cells past column 5 or row 23 give 10000.
  EXPECT_EQ(UpperPaletteBlock(1, 0), (std::array<int, 4>{10001, 10002, 10007, 10008}));
  EXPECT_EQ(UpperPaletteBlock(2, 23), (std::array<int, 4>{10140, 10141, 10000, 10000}));  // no row below
  EXPECT_EQ(UpperPaletteBlock(5, 0), (std::array<int, 4>{10005, 10000, 10011, 10000}));   // no column right

  TLcfMap map;
  map.generatorPaletteX = {0, 1, 3, 0, 5, 9, 1, 2, 4};
  map.generatorPaletteY = {0, 1, 0, 3, 26, 0, 0, 23, 1};
  map.SetGeneratorTileId(5, 1234);
  // Items 0..5 each set one lower slot; items 6..8 each set four upper slots from their block,
  // giving 18 IDs. Item 5 points off the palette and keeps 1234.
  UpdateGeneratorTiles(map);
  const int expected[18] = {49,    4099,  3000,  5000,  5143,  1234,  10001, 10002, 10007,
                            10008, 10140, 10141, 10000, 10000, 10010, 10011, 10016, 10017};
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(map.GeneratorTileId(i), expected[i]) << i;  // item 5 is off the palette
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

std::vector<int32_t> Troops(const TLcfEncount& list) {
  std::vector<int32_t> troops;
  for (const TLcfEncountItem& item : list) troops.push_back(item.troopId);
  return troops;
}

// SetTroop on row Count appends and past it fails; Paste inserts before the row; IDs follow
// position, so the third row has ID 3 and after a delete the second has ID 2. At kMaxEntries both
// appending and pasting fail.
TEST(EncounterList, RowsAppendInsertAndStopAtTheLimit) {
  TLcfEncount list;
  EXPECT_TRUE(encounterlist::SetTroop(list, 0, 4));  // the empty row appends
  EXPECT_TRUE(encounterlist::SetTroop(list, 1, 5));
  EXPECT_FALSE(encounterlist::SetTroop(list, 5, 6));  // no such row
  EXPECT_TRUE(encounterlist::SetTroop(list, 0, 7));
  MemoryClipboard clipboard;
  encounterlist::Copy(list, 1, clipboard);
  EXPECT_TRUE(encounterlist::Paste(list, 0, clipboard));  // before the row
  EXPECT_EQ(Troops(list), (std::vector<int32_t>{5, 7, 5}));
  EXPECT_EQ(list.ItemAt(2)->Id(), 3);
  encounterlist::Delete(list, 1);
  EXPECT_EQ(Troops(list), (std::vector<int32_t>{5, 5}));
  EXPECT_EQ(list.ItemAt(1)->Id(), 2);

  while (list.Count() < encounterlist::kMaxEntries) encounterlist::SetTroop(list, list.Count(), 1);
  EXPECT_FALSE(encounterlist::SetTroop(list, list.Count(), 1));
  EXPECT_FALSE(encounterlist::Paste(list, 0, clipboard));
  EXPECT_EQ(list.Count(), encounterlist::kMaxEntries);
}

}  // namespace
}  // namespace tessaly
