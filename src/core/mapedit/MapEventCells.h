// The map editor's event layer: which event or start mark stands on a cell,
// dragging marks to another cell, and the cell commands of the event pop-up
// menu that need no dialog (copy, cut, paste, delete, player start).
#pragma once

#include "core/mapedit/MapShapes.h"
#include "core/maps/MapEditUtils.h"
#include "core/storage/Clipboard.h"

namespace tessaly {

class TMapEventCells {
 public:
  static constexpr int kMaxEventId = 5000;

  void Attach(TLcfMapTree* tree, TLcfMap* map);
  // Re-reads events and start positions into the grid.
  void Rebuild();
  const TLcfEventMap& Grid() const { return grid_; }
  // The event ID, 60001 + start kind, 0 for an empty cell, -1 off the map.
  int Find(CellPoint cell) const { return grid_.CellAt(cell.x, cell.y); }

  // Moves the event or start mark on `from` to the empty cell `to`; false when
  // nothing moved.
  bool MoveMark(CellPoint from, CellPoint to);
  bool Copy(CellPoint cell, IClipboard& clipboard) const;
  bool Cut(CellPoint cell, IClipboard& clipboard);
  // Only on an empty cell; an event gets the lowest free ID.
  bool Paste(CellPoint cell, const IClipboard& clipboard);
  bool Delete(CellPoint cell);
  bool SetPlayerStart(CellPoint cell) { return SetStart(cell, TLcfMapStartPosition::kPlayer); }
  // The start of the player or a vehicle (TLcfMapStartPosition kinds), only on an empty cell.
  bool SetStart(CellPoint cell, int kind);
  bool CanPaste(CellPoint cell, const IClipboard& clipboard) const {
    return Find(cell) == TLcfEventMap::kEmpty && clipboard.HasFormat(clipformat::kMapEvent);
  }

  // "Player", "Boat ", "Ship ", "Airship " for start marks, else the event's name.
  ByteString NameAt(CellPoint cell) const;

  // The lowest ID from 1 to 5000 no event of the map uses, or 0.
  int FreeEventId() const;

 private:
  void Changed();

  TLcfMapTree* tree_ = nullptr;
  TLcfMap* map_ = nullptr;
  TLcfEventMap grid_;
};

}  // namespace tessaly
