/*
 * Lists the terrain record's chunks, IDs 1 to 48 with gaps, each with its member, name and
 * default. The list is built on the first call and shared by every terrain. characterDisplay is
 * stored as a fixed-size value and footstepSound as a nested record. The three field perspective
 * values (46 to 48) are the top, angle and width that the battle layout code reads from a troop's
 * terrain.
 */
#include "core/database/LD_Ground.h"

namespace tessaly {

const RecordSchema& TLcfGroundItem::Schema() const {
  using F = Fields<TLcfGroundItem>;
  using R = TLcfGroundItem;
  // Keep each default equal to the member's initializer in the header. Also keep each chunk ID
  // fixed, since stored files are matched by number rather than by name.
  static const RecordSchema schema(
      "TLcfGroundItem", {
                            F::String<&R::name>(1, "name"),
                            F::Int<&R::damage>(2, "damage", 0),
                            F::Int<&R::encounterRate>(3, "encounter rate", 100),
                            F::String<&R::battleBackground>(4, "battle background"),
                            F::Bool<&R::boatCanPass>(5, "boat can pass", false),
                            F::Bool<&R::shipCanPass>(6, "ship can pass", false),
                            F::Bool<&R::airshipCanPass>(7, "airship can pass", true),
                            F::Bool<&R::airshipCanLand>(9, "airship can land", true),
                            F::Fixed<&R::characterDisplay>(11, "character display"),
                            F::Record<&R::footstepSound>(15, "footstep sound"),
                            F::Bool<&R::footstepsOnlyOnDamage>(16, "footsteps only on damage", false),
                            F::Int<&R::backgroundKind>(17, "background kind", kBattleBackground),
                            F::String<&R::backGraphic>(21, "back layer graphic"),
                            F::Bool<&R::backLoopsHorizontally>(22, "back layer loops horizontally", false),
                            F::Bool<&R::backLoopsVertically>(23, "back layer loops vertically", false),
                            F::Int<&R::backSpeedX>(24, "back layer horizontal speed", 0),
                            F::Int<&R::backSpeedY>(25, "back layer vertical speed", 0),
                            F::Bool<&R::frontShown>(30, "front layer shown", false),
                            F::String<&R::frontGraphic>(31, "front layer graphic"),
                            F::Bool<&R::frontLoopsHorizontally>(32, "front layer loops horizontally", false),
                            F::Bool<&R::frontLoopsVertically>(33, "front layer loops vertically", false),
                            F::Int<&R::frontSpeedX>(34, "front layer horizontal speed", 0),
                            F::Int<&R::frontSpeedY>(35, "front layer vertical speed", 0),
                            F::Int<&R::specialBattles>(40, "special battle kinds", 0),
                            F::Int<&R::preemptiveChance>(41, "preemptive chance", 15),
                            F::Int<&R::backAttackChance>(42, "back attack chance", 10),
                            F::Int<&R::pincerAttackChance>(43, "pincer attack chance", 10),
                            F::Int<&R::surpriseAttackChance>(44, "surprise attack chance", 5),
                            F::Int<&R::fieldDepth>(45, "field depth", 0),
                            F::Int<&R::fieldTop>(46, "field perspective value 1", 120),
                            F::Int<&R::fieldAngle>(47, "field perspective value 2", 392),
                            F::Int<&R::fieldWidth>(48, "field perspective value 3", 16000),
                        });
  return schema;
}

}  // namespace tessaly
