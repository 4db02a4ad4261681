/*
 * Implements the state record: its field schema, a reset that gives the knock-out state its own
 * initial values, and indexed access to the five per-rank chances. Chance and SetChance go through
 * a table of member pointers, so ranks 0 to 4 read or write chanceA to chanceE directly. The
 * constructor runs ResetFields with the ID already set, which is why state 1 comes out different
 * from every other state.
 */
#include "core/database/LD_Status.h"

namespace tessaly {

namespace {
// Order matters: index r must name the chance field of rank r, since the schema stores these
// fields as the separate rows 11 to 15.
constexpr int32_t TLcfStatusItem::*kChances[kRankCount] = {
    &TLcfStatusItem::chanceA, &TLcfStatusItem::chanceB, &TLcfStatusItem::chanceC,
    &TLcfStatusItem::chanceD, &TLcfStatusItem::chanceE,
};
}  // namespace

// Returns one schema that is built on first call and shared by every state. Its defaults for
// colour and rating, 6 and 50, are those of states other than knock-out.
const RecordSchema& TLcfStatusItem::Schema() const {
  using F = Fields<TLcfStatusItem>;
  using R = TLcfStatusItem;
  // Colour and rating are always written: the knock-out state resets them to 5
  // and 100, other states to 6 and 50, so leaving out a value equal to the
  // declared default would turn it into another one on reading (or on copying a
  // state to another ID).
  static const RecordSchema schema("TLcfStatusItem",
                                   {
                                       F::String<&R::name>(1, "name"),
                                       F::Fixed<&R::persistence>(2, "persistence"),
                                       F::Int<&R::colour>(3, "colour", 6).NeverOmit(),
                                       F::Int<&R::rating>(4, "rating", 50).NeverOmit(),
                                       F::Fixed<&R::restriction>(5, "restriction"),
                                       F::Int<&R::chanceA>(11, "chance rank A", 100),
                                       F::Int<&R::chanceB>(12, "chance rank B", 80),
                                       F::Int<&R::chanceC>(13, "chance rank C", 60),
                                       F::Int<&R::chanceD>(14, "chance rank D", 30),
                                       F::Int<&R::chanceE>(15, "chance rank E", 0),
                                       F::Int<&R::recoveryTurn>(21, "natural recovery turn", 0),
                                       F::Int<&R::recoveryChance>(22, "natural recovery chance", 0),
                                       F::Int<&R::recoveryWhenHit>(23, "recovery when hit", 0),
                                       F::Int<&R::statEffect>(30, "stat effect", 0),
                                       F::Bool<&R::affectsAttack>(31, "affects attack", false),
                                       F::Bool<&R::affectsDefense>(32, "affects defense", false),
                                       F::Bool<&R::affectsMind>(33, "affects mind", false),
                                       F::Bool<&R::affectsAgility>(34, "affects agility", false),
                                       F::Int<&R::accuracyModifier>(35, "accuracy modifier", 100),
                                       F::Bool<&R::fullEvasion>(36, "full evasion", false),
                                       F::Bool<&R::reflectMagic>(37, "reflect magic", false),
                                       F::Bool<&R::fixedEquipment>(38, "fixed equipment", false),
                                       F::Int<&R::animation>(39, "animation", 6),
                                       F::Bool<&R::limitAttackSkills>(41, "limit attack skills", false),
                                       F::Int<&R::attackSkillLimit>(42, "attack skill limit", 0),
                                       F::Bool<&R::limitMindSkills>(43, "limit mind skills", false),
                                       F::Int<&R::mindSkillLimit>(44, "mind skill limit", 0),
                                       F::Int<&R::hpChangeDirection>(45, "HP change direction", 0),
                                       F::Int<&R::mpChangeDirection>(46, "MP change direction", 0),
                                       F::String<&R::carried51>(51, "carried 51"),
                                       F::String<&R::carried52>(52, "carried 52"),
                                       F::String<&R::carried53>(53, "carried 53"),
                                       F::String<&R::carried54>(54, "carried 54"),
                                       F::String<&R::carried55>(55, "carried 55"),
                                       F::Int<&R::hpPerTurnPercent>(61, "HP per battle turn, percent", 0),
                                       F::Int<&R::hpPerTurnAmount>(62, "HP per battle turn, amount", 0),
                                       F::Int<&R::hpOnMapAmount>(63, "HP on field map, amount", 0),
                                       F::Int<&R::hpOnMapSteps>(64, "HP on field map, steps", 0),
                                       F::Int<&R::mpPerTurnPercent>(65, "MP per battle turn, percent", 0),
                                       F::Int<&R::mpPerTurnAmount>(66, "MP per battle turn, amount", 0),
                                       F::Int<&R::mpOnMapAmount>(67, "MP on field map, amount", 0),
                                       F::Int<&R::mpOnMapSteps>(68, "MP on field map, steps", 0),
                                   });
  return schema;
}

void TLcfStatusItem::ResetFields() {
  // The base reset runs first, so the knock-out values set below are not overwritten by it.
  TCatalogItem::ResetFields();
  // Every state except ID 1 stops here, so only state 1 receives the values below.
  if (Id() != kKnockOutId) return;
  persistence = kPersistsAfterBattle;
  colour = 5;
  rating = 100;
  restriction = kCannotMove;
}

int32_t TLcfStatusItem::Chance(int rank) const {
  // An out-of-range rank reads as 0, which is also a valid stored chance, so callers cannot tell
  // the two cases apart.
  if (rank < 0 || rank >= kRankCount) return 0;
  // Selects this object's member through the table; rank 2 reads chanceC, which is 60 on a new
  // state.
  return this->*kChances[rank];
}

void TLcfStatusItem::SetChance(int rank, int32_t percent) {
  // An out-of-range rank is ignored without notice, the same as in Chance.
  if (rank < 0 || rank >= kRankCount) return;
  // Writes through the same table, so a new rank field would need an entry there as well as in the
  // schema.
  this->*kChances[rank] = percent;
}

}  // namespace tessaly
