// States: conditions such as poison or knock-out (database section 18).
#pragma once

#include "core/database/LD_Attrib.h"

namespace tessaly {

class TLcfStatusItem : public TCatalogItem {
 public:
  explicit TLcfStatusItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  // State 1 is the knock-out state; a reset gives it other initial values.
  static constexpr int32_t kKnockOutId = 1;

  enum Persistence : uint8_t { kEndsAfterBattle = 0, kPersistsAfterBattle = 1 };
  enum Restriction : uint8_t { kNone = 0, kCannotMove = 1, kAttackEnemy = 2, kAttackAlly = 3 };

  uint8_t persistence = kEndsAfterBattle;
  int32_t colour = 6;
  int32_t rating = 50;
  uint8_t restriction = kNone;
  int32_t chanceA = 100;
  int32_t chanceB = 80;
  int32_t chanceC = 60;
  int32_t chanceD = 30;
  int32_t chanceE = 0;
  int32_t recoveryTurn = 0;
  int32_t recoveryChance = 0;
  int32_t recoveryWhenHit = 0;
  int32_t statEffect = 0;  // 0 halved, 1 double, 2 no change
  bool affectsAttack = false;
  bool affectsDefense = false;
  bool affectsMind = false;
  bool affectsAgility = false;
  int32_t accuracyModifier = 100;
  bool fullEvasion = false;
  bool reflectMagic = false;
  bool fixedEquipment = false;
  int32_t animation = 6;  // the shown number minus 1
  bool limitAttackSkills = false;
  int32_t attackSkillLimit = 0;
  bool limitMindSkills = false;
  int32_t mindSkillLimit = 0;
  int32_t hpChangeDirection = 0;  // 0 decrease, 1 increase, 2 no change
  int32_t mpChangeDirection = 0;
  ByteString carried51, carried52, carried53, carried54, carried55;
  int32_t hpPerTurnPercent = 0;
  int32_t hpPerTurnAmount = 0;
  int32_t hpOnMapAmount = 0;
  int32_t hpOnMapSteps = 0;
  int32_t mpPerTurnPercent = 0;
  int32_t mpPerTurnAmount = 0;
  int32_t mpOnMapAmount = 0;
  int32_t mpOnMapSteps = 0;

  const RecordSchema& Schema() const override;
  void ResetFields() override;

  // The chance in percent of taking effect at rank 0 to 4 (A to E); 0 for another rank.
  int32_t Chance(int rank) const;
  void SetChance(int rank, int32_t percent);
};
using TLcfStatus = TTypedCatalog<TLcfStatusItem>;

}  // namespace tessaly
