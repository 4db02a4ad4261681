/*
 * Tests for the actor and class pages of the database editor, driven through their named controls,
 * menus and modal dialogs as a user would. Each test opens a page with the fixture's Open, which
 * counts every OnModified call in modified_, then acts and checks the records in database_, the
 * text of the data list and that count. Modal dialogs are answered by a handler given to
 * AnswerNextModal before the action that opens them, and prompts shown by a page are read back
 * from prompter_. Some tests call the page's helper functions such as EquipmentChoices,
 * BattleCommandChoices and OfferedSkills directly, with no page open.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <functional>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "PageDriving.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/ED_Job.h"
#include "editor/dbedit/ED_Player.h"
#include "editor/dbedit/ED_PlayerLearning.h"
#include "support/NamedRecord.h"

namespace tessaly {
namespace {

using test::Find;

using test::Choose;
using test::Dial;
using test::Toggle;
using test::TypeText;
template <class Record>
using BindCase = test::FieldCase<Record>;

class PageTest : public test::PageFixture {
 protected:
  // Each case's action runs on the control found by name, its check runs on the record current
  // when the call began, and modified_ must rise for every case; after the table, moving to the
  // next record and back must mark nothing and return the same record.
  template <class Record>
  void CheckBindings(TFormDataListPage& page, const std::vector<BindCase<Record>>& cases) {
    CheckFields(page, cases);
  }
};

TEST_F(PageTest, ActorControlsWriteTheirFields) {
  auto page = Open<TFormEDPlayer>();
  using A = TLcfPlayerItem;
  std::vector<BindCase<A>> cases = {
      {"OverEdit1", [](QWidget* w) { TypeText(w, "Zed"); }, [](const A& a) { return a.name == "Zed"; }},
      {"OverEdit2", [](QWidget* w) { TypeText(w, "Hero"); }, [](const A& a) { return a.nickname == "Hero"; }},
      {"ComboBox7", [](QWidget* w) { Choose(w, 2); }, [](const A& a) { return a.classId == 2; }},
      {"DialEdit2", [](QWidget* w) { Dial(w, 50); }, [](const A& a) { return a.maximumLevel == 50; }},
      {"DialEdit1", [](QWidget* w) { Dial(w, 7); }, [](const A& a) { return a.initialLevel == 7; }},
      {"DialEdit3", [](QWidget* w) { Dial(w, 9); }, [](const A& a) { return a.criticalHitRate == 9; }},
      {"CheckBox2", Toggle, [](const A& a) { return !a.criticalHits; }},
      {"CheckBox3", Toggle, [](const A& a) { return a.dualWield; }},
      {"CheckBox4", Toggle, [](const A& a) { return a.fixedEquipment; }},
      {"CheckBox5", Toggle, [](const A& a) { return a.automaticBattle; }},
      {"CheckBox6", Toggle, [](const A& a) { return a.strongGuard; }},
      {"CheckBox1", Toggle, [](const A& a) { return a.characterTransparent; }},
      {"ComboBox9", [](QWidget* w) { Choose(w, 1); }, [](const A& a) { return a.battlerAnimation == 2; }},
      {"ComboBox6", [](QWidget* w) { Choose(w, 1); }, [](const A& a) { return a.unarmedAnimation == 2; }},
  };
  CheckBindings<A>(*page, cases);
  // A list line is the id in four digits, a colon and the name, and a rename shows there at once.
  EXPECT_EQ(page->DataList()->item(0)->text(), QStringLiteral("0001:Zed"));
  // The levels limit each other; the critical rate follows its switch.
  EXPECT_EQ(Find<TDialEdit>(*page, "DialEdit1")->MaxValue(), 50);
  EXPECT_EQ(Find<TDialEdit>(*page, "DialEdit2")->MinValue(), 7);
  EXPECT_FALSE(Find<QWidget>(*page, "DialEdit3")->isEnabled());
}

TEST_F(PageTest, ClassControlsWriteTheirFields) {
  auto page = Open<TFormEDJob>();
  using J = TLcfJobItem;
  std::vector<BindCase<J>> cases = {
      {"OverEdit1", [](QWidget* w) { TypeText(w, "Paladin"); },
       [](const J& j) { return j.name == "Paladin"; }},
      {"CheckBox1", Toggle, [](const J& j) { return j.dualWield; }},
      {"CheckBox2", Toggle, [](const J& j) { return j.fixedEquipment; }},
      {"CheckBox3", Toggle, [](const J& j) { return j.automaticBattle; }},
      {"CheckBox4", Toggle, [](const J& j) { return j.strongGuard; }},
      {"ComboBox7", [](QWidget* w) { Choose(w, 1); }, [](const J& j) { return j.battlerAnimation == 2; }},
  };
  CheckBindings<J>(*page, cases);
  EXPECT_EQ(page->DataList()->item(0)->text(), QStringLiteral("0001:Paladin"));
}

TEST_F(PageTest, RankMarksWriteTheRecordsRates) {
  auto page = Open<TFormEDJob>();
  auto* states = Find<TMarkListBox>(*page, "MarkListBox1");
  ASSERT_EQ(states->count(), 2);
  EXPECT_EQ(states->Mark(1), 2);  // C
  states->ClickLineMark(1, true);
  EXPECT_EQ(page->Job()->ConditionRank(2), 3);
  EXPECT_EQ(modified_, 1);
  Find<TMarkListBox>(*page, "MarkListBox2")->ClickLineMark(0, false);
  EXPECT_EQ(page->Job()->AttributeRank(1), 1);
}

TEST_F(PageTest, EquipmentListsFollowKindRulesAndDualWield) {
  const TLcfPlayerItem& alex = *database_.actors.FindById(1);
  struct Case {
    int slot;
    std::vector<int32_t> ids;
  } cases[] = {{0, {0, 1, 2}}, {1, {0, 3}}, {2, {0}}, {3, {0, 4}}, {4, {0}}};
  // The choices always begin with 0, the empty slot; with no usability set, slot 0 offers items 1
  // and 2, slot 1 item 3, slot 3 item 4, and slots 2 and 4 nothing.
  for (const Case& c : cases)
    EXPECT_EQ(EquipmentChoices(alex, c.slot, database_.items, false), c.ids) << c.slot;
  // Items say who may use them; by class when the database switch is on.
  for (int32_t id = 1; id <= 4; ++id) {
    // Every item is given a usability table for three actors and one for two classes, all set
    // usable; the flag false addresses the actor table and true the class table, as the two checks
    // below show.
    database_.items.FindById(id)->ResizeUsability(3, false);
    database_.items.FindById(id)->ResizeUsability(2, true);
    for (int32_t user = 1; user <= 3; ++user) {
      database_.items.FindById(id)->SetUsability(user, false, 1);
      database_.items.FindById(id)->SetUsability(user, true, 1);
    }
  }
  // Barring item 1 for actor 1 removes it when judging by actor: slot 0 now offers {0, 2}.
  database_.items.FindById(1)->SetUsability(1, false, 0);
  EXPECT_EQ(EquipmentChoices(alex, 0, database_.items, false), (std::vector<int32_t>{0, 2}));
  database_.actors.FindById(1)->classId = 2;
  database_.items.FindById(2)->SetUsability(2, true, 0);
  // Judging by class, only class 2's table counts: item 2 is barred for Alex's class, and item 1,
  // barred only for Alex himself, is offered again, giving {0, 1}.
  EXPECT_EQ(EquipmentChoices(alex, 0, database_.items, true), (std::vector<int32_t>{0, 1}));
}

TEST_F(PageTest, TwoHandedWeaponsEmptyTheOtherHand) {
  auto page = Open<TFormEDPlayer>();
  auto* first = Find<QComboBox>(*page, "ComboBox1");
  auto* second = Find<QComboBox>(*page, "ComboBox2");
  Choose(first, 1);   // Sword
  Choose(second, 1);  // Buckler
  EXPECT_EQ(page->Actor()->Equipment(1), 3);
  Choose(first, 2);  // Claymore takes both hands
  EXPECT_EQ(page->Actor()->Equipment(0), 2);
  EXPECT_EQ(page->Actor()->Equipment(1), 0);
  EXPECT_EQ(second->currentIndex(), 0);

  // With dual wield the second combo lists weapons (three lines), and the rule works the other
  // way: a two-handed weapon in the second hand empties the first.
  Toggle(Find<QWidget>(*page, "CheckBox3"));  // dual wield: the second list holds weapons
  ASSERT_EQ(second->count(), 3);
  Choose(first, 1);   // Sword
  Choose(second, 2);  // Claymore as second weapon
  EXPECT_EQ(page->Actor()->Equipment(1), 2);
  EXPECT_EQ(page->Actor()->Equipment(0), 0);
  EXPECT_EQ(first->currentIndex(), 0);
}

TEST_F(PageTest, ApplyingAClassReplacesTheActorsSettings) {
  TLcfJobItem& knight = *database_.classes.FindById(1);
  for (int32_t skill : {1, 2, 3}) {
    auto& entry = static_cast<TLcfLearningItem&>(knight.learnedSkills.Append());
    entry.level = skill * 2;
    entry.skill = skill;
  }
  knight.experienceBase = 500;
  knight.strongGuard = true;
  TLcfPlayerItem& alex = *database_.actors.FindById(1);
  for (int i = 0; i < 5; ++i) alex.learnedSkills.Append();
  alex.classId = 1;

  auto page = Open<TFormEDPlayer>();
  auto* apply = Find<QPushButton>(*page, "Button4");
  ASSERT_TRUE(apply->isEnabled());
  // Applying the class replaces rather than appends: Alex's five learned skills become the
  // knight's three, and experienceBase and strongGuard are copied.
  apply->click();
  EXPECT_EQ(alex.learnedSkills.Count(), 3);
  EXPECT_EQ(alex.experienceBase, 500);
  EXPECT_TRUE(alex.strongGuard);
  // The skill list shows three entries plus the line for adding, the strong guard box (CheckBox6)
  // reflects the copied flag, and the single click counts as one modification.
  EXPECT_EQ(Find<QTreeWidget>(*page, "ListView1")->topLevelItemCount(), 4);  // and the line for adding
  EXPECT_TRUE(static_cast<QCheckBox*>(Find<QWidget>(*page, "CheckBox6"))->isChecked());
  EXPECT_EQ(modified_, 1);
  Choose(Find<QWidget>(*page, "ComboBox7"), 0);  // no class: nothing to apply
  EXPECT_FALSE(apply->isEnabled());
}

TEST_F(PageTest, EmptyingABattleCommandSlotClosesTheSlotsAfterIt) {
  TLcfJobItem& knight = *database_.classes.FindById(1);
  // Slots 0 to 4 hold commands 1 to 5 and slot 5 is empty, so every command is in use elsewhere.
  for (int slot = 0; slot < 5; ++slot) knight.SetBattleCommand(slot, slot + 1);
  knight.SetBattleCommand(5, 0);
  auto page = Open<TFormEDJob>();
  auto combo = [&page](int slot) {
    return Find<QComboBox>(*page, ("ComboBox" + std::to_string(slot + 1)).c_str());
  };
  // A slot offers "(None)", its own command and commands no other slot holds: slot 0 gets two
  // lines, and empty slot 5 only "(None)".
  EXPECT_EQ(combo(0)->count(), 2);  // "(None)" and its own command
  EXPECT_EQ(combo(5)->count(), 1);
  Choose(combo(2), 0);
  EXPECT_EQ(knight.BattleCommand(2), 0);
  // After slot 2 is emptied, slots 0 and 1 hold 1 and 2 and the later slots are closed, so slot 0
  // may take 0, its own 1 and the free 3, 4, 5, while slot 2 may take 0 and 3, 4, 5.
  EXPECT_EQ(BattleCommandChoices(knight, 0, 5), (std::vector<int32_t>{0, 1, 3, 4, 5}));
  EXPECT_EQ(BattleCommandChoices(knight, 2, 5), (std::vector<int32_t>{0, 3, 4, 5}));
  // The emptied slot stays enabled while every slot after it is disabled and its command set to
  // -1.
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(combo(slot)->isEnabled(), slot <= 2) << slot;
  EXPECT_EQ(combo(1)->currentText(), QStringLiteral("Command 2"));
  EXPECT_EQ(combo(2)->currentText(), QStringLiteral("(None)"));
  EXPECT_EQ(knight.BattleCommand(3), -1);
}

TEST_F(PageTest, PasteBeyondIdFiveThousandTellsWhatWasLeftOut) {
  database_.actors.Resize(5000);
  database_.actors.CopyItems(clipboard_, clipformat::kActors, 0, 3);  // Alex, Brina, Cato
  TDataBaseMemory::Shared().listPositions[0] = {4990, 4998};
  auto page = Open<TFormEDPlayer>();
  ASSERT_EQ(page->CurrentRecord()->Id(), 4999);
  // Pasting three records at 4999 fills 4999 and 5000 and leaves the third out: the catalog does
  // not grow past 5000, and one prompt reports the one record left out.
  page->Menu_DataPasteClick();
  EXPECT_EQ(database_.actors.Count(), 5000);
  EXPECT_EQ(database_.actors.FindById(4999)->name, "Alex");
  EXPECT_EQ(database_.actors.FindById(5000)->name, "Brina");
  EXPECT_EQ(page->DataList()->item(4999)->text(), QStringLiteral("5000:Brina"));
  ASSERT_EQ(prompter_.Asked().size(), 1u);
  EXPECT_NE(prompter_.Asked()[0].text.find("1 of the copied records"), std::string::npos);
  EXPECT_EQ(modified_, 1);
}

TEST_F(PageTest, ADamagedClipboardBlockPastesNothing) {
  // An actors clipboard block that cannot be read back as records: the paste must leave actors 1
  // and 2 untouched, show exactly kClipboardDamagedText once and mark nothing.
  clipboard_.SetBlock(clipformat::kActors, EncodeClipboardBlock(Bytes{0x01, 0x05, 0x41}, 2));
  auto page = Open<TFormEDPlayer>();
  page->Menu_DataPasteClick();
  EXPECT_EQ(database_.actors.FindById(1)->name, "Alex");
  EXPECT_EQ(database_.actors.FindById(2)->name, "Brina");
  ASSERT_EQ(prompter_.Asked().size(), 1u);
  EXPECT_EQ(prompter_.Asked()[0].text, std::string(kClipboardDamagedText));
  EXPECT_EQ(modified_, 0);
}

TEST_F(PageTest, CutCopiesThenClearsAndPasteBringsItBack) {
  auto page = Open<TFormEDPlayer>();
  page->SelectNextRecord();
  // Cut copies record 2 to the clipboard and blanks it in place; the record and its list line
  // stay, showing "0002:".
  page->Menu_DataCutClick();
  EXPECT_EQ(database_.actors.FindById(2)->name, "");
  EXPECT_EQ(page->DataList()->item(1)->text(), QStringLiteral("0002:"));
  page->SelectNextRecord();
  page->Menu_DataPasteClick();
  EXPECT_EQ(database_.actors.FindById(3)->name, "Brina");
  EXPECT_EQ(page->DataList()->item(2)->text(), QStringLiteral("0003:Brina"));
  // One modification for the cut and one for the paste.
  EXPECT_EQ(modified_, 2);
}

TEST(LearnedSkillDialog, OffersUnusedSkillsAndSelectsByIdOrder) {
  test::NamedCatalog skills;
  for (int id = 1; id <= 5; ++id) skills.Append();
  // Skills already learned (2 and 4) are left out of the offer.
  std::vector<int32_t> offered = OfferedSkills(skills, {2, 4});
  EXPECT_EQ(offered, (std::vector<int32_t>{1, 3, 5}));
  struct Case {
    int32_t skill;
    int line;
  } cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {9, 0}};
  for (const Case& c : cases) EXPECT_EQ(OfferedSkillLine(offered, c.skill), c.line) << c.skill;
  EXPECT_EQ(OfferedSkillLine({}, 1), -1);
}

TEST_F(PageTest, AddedSkillsAreSortedByLevelAndRemembered) {
  auto page = Open<TFormEDJob>();
  auto* list = Find<QTreeWidget>(*page, "ListView1");
  auto add = [&](int level, int skillLine) {
    // The last line is the line for adding, so editing it opens the Skills dialog for a new entry.
    list->setCurrentItem(list->topLevelItem(list->topLevelItemCount() - 1));
    test::AnswerNextModal(
        [&](QWidget* dialog) {
          EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Skills"));
          Find<TDialEdit>(*dialog, "DialEdit1")->SetValue(level);
          Find<QListWidget>(*dialog, "ListBox1")->setCurrentRow(skillLine);
          Find<QPushButton>(*dialog, "ButtonOk")->click();
        },
        [&] { static_cast<TLearnedSkillList*>(list)->EditSelected(); });
  };
  add(10, 2);  // Ice
  add(3, 0);   // Heal
  ASSERT_EQ(page->Job()->learnedSkills.Count(), 2);
  // Entries are kept sorted by level: Heal at level 3 comes before Ice at 10, the selection
  // follows the entry just edited to row 0, and the last level typed (3) is kept in the shared
  // memory object.
  EXPECT_EQ(page->Job()->LearnedSkillAt(0)->skill, 1);
  EXPECT_EQ(page->Job()->LearnedSkillAt(1)->level, 10);
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Ice"));
  EXPECT_EQ(list->currentIndex().row(), 0);  // the edited entry
  EXPECT_EQ(TDataBaseMemory::Shared().learningLevel, 3);
  EXPECT_EQ(modified_, 2);
}

TEST_F(PageTest, MaximumNumberAsksBeforeShrinkingAndRefillsTheList) {
  auto page = Open<TFormEDPlayer>();
  page->SelectNextRecord();
  page->SelectNextRecord();  // Cato, who goes
  auto setMaximum = [&](int count) {
    test::AnswerNextModal(
        [count](QWidget* dialog) {
          EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Change Maximum"));
          Find<QSpinBox>(*dialog, "SpinEditMax")->setValue(count);
          Find<QPushButton>(*dialog, "ButtonOk")->click();
        },
        [&] { Find<QPushButton>(*page, "ButtonMax")->click(); });
  };
  // The prompter is given its answer in advance; shrinking asks once and proceeds on Yes.
  prompter_.Answer(msgbox::kIdYes);
  setMaximum(2);
  EXPECT_EQ(prompter_.Asked().size(), 1u);
  EXPECT_EQ(database_.actors.Count(), 2);
  EXPECT_EQ(page->DataList()->count(), 2);
  // Shrinking to two records drops the selected third one, so the selection falls to the last
  // remaining record, id 2.
  EXPECT_EQ(page->CurrentRecord()->Id(), 2);  // the last line, now that the list is shorter
  EXPECT_EQ(modified_, 1);
  setMaximum(5);
  EXPECT_EQ(prompter_.Asked().size(), 1u);  // growing never asks
  // Growing adds blank records that show only their id.
  EXPECT_EQ(page->DataList()->item(4)->text(), QStringLiteral("0005:"));
  EXPECT_EQ(modified_, 2);
}

TEST_F(PageTest, TheFiveHundredFirstSkillCannotBeAdded) {
  TLcfJobItem& knight = *database_.classes.FindById(1);
  // The class is filled to the entry limit, so the line for adding sits at index kMaxEntries.
  for (int i = 0; i < TLearnedSkillList::kMaxEntries; ++i) knight.learnedSkills.Append();
  auto page = Open<TFormEDJob>();
  auto* list = Find<TLearnedSkillList>(*page, "ListView1");
  auto* edit = Find<QAction>(*list, "Menu_SkillEdit");
  list->setCurrentItem(list->topLevelItem(TLearnedSkillList::kMaxEntries));  // the line for adding
  // On the line for adding, editing is disabled because a new entry would pass the limit; on an
  // existing entry it stays enabled, and the blank appended entries show as Heal.
  EXPECT_FALSE(edit->isEnabled());
  list->setCurrentItem(list->topLevelItem(0));
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Heal"));
}

TEST_F(PageTest, AnEmptyCatalogShowsRecordOne) {
  database_.classes.Clear();
  // Opening the page on an empty catalog adds record 1, so the page always has a current record.
  auto page = Open<TFormEDJob>();
  ASSERT_EQ(database_.classes.Count(), 1);
  EXPECT_EQ(page->DataList()->count(), 1);
  EXPECT_EQ(page->DataList()->item(0)->text(), QStringLiteral("0001:"));
  EXPECT_EQ(page->CurrentRecord()->Id(), 1);
}

}  // namespace
}  // namespace tessaly
