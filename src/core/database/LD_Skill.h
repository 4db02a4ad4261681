// Skills (database section 12).
#pragma once

#include "core/database/IdByteArray.h"
#include "core/database/LD_CBAData.h"
#include "core/database/LD_Sound.h"

namespace tessaly {

// Gives a skill's or item's battler animation settings one entry per actor,
// adding initial entries up to `actorCount` (existing entries stay).
void ExtendBattlerSettings(TLcfCBAData& settings, int32_t actorCount);

class TLcfSkillItem : public TCatalogItem, public EffectFlags {
 public:
  explicit TLcfSkillItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  enum Type : uint8_t { kNormal = 0, kTeleport = 1, kEscape = 2, kSwitch = 3 };
  enum CostMode : int32_t { kFixedCost = 0, kPercentageCost = 1 };
  enum Scope : uint8_t { kSingleEnemy = 0, kAllEnemies = 1, kUser = 2, kOneAlly = 3, kAllAllies = 4 };
  enum StateEffect : int32_t { kInflict = 0, kRemove = 1 };

  ByteString description;
  ByteString carried3;
  ByteString carried4;
  int32_t carried7 = 0;
  uint8_t type = kNormal;
  int32_t costMode = kFixedCost;
  int32_t costPercentage = 0;
  int32_t mpCost = 0;
  uint8_t scope = kSingleEnemy;
  int32_t switchId = 1;
  int32_t battleAnimation = 1;
  TLcfSound sound;
  bool usableInField = true;
  bool usableInBattle = false;
  int32_t stateEffect = kInflict;
  int32_t physicalRate = 0;
  int32_t magicalRate = 3;
  int32_t variance = 4;
  int32_t baseValue = 0;
  int32_t successRate = 100;
  bool affectsHp = false;
  bool affectsMp = false;
  bool affectsAttack = false;
  bool affectsDefense = false;
  bool affectsMind = false;
  bool affectsAgility = false;
  bool absorb = false;
  bool ignoreDefense = false;
  uint8_t carried39 = 0;
  bool reduceResistance = false;
  int32_t previewActor = -1;  // list position of the actor last chosen
  TLcfCBAData battlerSettings;

  const RecordSchema& Schema() const override;
  void ResetFields() override;  // one battler animation setting

  // Before showing in the editor: one battler setting per actor, and a preview
  // actor beyond the actors becomes 0.
  void PrepareForEditing(int32_t actorCount);
};

using TLcfSkill = TNormalizedCatalog<TLcfSkillItem>;

}  // namespace tessaly
