/*
 * Tests the map tree: its file encoding and decoding, node editing, the list of nodes shown in the
 * view, and saving and loading a project folder. The project-folder tests use a temporary folder
 * that holds both a project copy and a work copy of each map. They also test the clipboard block
 * that carries one map node and its map. Trees are built through AddNode, which keeps the item
 * list, the display order and each item's depth in step. Most tests end with an encode/decode
 * round trip, so that any field the decoder drops shows up as a byte difference.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Builds Bytes from int literals, so characters and hex values can be mixed in one list; each
// value is cut to its low eight bits.
Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}
// Appends one byte run to another; the expected files below are put together from such runs.
void Append(Bytes& to, const Bytes& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Root 0 "Game" (expanded) with map 1 "MAP0001"; map 1 active; the player starts
// on map 1 at (3, 4).
std::unique_ptr<TLcfMapTree> SmallTree() {
  // The tree is filled through a reference and then returned still owned by the unique_ptr.
  auto owned = std::make_unique<TLcfMapTree>();
  TLcfMapTree& tree = *owned;
  TLcfMapTreeItem& root = tree.AddNode(0, 0);
  root.name = "Game";
  root.expanded = true;
  TLcfMapTreeItem& map = tree.AddNode(0, 1);
  map.name = "MAP0001";
  map.type = TLcfMapTreeItem::kMap;
  tree.activeId = 1;
  tree.startPositions.Set(TLcfMapStartPosition::kPlayer, 1, 3, 4);
  return owned;
}

TEST(MapTreeFile, SmallTreeGoldenBytes) {
  // The chunks every item writes whatever its values: music mode, music ("(OFF)"
  // and defaults), battle background mode, teleport, escape, save, encounters,
  // area rectangle.
  Bytes tail = B({0x0B, 0x01, 0x00, 0x0C, 0x08, 0x01, 0x05, '(',  'O',  'F',  'F',  ')',  0x00, 0x15, 0x01,
                  0x00, 0x1F, 0x01, 0x00, 0x20, 0x01, 0x00, 0x21, 0x01, 0x00, 0x29, 0x01, 0x00, 0x33, 0x10});
  // Both items share this tail, so a change in the default chunk values only needs to be made
  // here.
  tail.resize(tail.size() + 16, 0x00);
  tail.push_back(0x00);

  Bytes expected = B({0x0A, 'L', 'c', 'f', 'M', 'a', 'p', 'T', 'r', 'e', 'e'});
  Append(expected, B({0x02, 0x00}));  // two items; the root
  Append(expected, B({0x01, 0x04, 'G', 'a', 'm', 'e', 0x04, 0x01, 0x00, 0x07, 0x01, 0x01}));
  Append(expected, tail);
  Append(expected, B({0x01}));  // map 1
  Append(expected, B({0x01, 0x07, 'M', 'A', 'P', '0', '0', '0', '1', 0x03, 0x01, 0x01, 0x04, 0x01, 0x01}));
  Append(expected, tail);
  Append(expected, B({0x02, 0x00, 0x01}));  // display order
  Append(expected, B({0x01}));              // active ID
  Append(expected, B({0x01, 0x01, 0x01, 0x02, 0x01, 0x03, 0x03, 0x01, 0x04, 0x00}));

  auto owned = SmallTree();
  TLcfMapTree& tree = *owned;
  // The hand-built bytes are checked in both directions: encoding must produce them, and decoding
  // followed by encoding must give them back unchanged.
  EXPECT_EQ(tree.EncodeFile(), expected);
  TLcfMapTree back;
  back.DecodeFile(expected);
  EXPECT_EQ(back.EncodeFile(), expected);
  // Checks that a start-position value really landed in the decoded tree, and was not only echoed
  // by the encoder.
  EXPECT_EQ(back.startPositions.Y(TLcfMapStartPosition::kPlayer), 4);
}

// A troop ID of 0 must survive the round trip next to a nonzero one, so an encounter entry is not
// dropped for holding zero.
TEST(MapTreeFile, EncounterTroopZeroSurvives) {
  auto owned = SmallTree();
  TLcfMapTree& tree = *owned;
  tree.FindItem(1)->encounters.Obtain(1).troopId = 0;
  tree.FindItem(1)->encounters.Obtain(2).troopId = 7;
  TLcfMapTree back;
  back.DecodeFile(tree.EncodeFile());
  EXPECT_EQ(back.FindItem(1)->encounters.FindById(1)->troopId, 0);
  EXPECT_EQ(back.FindItem(1)->encounters.FindById(2)->troopId, 7);
}

TEST(MapTreeFile, DamagedFilesLeaveTheTreeEmpty) {
  Bytes good = SmallTree()->EncodeFile();
  Bytes wrongSignature = good;
  wrongSignature[1] = 'X';
  Bytes cut(good.begin(), good.end() - 3);
  Bytes hugeOrder =
      B({0x0A, 'L', 'c', 'f', 'M', 'a', 'p', 'T', 'r', 'e', 'e', 0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F});
  // Each case starts from a filled SmallTree, so the checks show that a failed decode clears the
  // old items and order instead of leaving them in place.
  for (const Bytes& bytes : {wrongSignature, cut, hugeOrder}) {
    auto owned = SmallTree();
    TLcfMapTree& tree = *owned;
    EXPECT_THROW(tree.DecodeFile(bytes), ReadError);
    EXPECT_FALSE(tree.HasItems());
    EXPECT_TRUE(tree.DisplayOrder().empty());
  }
}

TEST(MapTreeFile, OrderEntriesWithoutItemsAreDropped) {
  auto owned = SmallTree();
  TLcfMapTree& tree = *owned;
  Bytes bytes = tree.EncodeFile();
  // Replace the display order 02 00 01 by 04 00 09 01 00 (unknown 9, repeated 0).
  Bytes order = B({0x02, 0x00, 0x01, 0x01});
  // The fourth byte of the pattern is the active ID that follows the order, which pins the match
  // to the display order near the file's end; only the three order bytes are erased.
  auto at = std::search(bytes.end() - 14, bytes.end(), order.begin(), order.end());
  ASSERT_NE(at, bytes.end());
  size_t pos = static_cast<size_t>(at - bytes.begin());
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
              bytes.begin() + static_cast<std::ptrdiff_t>(pos) + 3);
  Bytes replaced = B({0x04, 0x00, 0x09, 0x01, 0x00});
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pos), replaced.begin(), replaced.end());
  TLcfMapTree back;
  back.DecodeFile(bytes);
  // Entry 9 names no item and the second 0 repeats one, so both are dropped, leaving {0, 1}.
  EXPECT_EQ(back.DisplayOrder(), (std::vector<int32_t>{0, 1}));
}

// Root 0; maps 1 and 3 under it; map 2 under 1.
std::unique_ptr<TLcfMapTree> Nested() {
  auto tree = std::make_unique<TLcfMapTree>();
  tree->AddNode(0, 0);
  // Each pair is (parent, id); ID 0 is added first so that it can be the parent of the later
  // nodes.
  for (auto [parent, id] : {std::pair{0, 1}, {1, 2}, {0, 3}})
    tree->AddNode(parent, id).type = TLcfMapTreeItem::kMap;
  return tree;
}

// A new node goes after the last descendant of its parent: node 4 goes after 2 under 1, and node 5
// goes after 4, still ahead of 3. Depth is the parent's depth plus one, so 0, 1, 2, 4 give 3.
TEST(MapTree, AddNodeGoesToTheEndOfItsParentsSubtree) {
  auto owned = Nested();
  TLcfMapTree& tree = *owned;
  EXPECT_EQ(tree.DisplayOrder(), (std::vector<int32_t>{0, 1, 2, 3}));
  tree.AddNode(2, 4);
  tree.AddNode(1, 5);
  EXPECT_EQ(tree.DisplayOrder(), (std::vector<int32_t>{0, 1, 2, 4, 5, 3}));
  EXPECT_EQ(tree.FindItem(4)->depth, 3);
  EXPECT_EQ(tree.FindItem(5)->depth, 2);
  tree.AddNode(3, 1);  // an existing node is moved, not listed twice
  // Index 5 is the last of six slots, so moving 1 under 3 moved only node 1; its children kept
  // their places.
  EXPECT_EQ(tree.OrderIndexOf(1), 5);
  EXPECT_EQ(tree.DisplayOrder().size(), 6u);
}

// Deleting 1 removes its whole subtree (1, 2, 4) and schedules each ID for file deletion. The
// player start on map 1 is reset to 0, while the ship start on map 2 stays.
TEST(MapTree, DeleteNodeTakesTheSubtreeAndItsStartPositions) {
  auto owned = Nested();
  TLcfMapTree& tree = *owned;
  tree.AddNode(2, 4).type = TLcfMapTreeItem::kArea;
  tree.startPositions.Set(TLcfMapStartPosition::kPlayer, 1, 5, 6);
  tree.startPositions.Set(TLcfMapStartPosition::kShip, 2, 7, 8);  // on a descendant: kept
  tree.DeleteNode(1);
  EXPECT_EQ(tree.DisplayOrder(), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(tree.Count(), 2);
  std::vector<int32_t> pending = tree.PendingDeletions();
  // The order of PendingDeletions is not part of the contract, so it is sorted before comparing.
  std::sort(pending.begin(), pending.end());
  EXPECT_EQ(pending, (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(tree.startPositions.MapId(TLcfMapStartPosition::kPlayer), 0);
  EXPECT_EQ(tree.startPositions.X(TLcfMapStartPosition::kPlayer), 0);
  EXPECT_EQ(tree.startPositions.MapId(TLcfMapStartPosition::kShip), 2);
  EXPECT_TRUE(tree.AnyModified());

  tree.AddNode(0, 2);  // reusing an ID cancels its scheduled deletion
  pending = tree.PendingDeletions();
  EXPECT_EQ(std::count(pending.begin(), pending.end(), 2), 0);
}

// Each view entry starts with the ID and the parent, which is empty for the root. Maps 1 and 2 are
// left out of the order, yet DeleteNode still finds child 2 of map 1 and removes it, leaving 0 and
// 3.
TEST(MapTree, DeleteNodeAlsoFindsChildrenTheOrderLost) {
  auto owned = Nested();
  TLcfMapTree& tree = *owned;
  tree.ReadOrderFromView({{0, std::nullopt, 0, true}, {3, 0, 1, false}});  // 1 and 2 not listed
  tree.DeleteNode(1);
  EXPECT_EQ(tree.FindItem(2), nullptr);
  EXPECT_EQ(tree.Count(), 2);
}

// The view keeps the given order 0, 1, 6, 3 and then appends map 2, which is not listed, under its
// parent 1. With areas left out, area 6 disappears, so index 2 becomes map 3.
TEST(MapTree, ViewNodesFollowTheOrderAndAddUnlistedItems) {
  auto owned = Nested();
  TLcfMapTree& tree = *owned;
  tree.AddNode(1, 6).type = TLcfMapTreeItem::kArea;
  tree.ReadOrderFromView({{0, std::nullopt, 0, true}, {1, 0, 1, true}, {6, 1, 2, false}, {3, 0, 1, false}});
  // Map 2 is missing from the order: it is added last, under map 1.
  std::vector<MapTreeViewNode> withAreas = tree.ViewNodes(true);
  ASSERT_EQ(withAreas.size(), 5u);
  EXPECT_EQ(withAreas[2].id, 6);
  EXPECT_EQ(withAreas[4].id, 2);
  EXPECT_EQ(withAreas[4].parent, 1);
  std::vector<MapTreeViewNode> mapsOnly = tree.ViewNodes(false);
  ASSERT_EQ(mapsOnly.size(), 4u);
  EXPECT_EQ(mapsOnly[2].id, 3);
  EXPECT_EQ(mapsOnly[2].parent, 0);
  EXPECT_TRUE(tree.FindItem(1)->expanded);
}

// FindItem returns null for a missing ID, while ItemById and ItemAtIndex throw; index 4 is one
// past the four nodes of Nested.
TEST(MapTree, LookupsOfMissingMaps) {
  auto owned = Nested();
  TLcfMapTree& tree = *owned;
  EXPECT_EQ(tree.FindItem(9), nullptr);
  EXPECT_THROW(tree.ItemById(9), InvalidMapError);
  EXPECT_THROW(tree.ItemAtIndex(4), InvalidMapError);
  tree.AddNode(3, 8).type = TLcfMapTreeItem::kArea;
  tree.activeId = 8;
  // The active ID names area 8, and ActiveMapId reports the map 3 that the area sits under.
  EXPECT_EQ(tree.ActiveMapId(), 3);
}

// Each test gets its own temporary root, named after the test, so tests never share files;
// remove_all clears anything left by an earlier run.
class MapTreeProject : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() /
        ("tessaly_maptree_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    project_ = root_ / "project";
    work_ = root_ / "TARN_TEMP";
    fs::create_directories(project_);
    fs::create_directories(work_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // The tile set is used as a marker that tells which copy of a map file ended up in a folder.
  void WriteUnit(const fs::path& folder, int32_t id, int32_t tileSet) {
    TLcfMap map;
    map.tileSetId = tileSet;
    map.SaveToFile(folder / MapUnitFileName(id));
  }
  // Strict loading throws when the file is missing or damaged, so a check never passes on a reset
  // map.
  int32_t TileSetIn(const fs::path& folder, int32_t id) {
    TLcfMap map;
    map.LoadFromFile(folder / MapUnitFileName(id), ReadPolicy::Strict);
    return map.tileSetId;
  }
  fs::path root_, project_, work_;
};

// Save copies the work copy of modified map 1 (tile set 5) over the project's copy and then
// removes the work copy. It deletes map 3's file because map 3 was scheduled for deletion, and it
// clears every modified flag. Loading the saved project must give the same tree bytes.
TEST_F(MapTreeProject, SaveCommitsWorkCopiesAndDeletesRemovedMaps) {
  auto owned = Nested();
  TLcfMapTree& tree = *owned;
  WriteUnit(project_, 1, 1);
  WriteUnit(project_, 3, 1);
  WriteUnit(work_, 1, 5);
  tree.FindItem(1)->modified = true;
  tree.DeleteNode(3);
  tree.Save(project_, work_);
  EXPECT_EQ(TileSetIn(project_, 1), 5);
  EXPECT_FALSE(fs::exists(work_ / "Map0001.lmu"));
  EXPECT_FALSE(fs::exists(project_ / "Map0003.lmu"));
  EXPECT_FALSE(tree.AnyModified());

  TLcfMapTree loaded;
  loaded.Load(project_, work_);
  EXPECT_EQ(loaded.EncodeFile(), tree.EncodeFile());
}

// Map 1 is committed even though map 2 later fails. Map 2 keeps its project file and its modified
// flag, and the tree file is still written.
TEST_F(MapTreeProject, AMissingWorkCopyNeverReplacesTheProjectsMap) {
  auto owned = Nested();
  TLcfMapTree& tree = *owned;
  WriteUnit(project_, 1, 1);
  WriteUnit(project_, 2, 2);
  WriteUnit(work_, 1, 5);
  tree.FindItem(1)->modified = true;
  tree.FindItem(2)->modified = true;  // but its work copy is gone
  EXPECT_THROW(tree.Save(project_, work_), FileError);
  EXPECT_EQ(TileSetIn(project_, 1), 5);
  EXPECT_EQ(TileSetIn(project_, 2), 2);
  EXPECT_TRUE(tree.FindItem(2)->modified);
  EXPECT_FALSE(tree.FindItem(1)->modified);
  EXPECT_TRUE(fs::exists(project_ / kMapTreeFileName));
}

// Loading over an open tree throws away the work copies of that tree's maps, so the edit to map 2
// is lost and no flags stay set.
TEST_F(MapTreeProject, LoadingDropsTheWorkCopiesOfTheOpenTree) {
  auto owned = Nested();
  TLcfMapTree& first = *owned;
  first.Save(project_, work_);
  WriteUnit(work_, 2, 9);
  first.FindItem(2)->modified = true;
  first.Load(project_, work_);
  EXPECT_FALSE(fs::exists(work_ / "Map0002.lmu"));
  EXPECT_FALSE(first.AnyModified());
  EXPECT_EQ(first.Count(), 4);

  TLcfMapTree empty;
  empty.Save(project_, work_);  // nothing to save
  fs::remove(project_ / kMapTreeFileName);
  // Load throws FileError when the project holds no tree file.
  EXPECT_THROW(empty.Load(project_, work_), FileError);
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

// Pasting copies the map and the item's settings, such as encounters and music, into the target.
// It keeps the target's name, parent, depth and ID, and it returns the source's name. A truncated
// block throws before anything is written.
TEST(MapNodeClipboard, PastingKeepsTheTargetNodesPlace) {
  TLcfMapTreeItem source(3);
  source.name = "Castle";
  source.parentId = 1;
  source.depth = 2;
  source.encounterSteps = 40;
  source.musicMode = 2;
  source.music.fileName = "March";
  TLcfMap map(3);
  map.SetWidth(25);
  map.Lower().SetTileAt(24, 0, 5010);
  map.events.Obtain(2).name = "guard";
  Bytes block = EncodeMapNodeBlock(source, map);

  TLcfMapTreeItem target(7);
  target.name = "MAP0007";
  target.parentId = 0;
  target.depth = 1;
  TLcfMap open(5);
  EXPECT_EQ(DecodeMapNodeBlock(block, open, target), "Castle");
  EXPECT_EQ(open.Width(), 25);
  EXPECT_EQ(open.Lower().TileAt(24, 0), 5010);
  EXPECT_EQ(open.events.FindById(2)->name, "guard");
  EXPECT_EQ(target.encounterSteps, 40);
  EXPECT_EQ(target.music.fileName, "March");
  EXPECT_EQ(target.name, "MAP0007");
  EXPECT_EQ(target.parentId, 0);
  EXPECT_EQ(target.depth, 1);
  EXPECT_EQ(target.Id(), 7);

  Bytes damaged(block.begin(), block.end() - 5);
  open.tileSetId = 4;
  EXPECT_THROW(DecodeMapNodeBlock(damaged, open, target), ReadError);
  EXPECT_EQ(open.tileSetId, 4);  // nothing changed
}

// Only the exact form "MAP" plus four digits, other than 0000, takes the new ID, padded to four
// digits: MAP9999 with ID 12 gives MAP0012. A lower-case prefix, three digits or a letter among
// the digits leave the name unchanged.
TEST(MapNodeClipboard, NumberedNamesFollowTheNewId) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"MAP0003", 7, "MAP0007"}, {"MAP9999", 12, "MAP0012"}, {"MAP0000", 7, "MAP0000"},
      {"MAP003", 7, "MAP003"},   {"MAP00a3", 7, "MAP00a3"},  {"Castle", 7, "Castle"},
      {"map0003", 7, "map0003"},
  };
  for (auto [name, id, expected] : cases) EXPECT_EQ(PastedMapName(name, id), expected) << name;
}

}  // namespace
}  // namespace tessaly
