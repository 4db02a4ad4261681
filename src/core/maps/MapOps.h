// The map operations of the map tree panel, free of any window: selecting a
// node (which writes the open map back to its work copy and loads the next),
// new map and area, properties, delete, copy and paste, shift, generate and
// moving a node by drag and drop. The panel turns clicks into these calls.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/maps/DungeonGen.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {

class IClipboard;

inline constexpr const char* kMapTreeCorruptedMessage =
    "Map Tree Data is corrupted\rThis project cannot be read.";

// A map tree without its root node.
class MapTreeCorruptedError : public std::runtime_error {
 public:
  MapTreeCorruptedError() : std::runtime_error(kMapTreeCorruptedMessage) {}
};

namespace maplimits {
inline constexpr int kMinId = 1;
inline constexpr int kMaxId = 9999;
inline constexpr int kMaxEncounters = 500;
inline constexpr int kNameLength = 24;
inline constexpr int kMinWidth = 20, kMaxWidth = 500;
inline constexpr int kMinHeight = 15, kMaxHeight = 500;
inline constexpr int kMaxEncounterSteps = 999;
inline constexpr int kMaxParallaxSpeed = 8;
inline constexpr int kMinRoomWidth = 2, kMaxRoomWidth = 20;
inline constexpr int kMinRoomHeight = 2, kMaxRoomHeight = 15;
inline constexpr int kMaxShift = 100;
}  // namespace maplimits

// "MAP%.4d" / "AREA%.4d" of an ID.
ByteString DefaultMapName(int32_t id);
ByteString DefaultAreaName(int32_t id);

// The lowest ID 1..9999 the tree does not use, or nothing.
std::optional<int32_t> LowestFreeMapId(const TLcfMapTree& tree);

// The editor scroll position that centres an area in a view of the given size
// (32 pixels per cell; halves rounded towards zero).
std::pair<int32_t, int32_t> AreaCentreScroll(const std::array<int32_t, 4>& rect, int viewWidth,
                                             int viewHeight);

// The area rectangle (left, top, right, bottom) between two grid corners of a
// drag, held to the map; nothing when it has no width or no height.
std::optional<std::array<int32_t, 4>> AreaRectFromCorners(int x0, int y0, int x1, int y1, int mapWidth,
                                                          int mapHeight);

// The node settings a properties dialog edits, taken over by `node`: name,
// music (reset unless its mode is 2), battle background (cleared unless its
// mode is 2), teleport, escape, save, encounters and steps.
void ApplyNodeSettings(TLcfMapTreeItem& node, const TLcfMapTreeItem& edited);
// The map settings a properties dialog edits, taken over by `map`: tile set,
// size, scrolling, parallax, generator settings and the generator tiles
// computed from its palette positions. The map becomes Modified.
void ApplyMapSettings(TLcfMap& map, const TLcfMap& edited);

// Shift directions of the "Shift Map" dialog.
enum class ShiftDirection { kUp = 0, kLeft = 1, kRight = 2, kDown = 3 };
std::pair<int, int> ShiftOffset(ShiftDirection direction, int count);
// The largest count for a direction on a map of this size (at most 100).
int MaxShiftCount(ShiftDirection direction, int width, int height);

class MapTreeOperations {
 public:
  // Runs after a map was loaded or replaced in the shared map object (the
  // editor reloads its tile and character graphics there).
  using MapLoaded = std::function<void(TLcfMap&)>;

  MapTreeOperations(TLcfMapTree& tree, TLcfMap& map, std::filesystem::path projectFolder,
                    std::filesystem::path workFolder);

  TLcfMapTree& Tree() { return tree_; }
  TLcfMap& Map() { return map_; }
  void SetFolders(std::filesystem::path projectFolder, std::filesystem::path workFolder);
  void SetMapLoaded(MapLoaded loaded) { mapLoaded_ = std::move(loaded); }
  // The editor's view size, used to centre areas.
  void SetViewSize(int width, int height);
  // The map open in the editor, shown with its unsaved changes by a secondary
  // panel (a position picker); null for the editor's own panel.
  void SetLiveMap(const TLcfMap* live) { liveMap_ = live; }

  // Loads HEARTH.lmt; "Map Tree Data is corrupted\rThis project cannot be read."
  // when it has no root; the root takes the game title. Opens the active node.
  void LoadTree(const ByteString& gameTitle);
  // Writes the open map back, then saves the tree (committing the work copies).
  void SaveAll();
  bool IsModified() const;
  void Clear();

  // Saves the open map to its work copy when modified and flags its node.
  void WriteBackOpenMap();
  // Writes the open map back and opens the node's map (the root clears it).
  void Select(int32_t id);

  // Each returns the new node's ID, or nothing when every ID is used.
  std::optional<int32_t> NewMap(int32_t parentId, const TLcfMapTreeItem& editedNode, const TLcfMap& editedMap,
                                DungeonRandom& random);
  std::optional<int32_t> NewArea(int32_t mapId, const TLcfMapTreeItem& edited);
  // The properties of the open map's node: shrinking drops the events outside
  // and unplaces start positions outside; the generator runs when enabled.
  void ApplyProperties(const TLcfMapTreeItem& editedNode, const TLcfMap& editedMap, DungeonRandom& random);
  void ApplyAreaSettings(int32_t areaId, const TLcfMapTreeItem& edited);
  // Opens the parent, then deletes the node and its descendants (their unit
  // files go at the next save, their work copies now).
  void Delete(int32_t id);
  // Clipboard block 568 with the active map node and the open map.
  void Copy(IClipboard& clipboard) const;
  // A new map under `parentId` from block 568; nothing when the clipboard lacks
  // it or every ID is used; a damaged block throws ReadError and changes nothing.
  std::optional<int32_t> Paste(int32_t parentId, const IClipboard& clipboard);
  // Shifts the open map and the start positions on it, and saves its work copy.
  void Shift(ShiftDirection direction, int count);
  // Regenerates the open map.
  void Generate(DungeonRandom& random);

  // Whether `dragged` may be dropped onto `target` (maps anywhere but into their
  // own subtree or onto an area; an area only onto its own map).
  bool CanDrop(int32_t dragged, int32_t target) const;
  // Makes `dragged` (with its subtree) the last child of `target`; false when
  // not allowed.
  bool Move(int32_t dragged, int32_t target);

 private:
  void LoadMapOf(const TLcfMapTreeItem& node);
  void NotifyLoaded();
  bool IsInSubtree(int32_t id, int32_t ancestor) const;
  void DropOutsideEventsAndStarts();

  TLcfMapTree& tree_;
  TLcfMap& map_;
  std::filesystem::path projectFolder_;
  std::filesystem::path workFolder_;
  MapLoaded mapLoaded_;
  const TLcfMap* liveMap_ = nullptr;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
};

}  // namespace tessaly
