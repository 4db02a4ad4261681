#include "core/database/LD_Player.h"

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
  if (slot < 0 || slot >= kEquipmentSlots) return 0;
  return initialEquipment[static_cast<size_t>(slot)];
}

void TLcfPlayerItem::SetEquipment(int slot, int32_t itemId) {
  if (slot < 0 || slot >= kEquipmentSlots) return;
  initialEquipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
}

namespace {

bool IsTwoHanded(const TLcfItem& items, int32_t itemId) {
  const TLcfItemItem* item = items.FindById(itemId);
  return item && item->IsTwoHandedWeapon();
}

}  // namespace

bool TLcfPlayerItem::MayEquip(const TLcfItemItem& item, bool byClass) const {
  return item.Usability(byClass ? classId : Id(), byClass) != 0;
}

void TLcfPlayerItem::ChooseWeapon(int32_t itemId, const TLcfItem& items) {
  SetEquipment(0, itemId);
  if (IsTwoHanded(items, itemId) || IsTwoHanded(items, Equipment(1))) SetEquipment(1, 0);
}

void TLcfPlayerItem::ChooseSecondHand(int32_t itemId, const TLcfItem& items) {
  SetEquipment(1, itemId);
  if (itemId != 0 && (IsTwoHanded(items, Equipment(0)) || IsTwoHanded(items, itemId))) SetEquipment(0, 0);
}

bool TLcfPlayerItem::ReleaseSecondHand(const TLcfItem& items) {
  if (Equipment(1) == 0 || !(IsTwoHanded(items, Equipment(0)) || IsTwoHanded(items, Equipment(1))))
    return false;
  SetEquipment(1, 0);
  return true;
}

int TLcfPlayerItem::CurrentParameter(int p, const TLcfItem& items, bool byClass) const {
  int value = Parameter(p, initialLevel);
  if (p < kAttack || p > kAgility) return value;
  for (int slot = 0; slot < kEquipmentSlots; ++slot) {
    const TLcfItemItem* item = items.FindById(Equipment(slot));
    if (!item || !MayEquip(*item, byClass)) continue;
    const int32_t bonus[] = {item->attackModifier, item->defenseModifier, item->mindModifier,
                             item->agilityModifier};
    value += bonus[p - kAttack];
  }
  return value;
}

bool TLcfPlayerItem::RepairReferences(int32_t animationCount, int32_t battlerAnimationCount,
                                      int32_t classCount) {
  bool changed = false;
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
