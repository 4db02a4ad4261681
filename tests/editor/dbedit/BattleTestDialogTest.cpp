// The "Battle Test" dialog: party size and free actors, the settings written
// back, the formations a manual battle layout cannot use, the equipment rules,
// the actor stats and the member tabs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/BattleTest.h"
#include "editor/dbedit/DialEdit.h"

namespace tessaly {
namespace {

using test::Find;

// setCurrentIndex alone never emits activated, Qt's signal for a user's pick, so it is emitted by
// hand to run the dialog's handlers as a real choice would.
void Choose(QComboBox* combo, int line) {
  combo->setCurrentIndex(line);
  emit combo->activated(line);
}

// LowestFreeActor returns the smallest id from 1 up to the second argument that is not yet taken,
// and 0 when all are taken: {} gives 1, {1, 3} gives 2, {2, 1, 3} gives 0.
TEST(LowestFreeActorTest, SkipsTakenActors) {
  EXPECT_EQ(LowestFreeActor({}, 3), 1);
  EXPECT_EQ(LowestFreeActor({1, 3}, 3), 2);
  EXPECT_EQ(LowestFreeActor({2, 1, 3}, 3), 0);
}

class BattleTestDialogTest : public test::DbEditProject {};

TEST_F(BattleTestDialogTest, RaisingThePartyFillsFreeActorsAndOkWritesBack) {
  database_.actors.FindById(2)->initialLevel = 7;
  database_.system.testParty.Resize(1);
  database_.system.testParty.ItemAt(0)->actor = 2;
  database_.system.testParty.ItemAt(0)->level = 9;
  TFormEDMonGroupBattleTest dialog(nullptr, context_, 1);
  EXPECT_EQ(dialog.PartySize(), 1);
  EXPECT_EQ(Find<TDialEdit>(dialog, "EditLevel")->Value(), 9);
  // Raising the size from 1 to 3 fills the new members with free actors: actor 1 (2 is taken),
  // then actor 3.
  dialog.SetPartySize(3);
  dialog.SelectMember(1);
  // Member 2 gets the lowest actor not used by member 1, with its defaults.
  EXPECT_EQ(Find<QComboBox>(dialog, "ComboActor")->count(), 1);  // actors 2 and 3 belong to the others
  // OK writes all three members back. Member 1 keeps its stored level 9, not actor 2's
  // initialLevel 7; member 2 takes actor 1's initialLevel.
  dialog.accept();
  const TLcfTestPlayer& party = database_.system.testParty;
  ASSERT_EQ(party.Count(), 3);
  EXPECT_EQ(party.ItemAt(0)->actor, 2);
  EXPECT_EQ(party.ItemAt(0)->level, 9);
  EXPECT_EQ(party.ItemAt(1)->actor, 1);
  EXPECT_EQ(party.ItemAt(2)->actor, 3);
  EXPECT_EQ(party.ItemAt(1)->level, database_.actors.FindById(1)->initialLevel);
}

TEST_F(BattleTestDialogTest, ManualLayoutShowsSideAttacksAndKeepsTheStoredFormation) {
  database_.battle.placement = 0;
  database_.system.battleTestFormation = 4;
  TFormEDMonGroupBattleTest dialog(nullptr, context_, 1);
  auto* formation = Find<QComboBox>(dialog, "ComboFormation");
  EXPECT_EQ(formation->currentIndex(), 2);
  auto* model = qobject_cast<QStandardItemModel*>(formation->model());
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->item(3)->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(dialog, "ComboTerrain")->isEnabled());
  dialog.accept();
  EXPECT_EQ(database_.system.battleTestFormation, 4);
}

TEST_F(BattleTestDialogTest, StartNeedsAPartyAndWritesBackFirst) {
  TFormEDMonGroupBattleTest dialog(nullptr, context_, 1);
  // With no members Start is disabled. Once it is enabled, the click runs startTest only after the
  // party is written back, which the callback checks by counting 2 members.
  dialog.SetPartySize(0);
  auto* start = Find<QPushButton>(dialog, "ButtonStart");
  EXPECT_FALSE(start->isEnabled());
  int runs = 0;
  dialog.startTest = [&] {
    ++runs;
    EXPECT_EQ(database_.system.testParty.Count(), 2);
  };
  dialog.SetPartySize(2);
  ASSERT_TRUE(start->isEnabled());
  start->click();
  EXPECT_EQ(runs, 1);
}

// Items of the small database: 1 Sword, 2 Claymore (two-handed), 3 Buckler, 4 Cap.
TEST_F(BattleTestDialogTest, EquipmentListsFollowTheTwoHandedRule) {
  TFormEDMonGroupBattleTest dialog(nullptr, context_, 1);
  dialog.SetPartySize(1);
  auto* weapon = Find<QComboBox>(dialog, "ComboEquipment1");
  auto* second = Find<QComboBox>(dialog, "ComboEquipment2");
  ASSERT_EQ(weapon->count(), 3);  // (None), Sword, Claymore
  ASSERT_EQ(second->count(), 2);  // (None), Buckler
  Choose(weapon, 1);
  Choose(second, 1);
  EXPECT_EQ(second->currentText(), "Buckler");
  Choose(weapon, 2);  // the Claymore takes both hands
  EXPECT_EQ(second->currentIndex(), 0);
  Choose(second, 1);  // the Buckler pushes the Claymore out
  EXPECT_EQ(weapon->currentIndex(), 0);
  // After the swaps the weapon hand is empty and the Buckler (item 3) is in slot 1; slot 0 stores
  // 0 for none.
  dialog.accept();
  EXPECT_EQ(database_.system.testParty.ItemAt(0)->Equipment(0), 0);
  EXPECT_EQ(database_.system.testParty.ItemAt(0)->Equipment(1), 3);
}

TEST_F(BattleTestDialogTest, DualWieldOffersWeaponsInTheSecondHand) {
  database_.actors.FindById(1)->dualWield = true;
  database_.system.testParty.Resize(1);
  TLcfTestPlayerItem& stored = *database_.system.testParty.ItemAt(0);
  stored.actor = 1;
  stored.SetEquipment(0, 2);  // a Claymore and a Sword: the second hand is released when shown
  stored.SetEquipment(1, 1);
  TFormEDMonGroupBattleTest dialog(nullptr, context_, 1);
  auto* weapon = Find<QComboBox>(dialog, "ComboEquipment1");
  auto* second = Find<QComboBox>(dialog, "ComboEquipment2");
  // With dualWield the second list also offers weapons. The stored Sword in the second hand is
  // cleared on display because the Claymore in the first hand is still two-handed here.
  EXPECT_EQ(weapon->currentText(), "Claymore");
  ASSERT_EQ(second->count(), 3);  // (None), Sword, Claymore
  EXPECT_EQ(second->currentIndex(), 0);
  Choose(weapon, 1);
  Choose(second, 2);  // a two-handed second weapon empties the first hand
  EXPECT_EQ(weapon->currentIndex(), 0);
  EXPECT_EQ(second->currentText(), "Claymore");
  // The label of the second list names what it holds.
  const auto labels = dialog.findChildren<QLabel*>();
  // With dual wield the second list's label reads "Weapon:" instead of "Shield:".
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Weapon:"; }));
  EXPECT_FALSE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Shield:"; }));
}

TEST_F(BattleTestDialogTest, ActorStatsAddTheEquipmentAtTheMembersLevel) {
  TLcfPlayerItem& alex = *database_.actors.FindById(1);
  alex.dualWield = true;
  alex.initialLevel = 2;
  // Stats rise linearly with level so the level used can be read off the totals: attack 20 at
  // level 2, 50 at level 5.
  for (int level = 1; level <= kMaxLevel; ++level) {
    alex.SetParameter(kMaxHp, level, 100 * level);
    alex.SetParameter(kAttack, level, 10 * level);
    alex.SetParameter(kDefense, level, 5 * level);
  }
  database_.items.FindById(1)->attackModifier = 7;   // Sword
  database_.items.FindById(2)->attackModifier = 12;  // Claymore
  // The Claymore is made one-handed so that it and the Sword can be held together.
  database_.items.FindById(2)->wield = TLcfItemItem::kOneHanded;
  database_.items.FindById(1)->defenseModifier = 2;
  database_.items.FindById(4)->defenseModifier = 3;  // Cap
  database_.items.FindById(4)->attackModifier = 1;
  TFormEDMonGroupBattleTest dialog(nullptr, context_, 1);
  dialog.SetPartySize(1);
  // Labels are numbered from 1, one above the parameter index.
  auto stat = [&](int p) {
    return Find<QLabel>(dialog, ("LabelStat" + std::to_string(p + 1)).c_str())->text();
  };
  EXPECT_EQ(stat(kAttack), "20");
  Choose(Find<QComboBox>(dialog, "ComboEquipment1"), 1);  // Sword
  Choose(Find<QComboBox>(dialog, "ComboEquipment2"), 2);  // and Claymore
  Choose(Find<QComboBox>(dialog, "ComboEquipment4"), 1);  // Cap
  EXPECT_EQ(stat(kAttack), "33");                         // 20 + max(7, 12) + 1
  EXPECT_EQ(stat(kDefense), "15");                        // 10 + 2 + 3
  EXPECT_EQ(stat(kMaxHp), "200");
  Find<TDialEdit>(dialog, "EditLevel")->SetValue(5);
  // At level 5: 50 + max(7, 12) + 1 = 63, so only the larger weapon attack counts.
  EXPECT_EQ(stat(kAttack), "63");
  // StatText gives the same text as the label, here 100 × 5.
  EXPECT_EQ(dialog.StatText(kMaxHp), "500");
}

TEST_F(BattleTestDialogTest, CtrlTabCyclesThroughTheMembersInUse) {
  // With three members, Ctrl+Tab wraps from the third tab back to the first.
  TFormEDMonGroupBattleTest dialog(nullptr, context_, 1);
  dialog.SetPartySize(3);
  dialog.SelectMember(0);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* tabs = Find<QTabBar>(dialog, "TabMembers");
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int member;
  } steps[] = {
      {Qt::Key_Tab, Qt::ControlModifier, 1},
      {Qt::Key_Tab, Qt::ControlModifier, 2},
      {Qt::Key_Tab, Qt::ControlModifier, 0},  // member 4 is not in the party
      {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 2},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
  };
  for (const Step& step : steps) {
    // The key goes to the focused widget when there is one, as a real key press would. The last
    // two steps show that Ctrl+Shift+Tab and Ctrl+Shift+Backtab both step back one member.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, step.key,
                    step.modifiers);
    EXPECT_EQ(dialog.CurrentMember(), step.member);
    EXPECT_EQ(tabs->currentIndex(), step.member);
  }
  // The actor list follows the tab.
  EXPECT_EQ(Find<QComboBox>(dialog, "ComboActor")->currentText(), "0002:Brina");
}

}  // namespace
}  // namespace tessaly
