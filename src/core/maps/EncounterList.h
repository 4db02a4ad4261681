// Editing the encounter list of a map or area: rows are the entries 1..n plus
// an empty last row for appending; at most 500 entries.
#pragma once

#include "core/maps/LD_MapTree.h"

namespace tessaly {

class IClipboard;

namespace encounterlist {
inline constexpr int kMaxEntries = 500;

// Sets the troop of row `row` (0-based); the empty last row appends. False when
// refused (a new entry beyond the limit, or a row off the list).
bool SetTroop(TLcfEncount& list, int row, int32_t troopId);
// Removes the entry of the row (the empty last row has none).
void Delete(TLcfEncount& list, int row);
// Puts the row's entry on the clipboard (format 569); nothing for the empty row.
void Copy(const TLcfEncount& list, int row, IClipboard& clipboard);
// Inserts the clipboard's entry before the row; false without one, or at the limit.
bool Paste(TLcfEncount& list, int row, const IClipboard& clipboard);
}  // namespace encounterlist

}  // namespace tessaly
