#include "core/maps/MapEditUtils.h"

#include <algorithm>

namespace tessaly {

namespace {

// Copies the cells of the map's width × height that both layers hold.
void CopyCells(const TLcfMapLayer& from, TLcfMapLayer& to, int width, int height) {
  int w = std::min({width, from.Width(), to.Width()});
  int h = std::min({height, from.Height(), to.Height()});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) to.SetTileAt(x, y, from.Tiles()[static_cast<size_t>(y) * from.Width() + x]);
  }
}

}  // namespace

void TLcfMapEditUndoManager::Resize(int width, int height) {
  for (Slot& slot : slots_) {
    slot.lower.Resize(width, height);
    slot.upper.Resize(width, height);
  }
}

void TLcfMapEditUndoManager::PushLayers(const TLcfMap& map, const TLcfMapLayer& lower,
                                        const TLcfMapLayer& upper) {
  Slot& slot = slots_[next_];
  // The slot follows the map's size so that no cell is lost when the ring was
  // not resized after the map was.
  slot.lower.Resize(map.Width(), map.Height());
  slot.upper.Resize(map.Width(), map.Height());
  CopyCells(lower, slot.lower, map.Width(), map.Height());
  CopyCells(upper, slot.upper, map.Width(), map.Height());
  next_ = (next_ + 1) % kDepth;
  count_ = std::min(count_ + 1, kDepth);
}

void TLcfMapEditUndoManager::Pop(TLcfMap& map) {
  if (count_ == 0) return;
  next_ = (next_ + kDepth - 1) % kDepth;
  --count_;
  const Slot& slot = slots_[next_];
  CopyCells(slot.lower, map.Lower(), map.Width(), map.Height());
  CopyCells(slot.upper, map.Upper(), map.Width(), map.Height());
}

void TLcfEventMap::Enter(int32_t x, int32_t y, int value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<size_t>(y) * width_ + x] = static_cast<uint16_t>(value);
}

void TLcfEventMap::Build(const TLcfMapTree& tree, const TLcfMap& map) {
  width_ = map.Width();
  height_ = map.Height();
  cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), kEmpty);
  for (const TLcfEventItem& event : map.events) {
    // IDs that would read as empty or as a start mark cannot be shown.
    if (event.Id() >= 1 && event.Id() <= kLastEventId) Enter(event.x, event.y, event.Id());
  }
  int32_t mapId = tree.ActiveMapId();
  const TLcfMapStartPosition& starts = tree.startPositions;
  for (int kind = 0; kind < TLcfMapStartPosition::kKindCount; ++kind) {
    if (starts.MapId(kind) == mapId) Enter(starts.X(kind), starts.Y(kind), kPlayerStart + kind);
  }
}

int TLcfEventMap::CellAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return cells_[static_cast<size_t>(y) * width_ + x];
}

}  // namespace tessaly
