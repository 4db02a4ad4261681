// Enemies: the opponents of battles, with their actions (database section 14).
#pragma once

#include "core/database/IdByteArray.h"
#include "core/storage/Catalog.h"

namespace tessaly {

// One entry of an enemy's action list; its ID orders the list.
class TLcfMonsterActItem : public TCatalogItem {
 public:
  explicit TLcfMonsterActItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  enum Kind : uint8_t { kBasicAction = 0, kSkill = 1, kTransform = 2 };
  enum Condition : uint8_t {
    kAlways = 0,
    kSwitch = 1,
    kTurnCount = 2,
    kGroupSize = 3,
    kMonsterHp = 4,
    kMonsterMp = 5,
    kAverageActorLevel = 6,
    kActorHealth = 7,
  };

  uint8_t kind = kBasicAction;
  uint8_t basicAction = 0;  // 0 normal attack … 7 do nothing
  int32_t skill = 1;
  int32_t transformTarget = 1;
  uint8_t conditionType = kAlways;
  int32_t conditionValueA = 0;
  int32_t conditionValueB = 0;
  int32_t conditionSwitch = 1;
  bool switchOnAfterAction = false;
  int32_t switchToTurnOn = 1;
  bool switchOffAfterAction = false;
  int32_t switchToTurnOff = 1;
  int32_t rating = 50;

  const RecordSchema& Schema() const override;
};
using TLcfMonsterAct = TTypedCatalog<TLcfMonsterActItem>;

class TLcfMonsterItem : public TCatalogItem {
 public:
  explicit TLcfMonsterItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  static constexpr uint8_t kImpliedConditionRank = 1;  // rank B
  static constexpr uint8_t kImpliedAttributeRank = 2;  // rank C

  ByteString battlerGraphic;
  int32_t hue = 0;
  int32_t maximumHp = 10;
  int32_t maximumMp = 10;
  int32_t attack = 10;
  int32_t defense = 10;
  int32_t mind = 10;
  int32_t agility = 10;
  bool transparent = false;
  int32_t experience = 0;
  int32_t money = 0;
  int32_t droppedItem = 0;
  int32_t dropRate = 100;
  bool criticalHits = false;
  int32_t criticalHitRate = 30;
  bool attacksMiss = false;
  bool flying = false;
  Bytes conditionRanks;
  Bytes attributeRanks;
  TLcfMonsterAct actions;

  const RecordSchema& Schema() const override;
  // A fresh enemy has one action: a normal attack, always, rating 50.
  void ResetFields() override;

  uint8_t ConditionRank(int32_t stateId) const {
    return idbytes::Get(conditionRanks, stateId, kImpliedConditionRank);
  }
  void SetConditionRank(int32_t stateId, uint8_t rank) { idbytes::Set(conditionRanks, stateId, rank); }
  void ResizeConditionRanks(int32_t n) { idbytes::Resize(conditionRanks, n, kImpliedConditionRank); }
  uint8_t AttributeRank(int32_t attributeId) const {
    return idbytes::Get(attributeRanks, attributeId, kImpliedAttributeRank);
  }
  void SetAttributeRank(int32_t attributeId, uint8_t rank) {
    idbytes::Set(attributeRanks, attributeId, rank);
  }
  void ResizeAttributeRanks(int32_t n) { idbytes::Resize(attributeRanks, n, kImpliedAttributeRank); }

  // Before saving: drops trailing implied ranks and those of states and
  // attributes that no longer exist.
  void Normalize(int32_t stateCount, int32_t attributeCount);
};

using TLcfMonster = TNormalizedCatalog<TLcfMonsterItem>;

}  // namespace tessaly
