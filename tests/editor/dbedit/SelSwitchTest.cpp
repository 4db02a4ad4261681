/*
 * Tests the named-id work list behind the switch and variable pickers, and the switch picker
 * dialog built on it. TNamedIdWorkList splits ids into groups of twenty, steps across group
 * borders, and writes its size and names back into a catalog through ApplyTo. The picker tests
 * drive TFormSelSwitch by its child object names. Edited names stay in the work list until Apply
 * or OK. OK remembers the chosen id in TDataBaseMemory::Shared(), while Cancel does not. Names the
 * code page cannot encode are refused through the prompter. InstallDatabasePickers is checked by
 * answering the modal dialog each service opens.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "DbEditTestSupport.h"
#include "editor/dbedit/DataBasePickers.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/SelSwitch.h"
#include "editor/dbedit/SelVariable.h"
#include "support/NamedRecord.h"

namespace tessaly {
namespace {

using test::Find;

// Entry 0 holds the name for id 1, so Names(85) yields "S1" through "S85".
std::vector<ByteString> Names(int count) {
  std::vector<ByteString> names;
  for (int id = 1; id <= count; ++id) names.push_back("S" + std::to_string(id));
  return names;
}

// 85 ids make ceil(85 / 20) = 5 groups. The last group spans 81 to 85 and has 5 lines. 40 ids fill
// exactly two groups, with no empty third group.
TEST(NamedIdWorkList, GroupsOfTwentyEndAtTheLastId) {
  TNamedIdWorkList list(Names(85));
  EXPECT_EQ(list.GroupCount(), 5);
  EXPECT_EQ(list.GroupText(0), "[ 0001 - 0020 ]");
  EXPECT_EQ(list.GroupText(4), "[ 0081 - 0085 ]");
  EXPECT_EQ(list.LinesInGroup(4), 5);
  EXPECT_EQ(TNamedIdWorkList(Names(40)).GroupCount(), 2);
}

// Each case gives a starting id and the ids expected one step back and one step forward. Id 20 to
// 21 and id 80 to 81 cross group borders. Id 1 cannot step back and id 85 cannot step forward, so
// both stay put.
TEST(NamedIdWorkList, StepsCrossGroupsAndStopAtTheEnds) {
  TNamedIdWorkList list(Names(85));
  struct Case {
    int32_t from;
    int32_t back;
    int32_t forward;
  } cases[] = {{1, 1, 2}, {20, 19, 21}, {21, 20, 22}, {80, 79, 81}, {81, 80, 82}, {85, 84, 85}};
  for (const Case& c : cases) {
    // PlaceOf and IdAt are static: they convert between an id and its group and line without
    // needing a list.
    GroupLine at = TNamedIdWorkList::PlaceOf(c.from);
    EXPECT_EQ(TNamedIdWorkList::IdAt(list.StepBack(at)), c.back) << c.from;
    EXPECT_EQ(TNamedIdWorkList::IdAt(list.StepForward(at)), c.forward) << c.from;
  }
}

// Shrinking to 8 removes ids 9 and 10 only when ApplyTo runs. Growing to 12 appends records whose
// ids continue the sequence and whose names are empty.
TEST(NamedIdWorkList, ApplyResizesTheCatalogByIdAndCopiesNames) {
  test::NamedCatalog catalog;
  for (int id = 1; id <= 10; ++id) catalog.Append().name = "old";
  TNamedIdWorkList list = TNamedIdWorkList::FromCatalog(catalog);
  list.Resize(8);
  list.SetName(8, "eight");
  list.ApplyTo(catalog);
  ASSERT_EQ(catalog.Count(), 8);
  EXPECT_EQ(catalog.FindById(8)->name, "eight");
  EXPECT_EQ(catalog.FindById(9), nullptr);
  list.Resize(12);
  list.ApplyTo(catalog);
  ASSERT_EQ(catalog.Count(), 12);
  EXPECT_EQ(catalog.FindById(12)->Id(), 12);
  EXPECT_EQ(catalog.FindById(12)->name, "");
}

// The switch picker over a database of 85 switches.
class SwitchPickerTest : public ::testing::Test {
 protected:
  // Resets the shared remembered ids. The tests below expect lastSwitchId and lastVariableId to
  // start at 1.
  SwitchPickerTest() {
    TDataBaseMemory::Shared().Reset();
    database_.switches.Clear();
    for (int id = 1; id <= 85; ++id) database_.switches.Append().name = "S" + std::to_string(id);
  }
  QListWidget* Groups(QWidget& form) { return Find<QListWidget>(form, "GroupList"); }
  QListWidget* Lines(QWidget& form) { return Find<QListWidget>(form, "DataList"); }
  TOverEdit* NameEdit(QWidget& form) { return Find<TOverEdit>(form, "OverEdit1"); }
  // setText() alone does not emit textEdited. The signal is emitted here so the form reacts as if
  // the user had typed.
  void TypeName(QWidget& form, const QString& text) {
    NameEdit(form)->setText(text);
    emit NameEdit(form)->textEdited(text);
  }

  TLcfDataBase database_;
  ScriptedPrompter prompter_;
};

// Group 0 holds ids 1 to 20, so id 20 is its last line. "Next record" crosses into group 1, and
// the name edit follows the new selection. Id 86 lies past the 85 switches, so the selection does
// not move.
TEST_F(SwitchPickerTest, ShowsTheCallersIdAndStepsAcrossGroups) {
  TFormSelSwitch picker(database_, CodePage::Cp932, prompter_);
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("Switch"));
  EXPECT_EQ(picker.CurrentId(), 1);  // remembered 1 at start
  picker.SetCurrentId(20);
  EXPECT_EQ(Groups(picker)->currentRow(), 0);
  EXPECT_EQ(Lines(picker)->currentItem()->text(), QStringLiteral("0020: S20"));
  EXPECT_EQ(Find<QLabel>(picker, "Label1")->text(), QStringLiteral("0020:"));
  Find<QAction>(picker, "ActionNextRecord")->trigger();
  EXPECT_EQ(picker.CurrentId(), 21);
  EXPECT_EQ(Groups(picker)->currentRow(), 1);
  EXPECT_EQ(NameEdit(picker)->text(), QStringLiteral("S21"));
  Find<QAction>(picker, "ActionPrevRecord")->trigger();
  EXPECT_EQ(picker.CurrentId(), 20);
  EXPECT_EQ(Groups(picker)->item(4)->text(), QStringLiteral("[ 0081 - 0085 ]"));
  picker.SetCurrentId(86);  // no such switch: the selection stays
  EXPECT_EQ(picker.CurrentId(), 20);
}

// The first picker lives in an inner scope, so it is destroyed before the database is checked.
// Cancel leaves both the name and lastSwitchId untouched. OK writes the typed name, remembers
// switch 3, and leaves lastVariableId at 1.
TEST_F(SwitchPickerTest, NamesReachTheDatabaseOnlyThroughApplyOrOk) {
  {
    TFormSelSwitch picker(database_, CodePage::Cp932, prompter_);
    picker.SetCurrentId(3);
    TypeName(picker, QStringLiteral("Door open"));
    EXPECT_EQ(Lines(picker)->currentItem()->text(), QStringLiteral("0003: Door open"));
    EXPECT_TRUE(Find<QPushButton>(picker, "ButtonApply")->isEnabled());
    EXPECT_EQ(database_.switches.FindById(3)->name, "S3");
    Find<QPushButton>(picker, "ButtonCancel")->click();
    EXPECT_FALSE(picker.NamesChanged());
  }
  EXPECT_EQ(database_.switches.FindById(3)->name, "S3");
  EXPECT_EQ(TDataBaseMemory::Shared().lastSwitchId, 1);  // Cancel remembers nothing

  TFormSelSwitch picker(database_, CodePage::Cp932, prompter_);
  picker.SetCurrentId(3);
  TypeName(picker, QStringLiteral("Door open"));
  Find<QPushButton>(picker, "ButtonOk")->click();
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_TRUE(picker.NamesChanged());
  EXPECT_EQ(database_.switches.FindById(3)->name, "Door open");
  EXPECT_EQ(TDataBaseMemory::Shared().lastSwitchId, 3);
  EXPECT_EQ(TDataBaseMemory::Shared().lastVariableId, 1);
}

// Windows-1252 cannot encode the character, so the prompter is asked exactly once. The edit
// reverts to "S2", Apply stays disabled, and the work list keeps the old name.
TEST_F(SwitchPickerTest, ANameTheCodePageCannotStoreIsRefusedAndKept) {
  TFormSelSwitch picker(database_, CodePage::Windows1252, prompter_);
  picker.SetCurrentId(2);
  TypeName(picker, QString::fromUtf8("\xe6\x89\x89"));  // a CJK character
  ASSERT_EQ(prompter_.Asked().size(), 1u);
  EXPECT_EQ(NameEdit(picker)->text(), QStringLiteral("S2"));
  EXPECT_FALSE(Find<QPushButton>(picker, "ButtonApply")->isEnabled());
  EXPECT_EQ(picker.WorkList().Name(2), "S2");
}

// AnswerNextModal's first callback answers the dialog that the second callback opens. OK on the
// variable picker keeps id 25 and remembers it. namesChanged is reset to false because nothing was
// renamed. Cancel on the switch picker returns false and leaves the id alone.
TEST_F(SwitchPickerTest, InstalledPickersRunOverTheRightCatalog) {
  PickerServices services;
  InstallDatabasePickers(services, prompter_, [] { return CodePage::Cp932; });
  ASSERT_TRUE(services.pickSwitch && services.pickVariable);
  database_.variables.Resize(30);
  database_.variables.FindById(25)->name = "Gold";

  int32_t id = 25;
  bool namesChanged = true;
  bool chosen = false;
  test::AnswerNextModal(
      [](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Variable"));
        Find<QPushButton>(*modal, "ButtonOk")->click();
      },
      [&] { chosen = services.pickVariable(nullptr, database_, id, namesChanged); });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(id, 25);
  EXPECT_FALSE(namesChanged);
  EXPECT_EQ(TDataBaseMemory::Shared().lastVariableId, 25);

  test::AnswerNextModal([](QWidget* modal) { Find<QPushButton>(*modal, "ButtonCancel")->click(); },
                        [&] { chosen = services.pickSwitch(nullptr, database_, id, namesChanged); });
  EXPECT_FALSE(chosen);
  EXPECT_EQ(id, 25);
}

// Raising the maximum to 100 stretches the last group to 81–100 and keeps it selected. The
// database still holds 85 switches until Apply, which then disables itself.
TEST_F(SwitchPickerTest, MaximumNumberResizesTheWorkingListUntilApplied) {
  TFormSelSwitch picker(database_, CodePage::Cp932, prompter_);
  picker.SetCurrentId(85);
  test::AnswerNextModal(
      [](QWidget* dialog) {
        Find<QSpinBox>(*dialog, "SpinEditMax")->setValue(100);
        Find<QPushButton>(*dialog, "ButtonOk")->click();
      },
      [&] { Find<QPushButton>(picker, "ButtonMax")->click(); });
  EXPECT_EQ(Groups(picker)->count(), 5);
  EXPECT_EQ(Groups(picker)->item(4)->text(), QStringLiteral("[ 0081 - 0100 ]"));
  EXPECT_EQ(Groups(picker)->currentRow(), 4);
  EXPECT_EQ(database_.switches.Count(), 85);
  Find<QPushButton>(picker, "ButtonApply")->click();
  EXPECT_EQ(database_.switches.Count(), 100);
  EXPECT_TRUE(picker.NamesChanged());
  EXPECT_FALSE(Find<QPushButton>(picker, "ButtonApply")->isEnabled());
}

// With no switches there are no groups. OK still reports a choice, but the caller's 7 and the
// remembered 1 both survive.
TEST_F(SwitchPickerTest, OkWithoutAnySwitchKeepsTheCallersId) {
  database_.switches.Clear();
  PickerServices services;
  InstallDatabasePickers(services, prompter_, [] { return CodePage::Cp932; });
  int32_t id = 7;
  bool namesChanged = false;
  bool chosen = false;
  test::AnswerNextModal(
      [](QWidget* modal) {
        EXPECT_EQ(Find<QListWidget>(*modal, "GroupList")->count(), 0);
        Find<QPushButton>(*modal, "ButtonOk")->click();
      },
      [&] { chosen = services.pickSwitch(nullptr, database_, id, namesChanged); });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(TDataBaseMemory::Shared().lastSwitchId, 1);
}

}  // namespace
}  // namespace tessaly
