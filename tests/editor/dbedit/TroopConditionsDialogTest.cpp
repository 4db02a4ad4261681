// The "Conditions" dialog of battle event pages: rows follow their check
// boxes, out-of-range references fall back, and OK refuses inverted HP ranges.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "DbEditTestSupport.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/ED_MonGroupTrigger.h"
#include "editor/dbedit/TroopRules.h"

namespace tessaly {
namespace {

using test::Find;
using C = TLcfBattleEventTrigger::Condition;

// setText alone does not emit textEdited, so the signal is sent by hand to make the dialog react
// as it does to typing.
void Type(TDialEdit* edit, int value) {
  const QString text = QString::number(value);
  edit->Edit()->setText(text);
  emit edit->Edit()->textEdited(text);
}

class TroopConditionsDialogTest : public ::testing::Test {
 protected:
  // Two actors, one enemy named Slime, and two battle commands; the troop's second member refers
  // to enemy 4, which does not exist, so its combo line has an empty name.
  void SetUp() override {
    db_.actors.Resize(2);
    db_.enemies.Resize(1);
    db_.enemies.FindById(1)->name = "Slime";
    db_.battle.commands.Resize(2);
    troop_.members.Resize(2);
    troop_.members.FindById(2)->enemy = 4;  // no such enemy
  }

  // The dialog has no parent and works on db_ and troop_; prompter_ records each message it is
  // asked to show, so the tests read refusals from prompter_.Asked().
  std::unique_ptr<TFormEDMonGroupBattleEventTrigger> Open(const TLcfBattleEventTrigger& trigger) {
    return std::make_unique<TFormEDMonGroupBattleEventTrigger>(nullptr, db_, troop_, trigger, CodePage::Cp932,
                                                               prompter_);
  }

  TLcfDataBase db_;
  TLcfMonGroupItem troop_;
  ScriptedPrompter prompter_;
};

// For each HP condition, 50 to 30 is refused with kConditionRangeInvalidText and leaves the dialog
// open. The same dialog then accepts 50 to 50 without adding a message.
TEST_F(TroopConditionsDialogTest, InvertedHpRangesAreRefusedOnOk) {
  struct Case {
    C condition;
    const char* from;
    const char* to;
  };
  const Case cases[] = {{C::kPartyHp, "EditPartyHpFrom", "EditPartyHpTo"},
                        {C::kEnemyHp, "EditEnemyHpFrom", "EditEnemyHpTo"},
                        {C::kActorHp, "EditActorHpFrom", "EditActorHpTo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    TLcfBattleEventTrigger trigger;
    trigger.Set(c.condition, true);
    auto dialog = Open(trigger);
    Type(Find<TDialEdit>(*dialog, c.from), 50);
    Type(Find<TDialEdit>(*dialog, c.to), 30);
    dialog->accept();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_FALSE(prompter_.Asked().empty());
    EXPECT_EQ(prompter_.Asked().back().text, kConditionRangeInvalidText);

    Type(Find<TDialEdit>(*dialog, c.to), 50);  // equal ends are a valid range
    const size_t asked = prompter_.Asked().size();
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(prompter_.Asked().size(), asked);
  }
}

// The stored party HP range 80 to 10 is inverted, but its condition bit is not set, so OK accepts
// it and nothing is asked.
TEST_F(TroopConditionsDialogTest, UntickedRangesDoNotBlockOk) {
  TLcfBattleEventTrigger trigger;
  trigger.partyHpFrom = 80;
  trigger.partyHpTo = 10;
  auto dialog = Open(trigger);
  dialog->accept();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(prompter_.Asked().empty());
}

// Ticking a box sets its bit in Trigger() and enables its row; unticking clears the bit and
// disables the row, but the row's stored value is kept.
TEST_F(TroopConditionsDialogTest, CheckBoxesSetBitsAndEnableTheirRows) {
  TLcfBattleEventTrigger trigger;
  trigger.Set(C::kTurn, true);
  trigger.turnA = 2;
  auto dialog = Open(trigger);
  EXPECT_TRUE(Find<QCheckBox>(*dialog, "CheckBoxTurn")->isChecked());
  EXPECT_TRUE(Find<TDialEdit>(*dialog, "EditTurnA")->isEnabled());
  EXPECT_EQ(Find<TDialEdit>(*dialog, "EditTurnA")->Value(), 2);
  EXPECT_FALSE(Find<QComboBox>(*dialog, "ComboCommand")->isEnabled());

  Find<QCheckBox>(*dialog, "CheckBoxCommand")->setChecked(true);
  Find<QCheckBox>(*dialog, "CheckBoxTurn")->setChecked(false);
  EXPECT_TRUE(Find<QComboBox>(*dialog, "ComboCommand")->isEnabled());
  EXPECT_FALSE(Find<TDialEdit>(*dialog, "EditTurnA")->isEnabled());
  EXPECT_TRUE(dialog->Trigger().Has(C::kBattleCommand));
  EXPECT_FALSE(dialog->Trigger().Has(C::kTurn));
  EXPECT_EQ(dialog->Trigger().turnA, 2);  // the value stays for a later tick
}

// enemy 5 lies past the troop's two members and falls back to 0, the first combo line; actor 9
// lies past two actors and falls back to 1; turnEnemy 1 is in range and stays. Member lines read
// "id:name", and member 2 shows "2:" because its enemy is missing.
TEST_F(TroopConditionsDialogTest, ReferencesPastTheListsFallBack) {
  TLcfBattleEventTrigger trigger;
  trigger.Set(C::kEnemyHp, true);
  trigger.enemy = 5;  // the troop has two members
  trigger.actor = 9;  // there are two actors
  trigger.turnEnemy = 1;
  auto dialog = Open(trigger);
  EXPECT_EQ(dialog->Trigger().enemy, 0);
  EXPECT_EQ(dialog->Trigger().actor, 1);
  EXPECT_EQ(dialog->Trigger().turnEnemy, 1);
  auto* members = Find<QComboBox>(*dialog, "ComboEnemy");
  ASSERT_EQ(members->count(), 2);
  EXPECT_EQ(members->itemText(0), "1:Slime");
  EXPECT_EQ(members->itemText(1), "2:");
  EXPECT_EQ(members->currentIndex(), 0);
}

}  // namespace
}  // namespace tessaly
