// The "Battle Test" dialog: party size and free actors, the settings written
// back, and the formations a manual battle layout cannot use.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/BattleTest.h"
#include "editor/dbedit/DialEdit.h"

namespace tessaly {
namespace {

using test::Find;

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
  dialog.SetPartySize(3);
  dialog.SelectMember(1);
  // Member 2 gets the lowest actor not used by member 1, with its defaults.
  EXPECT_EQ(Find<QComboBox>(dialog, "ComboActor")->count(), 1);  // actors 2 and 3 belong to the others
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

}  // namespace
}  // namespace tessaly
