// The troop page's rules: condition summaries, member dragging and the battle
// test's runtime arguments.
#include <gtest/gtest.h>

#include <functional>

#include "editor/dbedit/TroopRules.h"

namespace tessaly {
namespace {

using C = TLcfBattleEventTrigger::Condition;

// The fixture names switch 2, variable 5, actor 1, enemies 1 and 2 and battle command 1, and
// leaves switch 3 unnamed, so summaries can show a name, a bare id or "?" for an id past the
// list's end.
class TroopRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_.switches.Resize(3);
    db_.switches.FindById(2)->name = "Door";
    db_.variables.Resize(5);
    db_.variables.FindById(5)->name = "Gold";
    db_.actors.Resize(2);
    db_.actors.FindById(1)->name = "Alex";
    db_.enemies.Resize(2);
    db_.enemies.FindById(1)->name = "Slime";
    db_.enemies.FindById(2)->name = "Bat";
    db_.battle.commands.Resize(1);
    db_.battle.commands.FindById(1)->name = "Fight";
    // Trigger enemy indexes are zero-based into these members: index 0 is member 1 (enemy 2,
    // "1:Bat"), index 1 is member 2 whose enemy 7 is past the list ("2:?"), and index 5 is past
    // both members ("6:?").
    troop_.members.Resize(2);
    troop_.members.FindById(1)->enemy = 2;
    troop_.members.FindById(2)->enemy = 7;  // no such enemy
  }

  // Every summary is built against the fixture's troop and database, so member and name lookups
  // resolve as set up above.
  ByteString Summary(const TLcfBattleEventTrigger& trigger) const {
    return BattleTriggerSummary(trigger, troop_, db_);
  }

  TLcfDataBase db_;
  TLcfMonGroupItem troop_;
};

TEST_F(TroopRulesTest, EachConditionHasItsSummary) {
  struct Case {
    C condition;
    std::function<void(TLcfBattleEventTrigger&)> set;
    const char* summary;
  };
  // Each case only fills fields; the condition's flag stays off until the loop sets it. Turn "A x
  // + B" drops a zero part (2,0 gives "2x" and 0,3 gives "3"), and an HP range whose two ends are
  // equal prints one number.
  const Case cases[] = {
      {C::kSwitchA, [](auto& t) { t.switchA = 2; }, "Switch [0002:Door] is ON"},
      {C::kSwitchB, [](auto& t) { t.switchB = 3; }, "Switch [0003] is ON"},
      {C::kSwitchA, [](auto& t) { t.switchA = 9; }, "Switch [?] is ON"},
      {C::kVariable, [](auto& t) { t.variable = 5, t.variableValue = -12; },
       "Variable [0005:Gold] has value of [-12] or above"},
      {C::kTurn, [](auto& t) { t.turnA = 2, t.turnB = 3; }, "Turn count [2x+3]"},
      {C::kTurn, [](auto& t) { t.turnA = 2, t.turnB = 0; }, "Turn count [2x]"},
      {C::kTurn, [](auto& t) { t.turnA = 0, t.turnB = 3; }, "Turn count [3]"},
      {C::kPartyHp, [](auto& t) { t.partyHpFrom = 10, t.partyHpTo = 40; }, "Party HP [10-40]%"},
      {C::kPartyHp, [](auto& t) { t.partyHpFrom = 40, t.partyHpTo = 40; }, "Party HP [40]%"},
      {C::kEnemyHp, [](auto& t) { t.enemy = 0, t.enemyHpFrom = 0, t.enemyHpTo = 50; },
       "Enemy [1:Bat]'s HP [0-50]%"},
      {C::kEnemyHp, [](auto& t) { t.enemy = 1; }, "Enemy [2:?]'s HP [0-100]%"},
      {C::kEnemyHp, [](auto& t) { t.enemy = 5; }, "Enemy [6:?]'s HP [0-100]%"},
      {C::kActorHp, [](auto& t) { t.actor = 1, t.actorHpFrom = 25, t.actorHpTo = 25; },
       "Actor [Alex]'s HP [25]%"},
      {C::kEnemyTurn, [](auto& t) { t.turnEnemy = 0, t.enemyTurnA = 4, t.enemyTurnB = 1; },
       "Enemy [1:Bat]'s turn count [4x+1]"},
      {C::kEnemyTurn, [](auto& t) { t.turnEnemy = 0, t.enemyTurnA = 0, t.enemyTurnB = 6; },
       "Enemy [1:Bat]'s turn count [6]"},
      {C::kActorTurn, [](auto& t) { t.turnActor = 3, t.actorTurnA = 5; }, "Actor [?]'s turn count [5x]"},
      {C::kBattleCommand, [](auto& t) { t.commandActor = 1, t.command = 1; },
       "[Alex] uses the Battle Command [Fight]"},
  };
  for (const Case& c : cases) {
    TLcfBattleEventTrigger trigger;
    c.set(trigger);
    // Fields alone must not show: with no flag set the summary is "(None)".
    EXPECT_EQ(Summary(trigger), "(None)") << c.summary;
    trigger.Set(c.condition, true);
    EXPECT_EQ(Summary(trigger), c.summary);
  }
}

// The flags are set as battle command, switch B, then turn, yet the summary lists switch, turn,
// command joined by "; ", so the output follows bit order rather than setting order.
TEST_F(TroopRulesTest, ActiveConditionsAreJoinedInBitOrder) {
  TLcfBattleEventTrigger trigger;
  trigger.Set(C::kBattleCommand, true);
  trigger.Set(C::kSwitchB, true);
  trigger.switchB = 2;
  trigger.Set(C::kTurn, true);
  trigger.turnB = 1;
  EXPECT_EQ(Summary(trigger),
            "Switch [0002:Door] is ON; Turn count [1]; [Alex] uses the Battle Command [Fight]");
}

// DragStep gives 4 pixels without Shift and 1 with it. Example: the pointer moves (5,3) from the
// press, so (100,80) becomes (105,83), which snaps to (104,84); (350,200) is clamped back to
// (320,160), and (-40,-40) to (0,0).
TEST(TroopDragTest, MovesBySteps) {
  struct Case {
    PreviewPoint start, press, pointer;
    bool shift;
    PreviewPoint expected;
  };
  const Case cases[] = {
      {{100, 80}, {100, 80}, {105, 83}, false, {104, 84}},  // nearest multiple of 4
      {{100, 80}, {100, 80}, {101, 81}, false, {100, 80}},
      {{100, 80}, {100, 80}, {105, 83}, true, {105, 83}},  // Shift: single pixels
      {{101, 79}, {0, 0}, {0, 0}, false, {100, 80}},       // an odd start snaps too
      {{300, 150}, {0, 0}, {50, 50}, false, {320, 160}},   // kept on the field
      {{10, 10}, {50, 50}, {0, 0}, true, {0, 0}},
  };
  for (const Case& c : cases) {
    const PreviewPoint got = DraggedMemberPosition(c.start, c.press, c.pointer, DragStep(c.shift));
    EXPECT_EQ(got, c.expected) << c.pointer.x << "," << c.pointer.y << " shift " << c.shift;
  }
}

// With bottoms 100, 100, 50 and 120, member 2 (50) is drawn first, then the tied members 1 and 0,
// then member 3 (120).
TEST(TroopPreviewTest, DrawingOrderAndManualClamp) {
  // Nearest last; on equal bottoms the later member is drawn first.
  EXPECT_EQ(MemberDrawingOrder({100, 100, 50, 120}), (std::vector<int>{2, 1, 0, 3}));
  struct Case {
    PreviewPoint centre;
    PreviewPoint topLeft;
  };
  // A 64×64 member at centre (100,100) has top-left (68,68). Centre y 220 would give 188, so it is
  // held at 166 (166 + 64 = 230). Centre y 10 would give -22, so it is held at 0.
  const Case cases[] = {{{100, 100}, {68, 68}}, {{100, 220}, {68, 166}}, {{100, 10}, {68, 0}}};
  for (const Case& c : cases) EXPECT_EQ(ManualMemberTopLeft(c.centre, {64, 64}), c.topLeft) << c.centre.y;
}

// Every slot for 1 to 8 members, at both sizes, must keep the whole member inside 265×230. For the
// 200-wide size that leaves centre x only from 100 to 165.
TEST(TroopPreviewTest, AutomaticPlacesStayOnTheField) {
  for (int count = 1; count <= 8; ++count) {
    for (int index = 0; index < count; ++index) {
      for (MemberSize size : {MemberSize{64, 64}, MemberSize{200, 180}}) {
        const PreviewPoint p = AutomaticMemberPosition(index, count, size, true);
        EXPECT_GE(p.x, size.width / 2);
        EXPECT_LE(p.x, 265 - size.width / 2);
        EXPECT_GE(p.y, size.height / 2);
        EXPECT_LE(p.y, 230 - size.height / 2);
      }
    }
  }
  // A flying enemy stands 32 pixels higher unless the clamp holds it.
  EXPECT_EQ(
      AutomaticMemberPosition(0, 1, {32, 32}, false).y - AutomaticMemberPosition(0, 1, {32, 32}, true).y, 32);
}

// The last field picks FullScreen over Window. The fourth value passes through when the second and
// third are 0, and becomes "0" when they are 2 and 4.
TEST(BattleTestArgumentsTest, TerrainOnlyWithDepthFromTerrain) {
  EXPECT_EQ(BattleTestArguments({5, 0, 0, 3, false}),
            (std::vector<std::string>{"BattleTest", "HideTitle", "Window", "5", "0", "0", "3"}));
  EXPECT_EQ(BattleTestArguments({12, 2, 4, 3, true}),
            (std::vector<std::string>{"BattleTest", "HideTitle", "FullScreen", "12", "2", "4", "0"}));
}

}  // namespace
}  // namespace tessaly
