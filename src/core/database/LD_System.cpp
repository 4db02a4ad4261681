/*
 * Lays out the system record and its battle test party members as chunks, and gives bounds-checked
 * access to their lists. Each Schema() builds its row table once in a function-local static. The
 * test party's five equipment rows share special field operations that read and write 32 bits at
 * each slot. The party and menu command lists each pair a vector with a separately stored count
 * field. The file-scope helpers keep reads inside both and set the two together whenever the
 * length changes, and ResetFields puts back the one-entry lists after the base reset.
 */
#include "core/database/LD_System.h"

#include <algorithm>
#include <cstring>

namespace tessaly {

// ---- test party ---------------------------------------------------------------

namespace {

// Reads the 32 bits starting at a uint16_t slot, so the value spans that slot and the one after
// it. memcpy avoids an unaligned or type-punned load, and for slot 4 the second half is the
// array's extra sixth element.
uint32_t SlotPair(const void* field) {
  uint32_t value;
  std::memcpy(&value, field, sizeof value);
  return value;
}

// Field operations for every equipment slot row, built once. Clearing zeroes both halves, and the
// default test holds only when the slot and the next slot are both 0. Writing emits the 32-bit
// value as a compressed integer, reading stores all 32 bits back, and the integer view
// sign-extends through int32_t. The last four operations are null.
const FieldOps& SlotPairOps() {
  static const FieldOps ops{
      [](void* f, const FieldDef&) { std::memset(f, 0, sizeof(uint32_t)); },
      [](const void* f, const FieldDef&) { return SlotPair(f) == 0; },
      [](const void* f, ByteWriter& out) { WriteCompressedInt(out, SlotPair(f)); },
      [](void* f, ByteReader& in, const FieldDef&) {
        // Storing all four bytes also overwrites the next slot, so when chunk 11 and then chunk 12
        // are read, slot 1 ends up with chunk 12's value.
        uint32_t value = ReadCompressedInt(in);
        std::memcpy(f, &value, sizeof value);
      },
      [](const void* f) -> int64_t { return static_cast<int32_t>(SlotPair(f)); },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  return ops;
}

// Builds the schema row for equipment slot Slot: an integer field whose address is
// equipment[Slot], handled through SlotPairOps instead of plain integer operations.
template <size_t Slot>
FieldDef SlotRow(int id, const char* name) {
  using X = Fields<TLcfTestPlayerItem>;
  return X::Row(id, FieldKind::IntegerField, name, &X::ElementAddress<&TLcfTestPlayerItem::equipment, Slot>,
                &SlotPairOps());
}

}  // namespace

const RecordSchema& TLcfTestPlayerItem::Schema() const {
  using F = Fields<TLcfTestPlayerItem>;
  // Shared by every test party member; the slot rows map chunk 11 + k to equipment[k], so chunk 13
  // is equipment[2].
  static const RecordSchema schema("TLcfTestPlayerItem",
                                   {
                                       F::Int<&TLcfTestPlayerItem::actor>(1, "actor", 1),
                                       F::Int<&TLcfTestPlayerItem::level>(2, "level", 1),
                                       SlotRow<0>(11, "weapon"),
                                       SlotRow<1>(12, "shield"),
                                       SlotRow<2>(13, "armour"),
                                       SlotRow<3>(14, "helmet"),
                                       SlotRow<4>(15, "accessory"),
                                   });
  return schema;
}

uint16_t TLcfTestPlayerItem::Equipment(int slot) const {
  // Only slots 0 to 4 are reachable, so the sixth padding element is never returned; Equipment(5)
  // and Equipment(-1) both give 0.
  return slot >= 0 && slot < kSlots ? equipment[static_cast<size_t>(slot)] : 0;
}

void TLcfTestPlayerItem::SetEquipment(int slot, uint16_t itemId) {
  // Out-of-range slots are ignored. Writing slot k leaves slot k + 1 as it is in memory, though
  // the chunk written for slot k carries both.
  if (slot >= 0 && slot < kSlots) equipment[static_cast<size_t>(slot)] = itemId;
}

// ---- system -------------------------------------------------------------------

namespace {

// A list whose length is also stored in a count field of its own. Reads stay
// inside both, whatever a file says.
uint16_t CountedEntry(int32_t count, const std::vector<uint16_t>& entries, int index) {
  // Example: count 3 with two stored entries gives 0 for index 2, and count 1 with two entries
  // gives 0 for index 1.
  if (index < 0 || index >= count || static_cast<size_t>(index) >= entries.size()) return 0;
  return entries[static_cast<size_t>(index)];
}

void ResizeCounted(int32_t& count, std::vector<uint16_t>& entries, int newCount) {
  // Negative counts become 0. Count and vector length are set together so they agree afterwards,
  // and entries added by growing are 0.
  newCount = std::max(newCount, 0);
  count = newCount;
  entries.resize(static_cast<size_t>(newCount));
}

void SetCountedEntry(int32_t& count, std::vector<uint16_t>& entries, int index, uint16_t value) {
  // Indexes outside either bound are ignored. Storing 0 truncates at the index instead of storing
  // a zero: party [1, 4, 7] with count 3 and index 1, value 0 leaves [1] with count 1.
  if (index < 0 || index >= count || static_cast<size_t>(index) >= entries.size()) return;
  if (value == 0) {
    ResizeCounted(count, entries, index);
  } else {
    entries[static_cast<size_t>(index)] = value;
  }
}

}  // namespace

const RecordSchema& TLcfSystem::Schema() const {
  using F = Fields<TLcfSystem>;
  using X = Fields<TLcfSystem>;
  using S = TLcfSystem;
  // F and X name the same Fields helper. Each music, sound and transition row binds one array
  // element to its own chunk: chunk 31 + k to music[k], 41 + k to sounds[k], 61 + k to
  // transitions[k]. The per-row defaults repeat the header's member initialisers, such as
  // partySize 1 and useTitleGraphic true.
  static const RecordSchema schema(
      "TLcfSystem", {
                        F::Int<&S::saveGeneration>(10, "saveGeneration", savegeneration::kOlderEdition),
                        F::String<&S::boatGraphic>(11, "boatGraphic"),
                        F::String<&S::shipGraphic>(12, "shipGraphic"),
                        F::String<&S::airshipGraphic>(13, "airshipGraphic"),
                        F::Int<&S::boatIndex>(14, "boatIndex", 0),
                        F::Int<&S::shipIndex>(15, "shipIndex", 0),
                        F::Int<&S::airshipIndex>(16, "airshipIndex", 0),
                        F::String<&S::titleGraphic>(17, "titleGraphic"),
                        F::String<&S::gameOverGraphic>(18, "gameOverGraphic"),
                        F::String<&S::windowGraphic>(19, "windowGraphic"),
                        F::String<&S::battleSkinGraphic>(20, "battleSkinGraphic"),
                        F::Int<&S::partySize>(21, "partySize", 1),
                        F::Dynamic<&S::party>(22, "party"),
                        F::Int<&S::menuCommandCount>(26, "menuCommandCount", 1),
                        F::Dynamic<&S::menuCommands>(27, "menuCommands"),
                        X::RecordAt<&S::music, 0>(31, "titleMusic"),
                        X::RecordAt<&S::music, 1>(32, "battleMusic"),
                        X::RecordAt<&S::music, 2>(33, "battleEndMusic"),
                        X::RecordAt<&S::music, 3>(34, "innMusic"),
                        X::RecordAt<&S::music, 4>(35, "boatMusic"),
                        X::RecordAt<&S::music, 5>(36, "shipMusic"),
                        X::RecordAt<&S::music, 6>(37, "airshipMusic"),
                        X::RecordAt<&S::music, 7>(38, "gameOverMusic"),
                        X::RecordAt<&S::sounds, 0>(41, "cursorSound"),
                        X::RecordAt<&S::sounds, 1>(42, "selectSound"),
                        X::RecordAt<&S::sounds, 2>(43, "cancelSound"),
                        X::RecordAt<&S::sounds, 3>(44, "buzzerSound"),
                        X::RecordAt<&S::sounds, 4>(45, "battleStartSound"),
                        X::RecordAt<&S::sounds, 5>(46, "escapeSound"),
                        X::RecordAt<&S::sounds, 6>(47, "enemyAttackSound"),
                        X::RecordAt<&S::sounds, 7>(48, "enemyDamageSound"),
                        X::RecordAt<&S::sounds, 8>(49, "actorDamageSound"),
                        X::RecordAt<&S::sounds, 9>(50, "evasionSound"),
                        X::RecordAt<&S::sounds, 10>(51, "enemyCollapseSound"),
                        X::RecordAt<&S::sounds, 11>(52, "useItemSound"),
                        X::RawByteAt<&S::transitions, 0>(61, "transferFadeOut"),
                        X::RawByteAt<&S::transitions, 1>(62, "transferFadeIn"),
                        X::RawByteAt<&S::transitions, 2>(63, "battleStartFadeOut"),
                        X::RawByteAt<&S::transitions, 3>(64, "battleStartFadeIn"),
                        X::RawByteAt<&S::transitions, 4>(65, "battleEndFadeOut"),
                        X::RawByteAt<&S::transitions, 5>(66, "battleEndFadeIn"),
                        F::Int<&S::windowBackground>(71, "windowBackground", 0),
                        F::Int<&S::font>(72, "font", 0),
                        F::Int<&S::animationPreviewTarget>(81, "animationPreviewTarget", 1),
                        X::RawByte<&S::animationGrid>(82, "animationGrid", 1),
                        F::String<&S::troopPreviewBackdrop>(84, "troopPreviewBackdrop"),
                        F::Catalog<&S::testParty>(85, "testParty"),
                        F::Int<&S::saveCount>(91, "saveCount", 0),
                        F::Int<&S::battleTestTerrain>(94, "battleTestTerrain", 1),
                        F::Int<&S::battleTestFieldDepth>(95, "battleTestFieldDepth", 0),
                        F::Int<&S::battleTestFormation>(96, "battleTestFormation", 0),
                        F::Int<&S::usableBy>(97, "usableBy", 0),
                        F::Int<&S::troopPreviewTerrain>(98, "troopPreviewTerrain", 0),
                        F::Int<&S::screenFrameShown>(99, "screenFrameShown", 0),
                        F::String<&S::screenFrameGraphic>(100, "screenFrameGraphic"),
                        F::Bool<&S::flipBattleAssets>(101, "flipBattleAssets", false),
                        F::Bool<&S::useTitleGraphic>(111, "useTitleGraphic", true),
                    });
  return schema;
}

void TLcfSystem::ResetFields() {
  // The base reset runs first. party and menuCommands are then given one entry each, matching the
  // count fields' default of 1, so CountedEntry sees one entry under both bounds.
  TCatalogBaseItem::ResetFields();
  party.assign(1, 1);         // actor 1
  menuCommands.assign(1, 0);  // one entry, left for the template database to fill
}

uint16_t TLcfSystem::PartyMember(int index) const {
  // The party and menu accessors below only forward to the counted-list helpers with their own
  // count and vector, so both lists follow the same bounds and truncate-on-zero rules.
  return CountedEntry(partySize, party, index);
}
void TLcfSystem::SetPartyMember(int index, uint16_t actorId) {
  SetCountedEntry(partySize, party, index, actorId);
}
void TLcfSystem::SetPartySize(int count) {
  ResizeCounted(partySize, party, count);
}
uint16_t TLcfSystem::MenuCommand(int index) const {
  return CountedEntry(menuCommandCount, menuCommands, index);
}
void TLcfSystem::SetMenuCommand(int index, uint16_t command) {
  SetCountedEntry(menuCommandCount, menuCommands, index, command);
}
void TLcfSystem::SetMenuCommandCount(int count) {
  ResizeCounted(menuCommandCount, menuCommands, count);
}

}  // namespace tessaly
