/*
 * Defines the field schemas of the battler animation records (the character records, the weapons
 * and the animation itself) and the reset that gives a new animation its poses and weapons. Each
 * schema is a function-local static built on first use. ResetFields rebuilds the pose and weapon
 * catalogs and names the first twelve poses from kInitialPoseNames, in position order.
 */
#include "core/database/LD_Animation2.h"

namespace tessaly {

// Indexed by pose position: entry 0 names the first pose and entry 11 the twelfth.
const char* const kInitialPoseNames[12] = {
    "Idle Movement",   "Right Hand", "Left Hand",      "Skills",          "Death",   "Enemy damage",
    "Abnormal Status", "Defend",     "Walking (Left)", "Walking (Right)", "Victory", "Items",
};

const RecordSchema& TLcfBattleMyCharacterItem::Schema() const {
  using F = Fields<TLcfBattleMyCharacterItem>;
  using R = TLcfBattleMyCharacterItem;
  // A new record starts at position 0, kind kCharset and battle animation 1.
  static const RecordSchema schema("TLcfBattleMyCharacterItem",
                                   {
                                       F::String<&R::name>(1, "name"),
                                       F::String<&R::graphic>(2, "graphic"),
                                       F::Int<&R::position>(3, "position", 0),
                                       F::Int<&R::kind>(4, "kind", kCharset),
                                       F::Int<&R::battleAnimation>(5, "battle animation", 1),
                                   });
  return schema;
}

const RecordSchema& TLcfCBAWeaponItem::Schema() const {
  using F = Fields<TLcfCBAWeaponItem>;
  using R = TLcfCBAWeaponItem;
  static const RecordSchema schema("TLcfCBAWeaponItem", {
                                                            F::String<&R::name>(1, "name"),
                                                            F::String<&R::graphic>(2, "graphic"),
                                                            F::Int<&R::position>(3, "position", 0),
                                                        });
  return schema;
}

const RecordSchema& TLcfAnimation2Item::Schema() const {
  using F = Fields<TLcfAnimation2Item>;
  using R = TLcfAnimation2Item;
  // Speed starts at kSlow. The poses and weapons catalogs are chunks 10 and 11.
  static const RecordSchema schema("TLcfAnimation2Item", {
                                                             F::String<&R::name>(1, "name"),
                                                             F::Int<&R::speed>(2, "speed", kSlow),
                                                             F::Catalog<&R::poses>(10, "poses"),
                                                             F::Catalog<&R::weapons>(11, "weapons"),
                                                         });
  return schema;
}

void TLcfAnimation2Item::ResetFields() {
  TCatalogItem::ResetFields();
  // Recreate sizes the two catalogs to kPoseCount and kWeaponCount records. The loop then names
  // the poses by position, so poses.ItemAt(0) gets "Idle Movement".
  poses.Recreate(kPoseCount);
  weapons.Recreate(kWeaponCount);
  for (int i = 0; i < 12; ++i) poses.ItemAt(i)->name = kInitialPoseNames[i];
}

}  // namespace tessaly
