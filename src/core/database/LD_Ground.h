// Terrain: what a map tile means in play (database section 16).
#pragma once

#include "core/database/LD_Sound.h"

namespace tessaly {

class TLcfGroundItem : public TCatalogItem {
 public:
  explicit TLcfGroundItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  // Stored in one byte; only the values 0 to 3 are named.
  enum CharacterDisplay : uint8_t { kNormal = 0, kLowerThird = 1, kLowerHalf = 2, kSemiTransparent = 3 };
  enum BackgroundKind : int32_t { kBattleBackground = 0, kLayers = 1 };
  // Bits of `specialBattles`.
  enum SpecialBattle : int32_t { kPreemptive = 1, kBackAttack = 2, kPincerAttack = 4, kSurpriseAttack = 8 };

  int32_t damage = 0;
  int32_t encounterRate = 100;
  ByteString battleBackground;
  bool boatCanPass = false;
  bool shipCanPass = false;
  bool airshipCanPass = true;
  bool airshipCanLand = true;
  uint8_t characterDisplay = kNormal;
  TLcfSound footstepSound;
  bool footstepsOnlyOnDamage = false;
  int32_t backgroundKind = kBattleBackground;
  ByteString backGraphic;
  bool backLoopsHorizontally = false;
  bool backLoopsVertically = false;
  int32_t backSpeedX = 0;
  int32_t backSpeedY = 0;
  bool frontShown = false;
  ByteString frontGraphic;
  bool frontLoopsHorizontally = false;
  bool frontLoopsVertically = false;
  int32_t frontSpeedX = 0;
  int32_t frontSpeedY = 0;
  // A bit set of SpecialBattle values. For example, 5 means preemptive and pincer attack, so
  // HasSpecialBattle(kBackAttack) is false.
  int32_t specialBattles = 0;
  int32_t preemptiveChance = 15;
  int32_t backAttackChance = 10;
  int32_t pincerAttackChance = 10;
  int32_t surpriseAttackChance = 5;
  // The default 0 is neither shallow nor deep. DefaultFieldPerspective treats it like every value
  // other than 2, as shallow.
  int32_t fieldDepth = 0;  // 1 shallow, 2 deep
  int32_t fieldTop = 120;  // field perspective values: top, angle, width
  int32_t fieldAngle = 392;
  int32_t fieldWidth = 16000;

  const RecordSchema& Schema() const override;

  // This tests with a mask, so passing a combined value returns true if any one of its bits is
  // set.
  bool HasSpecialBattle(SpecialBattle kind) const { return (specialBattles & kind) != 0; }
};
using TLcfGround = TTypedCatalog<TLcfGroundItem>;

}  // namespace tessaly
