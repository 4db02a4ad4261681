/*
 * Implements the map tree panel's operations over a tree and an open map shared by reference, plus
 * free helpers for names, free IDs, area rectangles and shift offsets. Select, SaveAll, NewMap,
 * NewArea and Paste call WriteBackOpenMap before they move on, so the open map's unsaved state
 * reaches its work copy and its node is flagged before map_ is replaced or the active node
 * changes. Opening a node goes through LoadMapOf, which chooses the live map, the work copy or the
 * project copy, then runs the mapLoaded_ callback through NotifyLoaded. Start positions live in
 * the tree, so properties, shift and generation update tree_.startPositions together with map_.
 */
#include "core/maps/MapOps.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <unordered_map>

#include "core/maps/GeneratorTiles.h"
#include "core/storage/Clipboard.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {
// "%.4d" pads to at least four digits and the 32-byte buffer truncates anything longer; id 7 with
// "MAP%.4d" gives "MAP0007", and id 12345 gives "MAP12345".
ByteString NumberedName(const char* format, int32_t id) {
  char name[32];
  std::snprintf(name, sizeof name, format, id);
  return name;
}
}  // namespace

ByteString DefaultMapName(int32_t id) {
  return NumberedName("MAP%.4d", id);
}
ByteString DefaultAreaName(int32_t id) {
  return NumberedName("AREA%.4d", id);
}

std::optional<int32_t> LowestFreeMapId(const TLcfMapTree& tree) {
  // The catalog is sorted by ID: the first gap from 1 up is the answer.
  int32_t candidate = maplimits::kMinId;
  for (const TLcfMapTreeItem& item : tree) {
    // Skips the root (ID 0) and any repeat of an ID already counted. With IDs 0, 1, 2, 4 the
    // candidate goes 1, 2, 3 and stops at 4, so the answer is 3.
    if (item.Id() < candidate) continue;
    if (item.Id() > candidate) break;
    ++candidate;
  }
  // The candidate reaches 10000 only when every ID from 1 to 9999 is taken.
  if (candidate > maplimits::kMaxId) return std::nullopt;
  return candidate;
}

std::pair<int32_t, int32_t> AreaCentreScroll(const std::array<int32_t, 4>& rect, int viewWidth,
                                             int viewHeight) {
  using S = TLcfMapTreeItem::Side;
  // Cells are 32 pixels, so (left + right) * 16 is the rectangle's centre in pixels; left 2, right
  // 6 in a 320-wide view gives 128 - 160 = -32, which can be negative.
  return {(rect[S::kLeft] + rect[S::kRight]) * 16 - viewWidth / 2,
          (rect[S::kTop] + rect[S::kBottom]) * 16 - viewHeight / 2};
}

std::optional<std::array<int32_t, 4>> AreaRectFromCorners(int x0, int y0, int x1, int y1, int mapWidth,
                                                          int mapHeight) {
  // std::max(..., 0) keeps clamp's upper bound at or above its lower bound when a map size is
  // negative.
  auto clampX = [&](int x) { return std::clamp(x, 0, std::max(mapWidth, 0)); };
  auto clampY = [&](int y) { return std::clamp(y, 0, std::max(mapHeight, 0)); };
  // Corners (5, 3) and (2, 8) on a 20 × 15 map give left 2, top 3, right 5, bottom 8; two corners
  // in the same column give no width and return nothing.
  const int left = clampX(std::min(x0, x1)), right = clampX(std::max(x0, x1));
  const int top = clampY(std::min(y0, y1)), bottom = clampY(std::max(y0, y1));
  if (right <= left || bottom <= top) return std::nullopt;
  return std::array<int32_t, 4>{left, top, right, bottom};
}

void ApplyNodeSettings(TLcfMapTreeItem& node, const TLcfMapTreeItem& edited) {
  node.name = edited.name;
  node.musicMode = edited.musicMode;
  // Any music mode other than 2 resets the node's music fields, so it keeps no track data.
  if (edited.musicMode == 2) {
    node.music.Assign(edited.music);
  } else {
    node.music.ResetFields();
  }
  node.battleBackgroundMode = edited.battleBackgroundMode;
  node.battleBackgroundName = edited.battleBackgroundMode == 2 ? edited.battleBackgroundName : ByteString();
  node.teleport = edited.teleport;
  node.escape = edited.escape;
  node.save = edited.save;
  node.encounters.Assign(edited.encounters);
  node.encounterSteps = edited.encounterSteps;
}

void ApplyMapSettings(TLcfMap& map, const TLcfMap& edited) {
  map.tileSetId = edited.tileSetId;
  // Sizes are held to 20..500 by 15..500; an edited width of 10 becomes 20.
  map.SetWidth(std::clamp(edited.Width(), maplimits::kMinWidth, maplimits::kMaxWidth));
  map.SetHeight(std::clamp(edited.Height(), maplimits::kMinHeight, maplimits::kMaxHeight));
  map.SetScrollType(edited.ScrollType());
  map.parallaxEnabled = edited.parallaxEnabled;
  map.parallaxName = edited.parallaxEnabled ? edited.parallaxName : ByteString();
  map.parallaxLoopHorizontal = edited.parallaxLoopHorizontal;
  map.parallaxLoopVertical = edited.parallaxLoopVertical;
  map.parallaxAutoScrollHorizontal = edited.parallaxAutoScrollHorizontal;
  map.parallaxSpeedHorizontal = edited.parallaxSpeedHorizontal;
  map.parallaxAutoScrollVertical = edited.parallaxAutoScrollVertical;
  map.parallaxSpeedVertical = edited.parallaxSpeedVertical;
  map.generatorEnabled = edited.generatorEnabled;
  map.generatorMode = edited.generatorMode;
  map.topLevel = edited.topLevel;
  map.reservedA = edited.reservedA;
  map.reservedB = edited.reservedB;
  map.reservedC = edited.reservedC;
  map.reservedD = edited.reservedD;
  map.reservedE = edited.reservedE;
  map.generatorPath = edited.generatorPath;
  map.generatorRoomWidth = edited.generatorRoomWidth;
  map.generatorRoomHeight = edited.generatorRoomHeight;
  map.generatorSurround = edited.generatorSurround;
  map.generatorUpperWall = edited.generatorUpperWall;
  map.generatorFloorB = edited.generatorFloorB;
  map.generatorFloorC = edited.generatorFloorC;
  map.generatorObstacleB = edited.generatorObstacleB;
  map.generatorObstacleC = edited.generatorObstacleC;
  map.generatorPaletteX = edited.generatorPaletteX;
  map.generatorPaletteY = edited.generatorPaletteY;
  map.generatorTileIds = edited.generatorTileIds;
  // Runs after every generator field above has been copied, since the generator tiles are computed
  // from them.
  UpdateGeneratorTiles(map);
  map.SetModified();
}

std::pair<int, int> ShiftOffset(ShiftDirection direction, int count) {
  switch (direction) {
    case ShiftDirection::kUp:
      // Y grows downward, so "up" is a negative row offset.
      return {0, -count};
    case ShiftDirection::kLeft:
      return {-count, 0};
    case ShiftDirection::kRight:
      return {count, 0};
    case ShiftDirection::kDown:
      return {0, count};
  }
  // Reached only by a value outside the four enumerators; it means no shift.
  return {0, 0};
}

int MaxShiftCount(ShiftDirection direction, int width, int height) {
  const bool vertical = direction == ShiftDirection::kUp || direction == ShiftDirection::kDown;
  // Vertical shifts are bounded by the height and horizontal ones by the width, within 1..100; a
  // 500-wide map shifted left allows 100, a 15-high map shifted up allows 15.
  return std::clamp(vertical ? height : width, 1, maplimits::kMaxShift);
}

// ---- MapTreeOperations ------------------------------------------------------------

MapTreeOperations::MapTreeOperations(TLcfMapTree& tree, TLcfMap& map, fs::path projectFolder,
                                     fs::path workFolder)
    : tree_(tree), map_(map), projectFolder_(std::move(projectFolder)), workFolder_(std::move(workFolder)) {}

void MapTreeOperations::SetFolders(fs::path projectFolder, fs::path workFolder) {
  projectFolder_ = std::move(projectFolder);
  workFolder_ = std::move(workFolder);
}

void MapTreeOperations::SetViewSize(int width, int height) {
  viewWidth_ = width;
  viewHeight_ = height;
}

void MapTreeOperations::NotifyLoaded() {
  // Does nothing until SetMapLoaded has given a callback.
  if (mapLoaded_) mapLoaded_(map_);
}

void MapTreeOperations::LoadTree(const ByteString& gameTitle) {
  // With the flag cleared, the WriteBackOpenMap inside Select does not write the previous map into
  // this project's work folder.
  map_.SetModified(false);
  tree_.Load(projectFolder_, workFolder_);
  TLcfMapTreeItem* root = tree_.FindItem(0);
  if (!root) {
    tree_.Clear();
    map_.Clear();
    // The tree and map are emptied before the throw, so no half-read project stays loaded.
    throw MapTreeCorruptedError();
  }
  root->name = gameTitle;
  // The active ID read from the file is kept if it still names a node; otherwise the root is
  // opened.
  Select(tree_.FindItem(tree_.activeId) ? tree_.activeId : 0);
}

void MapTreeOperations::SaveAll() {
  // Must come first, so the open map's edits are in its work copy before the tree save commits the
  // work copies.
  WriteBackOpenMap();
  tree_.Save(projectFolder_, workFolder_);
}

bool MapTreeOperations::IsModified() const {
  return map_.Modified() || tree_.AnyModified();
}

void MapTreeOperations::Clear() {
  tree_.Clear();
  map_.Clear();
}

void MapTreeOperations::WriteBackOpenMap() {
  if (!map_.Modified()) return;
  const int32_t mapId = tree_.ActiveMapId();
  TLcfMapTreeItem* node = tree_.FindItem(mapId);
  // The node flag set below makes LoadMapOf read the work copy, not the project copy, the next
  // time this map is opened.
  if (!node || !node->IsMap()) return;
  map_.SaveToWork(workFolder_, mapId);
  node->modified = true;
}

void MapTreeOperations::LoadMapOf(const TLcfMapTreeItem& node) {
  // An area shows the map it belongs to, so its parent's ID is loaded.
  const int32_t mapId = node.IsArea() ? node.parentId : node.Id();
  const TLcfMapTreeItem* mapNode = tree_.FindItem(mapId);
  if (node.type == TLcfMapTreeItem::kRoot || !mapNode || !mapNode->IsMap()) {
    map_.Clear();
  } else if (liveMap_ && liveMap_->Id() == mapId) {
    // A copy for display: its unsaved changes show, but it is never written back.
    map_.Assign(*liveMap_);
    map_.SetId(mapId);
    map_.SetModified(false);
  } else if (mapNode->modified) {
    map_.LoadFromWork(workFolder_, mapId);
  } else {
    map_.LoadFromProject(projectFolder_, mapId);
  }
  // Runs in every branch, including after a clear.
  NotifyLoaded();
}

void MapTreeOperations::Select(int32_t id) {
  WriteBackOpenMap();
  TLcfMapTreeItem* node = tree_.FindItem(id);
  // An unknown ID still writes the open map back, but leaves the active node and map unchanged.
  if (!node) return;
  tree_.activeId = id;
  LoadMapOf(*node);
  // Before SetViewSize the view counts as 0 × 0, so the scroll points at the area's centre pixel.
  if (node->IsArea())
    std::tie(node->scrollX, node->scrollY) = AreaCentreScroll(node->areaRect, viewWidth_, viewHeight_);
}

std::optional<int32_t> MapTreeOperations::NewMap(int32_t parentId, const TLcfMapTreeItem& editedNode,
                                                 const TLcfMap& editedMap, DungeonRandom& random) {
  const std::optional<int32_t> id = LowestFreeMapId(tree_);
  const TLcfMapTreeItem* parent = tree_.FindItem(parentId);
  // Every check comes before WriteBackOpenMap and AddNode, so a refusal changes nothing; the
  // parent may be the root or a map.
  if (!id || !parent || parent->IsArea()) return std::nullopt;
  WriteBackOpenMap();
  TLcfMapTreeItem& node = tree_.AddNode(parentId, *id);
  tree_.activeId = *id;
  node.type = TLcfMapTreeItem::kMap;
  ApplyNodeSettings(node, editedNode);
  map_.ResetFields();
  map_.SetId(*id);
  ApplyMapSettings(map_, editedMap);
  // The callback sees the map before generation; GenerateDungeon also receives the start
  // positions.
  NotifyLoaded();
  if (map_.generatorEnabled) GenerateDungeon(map_, tree_.startPositions, random);
  // Without this flag, WriteBackOpenMap would skip the new map and no work copy would be written
  // for it.
  map_.SetModified();
  return id;
}

std::optional<int32_t> MapTreeOperations::NewArea(int32_t mapId, const TLcfMapTreeItem& edited) {
  const std::optional<int32_t> id = LowestFreeMapId(tree_);
  const TLcfMapTreeItem* parent = tree_.FindItem(mapId);
  if (!id || !parent || !parent->IsMap()) return std::nullopt;
  WriteBackOpenMap();
  TLcfMapTreeItem& node = tree_.AddNode(mapId, *id);
  tree_.activeId = *id;
  node.type = TLcfMapTreeItem::kArea;
  node.modified = true;
  ApplyAreaSettings(*id, edited);
  return id;
}

void MapTreeOperations::ApplyAreaSettings(int32_t areaId, const TLcfMapTreeItem& edited) {
  TLcfMapTreeItem* area = tree_.FindItem(areaId);
  if (!area) return;
  area->name = edited.name;
  area->areaRect = edited.areaRect;
  area->encounters.Assign(edited.encounters);
  area->modified = true;
}

void MapTreeOperations::DropOutsideEventsAndStarts() {
  std::vector<int32_t> outside;
  for (const TLcfEventItem& event : map_.events) {
    // IDs are collected first and removed afterwards, so the event list is never changed while it
    // is being walked. Containment uses the lower layer's size.
    if (!map_.Lower().Contains(event.x, event.y)) outside.push_back(event.Id());
  }
  for (int32_t id : outside) map_.events.Remove(id);
  TLcfMapStartPosition& starts = tree_.startPositions;
  for (int kind = 0; kind < TLcfMapStartPosition::kKindCount; ++kind) {
    if (starts.MapId(kind) == map_.Id() && !map_.Lower().Contains(starts.X(kind), starts.Y(kind))) {
      // A start kind is reset to map 0 at (0, 0) when it was on this map but now lies outside it.
      starts.Set(kind, 0, 0, 0);
    }
  }
}

void MapTreeOperations::ApplyProperties(const TLcfMapTreeItem& editedNode, const TLcfMap& editedMap,
                                        DungeonRandom& random) {
  TLcfMapTreeItem* node = tree_.ActiveItem();
  if (!node || !node->IsMap()) return;
  ApplyNodeSettings(*node, editedNode);
  ApplyMapSettings(map_, editedMap);
  // Runs after ApplyMapSettings so containment is tested against the new size.
  DropOutsideEventsAndStarts();
  NotifyLoaded();
  if (map_.generatorEnabled) GenerateDungeon(map_, tree_.startPositions, random);
  map_.SetModified();
}

bool MapTreeOperations::IsInSubtree(int32_t id, int32_t ancestor) const {
  // Parent chains are followed at most once around the tree, so a damaged file
  // with a cycle cannot hang the editor.
  for (int steps = 0; steps <= tree_.Count(); ++steps) {
    // Walks from id up through parents. With root 0, map 1 under it and map 3 under 1,
    // IsInSubtree(3, 1) is true, IsInSubtree(1, 3) stops at the root and is false, and any ID is
    // in its own subtree.
    if (id == ancestor) return true;
    const TLcfMapTreeItem* item = tree_.FindItem(id);
    if (!item || item->Id() == 0) return false;
    id = item->parentId;
  }
  return false;
}

void MapTreeOperations::Delete(int32_t id) {
  const TLcfMapTreeItem* node = tree_.FindItem(id);
  // The root is never deleted.
  if (!node || id == 0) return;
  const int32_t parentId = node->parentId;
  std::vector<int32_t> gone;
  // Descendants are gathered while parent links still exist, since DeleteNode removes them.
  for (const TLcfMapTreeItem& item : tree_) {
    if (IsInSubtree(item.Id(), id)) gone.push_back(item.Id());
  }
  // Opening the parent first writes the open map back and replaces it before its node disappears.
  if (IsInSubtree(tree_.activeId, id)) Select(parentId);
  tree_.DeleteNode(id);
  TLcfMap scratch;
  for (int32_t each : gone) {
    // Work copies are deleted only for IDs the tree no longer holds; scratch is a throwaway map
    // used just to reach DeleteFromWork.
    if (!tree_.FindItem(each)) scratch.DeleteFromWork(workFolder_, each);
  }
  // Falls back to the root when the parent is gone too.
  if (!tree_.FindItem(tree_.activeId)) Select(tree_.FindItem(parentId) ? parentId : 0);
}

void MapTreeOperations::Copy(IClipboard& clipboard) const {
  const TLcfMapTreeItem* node = tree_.ActiveItem();
  // Only a map node is copied; the root and areas leave the clipboard unchanged.
  if (!node || !node->IsMap()) return;
  clipboard.SetBlock(clipformat::kMapNode, EncodeMapNodeBlock(*node, map_));
}

std::optional<int32_t> MapTreeOperations::Paste(int32_t parentId, const IClipboard& clipboard) {
  const TLcfMapTreeItem* parent = tree_.FindItem(parentId);
  if (!parent || parent->IsArea()) return std::nullopt;
  const std::optional<Bytes> block = clipboard.GetBlock(clipformat::kMapNode);
  if (!block) return std::nullopt;
  // Decoded aside first: a damaged block leaves the tree and the open map alone.
  TLcfMap pastedMap;
  TLcfMapTreeItem pastedNode;
  const ByteString storedName = DecodeMapNodeBlock(*block, pastedMap, pastedNode);
  // Reached only after decoding succeeded, so the open map is written back only when a paste will
  // go ahead.
  WriteBackOpenMap();
  const std::optional<int32_t> id = LowestFreeMapId(tree_);
  if (!id) return std::nullopt;
  TLcfMapTreeItem& node = tree_.AddNode(parentId, *id);
  // Assign overwrites every field, so the depth AddNode gave the node's place is saved and
  // restored along with the parent ID and type.
  const int32_t depth = node.depth;
  node.Assign(pastedNode);
  node.name = PastedMapName(storedName, *id);
  node.parentId = parentId;
  node.depth = depth;
  node.type = TLcfMapTreeItem::kMap;
  tree_.activeId = *id;
  map_.Assign(pastedMap);
  map_.SetId(*id);
  // The pasted map gets a work copy at once and its node is flagged, so it is read back from the
  // work folder even if it is never edited.
  map_.SaveToWork(workFolder_, *id);
  node.modified = true;
  NotifyLoaded();
  return id;
}

void MapTreeOperations::Shift(ShiftDirection direction, int count) {
  TLcfMapTreeItem* node = tree_.ActiveItem();
  if (!node || !node->IsMap() || map_.Width() <= 0 || map_.Height() <= 0) return;
  // A count of 0 becomes 1, and a 300 on a 20-wide map shifted right becomes 20.
  count = std::clamp(count, 1, MaxShiftCount(direction, map_.Width(), map_.Height()));
  const auto [dx, dy] = ShiftOffset(direction, count);
  map_.Shift(dx, dy);
  TLcfMapStartPosition& starts = tree_.startPositions;
  const int w = map_.Width(), h = map_.Height();
  for (int kind = 0; kind < TLcfMapStartPosition::kKindCount; ++kind) {
    if (starts.MapId(kind) != map_.Id()) continue;
    // Start positions wrap around the map; with width 20, x 3 and dx -5, (-2 % 20 + 20) % 20 is
    // 18. The extra + w handles C++'s negative remainder.
    starts.SetPosition(kind, ((starts.X(kind) + dx) % w + w) % w, ((starts.Y(kind) + dy) % h + h) % h);
  }
  // The work copy is written directly here instead of relying on the modified flag and a later
  // write-back.
  map_.SaveToWork(workFolder_, map_.Id());
  node->modified = true;
}

void MapTreeOperations::Generate(DungeonRandom& random) {
  const TLcfMapTreeItem* node = tree_.ActiveItem();
  // The root and areas are ignored.
  if (!node || !node->IsMap()) return;
  GenerateDungeon(map_, tree_.startPositions, random);
}

// ---- drag and drop ------------------------------------------------------------------

bool MapTreeOperations::CanDrop(int32_t dragged, int32_t target) const {
  const TLcfMapTreeItem* node = tree_.FindItem(dragged);
  const TLcfMapTreeItem* onto = tree_.FindItem(target);
  // The root is never dragged, and nothing is dropped onto a missing node.
  if (!node || !onto || dragged == 0) return false;
  if (onto->IsArea()) return false;
  // An area can only be dropped back onto the map it belongs to, which just reorders it among that
  // map's children.
  if (node->IsArea()) return node->parentId == target;
  // IsInSubtree(target, dragged) is also true when target equals dragged, so a map cannot be
  // dropped onto itself or any of its descendants.
  return node->IsMap() && !IsInSubtree(target, dragged);
}

bool MapTreeOperations::Move(int32_t dragged, int32_t target) {
  if (!CanDrop(dragged, target)) return false;
  // The panel's tree as it stands, with the node moved to the end of the
  // target's children, becomes the new display order.
  const std::vector<MapTreeViewNode> nodes = tree_.ViewNodes(true);
  std::unordered_map<int32_t, std::vector<int32_t>> children;
  std::vector<int32_t> topLevel;
  // Each view node's parent field is an index into nodes, or negative at the top level. Leaving
  // out the dragged node's own entry removes it from its old parent's list.
  for (const MapTreeViewNode& n : nodes) {
    if (n.id == dragged) continue;
    if (n.parent < 0) {
      topLevel.push_back(n.id);
    } else {
      children[nodes[static_cast<size_t>(n.parent)].id].push_back(n.id);
    }
  }
  // The dragged node keeps its own children.
  children[target].push_back(dragged);

  std::vector<MapTreeViewState> states;
  std::function<void(int32_t, std::optional<int32_t>, int)> walk =
      [&](int32_t id, std::optional<int32_t> parent, int level) {
        const TLcfMapTreeItem* item = tree_.FindItem(id);
        states.push_back({id, parent, level, item && item->expanded});
        // Depth-first from the top-level nodes, so states come out in display order, each with its
        // level and expanded flag; recursion goes as deep as the tree.
        for (int32_t child : children[id]) walk(child, id, level + 1);
      };
  for (int32_t id : topLevel) walk(id, std::nullopt, 0);
  tree_.ReadOrderFromView(states);
  // The root is flagged so the new order counts as a change to save.
  if (TLcfMapTreeItem* root = tree_.FindItem(0)) root->modified = true;
  return true;
}

}  // namespace tessaly
