/*
 * Defines the record layouts of the map tree, the tree's lookups and edits, and the reading and
 * writing of its file image, including the commit of edited maps into the project and the
 * clipboard form of one map with its node. Nodes live in the catalog with a parent ID and depth.
 * Alongside them, `order_` holds the display order and `pendingDeletions_` holds the IDs whose
 * unit files go at the next save. `AddNode` expects `order_` to keep each subtree contiguous after
 * its parent. `ViewNodes` expects parents to come before their children. `Save` consumes
 * `pendingDeletions_` and then rewrites the file with `EncodeFile`, whose write order `ReadFile`
 * mirrors step for step.
 */
#include "core/maps/LD_MapTree.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "core/maps/LD_Map.h"
#include "core/storage/FileIo.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {
// Written first by EncodeFile and checked by ExpectSignature in ReadFile, so a file without it is
// rejected before any record is read.
constexpr const char* kMapTreeSignature = "LcfMapTree";
}  // namespace

// ---- records ------------------------------------------------------------------

const RecordSchema& TLcfEncountItem::Schema() const {
  using F = Fields<TLcfEncountItem>;
  // Always written: a reset item holds troop 1, so leaving out troop 0 (the old
  // rule) would read back as troop 1.
  static const RecordSchema schema("TLcfEncountItem",
                                   {
                                       F::Int<&TLcfEncountItem::troopId>(1, "troopId", 1).NeverOmit(),
                                   });
  return schema;
}

// The schema is a function-local static, built once on the first call and shared by every item;
// the numbers are the field codes in the stream.
const RecordSchema& TLcfMapTreeItem::Schema() const {
  using F = Fields<TLcfMapTreeItem>;
  static const RecordSchema schema(
      "TLcfMapTreeItem", {
                             F::String<&TLcfMapTreeItem::name>(1, "name"),
                             F::Int<&TLcfMapTreeItem::parentId>(2, "parentId"),
                             F::Int<&TLcfMapTreeItem::depth>(3, "depth"),
                             F::Fixed<&TLcfMapTreeItem::type>(4, "type"),
                             F::Int<&TLcfMapTreeItem::scrollX>(5, "scrollX"),
                             F::Int<&TLcfMapTreeItem::scrollY>(6, "scrollY"),
                             F::Bool<&TLcfMapTreeItem::expanded>(7, "expanded"),
                             F::Fixed<&TLcfMapTreeItem::musicMode>(11, "musicMode"),
                             F::Record<&TLcfMapTreeItem::music>(12, "music"),
                             F::Fixed<&TLcfMapTreeItem::battleBackgroundMode>(21, "battleBackgroundMode"),
                             F::String<&TLcfMapTreeItem::battleBackgroundName>(22, "battleBackgroundName"),
                             F::Fixed<&TLcfMapTreeItem::teleport>(31, "teleport"),
                             F::Fixed<&TLcfMapTreeItem::escape>(32, "escape"),
                             F::Fixed<&TLcfMapTreeItem::save>(33, "save"),
                             F::Catalog<&TLcfMapTreeItem::encounters>(41, "encounters"),
                             F::Int<&TLcfMapTreeItem::encounterSteps>(44, "encounterSteps", 25),
                             F::Fixed<&TLcfMapTreeItem::areaRect>(51, "areaRect"),
                         });
  return schema;
}

// Field codes run in tens per kind: 1–3 player, 11–13 boat, 21–23 ship, 31–33 airship, each as map
// ID, X, Y.
const RecordSchema& TLcfMapStartPosition::Schema() const {
  using F = Fields<TLcfMapStartPosition>;
  static const RecordSchema schema("TLcfMapStartPosition",
                                   {
                                       F::Int<&TLcfMapStartPosition::playerMapId>(1, "playerMapId"),
                                       F::Int<&TLcfMapStartPosition::playerX>(2, "playerX"),
                                       F::Int<&TLcfMapStartPosition::playerY>(3, "playerY"),
                                       F::Int<&TLcfMapStartPosition::boatMapId>(11, "boatMapId"),
                                       F::Int<&TLcfMapStartPosition::boatX>(12, "boatX"),
                                       F::Int<&TLcfMapStartPosition::boatY>(13, "boatY"),
                                       F::Int<&TLcfMapStartPosition::shipMapId>(21, "shipMapId"),
                                       F::Int<&TLcfMapStartPosition::shipX>(22, "shipX"),
                                       F::Int<&TLcfMapStartPosition::shipY>(23, "shipY"),
                                       F::Int<&TLcfMapStartPosition::airshipMapId>(31, "airshipMapId"),
                                       F::Int<&TLcfMapStartPosition::airshipX>(32, "airshipX"),
                                       F::Int<&TLcfMapStartPosition::airshipY>(33, "airshipY"),
                                   });
  return schema;
}

namespace {
using StartField = int32_t TLcfMapStartPosition::*;
// Map ID, X and Y of each kind.
constexpr std::array<std::array<StartField, 3>, TLcfMapStartPosition::kKindCount> kStartFields = {{
    {&TLcfMapStartPosition::playerMapId, &TLcfMapStartPosition::playerX, &TLcfMapStartPosition::playerY},
    {&TLcfMapStartPosition::boatMapId, &TLcfMapStartPosition::boatX, &TLcfMapStartPosition::boatY},
    {&TLcfMapStartPosition::shipMapId, &TLcfMapStartPosition::shipX, &TLcfMapStartPosition::shipY},
    {&TLcfMapStartPosition::airshipMapId, &TLcfMapStartPosition::airshipX, &TLcfMapStartPosition::airshipY},
}};
bool ValidKind(int kind) {
  return kind >= 0 && kind < TLcfMapStartPosition::kKindCount;
}
}  // namespace

int32_t TLcfMapStartPosition::Get(int kind, int part) const {
  // An invalid kind reads as 0; part 0, 1 or 2 picks the map ID, X or Y through the row of
  // kStartFields.
  return ValidKind(kind) ? this->*kStartFields[kind][part] : 0;
}

void TLcfMapStartPosition::Set(int kind, int32_t mapId, int32_t x, int32_t y) {
  // An invalid kind leaves all twelve fields unchanged.
  if (!ValidKind(kind)) return;
  this->*kStartFields[kind][0] = mapId;
  this->*kStartFields[kind][1] = x;
  this->*kStartFields[kind][2] = y;
}

// ---- lookups ------------------------------------------------------------------

TLcfMapTreeItem& TLcfMapTree::ItemById(int32_t id) const {
  TLcfMapTreeItem* item = FindById(id);
  if (!item) throw InvalidMapError();
  return *item;
}

TLcfMapTreeItem& TLcfMapTree::ItemAtIndex(int index) const {
  TLcfMapTreeItem* item = ItemAt(index);
  if (!item) throw InvalidMapError();
  return *item;
}

int32_t TLcfMapTree::ActiveMapId() const {
  const TLcfMapTreeItem* active = ActiveItem();
  // For an active area with parentId 3 this returns 3. When activeId names no item, activeId
  // itself is returned.
  return active && active->IsArea() ? active->parentId : activeId;
}

bool TLcfMapTree::AnyModified() const {
  // A scheduled deletion counts as an unsaved change even when no item is flagged.
  if (!pendingDeletions_.empty()) return true;
  for (const TLcfMapTreeItem& item : *this) {
    if (item.modified) return true;
  }
  return false;
}

int TLcfMapTree::OrderIndexOf(int32_t id) const {
  auto it = std::find(order_.begin(), order_.end(), id);
  // Linear search; -1 when the ID is not in the display order.
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

// ---- editing ------------------------------------------------------------------

void TLcfMapTree::RemoveFromOrder(int32_t id) {
  std::erase(order_, id);
}

TLcfMapTreeItem& TLcfMapTree::AddNode(int32_t parentId, int32_t newId) {
  TLcfMapTreeItem& item = Obtain(newId);
  // Reusing a deleted ID cancels its deletion, so Save will not remove the unit file of the new
  // node.
  std::erase(pendingDeletions_, newId);
  item.parentId = parentId;
  // Removing the ID first also drops it from before the parent, so the parent index found next is
  // computed on the order without it.
  RemoveFromOrder(newId);  // an existing node moves instead of appearing twice

  // With no parent (the root, or a parent ID the catalog lacks), depth is left as the item already
  // had it.
  const TLcfMapTreeItem* parent = parentId == newId ? nullptr : FindById(parentId);  // the root names itself
  int parentIndex = OrderIndexOf(parentId);
  if (parent) item.depth = parent->depth + 1;
  // A parent that exists but is not in the display order also sends the node to the end.
  if (!parent || parentIndex < 0) {
    order_.push_back(newId);
    return item;
  }
  // The parent's subtree follows it contiguously; the node goes at its end.
  size_t at = static_cast<size_t>(parentIndex) + 1;
  // Example: order 0,1,2,3 with depths 0,1,2,1, adding under 1: index 2 (depth 2) is skipped,
  // index 3 (depth 1) stops the walk, giving 0,1,2,new,3. IDs the catalog lacks are walked over.
  while (at < order_.size()) {
    const TLcfMapTreeItem* next = FindById(order_[at]);
    if (next && next->depth <= parent->depth) break;
    ++at;
  }
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), newId);
  return item;
}

// The node and every node whose parent chain leads to it (found through the
// parent IDs, so a display order that lost track of the nesting cannot leave
// orphans behind).
std::vector<int32_t> TLcfMapTree::SubtreeOf(int32_t id) const {
  std::unordered_map<int32_t, std::vector<int32_t>> children;
  for (const TLcfMapTreeItem& item : *this) {
    // The root is skipped because it names itself as parent and would otherwise be its own child.
    if (item.Id() != item.parentId) children[item.parentId].push_back(item.Id());
  }
  std::vector<int32_t> subtree;
  std::unordered_set<int32_t> seen;
  // An unknown ID yields an empty list, so DeleteNode then does nothing to the catalog.
  if (FindById(id)) {
    subtree.push_back(id);
    seen.insert(id);
  }
  // Breadth-first by index, so the vector can grow while it is walked; `seen` keeps a node reached
  // twice, or through a parent cycle, from being listed again.
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (int32_t child : children[subtree[i]]) {
      if (seen.insert(child).second) subtree.push_back(child);
    }
  }
  return subtree;
}

void TLcfMapTree::DeleteNode(int32_t id) {
  for (int32_t gone : SubtreeOf(id)) {
    // Each ID is scheduled once, however often the node is deleted.
    if (std::find(pendingDeletions_.begin(), pendingDeletions_.end(), gone) == pendingDeletions_.end()) {
      pendingDeletions_.push_back(gone);
    }
    Remove(gone);
    RemoveFromOrder(gone);
  }
  // Only entries whose map ID equals the deleted node's own ID are reset to 0, 0, 0.
  for (int kind = 0; kind < TLcfMapStartPosition::kKindCount; ++kind) {
    if (startPositions.MapId(kind) == id) startPositions.Set(kind, 0, 0, 0);
  }
}

void TLcfMapTree::Clear() {
  // pendingDeletions_, activeId and startPositions are not touched.
  TCatalog::Clear();
  order_.clear();
}

// ---- the tree panel -----------------------------------------------------------

std::vector<MapTreeViewNode> TLcfMapTree::ViewNodes(bool includeAreas) const {
  std::vector<MapTreeViewNode> nodes;
  std::unordered_map<int32_t, int> nodeOf;
  auto add = [&](const TLcfMapTreeItem& item, bool topLevel) {
    // A node is added at most once; a non-top-level node is dropped unless its parent was added
    // earlier.
    if (nodeOf.count(item.Id())) return;
    int parent = -1;
    if (!topLevel) {
      auto it = nodeOf.find(item.parentId);
      if (it == nodeOf.end()) return;  // its parent is not shown
      parent = it->second;
    }
    nodeOf[item.Id()] = static_cast<int>(nodes.size());
    nodes.push_back({item.Id(), parent});
  };
  // The first pass follows the display order, with depth 0 marking top-level nodes.
  for (int32_t id : order_) {
    const TLcfMapTreeItem* item = FindById(id);
    if (!item || (item->IsArea() && !includeAreas)) continue;
    add(*item, item->depth == 0);
  }
  // The second pass picks up catalog items missing from the display order; there only ID 0 is top
  // level, and the rest attach only to an already added parent.
  for (const TLcfMapTreeItem& item : *this) {
    if (OrderIndexOf(item.Id()) >= 0 || (item.IsArea() && !includeAreas)) continue;
    add(item, item.Id() == 0);
  }
  return nodes;
}

void TLcfMapTree::ReadOrderFromView(const std::vector<MapTreeViewState>& nodes) {
  // The display order is rebuilt from the panel alone. IDs the catalog lacks are left out, and a
  // top-level node keeps its stored parent ID.
  order_.clear();
  for (const MapTreeViewState& node : nodes) {
    TLcfMapTreeItem* item = FindById(node.id);
    if (!item) continue;
    if (node.parentId) item->parentId = *node.parentId;
    item->depth = node.level;
    item->expanded = node.expanded;
    order_.push_back(node.id);
  }
}

// ---- files --------------------------------------------------------------------

Bytes TLcfMapTree::EncodeFile() const {
  // The write order here (signature, catalog, order count and IDs, active ID, start positions)
  // must match ReadFile.
  ByteWriter out;
  WriteLcfString(out, kMapTreeSignature);
  SaveToStream(out);
  WriteCompressedInt(out, static_cast<uint32_t>(order_.size()));
  for (int32_t id : order_) WriteCompressedInt(out, static_cast<uint32_t>(id));
  WriteCompressedInt(out, static_cast<uint32_t>(activeId));
  startPositions.SaveToStream(out);
  return out.Take();
}

void TLcfMapTree::ReadDisplayOrder(ByteReader& in) {
  uint32_t count = ReadCompressedInt(in);
  // Each compressed integer takes at least one byte, so a count above the remaining bytes cannot
  // be valid and is refused before any entry is read.
  if (count > in.Remaining()) in.Fail("display order of " + std::to_string(count) + " entries cannot fit");
  order_.clear();
  std::unordered_set<int32_t> listed;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = ReadCompressedSigned(in);
    // IDs the catalog lacks, and repeats, are dropped.
    if (FindById(id) && listed.insert(id).second) order_.push_back(id);
  }
}

void TLcfMapTree::ReadFile(ByteReader& in) {
  ExpectSignature(in, kMapTreeSignature);
  LoadFromStream(in);
  ReadDisplayOrder(in);
  activeId = ReadCompressedSigned(in);
  startPositions.LoadFromStream(in);
}

void TLcfMapTree::DecodeFile(std::span<const uint8_t> bytes) {
  // Everything is reset first so that nothing from the previous tree survives into the decoded
  // one.
  Clear();
  activeId = 0;
  startPositions.ResetFields();
  ByteReader in(bytes);
  try {
    ReadFile(in);
  } catch (...) {
    Clear();
    activeId = 0;
    startPositions.ResetFields();
    throw;
  }
}

void TLcfMapTree::Load(const fs::path& projectFolder, const fs::path& workFolder) {
  pendingDeletions_.clear();
  TLcfMap scratch;
  // This walks the tree that is still open, before DecodeFile replaces it, dropping each node's
  // work copy and clearing its flag.
  for (TLcfMapTreeItem& item : *this) {
    scratch.DeleteFromWork(workFolder, item.Id());
    item.modified = false;
  }
  DecodeFile(ReadWholeFile(projectFolder / kMapTreeFileName));
}

void TLcfMapTree::Save(const fs::path& projectFolder, const fs::path& workFolder) {
  // An empty tree writes nothing and keeps its pending deletions.
  if (!HasItems()) return;
  std::string failures;
  TLcfMap scratch;
  for (TLcfMapTreeItem& item : *this) {
    if (!item.modified) continue;
    // Only maps have units; a modified area just has its flag cleared.
    if (item.IsMap()) {
      try {
        // Strict: a missing or damaged work copy must not replace the project's map.
        scratch.LoadFromWork(workFolder, item.Id(), ReadPolicy::Strict);
        scratch.SaveToProject(projectFolder, item.Id());
      } catch (const std::exception& e) {
        failures += "\n" + MapUnitFileName(item.Id()) + ": " + e.what();
        // A failed map keeps its flag and work copy, and the loop goes on with the other maps.
        continue;
      }
      // The work copy is removed only after the project copy was written.
      scratch.DeleteFromWork(workFolder, item.Id());
    }
    item.modified = false;
  }
  for (int32_t id : pendingDeletions_) scratch.DeleteFromProject(projectFolder, id);
  pendingDeletions_.clear();
  // The tree file is rewritten even when some maps failed; the collected failures are thrown
  // afterwards.
  WriteFileAtomically(projectFolder / kMapTreeFileName, EncodeFile());
  if (!failures.empty()) throw FileError("These maps could not be saved:" + failures, projectFolder);
}

// ---- clipboard ----------------------------------------------------------------

Bytes EncodeMapNodeBlock(const TLcfMapTreeItem& node, const TLcfMap& map) {
  ByteWriter data;
  WriteLcfString(data, node.name);
  map.SaveToStream(data);
  node.SaveToStream(data);
  ByteWriter block;
  // The length prefix covers the name, map and node. It is copied as the raw bytes of the integer,
  // so it is in the host's byte order.
  uint32_t length = static_cast<uint32_t>(data.Size());
  block.WriteBytes(&length, sizeof length);
  block.WriteBytes(data.Buffer());
  return block.Take();
}

ByteString DecodeMapNodeBlock(std::span<const uint8_t> block, TLcfMap& map, TLcfMapTreeItem& node) {
  ByteReader in(block);
  uint32_t length = 0;
  in.ReadBytes(&length, sizeof length);
  // A length beyond the block's remaining bytes is refused before the sub-reader is made.
  if (length > in.Remaining()) in.Fail("map block claims " + std::to_string(length) + " bytes");
  ByteReader data = in.Sub(length);
  ByteString name = ReadLcfString(data);
  // Both records are parsed into temporaries, so a damaged block throws before `map` or `node` is
  // changed.
  TLcfMap pastedMap;
  pastedMap.ReadRecord(data);
  TLcfMapTreeItem pastedNode;
  pastedNode.LoadFromStream(data);

  map.Assign(pastedMap);
  // Name, parent ID and depth are saved before Assign and restored after it, keeping the node
  // where it sits in the tree.
  ByteString keptName = node.name;
  int32_t keptParent = node.parentId, keptDepth = node.depth;
  node.Assign(pastedNode);
  node.name = keptName;
  node.parentId = keptParent;
  node.depth = keptDepth;
  return name;
}

ByteString PastedMapName(const ByteString& name, int32_t newId) {
  // Only "MAP" followed by exactly four digits, other than "MAP0000", counts as numbered.
  bool numbered = name.size() == 7 && name.compare(0, 3, "MAP") == 0 &&
                  std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                  name.compare(3, 4, "0000") != 0;
  if (!numbered) return name;
  char renamed[32];
  // %.4d pads to at least four digits: 7 gives "MAP0007", 12345 gives "MAP12345". The 32-byte
  // buffer holds any int32.
  std::snprintf(renamed, sizeof renamed, "MAP%.4d", newId);
  return renamed;
}

std::unique_ptr<TLcfMapTree> LoadMapTreeFile(const fs::path& path) {
  auto tree = std::make_unique<TLcfMapTree>();
  // Uses DecodeFile directly, so no work folder or map unit is read.
  tree->DecodeFile(ReadWholeFile(path));
  return tree;
}

void SaveMapTreeFile(const fs::path& path, const TLcfMapTree& tree) {
  // Encodes the tree as it stands; modified flags and pending deletions are neither used nor
  // cleared.
  WriteFileAtomically(path, tree.EncodeFile());
}

}  // namespace tessaly
