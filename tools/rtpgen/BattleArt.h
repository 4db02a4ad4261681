// Battle materials: animation sheets (Battle 480 × 480 with 96-px cells,
// Battle2 640 × 640 with 128-px cells), monster pictures, battler sheets
// (BattleCharSet 144 × 384) and weapon sheets (BattleWeapon 192 × 512).
#pragma once

#include "RtpWriter.h"

namespace rtpgen {

inline constexpr const char* kAttackAnimations = "Attack";
inline constexpr const char* kMagicAnimations = "Magic";
inline constexpr const char* kBigAnimations = "Explosion";

void WriteBattleAnimations(const RtpWriter& out);
void WriteMonsters(const RtpWriter& out);
void WriteBattlers(const RtpWriter& out);

}  // namespace rtpgen
