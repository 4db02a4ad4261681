/*
 * Implements the skill record: its field schema, a reset to a single battler animation setting,
 * and the step that sizes those settings to the actor list before editing. ExtendBattlerSettings
 * works on any TLcfCBAData; PrepareForEditing calls it and then keeps previewActor within the
 * actor list.
 */
#include "core/database/LD_Skill.h"

namespace tessaly {

void ExtendBattlerSettings(TLcfCBAData& settings, int32_t actorCount) {
  // Existing entries are taken to cover IDs 1 to Count(), so only the missing higher IDs are
  // obtained. Example: 3 settings and 5 actors obtain IDs 4 and 5; with as many settings as actors
  // or more, nothing changes and nothing is removed.
  for (int32_t id = settings.Count() + 1; id <= actorCount; ++id) settings.Obtain(id);
}

const RecordSchema& TLcfSkillItem::Schema() const {
  using F = Fields<TLcfSkillItem>;
  using R = TLcfSkillItem;
  // Built once on first call and shared by every skill. Each row gives a field number, a name and,
  // for scalars, a default equal to the member's initializer; each flag array has a count row just
  // before its data row.
  static const RecordSchema schema("TLcfSkillItem",
                                   {
                                       F::String<&R::name>(1, "name"),
                                       F::String<&R::description>(2, "description"),
                                       F::String<&R::carried3>(3, "carried 3"),
                                       F::String<&R::carried4>(4, "carried 4"),
                                       F::Int<&R::carried7>(7, "carried 7", 0),
                                       F::Fixed<&R::type>(8, "skill type"),
                                       F::Int<&R::costMode>(9, "MP cost mode", kFixedCost),
                                       F::Int<&R::costPercentage>(10, "MP cost percentage", 0),
                                       F::Int<&R::mpCost>(11, "MP cost", 0),
                                       F::Fixed<&R::scope>(12, "scope"),
                                       F::Int<&R::switchId>(13, "switch", 1),
                                       F::Int<&R::battleAnimation>(14, "battle animation", 1),
                                       F::Record<&R::sound>(16, "sound effect"),
                                       F::Bool<&R::usableInField>(18, "usable in field", true),
                                       F::Bool<&R::usableInBattle>(19, "usable in battle", false),
                                       F::Int<&R::stateEffect>(20, "state effect", kInflict),
                                       F::Int<&R::physicalRate>(21, "physical rate", 0),
                                       F::Int<&R::magicalRate>(22, "magical rate", 3),
                                       F::Int<&R::variance>(23, "variance", 4),
                                       F::Int<&R::baseValue>(24, "base value", 0),
                                       F::Int<&R::successRate>(25, "success rate", 100),
                                       F::Bool<&R::affectsHp>(31, "affects HP", false),
                                       F::Bool<&R::affectsMp>(32, "affects MP", false),
                                       F::Bool<&R::affectsAttack>(33, "affects attack", false),
                                       F::Bool<&R::affectsDefense>(34, "affects defense", false),
                                       F::Bool<&R::affectsMind>(35, "affects mind", false),
                                       F::Bool<&R::affectsAgility>(36, "affects agility", false),
                                       F::Bool<&R::absorb>(37, "absorb", false),
                                       F::Bool<&R::ignoreDefense>(38, "ignore defense", false),
                                       F::Byte<&R::carried39>(39, "carried 39", 0),
                                       CountOf<R, &R::stateFlags>(41, "state flag count"),
                                       F::Dynamic<&R::stateFlags>(42, "state flags"),
                                       CountOf<R, &R::attributeFlags>(43, "attribute flag count"),
                                       F::Dynamic<&R::attributeFlags>(44, "attribute flags"),
                                       F::Bool<&R::reduceResistance>(45, "reduce resistance", false),
                                       F::Int<&R::previewActor>(49, "preview actor", -1),
                                       F::Catalog<&R::battlerSettings>(50, "battler animation settings"),
                                   });
  return schema;
}

void TLcfSkillItem::ResetFields() {
  TCatalogItem::ResetFields();
  // The constructor also runs this, so a fresh skill and a reset one both start with one battler
  // setting.
  battlerSettings.Recreate(1);
}

void TLcfSkillItem::PrepareForEditing(int32_t actorCount) {
  ExtendBattlerSettings(battlerSettings, actorCount);
  // previewActor is a list position, so any value from actorCount up falls back to 0, while -1
  // stays. Example: with 4 actors, 4 or 7 becomes 0 and 3 is kept.
  if (previewActor >= actorCount) previewActor = 0;
}

}  // namespace tessaly
