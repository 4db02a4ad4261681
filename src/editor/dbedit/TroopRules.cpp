/*
 * Builds troop editor text and geometry. BattleTriggerSummary lists each condition set on a battle
 * event trigger, naming IDs through the database catalogs, and joins them with "; ". Troop members
 * are labelled by their 1-based place and enemy name. Preview positions are computed for dragged,
 * automatic and manual members, along with their back-to-front drawing order. The argument list
 * for a battle test run is also built here.
 */
#include "editor/dbedit/TroopRules.h"

#include <algorithm>
#include <cstdio>

#include "core/database/LD_Battle.h"
#include "core/events/LD_Event.h"

namespace tessaly {

namespace {

using C = TLcfBattleEventTrigger::Condition;

// Output longer than 255 characters is cut off by snprintf.
template <class... Args>
std::string Format(const char* pattern, Args... args) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

template <class Catalog>
ByteString NamedLabel(const Catalog& catalog, int32_t id) {
  // An ID with no catalog record becomes "?".
  const TCatalogItem* item = catalog.FindById(id);
  return item ? FormatIdLabel(id, item->name) : ByteString("?");
}

template <class Catalog>
ByteString NameOf(const Catalog& catalog, int32_t id) {
  const TCatalogItem* item = catalog.FindById(id);
  return item ? ByteString(item->name) : ByteString("?");
}

std::string HpRange(int32_t from, int32_t to) {
  // Equal bounds give one number, as 50,50 → "50"; 10,90 gives "10-90".
  return from == to ? std::to_string(from) : Format("%d-%d", from, to);
}

// "%dx+%d", "%dx" without the second term, and the second term alone when the
// first is 0; `prefix` and `suffix` wrap it.
std::string TurnText(const std::string& prefix, int32_t a, int32_t b) {
  // (0,3) gives "[3]", (2,0) gives "[2x]", (2,1) gives "[2x+1]", and (0,0) gives "[0]".
  if (a == 0) return prefix + Format("[%d]", b);
  if (b == 0) return prefix + Format("[%dx]", a);
  return prefix + Format("[%dx+%d]", a, b);
}

}  // namespace

ByteString TroopMemberLabel(const TLcfMonGroupItem& troop, int32_t memberIndex,
                            const TLcfDataBase& database) {
  // Members are numbered from 1, so index 0 gives "1:"; a missing member gives "1:?".
  const std::string number = std::to_string(memberIndex + 1) + ":";
  const TLcfMonGroupMonsterItem* member = troop.members.ItemAt(memberIndex);
  if (!member) return number + "?";
  return number + NameOf(database.enemies, member->enemy);
}

ByteString BattleTriggerSummary(const TLcfBattleEventTrigger& trigger, const TLcfMonGroupItem& troop,
                                const TLcfDataBase& database) {
  std::vector<ByteString> parts;
  const auto& t = trigger;
  if (t.Has(C::kSwitchA)) parts.push_back("Switch [" + NamedLabel(database.switches, t.switchA) + "] is ON");
  if (t.Has(C::kSwitchB)) parts.push_back("Switch [" + NamedLabel(database.switches, t.switchB) + "] is ON");
  if (t.Has(C::kVariable)) {
    parts.push_back("Variable [" + NamedLabel(database.variables, t.variable) + "] has value of [" +
                    std::to_string(t.variableValue) + "] or above");
  }
  if (t.Has(C::kTurn)) parts.push_back(TurnText("Turn count ", t.turnA, t.turnB));
  if (t.Has(C::kPartyHp)) parts.push_back("Party HP [" + HpRange(t.partyHpFrom, t.partyHpTo) + "]%");
  if (t.Has(C::kEnemyHp)) {
    parts.push_back("Enemy [" + TroopMemberLabel(troop, t.enemy, database) + "]'s HP [" +
                    HpRange(t.enemyHpFrom, t.enemyHpTo) + "]%");
  }
  if (t.Has(C::kActorHp)) {
    parts.push_back("Actor [" + NameOf(database.actors, t.actor) + "]'s HP [" +
                    HpRange(t.actorHpFrom, t.actorHpTo) + "]%");
  }
  if (t.Has(C::kEnemyTurn)) {
    parts.push_back(TurnText("Enemy [" + TroopMemberLabel(troop, t.turnEnemy, database) + "]'s turn count ",
                             t.enemyTurnA, t.enemyTurnB));
  }
  if (t.Has(C::kActorTurn)) {
    parts.push_back(TurnText("Actor [" + NameOf(database.actors, t.turnActor) + "]'s turn count ",
                             t.actorTurnA, t.actorTurnB));
  }
  if (t.Has(C::kBattleCommand)) {
    parts.push_back("[" + NameOf(database.actors, t.commandActor) + "] uses the Battle Command [" +
                    NameOf(database.battle.commands, t.command) + "]");
  }
  // A trigger with no condition set shows kNoConditionsText.
  if (parts.empty()) return ByteString(kNoConditionsText);
  ByteString summary = parts.front();
  for (size_t i = 1; i < parts.size(); ++i) summary += "; " + parts[i];
  return summary;
}

namespace {

// Rounds halves up, so 13 with step 5 gives 15 and 12 gives 10. Integer division truncates toward
// zero, which is why negative values must not reach it.
int RoundToStep(int value, int step) {
  // Values here are never negative (they are clamped first).
  return (value + step / 2) / step * step;
}

}  // namespace

PreviewPoint DraggedMemberPosition(PreviewPoint memberStart, PreviewPoint pressPoint, PreviewPoint pointer,
                                   int step) {
  // The step is at least 1 to avoid dividing by zero.
  step = std::max(step, 1);
  // The member moves by the pointer's offset from the press point and is held inside 0..320 by
  // 0..160.
  const int x = std::clamp(memberStart.x + pointer.x - pressPoint.x, 0, 320);
  const int y = std::clamp(memberStart.y + pointer.y - pressPoint.y, 0, 160);
  // 320 and 160 are multiples of every step used, so rounding stays in range.
  return {std::min(RoundToStep(x, step), 320), std::min(RoundToStep(y, step), 160)};
}

PreviewPoint AutomaticMemberPosition(int index, int count, MemberSize size, bool flies) {
  const int w = size.width;
  const int h = size.height;
  // x keeps the member's half width inside 0..265. For width 100 that is 50..215. The std::max
  // keeps the range valid for members wider than 265.
  const int x = std::clamp(AutoEnemyX(0, 1, 0, index, count, nullptr), w / 2, std::max(w / 2, 265 - w / 2));
  // Flying members are raised 32 pixels. y is then held so the member stays within 0..230 where it
  // fits.
  int y = AutoEnemyY(0, 1, index, count, nullptr) - h / 2 - (flies ? 32 : 0);
  y = std::clamp(y, h / 2, std::max(h / 2, 230 - h / 2));
  return {x, y};
}

PreviewPoint ManualMemberTopLeft(PreviewPoint centre, MemberSize size) {
  // The bottom edge is held between the height and 230. Height 60 with centre y 220 gives bottom
  // 250, clamped to 230, so the top is 170.
  const int bottom = std::clamp(centre.y + size.height / 2, size.height, std::max(size.height, 230));
  return {centre.x - size.width / 2, bottom - size.height};
}

std::vector<int> MemberDrawingOrder(const std::vector<int>& bottoms) {
  std::vector<int> order(bottoms.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  // Members with higher bottoms are drawn first so lower ones overlap them; ties put the higher
  // index first. Bottoms {100,80,100} give order {1,2,0}.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    if (bottoms[size_t(a)] != bottoms[size_t(b)]) return bottoms[size_t(a)] < bottoms[size_t(b)];
    return a > b;
  });
  return order;
}

std::vector<std::string> BattleTestArguments(const BattleTestRequest& request) {
  // The terrain ID is passed only when fieldDepth is 0, and 0 otherwise.
  return {"BattleTest",
          "HideTitle",
          request.fullScreen ? "FullScreen" : "Window",
          std::to_string(request.troopId),
          std::to_string(request.fieldDepth),
          std::to_string(request.formation),
          std::to_string(request.fieldDepth == 0 ? request.terrainId : 0)};
}

}  // namespace tessaly
