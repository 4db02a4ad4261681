// The map tree file "HEARTH.lmt": every map and area with its nesting and
// inherited settings, the display order, the active node, the start positions,
// and the commit of edited maps' work copies into the project.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/database/LD_Sound.h"
#include "core/storage/Catalog.h"

namespace tessaly {

class TLcfMap;

inline constexpr const char* kMapTreeFileName = "HEARTH.lmt";

// A lookup of a map ID or index that does not exist, where the caller asked for
// an error rather than nothing.
class InvalidMapError : public std::runtime_error {
 public:
  InvalidMapError() : std::runtime_error("An invalid map was specified.") {}
};

// One troop that may appear in a map or area; its ID is its position 1..n.
class TLcfEncountItem final : public TCatalogItem {
 public:
  explicit TLcfEncountItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;
  int32_t troopId = 1;
};
using TLcfEncount = TTypedCatalog<TLcfEncountItem>;

// One node of the tree; its ID is the map ID (0 is the project root).
class TLcfMapTreeItem final : public TCatalogItem {
 public:
  enum Type : uint8_t { kRoot = 0, kMap = 1, kArea = 2 };
  // Area rectangle indices.
  enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

  explicit TLcfMapTreeItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;

  bool IsMap() const { return type == kMap; }
  bool IsArea() const { return type == kArea; }

  bool modified = false;  // its unit (an area's: its parent map's) waits in the work folder; not stored
  int32_t parentId = 0;
  int32_t depth = 0;
  uint8_t type = kRoot;
  int32_t scrollX = 0;
  int32_t scrollY = 0;
  bool expanded = false;
  uint8_t musicMode = 0;  // 0 same as parent map, 1 set by events, 2 the music below
  TLcfMusic music;
  uint8_t battleBackgroundMode = 0;  // 0 same as parent map, 1 by terrain, 2 the name below
  ByteString battleBackgroundName;
  uint8_t teleport = 0;  // 0 same as parent map, 1 allowed, 2 forbidden
  uint8_t escape = 0;
  uint8_t save = 0;
  TLcfEncount encounters;
  int32_t encounterSteps = 25;
  std::array<int32_t, 4> areaRect{};  // left, top, right, bottom in tiles
};

// Start map and position of the player and the three vehicles.
class TLcfMapStartPosition final : public TCatalogBaseItem {
 public:
  enum Kind { kPlayer = 0, kBoat = 1, kShip = 2, kAirship = 3 };
  static constexpr int kKindCount = 4;

  TLcfMapStartPosition() { ResetFields(); }
  const RecordSchema& Schema() const override;

  // Kinds outside 0..3 read as 0 and are not written.
  int32_t MapId(int kind) const { return Get(kind, 0); }
  int32_t X(int kind) const { return Get(kind, 1); }
  int32_t Y(int kind) const { return Get(kind, 2); }
  void Set(int kind, int32_t mapId, int32_t x, int32_t y);
  void SetPosition(int kind, int32_t x, int32_t y) { Set(kind, MapId(kind), x, y); }

  int32_t playerMapId = 0, playerX = 0, playerY = 0;
  int32_t boatMapId = 0, boatX = 0, boatY = 0;
  int32_t shipMapId = 0, shipX = 0, shipY = 0;
  int32_t airshipMapId = 0, airshipX = 0, airshipY = 0;

 private:
  int32_t Get(int kind, int part) const;
};

// A node the tree panel shows: the item and the index of its parent node in the
// same list (-1 for a top-level node). Each node is the last child of its parent
// at the time it is added, so adding them in list order builds the view.
struct MapTreeViewNode {
  int32_t id;
  int parent;
};

// A tree panel node as the panel holds it, listed top to bottom.
struct MapTreeViewState {
  int32_t id;
  std::optional<int32_t> parentId;  // none for a top-level node
  int level;
  bool expanded;
};

// The project's map tree. Folders are passed in: the project folder holds the
// map units and HEARTH.lmt, the work folder the edited maps' work copies.
class TLcfMapTree : public TTypedCatalog<TLcfMapTreeItem> {
 public:
  // Nothing for a missing ID or index.
  TLcfMapTreeItem* FindItem(int32_t id) const { return FindById(id); }
  // InvalidMapError for a missing ID or index.
  TLcfMapTreeItem& ItemById(int32_t id) const;
  TLcfMapTreeItem& ItemAtIndex(int index) const;
  TLcfMapTreeItem* ActiveItem() const { return FindById(activeId); }
  // The map shown for the active node: the node itself, or an area's parent map.
  int32_t ActiveMapId() const;

  bool HasItems() const { return Count() > 0; }
  bool AnyModified() const;
  int OrderIndexOf(int32_t id) const;
  const std::vector<int32_t>& DisplayOrder() const { return order_; }
  const std::vector<int32_t>& PendingDeletions() const { return pendingDeletions_; }

  // Creates (or finds) the node, cancels a pending deletion of its ID, hangs it
  // under the parent and places it at the end of the parent's subtree in the
  // display order.
  TLcfMapTreeItem& AddNode(int32_t parentId, int32_t newId);
  // Deletes the node and its descendants, schedules their unit files for
  // deletion at the next save, and unplaces start positions on the node's map.
  void DeleteNode(int32_t id);
  // Empties the catalog and the display order (pending deletions and start
  // positions stay).
  void Clear();

  // The panel's nodes in the order to add them.
  std::vector<MapTreeViewNode> ViewNodes(bool includeAreas) const;
  // Takes the panel's order, parents, levels and expanded states.
  void ReadOrderFromView(const std::vector<MapTreeViewState>& nodes);

  // Drops the work copies of the tree that was open, then reads HEARTH.lmt.
  void Load(const std::filesystem::path& projectFolder, const std::filesystem::path& workFolder);
  // Commits the modified maps' work copies into the project, deletes the unit
  // files of deleted maps and rewrites HEARTH.lmt; nothing when the tree is
  // empty. A map whose work copy cannot be read or committed keeps its project
  // file, its work copy and its modified flag; the others are saved and a
  // FileError naming the failed maps is thrown at the end.
  void Save(const std::filesystem::path& projectFolder, const std::filesystem::path& workFolder);

  Bytes EncodeFile() const;
  // Reads a whole HEARTH.lmt image; on a read error the tree is left empty.
  void DecodeFile(std::span<const uint8_t> bytes);

  int32_t activeId = 0;
  TLcfMapStartPosition startPositions;

 private:
  void ReadFile(ByteReader& in);
  void ReadDisplayOrder(ByteReader& in);
  std::vector<int32_t> SubtreeOf(int32_t id) const;
  void RemoveFromOrder(int32_t id);

  std::vector<int32_t> order_;
  std::vector<int32_t> pendingDeletions_;
};

// Clipboard block 568, a map with its tree node: a 32-bit little-endian length,
// then the node's name, the map record and the node record.
Bytes EncodeMapNodeBlock(const TLcfMapTreeItem& node, const TLcfMap& map);
// Reads the map record into `map` and the node record into `node`, keeping the
// node's ID, name, parent ID and depth, and returns the stored name. A damaged
// block is a read error and changes neither.
ByteString DecodeMapNodeBlock(std::span<const uint8_t> block, TLcfMap& map, TLcfMapTreeItem& node);
// The name of a pasted map: "MAP0003" pasted as map 7 becomes "MAP0007"; any
// other name stays.
ByteString PastedMapName(const ByteString& name, int32_t newId);

// Entry points for tools: the file alone, strictly checked, without touching
// any map unit.
std::unique_ptr<TLcfMapTree> LoadMapTreeFile(const std::filesystem::path& path);
void SaveMapTreeFile(const std::filesystem::path& path, const TLcfMapTree& tree);

}  // namespace tessaly
