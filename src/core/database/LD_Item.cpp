/*
 * Gives the chunk layout of an item record and prepares its per-actor battler settings for
 * editing. Each variable-length flag array is preceded by a chunk holding its count. The battler
 * settings are a nested catalog under chunk 70. ResetFields rebuilds that catalog through
 * Recreate(1). PrepareForEditing, given the current actor count, extends it through
 * ExtendBattlerSettings and clears a preview actor that the count no longer covers.
 */
#include "core/database/LD_Item.h"

namespace tessaly {

const RecordSchema& TLcfItemItem::Schema() const {
  using F = Fields<TLcfItemItem>;
  using R = TLcfItemItem;
  // Count chunks sit right before their arrays (61/62, 63/64, 65/66, 72/73), so a reader has the
  // length before the data. Most defaults are 0 or false. The exceptions are uses 1, accuracy 90,
  // battle animation 1, skill 1, switch 1, usable in field true and preview actor -1. A field left
  // at its default in the header must match the value listed here.
  static const RecordSchema schema("TLcfItemItem",
                                   {
                                       F::String<&R::name>(1, "name"),
                                       F::String<&R::description>(2, "description"),
                                       F::Fixed<&R::type>(3, "item type"),
                                       F::Int<&R::price>(5, "price", 0),
                                       F::Int<&R::uses>(6, "uses", 1),
                                       F::Int<&R::attackModifier>(11, "attack modifier", 0),
                                       F::Int<&R::defenseModifier>(12, "defense modifier", 0),
                                       F::Int<&R::mindModifier>(13, "mind modifier", 0),
                                       F::Int<&R::agilityModifier>(14, "agility modifier", 0),
                                       F::Fixed<&R::wield>(15, "wield type"),
                                       F::Int<&R::mpCost>(16, "MP cost", 0),
                                       F::Int<&R::accuracy>(17, "accuracy", 90),
                                       F::Int<&R::criticalRate>(18, "critical rate", 0),
                                       F::Int<&R::battleAnimation>(20, "battle animation", 1),
                                       F::Bool<&R::preemptive>(21, "pre-emptive", false),
                                       F::Bool<&R::attackTwice>(22, "attack twice", false),
                                       F::Bool<&R::attackAll>(23, "attack all", false),
                                       F::Bool<&R::ignoreEvasion>(24, "ignore evasion", false),
                                       F::Bool<&R::preventCriticalHits>(25, "prevent critical hits", false),
                                       F::Bool<&R::raiseEvasion>(26, "raise evasion", false),
                                       F::Bool<&R::halfMpCost>(27, "half MP cost", false),
                                       F::Bool<&R::noTerrainDamage>(28, "no terrain damage", false),
                                       F::Bool<&R::cannotUnequip>(29, "cannot unequip", false),
                                       F::Fixed<&R::medicineScope>(31, "medicine scope"),
                                       F::Int<&R::hpRecoveryPercent>(32, "HP recovery percent", 0),
                                       F::Int<&R::hpRecoveryAmount>(33, "HP recovery amount", 0),
                                       F::Int<&R::mpRecoveryPercent>(34, "MP recovery percent", 0),
                                       F::Int<&R::mpRecoveryAmount>(35, "MP recovery amount", 0),
                                       F::Bool<&R::menuOnly>(37, "menu only", false),
                                       F::Bool<&R::deadActorsOnly>(38, "dead actors only", false),
                                       F::Int<&R::maxHpSeed>(41, "max HP seed", 0),
                                       F::Int<&R::maxMpSeed>(42, "max MP seed", 0),
                                       F::Int<&R::attackSeed>(43, "attack seed", 0),
                                       F::Int<&R::defenseSeed>(44, "defense seed", 0),
                                       F::Int<&R::mindSeed>(45, "mind seed", 0),
                                       F::Int<&R::agilitySeed>(46, "agility seed", 0),
                                       F::Fixed<&R::usageMessage>(51, "usage message"),
                                       F::Int<&R::skill>(53, "skill", 1),
                                       F::Int<&R::switchId>(55, "switch", 1),
                                       F::Bool<&R::usableInField>(57, "usable in field", true),
                                       F::Bool<&R::usableInBattle>(58, "usable in battle", false),
                                       CountOf<R, &R::actorUsability>(61, "actor usability count"),
                                       F::Dynamic<&R::actorUsability>(62, "actor usability"),
                                       CountOf<R, &R::stateFlags>(63, "state flag count"),
                                       F::Dynamic<&R::stateFlags>(64, "state flags"),
                                       CountOf<R, &R::attributeFlags>(65, "attribute flag count"),
                                       F::Dynamic<&R::attributeFlags>(66, "attribute flags"),
                                       F::Int<&R::stateChance>(67, "state chance", 0),
                                       F::Int<&R::stateEffectMode>(68, "state effect mode", 0),
                                       F::Int<&R::previewActor>(69, "preview actor", -1),
                                       F::Catalog<&R::battlerSettings>(70, "battler animation settings"),
                                       F::Bool<&R::invokeSkill>(71, "invoke skill", false),
                                       CountOf<R, &R::classUsability>(72, "class usability count"),
                                       F::Dynamic<&R::classUsability>(73, "class usability"),
                                       F::Int<&R::carried75>(75, "carried 75", 0),
                                       F::Int<&R::carried76>(76, "carried 76", 0),
                                   });
  return schema;
}

void TLcfItemItem::ResetFields() {
  TCatalogItem::ResetFields();
  // The base reset runs first, then the battler settings catalog is rebuilt. Sizing it to the
  // actual actor count is left to PrepareForEditing.
  battlerSettings.Recreate(1);
}

void TLcfItemItem::PrepareForEditing(int32_t actorCount) {
  // Call this once the actor count is known and before the editor shows the item, so the catalog
  // covers every actor.
  ExtendBattlerSettings(battlerSettings, actorCount);
  // -1 means no preview actor. With 8 actors, 0 to 7 are kept and 8 or more become -1.
  if (previewActor >= actorCount) previewActor = -1;
}

}  // namespace tessaly
