// The common event page edits its script with the event editor's script list:
// commands come from the map command picker, edits go straight into the record
// and enable Apply, and what OK saves reads back unchanged.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "../app/EditorFolderFixture.h"
#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "PageDriving.h"
#include "core/events/EventCode.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/ED_CommonEvent.h"
#include "editor/events/ED_Event.h"
#include "editor/events/EvCmdList.h"

namespace tessaly {
namespace {

using test::Find;

constexpr int kCommonEventsTab = 16;

// The Show Text dialog is replaced by a stand-in that closes with OK and a
// two-line text block and records the context it was given.
class CommonEventScriptTest : public test::PageFixture {
 protected:
  void SetUp() override {
    saved_ = CommandDialogRegistry::Shared();
    CommandDialogRegistry::Shared().Register(
        evcode::kShowMessage, [this](QWidget*, const EvCmdContext& context, TLcfEventScriptList& lines) {
          seen_ = context;
          const ByteString text[] = {"Hello", "World"};
          lines = BuildTextBlock(evcode::kShowMessage, text);
          return EvCmdResult{true, false};
        });
    database_.commonEvents.Resize(2);
  }
  void TearDown() override { CommandDialogRegistry::Shared() = saved_; }

  // Inserts Show Text through the picker in front of the list's selection and
  // tells whether the picker was the map one.
  static bool InsertShowText(TScriptListBox* list) {
    bool mapPicker = false;
    test::WhenModal<TFormEvCmdPicker>([&mapPicker](TFormEvCmdPicker* picker) {
      mapPicker = qobject_cast<TFormEvCmdList*>(picker) != nullptr;
      EXPECT_TRUE(picker->Choose(evcode::kShowMessage));
    });
    list->InsertCommand();
    return mapPicker;
  }

  static TLcfEventScriptList ShowTextScript() {
    TLcfEventScriptList expected;
    expected.Append(TLcfEventScriptLine{evcode::kShowMessage, 0, "Hello", {}});
    expected.Append(TLcfEventScriptLine{evcode::kAddLineToMessage, 0, "World", {}});
    expected.Append(TLcfEventScriptLine{evcode::kEndOfScript, 0, {}, {}});
    return expected;
  }

  CommandDialogRegistry saved_;
  EvCmdContext seen_;
};

TEST_F(CommonEventScriptTest, ShowTextInsertedInTheWindowIsSavedAndShownAgain) {
  TDataBaseMemory::Shared().lastTab = kCommonEventsTab;
  {
    TFormDataBase window(context_);
    window.show();
    auto* page = dynamic_cast<TFormEDCommonEvent*>(window.Page());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Find<QPushButton>(window, "ButtonApply")->isEnabled());
    EXPECT_TRUE(InsertShowText(page->ScriptList()));
    EXPECT_TRUE(Find<QPushButton>(window, "ButtonApply")->isEnabled());
    Find<QPushButton>(window, "ButtonOk")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
  EXPECT_EQ(FromDisk()->commonEvents.FindById(1)->script, ShowTextScript());
  EXPECT_TRUE(FromDisk()->commonEvents.FindById(2)->script == TLcfEventScriptList::WithEndLine());

  // A common event is map-less but not a troop page.
  EXPECT_TRUE(seen_.commonEvent);
  EXPECT_FALSE(seen_.InTroopPage());
  EXPECT_EQ(seen_.map, nullptr);
  EXPECT_EQ(seen_.database, &database_);

  TFormDataBase again(context_);
  again.show();
  auto* page = dynamic_cast<TFormEDCommonEvent*>(again.Page());
  ASSERT_NE(page, nullptr);
  TScriptListBox* list = page->ScriptList();
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->ItemText(0), QStringLiteral("@> Text: Hello"));
}

TEST_F(CommonEventScriptTest, MapNamesComeFromTheWindowsMapTree) {
  TLcfMapTree tree;
  tree.Obtain(1).name = "Town";
  database_.commonEvents.FindById(1)->script.Insert(0, TLcfEventScriptLine{10810, 0, {}, {1, 2, 3, 0}});
  TDataBaseMemory::Shared().lastTab = kCommonEventsTab;
  TFormDataBase window(context_);
  window.SetMaps(&tree, nullptr);
  window.show();
  auto* page = dynamic_cast<TFormEDCommonEvent*>(window.Page());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->ScriptList()->ItemText(0).startsWith(QStringLiteral("@> Transfer Player: [0001:Town]")))
      << page->ScriptList()->ItemText(0).toStdString();
}

// Battle-only commands copied from a troop page are foreign here: the warning
// decides whether they are kept.
TEST_F(CommonEventScriptTest, PastedBattleCommandsAreKeptOnlyWhenTheWarningSaysYes) {
  TLcfEventScriptList battle;
  battle.Append(TLcfEventScriptLine{1005, 0, {}, {1}});  // Call Common Event, battle-only
  battle.Append(TLcfEventScriptLine{evcode::kShowMessage, 0, "Hi", {}});
  TScriptListBox troopList;
  troopList.SetClipboard(&clipboard_);
  troopList.SetScript(&battle, {}, ScriptPlace::BattlePage);
  troopList.SetItemIndex(0);
  troopList.SetItemIndex(1, true);
  troopList.CopyLines();

  struct Case {
    int answer;
    std::vector<int32_t> codes;
  } cases[] = {{msgbox::kIdYes, {1005, evcode::kShowMessage, evcode::kEndOfScript}},
               {msgbox::kIdNo, {evcode::kShowMessage, evcode::kEndOfScript}}};
  for (const Case& c : cases) {
    database_.commonEvents.FindById(1)->script = TLcfEventScriptList::WithEndLine();
    auto page = Open<TFormEDCommonEvent>();
    prompter_.Answer(c.answer);
    page->ScriptList()->PasteLines();
    ASSERT_FALSE(prompter_.Asked().empty());
    EXPECT_EQ(prompter_.Asked().back().text, kScriptPasteWarningText);
    std::vector<int32_t> codes;
    for (const TLcfEventScriptLine& line : database_.commonEvents.FindById(1)->script)
      codes.push_back(line.code);
    EXPECT_EQ(codes, c.codes) << c.answer;
  }
}

TEST(CommandContextPlace, OnlyAMaplessScriptOutsideACommonEventIsATroopPage) {
  TLcfMap map;
  struct Case {
    TLcfMap* map;
    bool commonEvent;
    bool troopPage;
  } cases[] = {{nullptr, false, true}, {nullptr, true, false}, {&map, false, false}};
  for (const Case& c : cases) {
    EvCmdContext context;
    context.map = c.map;
    context.commonEvent = c.commonEvent;
    EXPECT_EQ(context.InTroopPage(), c.troopPage) << (c.map != nullptr) << c.commonEvent;
  }
}

TEST_F(CommonEventScriptTest, CutPasteAndDeleteEditTheRecordAndMarkThePage) {
  auto page = Open<TFormEDCommonEvent>();
  TScriptListBox* list = page->ScriptList();
  TLcfEventScriptList& script = database_.commonEvents.FindById(1)->script;
  EXPECT_TRUE(InsertShowText(list));
  EXPECT_EQ(modified_, 1);
  EXPECT_EQ(script, ShowTextScript());

  list->SetItemIndex(0);
  list->CutLines();
  EXPECT_TRUE(script == TLcfEventScriptList::WithEndLine());
  EXPECT_EQ(modified_, 2);

  page->SelectNextRecord();  // the cut block goes into the second event
  ASSERT_EQ(list->Script(), &database_.commonEvents.FindById(2)->script);
  list->PasteLines();
  EXPECT_EQ(database_.commonEvents.FindById(2)->script, ShowTextScript());
  EXPECT_EQ(modified_, 3);

  list->SetItemIndex(1);  // the continuation line selects its whole block
  list->DeleteLines();
  EXPECT_TRUE(database_.commonEvents.FindById(2)->script == TLcfEventScriptList::WithEndLine());
  EXPECT_EQ(modified_, 4);
}

}  // namespace
}  // namespace tessaly
