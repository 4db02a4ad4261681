/*
 * Tests the enemy page and its attack-pattern dialog. It covers the list text for an action's
 * condition and behaviour, the values each condition type starts with, the refusal of a reversed
 * range, the enemy field widgets, and adding or editing patterns through the modal dialog.
 * ActionConditionText and ActionBehaviourText are called directly with database_ and CP932 and
 * look up switch, skill and enemy names by id. The fixture's SetUp adds the records those lookups
 * need. The pattern test opens the dialog through test::AnswerNextModal, whose first callback
 * drives the dialog that the second one's click brings up.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "PageDriving.h"
#include "editor/dbedit/ED_Monster.h"
#include "editor/dbedit/ED_MonsterAct.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Dial;
using test::Find;
using test::Toggle;
using test::TypeText;
using M = TLcfMonsterActItem;
using E = TLcfMonsterItem;

// The fixture records give the text tests one id that resolves (2) and one that does not (9).
class MonsterPageTest : public test::PageFixture {
 protected:
  // Three enemies so that id 2 exists as the "Slime" transform target, and two switches so that id
  // 2 is "Alarm" while id 9 is past the end.
  void SetUp() override {
    database_.enemies.Resize(3);
    database_.enemies.FindById(2)->name = "Slime";
    database_.switches.Resize(2);
    database_.switches.FindById(2)->name = "Alarm";
  }
};

// Turn count uses A as the multiplier and B as the offset. Trace: A=2, B=1 gives "[2x+1]", A=0
// gives just B, and B=0 drops "+B". Ranges with equal ends show one number. A switch id past the
// end shows "?".
TEST_F(MonsterPageTest, ConditionTexts) {
  struct Case {
    uint8_t type;
    int32_t a, b;
    int32_t switchId;
    const char* text;
  } cases[] = {
      {M::kAlways, 0, 0, 1, "Always"},
      {M::kSwitch, 0, 0, 2, "Switch [0002:Alarm] is ON"},
      {M::kSwitch, 0, 0, 9, "Switch [?] is ON"},
      {M::kTurnCount, 0, 3, 1, "Turn count [3]"},
      {M::kTurnCount, 2, 0, 1, "Turn count [2x]"},
      {M::kTurnCount, 2, 1, 1, "Turn count [2x+1]"},
      {M::kGroupSize, 3, 3, 1, "Enemies Present: [3]"},
      {M::kGroupSize, 2, 5, 1, "Enemies Present: [2-5]"},
      {M::kMonsterHp, 10, 50, 1, "Own HP [10-50]%"},
      {M::kMonsterMp, 20, 20, 1, "Own MP [20]%"},
      {M::kAverageActorLevel, 1, 99, 1, "Average Hero Level[1-99]"},
      {M::kActorHealth, 0, 40, 1, "Average Actor Level[0-40]\xEF\xBC\x85"},
  };
  // conditionSwitch is set on every row, so only switch-type conditions may show it.
  for (const Case& c : cases) {
    M act(1);
    act.conditionType = c.type;
    act.conditionValueA = c.a;
    act.conditionValueB = c.b;
    act.conditionSwitch = c.switchId;
    EXPECT_EQ(ActionConditionText(act, database_, CodePage::Cp932).toStdString(), c.text);
  }
}

// A missing skill or enemy id shows "?", and for Transform it keeps the prefix, so an action with
// a dangling id still gets a readable line.
TEST_F(MonsterPageTest, BehaviourTexts) {
  struct Case {
    uint8_t kind;
    uint8_t basic;
    int32_t id;
    const char* text;
  } cases[] = {
      {M::kBasicAction, 0, 0, "Normal Attack"},
      {M::kBasicAction, 7, 0, "Do Nothing"},
      {M::kSkill, 0, 2, "Fire"},
      {M::kSkill, 0, 9, "?"},
      {M::kTransform, 0, 2, "Transform:Slime"},
      {M::kTransform, 0, 9, "Transform:?"},
  };
  for (const Case& c : cases) {
    M act(1);
    act.kind = c.kind;
    act.basicAction = c.basic;
    // Both ids take the same value because only the one the kind uses should reach the text.
    act.skill = c.id;
    act.transformTarget = c.id;
    EXPECT_EQ(ActionBehaviourText(act, database_, CodePage::Cp932).toStdString(), c.text);
  }
}

TEST_F(MonsterPageTest, ChoosingAConditionTypeSetsItsInitialValues) {
  struct Case {
    uint8_t type;
    int32_t a, b;
  } cases[] = {{M::kTurnCount, 0, 0},   {M::kGroupSize, 1, 8},          {M::kMonsterHp, 0, 100},
               {M::kMonsterMp, 0, 100}, {M::kAverageActorLevel, 1, 99}, {M::kActorHealth, 0, 100}};
  for (const Case& c : cases) {
    M act(1);
    // Both values start at 55, which no condition type uses as an initial value, so each reset
    // below is visible.
    act.conditionValueA = act.conditionValueB = 55;
    ChooseConditionType(act, c.type);
    EXPECT_EQ(act.conditionType, c.type);
    EXPECT_EQ(act.conditionValueA, c.a) << int(c.type);
    EXPECT_EQ(act.conditionValueB, c.b) << int(c.type);
  }
}

// A range condition with A above B is invalid, while Turn count reads A and B as multiplier and
// offset, so the same numbers pass.
TEST_F(MonsterPageTest, ReversedRangeIsRefusedOnOkAndTheDialogStays) {
  M act(1);
  act.conditionType = M::kGroupSize;
  act.conditionValueA = 5;
  act.conditionValueB = 2;
  EXPECT_FALSE(ConditionValuesValid(act));
  act.conditionType = M::kTurnCount;  // two independent numbers, no range
  EXPECT_TRUE(ConditionValuesValid(act));
  act.conditionType = M::kGroupSize;
  // The dialog is built on act itself, so the later checks read act directly.
  TFormEDMonsterAct dialog(act, database_, CodePage::Cp932, prompter_);
  dialog.show();
  Find<QPushButton>(dialog, "ButtonOk")->click();
  // Exactly one prompt shows that the invalid OK is refused once and not retried.
  ASSERT_EQ(prompter_.Asked().size(), 1u);
  EXPECT_EQ(prompter_.Asked()[0].text, std::string(kInvalidConditionText));
  // A refused OK leaves the dialog open so the user can correct the range.
  EXPECT_TRUE(dialog.isVisible());
  Dial(Find<QWidget>(dialog, "DialEdit2"), 6);
  // The dial writes straight into act, which turns the range into 5 to 6 and makes it valid.
  EXPECT_EQ(act.conditionValueB, 6);
  Find<QPushButton>(dialog, "ButtonOk")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(MonsterPageTest, EnemyControlsWriteTheirFields) {
  auto page = Open<TFormEDMonster>();
  // Moves to enemy 2, so the edits below do not touch the first record that other tests read.
  page->SelectNextRecord();
  std::vector<test::FieldCase<E>> cases = {
      {"OverEdit1", [](QWidget* w) { TypeText(w, "Bat"); }, [](const E& e) { return e.name == "Bat"; }},
      {"DialEdit9", [](QWidget* w) { Dial(w, 180); }, [](const E& e) { return e.hue == 180; }},
      {"CheckBox1", Toggle, [](const E& e) { return e.transparent; }},
      {"CheckBox2", Toggle, [](const E& e) { return e.flying; }},
      {"DialEdit1", [](QWidget* w) { Dial(w, 99999); }, [](const E& e) { return e.maximumHp == 99999; }},
      {"DialEdit2", [](QWidget* w) { Dial(w, 0); }, [](const E& e) { return e.maximumMp == 0; }},
      {"DialEdit6", [](QWidget* w) { Dial(w, 999); }, [](const E& e) { return e.agility == 999; }},
      {"CheckBox3", Toggle, [](const E& e) { return e.criticalHits; }},
      {"DialEdit7", [](QWidget* w) { Dial(w, 4); }, [](const E& e) { return e.criticalHitRate == 4; }},
      {"DialEdit8", [](QWidget* w) { Dial(w, 9999999); }, [](const E& e) { return e.experience == 9999999; }},
      {"DialEdit10", [](QWidget* w) { Dial(w, 999999); }, [](const E& e) { return e.money == 999999; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 2); }, [](const E& e) { return e.droppedItem == 2; }},
      {"DialEdit11", [](QWidget* w) { Dial(w, 25); }, [](const E& e) { return e.dropRate == 25; }},
      {"CheckBox4", Toggle, [](const E& e) { return e.attacksMiss; }},
  };
  CheckFields<E>(*page, cases);
  Find<TMarkListBox>(*page, "MarkListBox1")->ClickLineMark(0, true);  // from B
  EXPECT_EQ(page->Monster()->ConditionRank(1), 2);
}

TEST_F(MonsterPageTest, AttackPatternsAreEditedOnACopyAndAddedOnTheEmptyLine) {
  auto page = Open<TFormEDMonster>();
  auto* list = Find<QTreeWidget>(*page, "ListView1");
  // The page always keeps a trailing empty line; choosing it and pressing Edit adds a new pattern.
  ASSERT_EQ(list->topLevelItemCount(), 2);  // a normal attack and the line for adding
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Normal Attack"));
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Always"));
  // Selecting the empty line makes ButtonEdit add a pattern rather than edit one.
  list->setCurrentItem(list->topLevelItem(1));
  test::AnswerNextModal(
      [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attack Patterns"));
        Choose(Find<QWidget>(*dialog, "ComboBox5"), 2);  // "Turn Count"
        // A=2 and B=1 give the "[2x+1]" text checked below, matching the ConditionTexts table.
        Dial(Find<QWidget>(*dialog, "DialEdit1"), 2);
        Dial(Find<QWidget>(*dialog, "DialEdit2"), 1);
        Find<QPushButton>(*dialog, "ButtonOk")->click();
      },
      [&] { Find<QPushButton>(*page, "ButtonEdit")->click(); });
  ASSERT_EQ(page->Monster()->actions.Count(), 2);
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Turn count [2x+1]"));
  // Adding one pattern counts as exactly one modification.
  EXPECT_EQ(modified_, 1);
  // Cancel leaves the action as it was.
  list->setCurrentItem(list->topLevelItem(0));
  test::AnswerNextModal(
      [](QWidget* dialog) {
        Choose(Find<QWidget>(*dialog, "ComboBox5"), 3);
        Find<QPushButton>(*dialog, "ButtonCancel")->click();
      },
      [&] { Find<QPushButton>(*page, "ButtonEdit")->click(); });
  EXPECT_EQ(page->Monster()->actions.ItemAt(0)->conditionType, M::kAlways);
  EXPECT_EQ(modified_, 1);
}

}  // namespace
}  // namespace tessaly
