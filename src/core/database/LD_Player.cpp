/*
 * Actor schema, starting-equipment access and parameter sums with equipment. ChooseEquipment,
 * ReleaseSecondHand and EquippedParameter work on any five-slot array against the item catalog.
 * The member methods apply the first two to the actor's own starting equipment. CurrentParameter
 * adds the bonuses at the initial level, but only for items MayEquip allows. RepairReferences
 * resets animation and class IDs that point past their catalogs.
 */
#include "core/database/LD_Player.h"

#include <algorithm>

namespace tessaly {

const RecordSchema& TLcfPlayerLearningItem::Schema() const {
  static const RecordSchema schema = MakeSchema("TLcfPlayerLearningItem");
  return schema;
}

const RecordSchema& TLcfPlayerItem::Schema() const {
  using F = Fields<TLcfPlayerItem>;
  using R = TLcfPlayerItem;
  static const RecordSchema schema = SchemaWithShared(
      "TLcfPlayerItem", SharedRows<R>(),  //
      F::String<&R::name>(1, "name"), F::String<&R::nickname>(2, "nickname"),
      F::String<&R::characterFile>(3, "character sprite file"),
      F::Int<&R::characterIndex>(4, "character sprite index", 0),
      F::Bool<&R::characterTransparent>(5, "sprite transparent", false),
      F::Int<&R::initialLevel>(7, "initial level", 1), F::Int<&R::maximumLevel>(8, "maximum level", 99),
      F::Bool<&R::criticalHits>(9, "critical hits enabled", true),
      F::Int<&R::criticalHitRate>(10, "critical hit rate", 30), F::String<&R::faceFile>(15, "face file"),
      F::Int<&R::faceIndex>(16, "face index", 0), F::Fixed<&R::initialEquipment>(51, "initial equipment"),
      F::Int<&R::unarmedAnimation>(56, "unarmed battle animation", 1), F::Int<&R::classId>(57, "class", 0),
      F::Int<&R::carried58>(58, "carried 58", 0), F::Int<&R::carried59>(59, "carried 59", 220),
      F::Int<&R::carried60>(60, "carried 60", 120), F::Catalog<&R::learnedSkills>(63, "learned skills"),
      F::Int<&R::carried64>(64, "carried 64", 0), F::Byte<&R::carried66>(66, "carried 66", 0),
      F::String<&R::carried67>(67, "carried 67"));
  return schema;
}

int32_t TLcfPlayerItem::Equipment(int slot) const {
  // An out-of-range slot reads as 0, the same as an empty slot.
  if (slot < 0 || slot >= kEquipmentSlots) return 0;
  return initialEquipment[static_cast<size_t>(slot)];
}

void TLcfPlayerItem::SetEquipment(int slot, int32_t itemId) {
  if (slot < 0 || slot >= kEquipmentSlots) return;
  initialEquipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
}

namespace {

// An ID with no item, including 0 for an empty slot, never counts as two-handed.
bool IsTwoHanded(const TLcfItem& items, int32_t itemId) {
  const TLcfItemItem* item = items.FindById(itemId);
  return item && item->IsTwoHandedWeapon();
}

// The item's bonus to attack, defense, mind or agility; 0 for the others.
int ParameterBonus(const TLcfItemItem& item, int p) {
  switch (p) {
    case kAttack:
      return item.attackModifier;
    case kDefense:
      return item.defenseModifier;
    case kMind:
      return item.mindModifier;
    case kAgility:
      return item.agilityModifier;
    default:
      return 0;
  }
}

}  // namespace

void ChooseEquipment(EquipmentSlots& slots, int slot, int32_t itemId, const TLcfItem& items) {
  if (slot < 0 || slot >= TLcfPlayerItem::kEquipmentSlots) return;
  // The new item is stored before the two-handed check, so the check sees both hands as they now
  // stand.
  slots[size_t(slot)] = static_cast<uint16_t>(itemId);
  const bool twoHanded = IsTwoHanded(items, slots[0]) || IsTwoHanded(items, slots[1]);
  // Example: with a one-handed weapon in slot 0 and a two-handed weapon in slot 1, choosing a new
  // slot-0 item still empties slot 1. Choosing a shield for slot 1 beside a two-handed slot-0
  // weapon empties slot 0, but choosing 0 for slot 1 leaves slot 0 alone.
  if (slot == 0 && twoHanded) slots[1] = 0;
  if (slot == 1 && itemId != 0 && twoHanded) slots[0] = 0;
}

bool ReleaseSecondHand(EquipmentSlots& slots, const TLcfItem& items) {
  // Returns false without changes when slot 1 is already empty or neither hand holds a two-handed
  // weapon.
  if (slots[1] == 0 || !(IsTwoHanded(items, slots[0]) || IsTwoHanded(items, slots[1]))) return false;
  slots[1] = 0;
  return true;
}

int EquippedParameter(const TLcfPlayerItem& actor, int parameter, int level, const EquipmentSlots& slots,
                      const TLcfItem& items) {
  const int value = actor.Parameter(parameter, level);
  // Parameters outside kAttack to kAgility, such as maximum HP and MP, return the curve value with
  // no equipment added.
  if (parameter < kAttack || parameter > kAgility) return value;
  std::array<const TLcfItemItem*, TLcfPlayerItem::kEquipmentSlots> held{};
  std::array<int, TLcfPlayerItem::kEquipmentSlots> bonus{};
  for (size_t slot = 0; slot < held.size(); ++slot) {
    held[slot] = items.FindById(slots[slot]);
    bonus[slot] = held[slot] ? ParameterBonus(*held[slot], parameter) : 0;
  }
  const bool twoWeapons = held[0] && held[1] && held[0]->IsWeapon() && held[1]->IsWeapon();
  // Example for attack: weapons with +20 and +12 give 20 from the hands, while a +20 weapon beside
  // a shield with +5 attack gives 25. Other parameters always sum both hands.
  const int hands = parameter == kAttack && twoWeapons ? std::max(bonus[0], bonus[1]) : bonus[0] + bonus[1];
  return value + hands + bonus[2] + bonus[3] + bonus[4];
}

bool TLcfPlayerItem::MayEquip(const TLcfItemItem& item, bool byClass) const {
  // Usability falls back to 1 for IDs past the stored entries, so an actor or class beyond the
  // array may equip the item.
  return item.Usability(byClass ? classId : Id(), byClass) != 0;
}

void TLcfPlayerItem::ChooseWeapon(int32_t itemId, const TLcfItem& items) {
  ChooseEquipment(initialEquipment, 0, itemId, items);
}

void TLcfPlayerItem::ChooseSecondHand(int32_t itemId, const TLcfItem& items) {
  ChooseEquipment(initialEquipment, 1, itemId, items);
}

bool TLcfPlayerItem::ReleaseSecondHand(const TLcfItem& items) {
  return tessaly::ReleaseSecondHand(initialEquipment, items);
}

// Unlike EquippedParameter, every slot is summed plainly with no two-weapon maximum, and items the
// actor may not equip are skipped.
int TLcfPlayerItem::CurrentParameter(int p, const TLcfItem& items, bool byClass) const {
  int value = Parameter(p, initialLevel);
  for (int slot = 0; slot < kEquipmentSlots; ++slot) {
    const TLcfItemItem* item = items.FindById(Equipment(slot));
    if (item && MayEquip(*item, byClass)) value += ParameterBonus(*item, p);
  }
  return value;
}

bool TLcfPlayerItem::RepairReferences(int32_t animationCount, int32_t battlerAnimationCount,
                                      int32_t classCount) {
  bool changed = false;
  // Only IDs above their count are replaced; IDs at or below it, including 0, stay. Example:
  // classCount 4 and classId 6 sets classId to 0 and changed to true.
  auto repair = [&](int32_t& id, int32_t count, int32_t replacement) {
    if (id <= count) return;
    id = replacement;
    changed = true;
  };
  repair(unarmedAnimation, animationCount, 1);
  repair(battlerAnimation, battlerAnimationCount, 1);
  repair(classId, classCount, 0);
  return changed;
}

}  // namespace tessaly
