/*
 * Schemas and helpers for troops. Each troop owns its member list, terrain flags and battle event
 * pages, and each page holds a trigger whose condition bits live in two flag bytes. Has and Set
 * read and write those bits, and HpRangesValid checks the active HP ranges. GenerateName builds a
 * name from the members' enemies in a catalog and cuts it to a byte limit using the code page.
 */
#include "core/database/LD_MonGroup.h"

#include <algorithm>

namespace tessaly {

const RecordSchema& TLcfMonGroupMonsterItem::Schema() const {
  using F = Fields<TLcfMonGroupMonsterItem>;
  using R = TLcfMonGroupMonsterItem;
  // Each schema default matches the member's initializer, so a freshly reset member and the schema
  // agree.
  static const RecordSchema schema("TLcfMonGroupMonsterItem", {
                                                                  F::Int<&R::enemy>(1, "enemy", 1),
                                                                  F::Int<&R::x>(2, "x", 0),
                                                                  F::Int<&R::y>(3, "y", 0),
                                                                  F::Bool<&R::hidden>(4, "hidden", false),
                                                              });
  return schema;
}

const RecordSchema& TLcfBattleEventTrigger::Schema() const {
  using F = Fields<TLcfBattleEventTrigger>;
  using R = TLcfBattleEventTrigger;
  static const RecordSchema schema("TLcfBattleEventTrigger",
                                   {
                                       F::Fixed<&R::flags>(1, "condition flags"),
                                       F::Int<&R::switchA>(2, "switch A", 1),
                                       F::Int<&R::switchB>(3, "switch B", 1),
                                       F::Int<&R::variable>(4, "variable", 1),
                                       F::Int<&R::variableValue>(5, "variable value", 0),
                                       F::Int<&R::turnA>(6, "turn A", 0),
                                       F::Int<&R::turnB>(7, "turn B", 0),
                                       F::Int<&R::partyHpFrom>(8, "party HP from", 0),
                                       F::Int<&R::partyHpTo>(9, "party HP to", 100),
                                       F::Int<&R::enemy>(10, "enemy", 0),
                                       F::Int<&R::enemyHpFrom>(11, "enemy HP from", 0),
                                       F::Int<&R::enemyHpTo>(12, "enemy HP to", 100),
                                       F::Int<&R::actor>(13, "actor", 1),
                                       F::Int<&R::actorHpFrom>(14, "actor HP from", 0),
                                       F::Int<&R::actorHpTo>(15, "actor HP to", 100),
                                       F::Int<&R::turnEnemy>(16, "turn enemy", 0),
                                       F::Int<&R::enemyTurnA>(17, "enemy turn A", 0),
                                       F::Int<&R::enemyTurnB>(18, "enemy turn B", 0),
                                       F::Int<&R::turnActor>(19, "turn actor", 1),
                                       F::Int<&R::actorTurnA>(20, "actor turn A", 0),
                                       F::Int<&R::actorTurnB>(21, "actor turn B", 0),
                                       F::Int<&R::commandActor>(22, "command actor", 1),
                                       F::Int<&R::command>(23, "command", 1),
                                   });
  return schema;
}

// The condition number picks byte condition/8 and bit condition%8. Example: kBattleCommand (9)
// reads bit 1 of flags[1], and kEnemyTurn (7) reads bit 7 of flags[0].
bool TLcfBattleEventTrigger::Has(Condition condition) const {
  return (flags[static_cast<size_t>(condition / 8)] >> (condition % 8)) & 1;
}

void TLcfBattleEventTrigger::Set(Condition condition, bool active) {
  uint8_t& byte = flags[static_cast<size_t>(condition / 8)];
  const auto bit = static_cast<uint8_t>(1u << (condition % 8));
  // The cast after ~bit keeps the cleared byte in uint8_t, so only the chosen bit changes.
  byte = active ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

// Each range is checked only while its condition bit is set, and equal bounds pass. Example:
// kPartyHp set with from 50 and to 30 gives false; clear the bit and the same values pass.
bool TLcfBattleEventTrigger::HpRangesValid() const {
  return !(Has(kPartyHp) && partyHpTo < partyHpFrom) && !(Has(kEnemyHp) && enemyHpTo < enemyHpFrom) &&
         !(Has(kActorHp) && actorHpTo < actorHpFrom);
}

const RecordSchema& TLcfBattleEventPageItem::Schema() const {
  using F = Fields<TLcfBattleEventPageItem>;
  using S = ScriptFields<TLcfBattleEventPageItem>;
  using R = TLcfBattleEventPageItem;
  static const RecordSchema schema("TLcfBattleEventPageItem", {
                                                                  F::Record<&R::trigger>(2, "trigger"),
                                                                  S::Size<&R::script>(11, "script size"),
                                                                  S::Bytes<&R::script>(12, "script bytes"),
                                                              });
  return schema;
}

const RecordSchema& TLcfMonGroupItem::Schema() const {
  using F = Fields<TLcfMonGroupItem>;
  using R = TLcfMonGroupItem;
  static const RecordSchema schema("TLcfMonGroupItem",
                                   {
                                       F::String<&R::name>(1, "name"),
                                       F::Catalog<&R::members>(2, "members"),
                                       F::Int<&R::arrangement>(3, "arrangement", kManual),
                                       CountOf<R, &R::terrainFlags>(4, "terrain flag count"),
                                       F::Dynamic<&R::terrainFlags>(5, "terrain flags"),
                                       F::Byte<&R::appearRandomly>(6, "appear randomly", 0),
                                       F::Catalog<&R::pages>(11, "battle event pages"),
                                   });
  return schema;
}

void TLcfMonGroupItem::ResetFields() {
  TCatalogItem::ResetFields();
  pages.Recreate(1);
}

ByteString TLcfMonGroupItem::GenerateName(const TLcfMonster& enemies, CodePage codePage) const {
  ByteString result;
  // Holds every enemy ID already handled, so an enemy repeated anywhere in the list is named only
  // once, at its first member.
  std::vector<int32_t> counted;
  for (int i = 0; i < members.Count(); ++i) {
    const int32_t enemyId = members.ItemAt(i)->enemy;
    if (std::find(counted.begin(), counted.end(), enemyId) != counted.end()) continue;
    counted.push_back(enemyId);
    const TLcfMonsterItem* enemy = enemies.FindById(enemyId);
    // Unknown or unnamed enemies add nothing and no separator, but stay in counted so later
    // members with the same ID are skipped.
    if (!enemy || enemy->name.empty()) continue;
    int occurrences = 0;
    // Counts across the whole list. Example: members with enemies 3, 5, 3 named Slime and Bat give
    // "Slimex2,Bat".
    for (int k = 0; k < members.Count(); ++k) occurrences += members.ItemAt(k)->enemy == enemyId;
    if (!result.empty()) result += ',';
    result += enemy->name;
    if (occurrences > 1) result += "x" + std::to_string(occurrences);
  }
  // Only a result over 20 bytes is cut: a 23-byte name becomes at most 19 bytes plus "-", so the
  // result never exceeds 20.
  if (result.size() > kMaxGeneratedName)
    result = TruncateToBytes(result, kMaxGeneratedName - 1, codePage) + "-";
  return result;
}

}  // namespace tessaly
