// Troops: the groups in which enemies are met, with their battle event pages
// (database section 15).
#pragma once

#include <array>

#include "core/database/IdByteArray.h"
#include "core/database/LD_Monster.h"
#include "core/events/LD_Event.h"
#include "core/text/CodePage.h"

namespace tessaly {

// One enemy of a troop; its ID is its place in the troop, 1-based.
class TLcfMonGroupMonsterItem : public TCatalogItem {
 public:
  explicit TLcfMonGroupMonsterItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  int32_t enemy = 1;
  int32_t x = 0;  // pixels on the battle field
  int32_t y = 0;
  bool hidden = false;  // absent until an event brings it in

  const RecordSchema& Schema() const override;
};
using TLcfMonGroupMonster = TTypedCatalog<TLcfMonGroupMonsterItem>;

// The conditions under which a battle event page runs.
class TLcfBattleEventTrigger final : public TCatalogBaseItem {
 public:
  TLcfBattleEventTrigger() { ResetFields(); }

  // The conditions, as bit numbers over the two flag bytes.
  enum Condition : int {
    kSwitchA = 0,
    kSwitchB = 1,
    kVariable = 2,
    kTurn = 3,
    kPartyHp = 4,
    kEnemyHp = 5,
    kActorHp = 6,
    kEnemyTurn = 7,
    kActorTurn = 8,
    kBattleCommand = 9,
  };

  std::array<uint8_t, 2> flags{};
  int32_t switchA = 1;
  int32_t switchB = 1;
  int32_t variable = 1;
  int32_t variableValue = 0;
  int32_t turnA = 0;
  int32_t turnB = 0;
  int32_t partyHpFrom = 0;
  int32_t partyHpTo = 100;
  int32_t enemy = 0;  // troop member as its list position
  int32_t enemyHpFrom = 0;
  int32_t enemyHpTo = 100;
  int32_t actor = 1;
  int32_t actorHpFrom = 0;
  int32_t actorHpTo = 100;
  int32_t turnEnemy = 0;  // troop member as its list position
  int32_t enemyTurnA = 0;
  int32_t enemyTurnB = 0;
  int32_t turnActor = 1;
  int32_t actorTurnA = 0;
  int32_t actorTurnB = 0;
  int32_t commandActor = 1;
  int32_t command = 1;

  const RecordSchema& Schema() const override;

  bool Has(Condition condition) const;
  void Set(Condition condition, bool active);

  // False when an active party, enemy or actor HP condition ends below where
  // it starts ("Range of starting condition values is invalid.").
  bool HpRangesValid() const;
};

// A battle event page; its ID is the page number, 1-based.
class TLcfBattleEventPageItem : public TLcfBaseEventPageItem {
 public:
  explicit TLcfBattleEventPageItem(int32_t id = 0) : TLcfBaseEventPageItem(id) { ResetFields(); }
  TLcfBattleEventTrigger trigger;
  const RecordSchema& Schema() const override;
};
using TLcfBattleEventPage = TTypedCatalog<TLcfBattleEventPageItem>;

class TLcfMonGroupItem : public TCatalogItem {
 public:
  explicit TLcfMonGroupItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  enum Arrangement : int32_t { kManual = 0, kAutomatic = 1 };

  TLcfMonGroupMonster members;
  int32_t arrangement = kManual;
  Bytes terrainFlags;
  uint8_t appearRandomly = 0;  // 1: the troop appears at random (any value but 0 counts)
  TLcfBattleEventPage pages;

  const RecordSchema& Schema() const override;
  // One battle event page, ID 1.
  void ResetFields() override;

  // Whether the troop can be met on the terrain; terrain beyond the stored
  // entries counts as allowed.
  uint8_t TerrainFlag(int32_t terrainId) const { return idbytes::Get(terrainFlags, terrainId, 1); }
  void SetTerrainFlag(int32_t terrainId, uint8_t flag) { idbytes::Set(terrainFlags, terrainId, flag); }
  void ResizeTerrainFlags(int32_t n) { idbytes::Resize(terrainFlags, n, 1); }

  bool AppearsRandomly() const { return appearRandomly != 0; }
  void ToggleAppearRandomly() { appearRandomly = AppearsRandomly() ? 0 : 1; }

  static constexpr size_t kMaxGeneratedName = 20;
  // A name from the members' enemies: each named enemy once, in member order,
  // with "x" and its count when it occurs more than once, joined by ","; cut to
  // 19 bytes (never inside a double-byte character) plus "-" when longer than 20.
  ByteString GenerateName(const TLcfMonster& enemies, CodePage codePage) const;
};
using TLcfMonGroup = TTypedCatalog<TLcfMonGroupItem>;

}  // namespace tessaly
