/*
 * Drives the attribute and status database pages through their widgets, as a user would, and
 * checks that each edit lands in the matching field of the record held in the fixture's database_.
 * Pages come from Open<>() on test::PageFixture and widgets are found by object name. Each row of
 * a field table names a widget, an action on it and a predicate on the record, and the table goes
 * to CheckFields. StatusRules is a pure helper that works out which control groups a state opens
 * and which titles it shows, so its truth table is checked on bare records without a page. Name
 * entry is limited in CP932 bytes, and text that is refused is reported through prompter_.
 */
#include <gtest/gtest.h>

#include <QGroupBox>

#include "PageDriving.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/ED_Attrib.h"
#include "editor/dbedit/ED_Status.h"
#include "editor/dbedit/FieldText.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Dial;
using test::Find;
using test::Toggle;
using test::TypeText;

// Adds nothing to test::PageFixture; it only gives this group of tests its own fixture name.
class ElementStatePagesTest : public test::PageFixture {};

TEST_F(ElementStatePagesTest, ElementControlsWriteTheirFields) {
  // Opens on the first attribute record, and the list text and FindById(1) checks below rely on
  // that record being id 1.
  auto page = Open<TFormEDAttrib>();
  using A = TLcfAttribItem;
  std::vector<test::FieldCase<A>> cases = {
      {"OverEdit1", [](QWidget* w) { TypeText(w, "Fire"); }, [](const A& a) { return a.name == "Fire"; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 1); }, [](const A& a) { return a.type == A::kMagical; }},
      {"DialEdit1", [](QWidget* w) { Dial(w, 99999); }, [](const A& a) { return a.multiplierA == 99999; }},
      {"DialEdit2", [](QWidget* w) { Dial(w, -9999); }, [](const A& a) { return a.multiplierB == -9999; }},
      {"DialEdit3", [](QWidget* w) { Dial(w, 7); }, [](const A& a) { return a.multiplierC == 7; }},
      {"DialEdit4", [](QWidget* w) { Dial(w, 8); }, [](const A& a) { return a.multiplierD == 8; }},
      {"DialEdit5", [](QWidget* w) { Dial(w, 9); }, [](const A& a) { return a.multiplierE == 9; }},
  };
  CheckFields<A>(*page, cases);
  // The list line is the id padded to four digits, a colon and the name, so the rename made
  // through OverEdit1 must already show there.
  EXPECT_EQ(page->DataList()->item(0)->text(), QStringLiteral("0001:Fire"));
  // 99999 was accepted above, so whether the dial clamps or refuses a value one past it,
  // multiplierA must stay at 99999 and must not wrap.
  Dial(Find<QWidget>(*page, "DialEdit1"), 100000);  // beyond the range
  EXPECT_EQ(database_.attributes.FindById(1)->multiplierA, 99999);
}

// Names are limited in bytes of the project's code page; a cut keeps whole
// double-byte characters, and a character the code page lacks is refused.
TEST_F(ElementStatePagesTest, NameLimitCountsCodePageBytes) {
  auto page = Open<TFormEDAttrib>();
  auto* name = Find<QLineEdit>(*page, "OverEdit1");
  // This is a reference into the record, so each check in the loop reads the name as stored after
  // that edit.
  const ByteString& stored = database_.attributes.FindById(1)->name;
  struct Case {
    QString typed;
    ByteString bytes;  // Shift_JIS: あ 82 A0, い 82 A2, う 82 A4, え 82 A6
  } cases[] = {
      {QStringLiteral("abcdefgh"), "abcdefgh"},
      {QStringLiteral("abcdefghij"), "abcdefgh"},
      {QString::fromUtf8("あいうえお"), "\x82\xA0\x82\xA2\x82\xA4\x82\xA6"},
      {QString::fromUtf8("abcあいう"), "abc\x82\xA0\x82\xA2"},
  };
  // Traces for the 8-byte limit: eight ASCII letters fit, ten are cut to eight, five double-byte
  // characters (ten bytes) keep four whole ones, and "abc" plus two double-byte characters uses
  // seven bytes, so a third would need nine and is dropped instead of being split.
  for (const Case& c : cases) {
    TypeText(name, c.typed);
    EXPECT_EQ(stored, c.bytes) << c.typed.toStdString();
    // The edit is rewritten with what was stored, decoded back from CP932, so the user sees the
    // cut text rather than what was typed.
    EXPECT_EQ(name->text().toStdU16String(), ProjectText(c.bytes, CodePage::Cp932).toStdU16String());
  }
  TypeText(name, QString::fromUtf8("ab\xF0\x9F\x98\x80"));  // an emoji
  // The refused text leaves the name from the last loop case untouched.
  EXPECT_EQ(stored, "abc\x82\xA0\x82\xA2");
  // ASSERT rather than EXPECT, because back() on an empty list must not be reached.
  ASSERT_FALSE(prompter_.Asked().empty());
  EXPECT_EQ(prompter_.Asked().back().text, std::string(kTextNotEncodableText));
}

TEST_F(ElementStatePagesTest, StateControlsWriteTheirFields) {
  // Three records give SelectNextRecord a second state to move to, and the case table below relies
  // on state 2 having every group open.
  database_.states.Resize(3);
  auto page = Open<TFormEDStatus>();
  page->SelectNextRecord();  // state 2: every group is open
  using S = TLcfStatusItem;
  // The order matters: ComboBox4 is set to 1 before the HP dials and ComboBox5 to 0 before the MP
  // dials, because a direction of 2 closes those edits (see the rules table and the last test).
  std::vector<test::FieldCase<S>> cases = {
      {"OverEdit1", [](QWidget* w) { TypeText(w, "Poison"); }, [](const S& s) { return s.name == "Poison"; }},
      {"DialEdit7", [](QWidget* w) { Dial(w, 19); }, [](const S& s) { return s.colour == 19; }},
      {"DialEdit1", [](QWidget* w) { Dial(w, 11); }, [](const S& s) { return s.chanceA == 11; }},
      {"DialEdit5", [](QWidget* w) { Dial(w, 15); }, [](const S& s) { return s.chanceE == 15; }},
      {"ComboBox2", [](QWidget* w) { Choose(w, 1); },
       [](const S& s) { return s.persistence == S::kPersistsAfterBattle; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 3); },
       [](const S& s) { return s.restriction == S::kAttackAlly; }},
      {"DialEdit6", [](QWidget* w) { Dial(w, 42); }, [](const S& s) { return s.rating == 42; }},
      {"DialEdit11", [](QWidget* w) { Dial(w, 33); }, [](const S& s) { return s.accuracyModifier == 33; }},
      {"DialEdit8", [](QWidget* w) { Dial(w, 999); }, [](const S& s) { return s.recoveryTurn == 999; }},
      {"DialEdit9", [](QWidget* w) { Dial(w, 44); }, [](const S& s) { return s.recoveryChance == 44; }},
      {"DialEdit10", [](QWidget* w) { Dial(w, 55); }, [](const S& s) { return s.recoveryWhenHit == 55; }},
      {"ComboBox3", [](QWidget* w) { Choose(w, 1); }, [](const S& s) { return s.statEffect == 1; }},
      {"CheckBox1", Toggle, [](const S& s) { return s.affectsAttack; }},
      {"CheckBox4", Toggle, [](const S& s) { return s.affectsAgility; }},
      {"CheckBox5", Toggle, [](const S& s) { return s.fullEvasion; }},
      {"CheckBox6", Toggle, [](const S& s) { return s.reflectMagic; }},
      {"CheckBox7", Toggle, [](const S& s) { return s.fixedEquipment; }},
      {"CheckBox8", Toggle, [](const S& s) { return s.limitAttackSkills; }},
      {"DialEdit12", [](QWidget* w) { Dial(w, 300); }, [](const S& s) { return s.attackSkillLimit == 300; }},
      {"CheckBox9", Toggle, [](const S& s) { return s.limitMindSkills; }},
      {"DialEdit13", [](QWidget* w) { Dial(w, 200); }, [](const S& s) { return s.mindSkillLimit == 200; }},
      {"ComboBox4", [](QWidget* w) { Choose(w, 1); }, [](const S& s) { return s.hpChangeDirection == 1; }},
      {"DialEdit14", [](QWidget* w) { Dial(w, 10); }, [](const S& s) { return s.hpPerTurnPercent == 10; }},
      {"DialEdit15", [](QWidget* w) { Dial(w, 999); }, [](const S& s) { return s.hpPerTurnAmount == 999; }},
      {"DialEdit16", [](QWidget* w) { Dial(w, 100); }, [](const S& s) { return s.hpOnMapAmount == 100; }},
      {"DialEdit17", [](QWidget* w) { Dial(w, 998); }, [](const S& s) { return s.hpOnMapSteps == 998; }},
      {"ComboBox5", [](QWidget* w) { Choose(w, 0); }, [](const S& s) { return s.mpChangeDirection == 0; }},
      {"DialEdit18", [](QWidget* w) { Dial(w, 20); }, [](const S& s) { return s.mpPerTurnPercent == 20; }},
      {"DialEdit19", [](QWidget* w) { Dial(w, 21); }, [](const S& s) { return s.mpPerTurnAmount == 21; }},
      {"DialEdit20", [](QWidget* w) { Dial(w, 22); }, [](const S& s) { return s.mpOnMapAmount == 22; }},
      {"DialEdit21", [](QWidget* w) { Dial(w, 23); }, [](const S& s) { return s.mpOnMapSteps == 23; }},
      {"ComboBox6", [](QWidget* w) { Choose(w, 31); }, [](const S& s) { return s.animation == 31; }},
  };
  // Every case runs on state 2, so after this the record holds all the values set above together.
  CheckFields<S>(*page, cases);
}

// Checks StatusRules on bare TLcfStatusItem records, so the rules are tested apart from any page
// or widget enabling.
TEST_F(ElementStatePagesTest, StateRulesOpenControlsAndSwapTitles) {
  struct Case {
    // The first four values seed the record; limitAttack and limitMind are also the expected
    // attackLimit and mindLimit, because the rules pass those flags straight through.
    int32_t id, statEffect, hp, mp;
    bool limitAttack, limitMind;
    bool special, parameters, hpEdits, mpEdits;
    const char* hpTurn;
    const char* mpMap;
  } cases[] = {
      {1, 0, 0, 0, true, true, false, true, true, true, "Decrease HP every turn in battle",
       "MP Reduced during Map Movement"},
      {2, 1, 1, 2, false, true, true, true, true, false, "Increase HP every turn in battle",
       "MP recovered during Map Movement"},
      {3, 2, 2, 1, true, false, true, false, false, true, "Increase HP every turn in battle",
       "MP recovered during Map Movement"},
  };
  // Trace of row 3: statEffect 2 closes parameterBoxes, an hp direction of 2 closes hpEdits while
  // mp 1 keeps mpEdits open, and both titles use the rising wording. Of these rows, only the id-1
  // row has specialGroups closed.
  for (const Case& c : cases) {
    TLcfStatusItem state(c.id);
    state.statEffect = c.statEffect;
    state.hpChangeDirection = c.hp;
    state.mpChangeDirection = c.mp;
    state.limitAttackSkills = c.limitAttack;
    state.limitMindSkills = c.limitMind;
    const StatusViewRules rules = StatusRules(state);
    EXPECT_EQ(rules.specialGroups, c.special) << c.id;
    EXPECT_EQ(rules.parameterBoxes, c.parameters) << c.id;
    EXPECT_EQ(rules.attackLimit, c.limitAttack) << c.id;
    EXPECT_EQ(rules.mindLimit, c.limitMind) << c.id;
    EXPECT_EQ(rules.hpEdits, c.hpEdits) << c.id;
    EXPECT_EQ(rules.mpEdits, c.mpEdits) << c.id;
    // An hp direction of 0 gives the "Decrease" title, and 1 or 2 give "Increase". The MP title
    // follows the same split between "Reduced" and "recovered".
    EXPECT_STREQ(rules.hpTurnTitle, c.hpTurn) << c.id;
    EXPECT_STREQ(rules.mpMapTitle, c.mpMap) << c.id;
  }
}

// The page opens on state 1, which keeps the name, colour, chance and persistence controls enabled
// and disables every other group sampled here.
TEST_F(ElementStatePagesTest, StateOneKeepsOnlyItsBasicGroupsOpen) {
  auto page = Open<TFormEDStatus>();
  // ASSERT, because every enabled/disabled expectation below is only meaningful for state 1.
  ASSERT_EQ(page->State()->Id(), 1);
  for (const char* open : {"OverEdit1", "DialEdit7", "DialEdit1", "ComboBox2"})
    EXPECT_TRUE(Find<QWidget>(*page, open)->isEnabled()) << open;
  for (const char* closed : {"ComboBox1", "DialEdit8", "ComboBox3", "CheckBox5", "CheckBox8", "ComboBox4",
                             "DialEdit20", "ComboBox6"})
    EXPECT_FALSE(Find<QWidget>(*page, closed)->isEnabled()) << closed;
  // Moving to the next state re-applies the rules, so the restriction combo opens without any
  // field being edited.
  page->SelectNextRecord();
  EXPECT_TRUE(Find<QWidget>(*page, "ComboBox1")->isEnabled());
  // Choosing "No Change" closes the HP edits at once.
  Choose(Find<QWidget>(*page, "ComboBox4"), 2);
  // The rules are re-applied on the combo change itself and not only when a record is selected.
  EXPECT_FALSE(Find<QWidget>(*page, "DialEdit14")->isEnabled());
  // Closing the HP edits leaves the MP edits alone, since each is driven by its own direction.
  EXPECT_TRUE(Find<QWidget>(*page, "DialEdit18")->isEnabled());
}

}  // namespace
}  // namespace tessaly
