/*
 * Edits the event layer of one map: a TLcfEventMap grid, built from the map tree's start positions
 * and the map's events, tells which mark stands on a cell, and every command edits the tree or the
 * map and then rebuilds that grid. Attach must be given both pointers before any command. Changed
 * marks the map modified and rebuilds, so Find sees each edit at once. Start marks are told apart
 * from events by StartKindOf on the grid value.
 */
#include "core/mapedit/MapEventCells.h"

#include <cstdio>

#include "core/mapedit/MapEditBlocks.h"

namespace tessaly {

namespace {

// "EV" and four digits: a name the editor gave, renumbered with the event.
bool IsGeneratedName(const ByteString& name) {
  // Exactly six bytes, "EV" and four ASCII digits: "EV12" and "EV0012a" fail.
  if (name.size() != 6 || name[0] != 'E' || name[1] != 'V') return false;
  for (size_t i = 2; i < 6; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

ByteString GeneratedName(int id) {
  char text[16];
  // %.4d pads to four digits: ID 7 gives "EV0007".
  std::snprintf(text, sizeof text, "EV%.4d", id);
  return ByteString(text);
}

}  // namespace

void TMapEventCells::Attach(TLcfMapTree* tree, TLcfMap* map) {
  tree_ = tree;
  map_ = map;
  Rebuild();
}

void TMapEventCells::Rebuild() {
  // Does nothing until both tree and map are attached.
  if (tree_ && map_) grid_.Build(*tree_, *map_);
}

void TMapEventCells::Changed() {
  map_->SetModified();
  Rebuild();
}

bool TMapEventCells::MoveMark(CellPoint from, CellPoint to) {
  const int mark = Find(from);
  // The source needs a mark (above 0) and the target must be empty (0); an off-map cell (-1) fails
  // both tests.
  if (mark <= 0 || Find(to) != TLcfEventMap::kEmpty) return false;
  const int kind = TLcfEventMap::StartKindOf(mark);
  if (kind >= 0) {
    tree_->startPositions.SetPosition(kind, to.x, to.y);
  } else if (TCatalogItem* item = map_->events.FindById(mark)) {
    auto& event = static_cast<TLcfEventItem&>(*item);
    event.x = to.x;
    event.y = to.y;
  } else {
    // An ID the map's events do not hold changes nothing.
    return false;
  }
  Changed();
  return true;
}

bool TMapEventCells::Copy(CellPoint cell, IClipboard& clipboard) const {
  const int mark = Find(cell);
  if (mark <= 0) return false;
  const int kind = TLcfEventMap::StartKindOf(mark);
  if (kind >= 0) {
    clipboard.SetBlock(clipformat::kMapEvent, EncodeStartPositionBlock(kind));
    return true;
  }
  const TCatalogItem* item = map_->events.FindById(mark);
  if (!item) return false;
  clipboard.SetBlock(clipformat::kMapEvent, EncodeEventBlock(static_cast<const TLcfEventItem&>(*item)));
  return true;
}

bool TMapEventCells::Cut(CellPoint cell, IClipboard& clipboard) {
  // Delete runs only after a successful Copy.
  return Copy(cell, clipboard) && Delete(cell);
}

bool TMapEventCells::Paste(CellPoint cell, const IClipboard& clipboard) {
  if (!CanPaste(cell, clipboard)) return false;
  std::optional<Bytes> bytes = clipboard.GetBlock(clipformat::kMapEvent);
  std::optional<EventMarkBlock> block = bytes ? DecodeEventBlock(*bytes) : std::nullopt;
  if (!block) return false;
  if (block->startKind >= 0) {
    // A pasted start mark is set to this map and cell, leaving wherever it stood before.
    tree_->startPositions.Set(block->startKind, map_->Id(), cell.x, cell.y);
  } else {
    const int id = FreeEventId();
    if (id == 0) return false;
    auto& event = static_cast<TLcfEventItem&>(map_->events.Obtain(id));
    event.Assign(*block->event);
    // A generated name follows the new ID, so "EV0003" pasted as ID 9 becomes "EV0009"; other
    // names are kept.
    if (IsGeneratedName(event.name)) event.name = GeneratedName(id);
    event.x = cell.x;
    event.y = cell.y;
  }
  Changed();
  return true;
}

bool TMapEventCells::Delete(CellPoint cell) {
  const int mark = Find(cell);
  if (mark <= 0) return false;
  const int kind = TLcfEventMap::StartKindOf(mark);
  if (kind >= 0) {
    // Map 0 at (0, 0) is written for a deleted start mark.
    tree_->startPositions.Set(kind, 0, 0, 0);
  } else {
    map_->events.Remove(mark);
  }
  Changed();
  return true;
}

bool TMapEventCells::SetStart(CellPoint cell, int kind) {
  if (Find(cell) != TLcfEventMap::kEmpty || kind < 0 || kind >= TLcfMapStartPosition::kKindCount)
    return false;
  tree_->startPositions.Set(kind, map_->Id(), cell.x, cell.y);
  Changed();
  return true;
}

ByteString TMapEventCells::NameAt(CellPoint cell) const {
  static const char* const kStartNames[] = {"Player", "Boat ", "Ship ", "Airship "};
  const int mark = Find(cell);
  if (mark <= 0) return {};
  const int kind = TLcfEventMap::StartKindOf(mark);
  if (kind >= 0) return ByteString(kStartNames[kind]);
  const TCatalogItem* item = map_->events.FindById(mark);
  return item ? item->name : ByteString();
}

int TMapEventCells::FreeEventId() const {
  // A linear scan from 1; 0 means all IDs up to kMaxEventId are taken.
  for (int id = 1; id <= kMaxEventId; ++id) {
    if (!map_->events.FindById(id)) return id;
  }
  return 0;
}

}  // namespace tessaly
