// The battle layout: placement, interface, death handling, the battle command
// list, and the automatic battle positions used by the troop and battle
// previews.
#pragma once

#include "core/storage/Catalog.h"

namespace tessaly {

class TLcfBattleCMDItem final : public TCatalogItem {
 public:
  explicit TLcfBattleCMDItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;

  // 0 attack, 1 skills, 2 skills (specific), 3 defend, 4 items, 5 escape, 6 special
  int32_t type = 0;
};

using TLcfBattleCMD = TTypedCatalog<TLcfBattleCMDItem>;

class TLcfBattle final : public TCatalogBaseItem {
 public:
  TLcfBattle() { ResetFields(); }
  const RecordSchema& Schema() const override;
  void ResetFields() override;

  int32_t placement = 0;     // 0 manual, 1 automatic
  int32_t deathHandler = 0;  // 0 game over, 1 call common event; stored under two chunk IDs
  int32_t actorRow = 0;      // 0 front, 1 back
  int32_t interfaceType = 0;
  bool normalParameters = true;
  TLcfBattleCMD commands;
  int32_t deathCommonEvent = 1;
  int32_t windowSize = 0;  // 0 large, 1 small
  bool transparentWindows = false;
  bool transferAfterDeath = false;
  int32_t transferMap = 1;
  int32_t transferX = 0;
  int32_t transferY = 0;
  int32_t transferFacing = 0;
};

// The field perspective of a terrain (its top, angle and width values), or
// the built-in one of a field depth option.
struct BattleFieldPerspective {
  double top;
  double angle;
  double width;
};

// Field depth 2 is deep, every other value shallow.
BattleFieldPerspective DefaultFieldPerspective(int fieldDepth);

// Automatic battle positions on the 320 × 240 battle screen. `formation` is 0
// normal, 1 preemptive, 2 surprise, 3 surround, 4 pincer; `terrain` is the
// perspective of the troop's terrain, or null for none (then `fieldDepth`
// decides). `count` must lie in 1 … 8 and `index` in 0 … count - 1; outside
// those the result is 0.
int AutoEnemyX(int formation, int fieldDepth, int offset, int index, int count,
               const BattleFieldPerspective* terrain);
int AutoEnemyY(int formation, int fieldDepth, int index, int count, const BattleFieldPerspective* terrain);
int AutoActorX(int formation, int fieldDepth, int offset, int index, int count,
               const BattleFieldPerspective* terrain);
int AutoActorY(int formation, int fieldDepth, int index, int count, const BattleFieldPerspective* terrain);

}  // namespace tessaly
