/*
 * Tests the skill page of the database editor. Each control is checked to write its field of the
 * selected skill. SkillRules is tested on its own as a pure mapping from type, cost mode and scope
 * to the page's visibility and labels. A final test checks that the state-effect combo keeps the
 * stored value when the scope changes its lines. PageFixture opens the page over its database.
 * TearDown clears the shared picker services so that nothing installed in one test reaches the
 * next.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "PageDriving.h"
#include "editor/app/PickerServices.h"
#include "editor/dbedit/ED_Skill.h"
#include "editor/dbedit/Slider.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Dial;
using test::Find;
using test::PickLine;
using test::Toggle;
using test::TypeText;
using K = TLcfSkillItem;

class SkillPageTest : public test::PageFixture {
 protected:
  void TearDown() override { PickerServices::Shared() = PickerServices(); }
};

TEST_F(SkillPageTest, SkillControlsWriteTheirFields) {
  auto page = Open<TFormEDSkill>();
  page->SelectNextRecord();
  std::vector<test::FieldCase<K>> cases = {
      {"OverEdit1", [](QWidget* w) { TypeText(w, "Blaze"); }, [](const K& k) { return k.name == "Blaze"; }},
      {"OverEdit2", [](QWidget* w) { TypeText(w, "Burns all"); },
       [](const K& k) { return k.description == "Burns all"; }},
      {"DialEdit1", [](QWidget* w) { Dial(w, 999); }, [](const K& k) { return k.mpCost == 999; }},
      {"ComboBox2", [](QWidget* w) { Choose(w, 1); },
       [](const K& k) { return k.costMode == K::kPercentageCost; }},
      {"DialEdit2", [](QWidget* w) { Dial(w, 101); }, [](const K& k) { return k.costPercentage == 100; }},
      {"ComboBox3", [](QWidget* w) { Choose(w, 1); }, [](const K& k) { return k.scope == K::kAllEnemies; }},
      {"Slider1", [](QWidget* w) { static_cast<TSlider*>(w)->SetPosition(7); },
       [](const K& k) { return k.physicalRate == 7; }},
      {"Slider3", [](QWidget* w) { static_cast<TSlider*>(w)->SetPosition(10); },
       [](const K& k) { return k.variance == 10; }},
      {"DialEdit3", [](QWidget* w) { Dial(w, 9999); }, [](const K& k) { return k.baseValue == 9999; }},
      {"DialEdit4", [](QWidget* w) { Dial(w, 50); }, [](const K& k) { return k.successRate == 50; }},
      {"CheckBox1", Toggle, [](const K& k) { return k.affectsHp; }},
      {"CheckBox6", Toggle, [](const K& k) { return k.affectsAgility; }},
      {"CheckBox7", Toggle, [](const K& k) { return k.absorb; }},
      {"CheckBox8", Toggle, [](const K& k) { return k.ignoreDefense; }},
      {"CheckBox9", Toggle, [](const K& k) { return k.reduceResistance; }},
      {"ComboBox4", [](QWidget* w) { PickLine(w, 1); }, [](const K& k) { return k.battleAnimation == 2; }},
      {"ComboBoxStateEffect", [](QWidget* w) { Choose(w, 1); },
       [](const K& k) { return k.stateEffect == K::kRemove; }},  // enemy scope: "Inflict", "Heal"
      {"ListStates", [](QWidget* w) { static_cast<QListWidget*>(w)->item(1)->setCheckState(Qt::Checked); },
       [](const K& k) { return k.StateFlag(2) == 1 && k.StateFlag(1) == 0; }},
      {"ListElements", [](QWidget* w) { static_cast<QListWidget*>(w)->item(0)->setCheckState(Qt::Checked); },
       [](const K& k) { return k.AttributeFlag(1) == 1; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 3); }, [](const K& k) { return k.type == K::kSwitch; }},
      {"CheckBox10", Toggle, [](const K& k) { return !k.usableInField; }},
      {"CheckBox11", Toggle, [](const K& k) { return k.usableInBattle; }},
  };
  CheckFields<K>(*page, cases);
  // The label beside Slider1 shows the slider position of 7.
  EXPECT_EQ(Find<QLabel>(*page, "LabelRate1")->text(), QStringLiteral("7"));
  EXPECT_EQ(Find<QListWidget>(*page, "ListStates")->item(1)->checkState(), Qt::Checked);
}

// Ally and user scopes switch the titles to "Increase" and "Defense" and start the state lines
// with "Heal" (kRemove). Enemy scopes use "Decrease", "Attack" and "Inflict". Teleport, escape and
// switch hide the effect groups and show the sound. Only switch shows the switch group. Type 7
// falls back to the Normal rules.
TEST_F(SkillPageTest, TypeCostAndScopeRules) {
  struct Case {
    uint8_t type;
    int32_t costMode;
    uint8_t scope;
    bool fixed, effect, sound, switchGroup;
    const char* parameterTitle;
    const char* elementTitle;
    const char* reduce;
    const char* firstStateLine;
    int32_t firstStateEffect;
  } cases[] = {
      {K::kNormal, K::kFixedCost, K::kSingleEnemy, true, true, false, false, "Stat Decrease",
       "Attack Element", "Reduce Resistance", "Inflict", K::kInflict},
      {K::kNormal, K::kPercentageCost, K::kAllAllies, false, true, false, false, "Stat Increase",
       "Elemental Defense", "Elemental Defense Up", "Heal", K::kRemove},
      {K::kTeleport, K::kFixedCost, K::kUser, true, false, true, false, "Stat Increase", "Elemental Defense",
       "Elemental Defense Up", "Heal", K::kRemove},
      {K::kEscape, K::kFixedCost, K::kOneAlly, true, false, true, false, "Stat Increase", "Elemental Defense",
       "Elemental Defense Up", "Heal", K::kRemove},
      {K::kSwitch, K::kFixedCost, K::kAllEnemies, true, false, true, true, "Stat Decrease", "Attack Element",
       "Reduce Resistance", "Inflict", K::kInflict},
      {7, K::kFixedCost, K::kSingleEnemy, true, true, false, false, "Stat Decrease", "Attack Element",
       "Reduce Resistance", "Inflict", K::kInflict},  // a user-defined type acts as "Normal"
  };
  for (const Case& c : cases) {
    K skill(1);
    skill.type = c.type;
    skill.costMode = c.costMode;
    skill.scope = c.scope;
    const SkillViewRules rules = SkillRules(skill);
    // The type is widened to int so a failure message prints a number rather than a uint8_t
    // character.
    const int type = c.type;
    EXPECT_EQ(rules.fixedCost, c.fixed) << type;
    EXPECT_EQ(rules.percentageCost, !c.fixed) << type;
    EXPECT_EQ(rules.effectGroups, c.effect) << type;
    EXPECT_EQ(rules.sound, c.sound) << type;
    EXPECT_EQ(rules.switchGroup, c.switchGroup) << type;
    EXPECT_STREQ(rules.parameterTitle, c.parameterTitle) << type;
    EXPECT_STREQ(rules.elementTitle, c.elementTitle) << type;
    EXPECT_STREQ(rules.reduceResistance, c.reduce) << type;
    EXPECT_STREQ(rules.stateLines[0], c.firstStateLine) << type;
    EXPECT_EQ(rules.stateEffects[0], c.firstStateEffect) << type;
    EXPECT_NE(rules.stateEffects[0], rules.stateEffects[1]) << type;
  }
}

// Under "The User" the state lines begin with "Heal". The combo therefore moves to index 0, but
// its text and the stored kRemove do not change. Choosing Teleport hides the state list and shows
// DashBox1 but not DashBox2.
TEST_F(SkillPageTest, ChangingTheScopeKeepsTheStoredStateEffect) {
  database_.skills.FindById(1)->stateEffect = K::kRemove;
  auto page = Open<TFormEDSkill>();
  auto* effect = Find<QComboBox>(*page, "ComboBoxStateEffect");
  EXPECT_EQ(effect->currentText(), QStringLiteral("Heal"));
  Choose(Find<QWidget>(*page, "ComboBox3"), 2);  // "The User"
  EXPECT_EQ(effect->currentText(), QStringLiteral("Heal"));
  EXPECT_EQ(effect->currentIndex(), 0);
  EXPECT_EQ(page->Skill()->stateEffect, K::kRemove);
  EXPECT_TRUE(Find<QWidget>(*page, "ListStates")->isVisibleTo(page.get()));
  Choose(Find<QWidget>(*page, "ComboBox1"), 1);  // "Teleport"
  EXPECT_FALSE(Find<QWidget>(*page, "ListStates")->isVisibleTo(page.get()));
  EXPECT_TRUE(Find<QWidget>(*page, "DashBox1")->isVisibleTo(page.get()));
  EXPECT_FALSE(Find<QWidget>(*page, "DashBox2")->isVisibleTo(page.get()));
}

}  // namespace
}  // namespace tessaly
