/*
 * Row-based editing of an encounter list: a row from 0 to Count()-1 addresses an existing entry,
 * and the row equal to Count() is the empty row used for appending. SetTroop overwrites or
 * appends, Delete and Copy ignore rows without an entry, and Paste inserts a clipboard entry;
 * appending and pasting both stop at kMaxEntries.
 */
#include "core/maps/EncounterList.h"

#include "core/storage/Clipboard.h"

namespace tessaly::encounterlist {

namespace {
bool HasEntry(const TLcfEncount& list, int row) {
  return row >= 0 && row < list.Count();
}
}  // namespace

bool SetTroop(TLcfEncount& list, int row, int32_t troopId) {
  if (HasEntry(list, row)) {
    list.ItemAt(row)->troopId = troopId;
    return true;
  }
  // Only the row just past the end may append; a row further out, or a list already holding 500
  // entries, is refused.
  if (row != list.Count() || list.Count() >= kMaxEntries) return false;
  list.Obtain(list.Count() + 1).troopId = troopId;
  return true;
}

void Delete(TLcfEncount& list, int row) {
  if (HasEntry(list, row)) list.DeleteAt(list.ItemAt(row)->Id());
}

void Copy(const TLcfEncount& list, int row, IClipboard& clipboard) {
  if (HasEntry(list, row)) list.ItemAt(row)->CopyToClipboard(clipboard, clipformat::kEncounter);
}

bool Paste(TLcfEncount& list, int row, const IClipboard& clipboard) {
  // The limit is checked before the clipboard is read, so a full list never decodes anything.
  if (!clipboard.HasFormat(clipformat::kEncounter) || list.Count() >= kMaxEntries) return false;
  if (row < 0 || row > list.Count()) row = list.Count();
  TLcfEncountItem pasted;
  if (!pasted.PasteFromClipboard(clipboard, clipformat::kEncounter)) return false;
  // Only the troop ID is taken from the pasted item; when decoding failed above, nothing was
  // inserted.
  list.InsertAt(row + 1).troopId = pasted.troopId;
  return true;
}

}  // namespace tessaly::encounterlist
