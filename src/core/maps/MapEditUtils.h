// Editing companions of a map: the palette's current tile selection, the
// three-step tile undo ring and the grid of event and start positions.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "core/maps/TileId.h"

namespace tessaly {

using tile::ChipGroupBase;
using tile::ChipGroupOf;

// The palette's current selection: up to 6 × 6 tile IDs by column and row.
class TLcfCurrentChip {
 public:
  static constexpr int kSide = 6;
  uint16_t At(int column, int row) const {
    assert(column >= 0 && column < kSide && row >= 0 && row < kSide);
    return ids_[row * kSide + column];
  }
  void Set(int column, int row, uint16_t id) {
    assert(column >= 0 && column < kSide && row >= 0 && row < kSide);
    ids_[row * kSide + column] = id;
  }

 private:
  std::array<uint16_t, kSide * kSide> ids_{};
};

// Three slots of lower and upper tiles; only tiles are covered (not events,
// settings or size).
class TLcfMapEditUndoManager {
 public:
  static constexpr int kDepth = 3;

  // Resizes every slot's layers; the index and count stay.
  void Resize(int width, int height);
  // Stores the map's tiles as the newest step.
  void Push(const TLcfMap& map) { PushLayers(map, map.Lower(), map.Upper()); }
  // Stores the given layers (a stroke's backup) over the map's size.
  void PushLayers(const TLcfMap& map, const TLcfMapLayer& lower, const TLcfMapLayer& upper);
  // Restores the newest step into the map; nothing when the ring is empty.
  void Pop(TLcfMap& map);
  int Count() const { return count_; }
  // Forgets every step (a map was opened, the event layer chosen).
  void Clear() { count_ = 0; }

 private:
  struct Slot {
    TLcfMapLayer lower{tile::kLowerFill};
    TLcfMapLayer upper{tile::kUpperFill};
  };
  std::array<Slot, kDepth> slots_;
  int next_ = 0;
  int count_ = 0;
};

// Which event or start mark stands on each cell of the open map, for hit-tests
// and drawing in the map editor.
class TLcfEventMap {
 public:
  static constexpr int kEmpty = 0;
  static constexpr int kPlayerStart = 60001;  // + start kind 0..3 (player, boat, ship, airship)
  static constexpr int kLastEventId = kPlayerStart - 1;

  // Sizes the grid to the map, enters every event on the map (a later event
  // overwrites an earlier one on the same cell), then the start positions on the
  // map shown for the tree's active node (they overwrite events).
  void Build(const TLcfMapTree& tree, const TLcfMap& map);
  // The cell's value, -1 off the grid (and before the first Build).
  int CellAt(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The start kind 0..3 of a cell value, or -1 for an event or an empty cell.
  static int StartKindOf(int cell) {
    return cell >= kPlayerStart && cell < kPlayerStart + TLcfMapStartPosition::kKindCount
               ? cell - kPlayerStart
               : -1;
  }

 private:
  void Enter(int32_t x, int32_t y, int value);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> cells_;
};

}  // namespace tessaly
