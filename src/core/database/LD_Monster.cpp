/*
 * Schemas, defaults and save-time trimming for enemies and their action lists. An enemy keeps its
 * ranks against states and attributes in byte arrays indexed by ID, each written with a count
 * field, and its actions as a nested catalog. Reads of missing entries fall back to the implied
 * ranks, and Normalize uses the same implied values. Trimming therefore never changes what
 * ConditionRank or AttributeRank return for IDs still in range.
 */
#include "core/database/LD_Monster.h"

namespace tessaly {

const RecordSchema& TLcfMonsterActItem::Schema() const {
  using F = Fields<TLcfMonsterActItem>;
  using R = TLcfMonsterActItem;
  // Every action lists its skill, transform target and switch fields, whichever kind and condition
  // it uses. The kind, basic action and condition type are byte members written as fixed fields.
  static const RecordSchema schema(
      "TLcfMonsterActItem", {
                                F::Fixed<&R::kind>(1, "behaviour kind"),
                                F::Fixed<&R::basicAction>(2, "basic action"),
                                F::Int<&R::skill>(3, "skill", 1),
                                F::Int<&R::transformTarget>(4, "transform target", 1),
                                F::Fixed<&R::conditionType>(5, "condition type"),
                                F::Int<&R::conditionValueA>(6, "condition value A", 0),
                                F::Int<&R::conditionValueB>(7, "condition value B", 0),
                                F::Int<&R::conditionSwitch>(8, "condition switch", 1),
                                F::Bool<&R::switchOnAfterAction>(9, "switch on after action", false),
                                F::Int<&R::switchToTurnOn>(10, "switch to turn on", 1),
                                F::Bool<&R::switchOffAfterAction>(11, "switch off after action", false),
                                F::Int<&R::switchToTurnOff>(12, "switch to turn off", 1),
                                F::Int<&R::rating>(13, "rating", 50),
                            });
  return schema;
}

const RecordSchema& TLcfMonsterItem::Schema() const {
  using F = Fields<TLcfMonsterItem>;
  using R = TLcfMonsterItem;
  // Fields 31 and 33 carry the lengths of the rank arrays that follow them as 32 and 34. The
  // defaults here repeat the member initializers in the header.
  static const RecordSchema schema("TLcfMonsterItem",
                                   {
                                       F::String<&R::name>(1, "name"),
                                       F::String<&R::battlerGraphic>(2, "battler graphic"),
                                       F::Int<&R::hue>(3, "hue", 0),
                                       F::Int<&R::maximumHp>(4, "maximum HP", 10),
                                       F::Int<&R::maximumMp>(5, "maximum MP", 10),
                                       F::Int<&R::attack>(6, "attack", 10),
                                       F::Int<&R::defense>(7, "defense", 10),
                                       F::Int<&R::mind>(8, "mind", 10),
                                       F::Int<&R::agility>(9, "agility", 10),
                                       F::Bool<&R::transparent>(10, "transparent", false),
                                       F::Int<&R::experience>(11, "experience", 0),
                                       F::Int<&R::money>(12, "money", 0),
                                       F::Int<&R::droppedItem>(13, "dropped item", 0),
                                       F::Int<&R::dropRate>(14, "drop rate", 100),
                                       F::Bool<&R::criticalHits>(21, "critical hits enabled", false),
                                       F::Int<&R::criticalHitRate>(22, "critical hit rate", 30),
                                       F::Bool<&R::attacksMiss>(26, "attacks miss", false),
                                       F::Bool<&R::flying>(28, "flying", false),
                                       CountOf<R, &R::conditionRanks>(31, "condition rank count"),
                                       F::Dynamic<&R::conditionRanks>(32, "condition ranks"),
                                       CountOf<R, &R::attributeRanks>(33, "attribute rank count"),
                                       F::Dynamic<&R::attributeRanks>(34, "attribute ranks"),
                                       F::Catalog<&R::actions>(42, "actions"),
                                   });
  return schema;
}

// The action list is rebuilt only after the inherited fields are reset, so a reused enemy loses
// any actions it held.
void TLcfMonsterItem::ResetFields() {
  TCatalogItem::ResetFields();
  actions.Recreate(1);
}

// The values passed to Trim match those used by ConditionRank and AttributeRank, so dropped
// entries read back unchanged. Example: stateCount 3 with condition ranks 1,0,1,1,1 loses the
// entries past state 3, then the trailing 1, leaving 1,0. State 3 still reads as 1.
void TLcfMonsterItem::Normalize(int32_t stateCount, int32_t attributeCount) {
  idbytes::Trim(conditionRanks, kImpliedConditionRank, stateCount);
  idbytes::Trim(attributeRanks, kImpliedAttributeRank, attributeCount);
}

}  // namespace tessaly
