// The event editor window driven directly: page operations and their limits,
// the graphic rule, undo and redo, the paste warning, the pop-up enabling in
// the list, and Cancel storing nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>

#include "../app/EditorFolderFixture.h"
#include "core/database/DataBaseObj.h"
#include "core/events/EventCode.h"
#include "core/storage/Clipboard.h"
#include "editor/app/PickerServices.h"
#include "editor/evcmd/EvCmdBase.h"
#include "editor/evcmd/EvCmdModel.h"
#include "editor/events/ED_Event.h"
#include "editor/events/EventPageOps.h"
#include "editor/events/MoveRouteEditor.h"

namespace tessaly {
namespace {

// Event 7 named Chest; page 1 is already present (the tests expect Count() to equal pages), and
// each later page gets its own number as graphicIndex so renumbering and order can be checked.
std::unique_ptr<TLcfEventItem> EventWithPages(int pages) {
  auto event = std::make_unique<TLcfEventItem>(7);
  event->name = "Chest";
  for (int id = 2; id <= pages; ++id) event->pages.Obtain(id).graphicIndex = id;
  return event;
}

// A route step with only its code set.
TLcfMoveRouteItem Move(int32_t code) {
  TLcfMoveRouteItem item;
  item.code = code;
  return item;
}

// DeletePage returns the page to show afterwards, or 0 when it refuses because the event has only
// one page.
TEST(EventPages, DeleteKeepsTheTabOrMovesToTheLastPage) {
  struct Case {
    int pages;
    int current;
    int shown;  // 0: nothing deleted
  };
  // Deleting the last of three shows page 2; deleting page 1 or 2 keeps that number, now held by
  // the next page; a lone page is never deleted.
  const Case cases[] = {{3, 3, 2}, {3, 1, 1}, {3, 2, 2}, {1, 1, 0}};
  for (const Case& c : cases) {
    auto eventOwned = EventWithPages(c.pages);
    TLcfEventItem& event = *eventOwned;
    EXPECT_EQ(DeletePage(event, c.current), c.shown) << c.pages << " " << c.current;
    EXPECT_EQ(event.pages.Count(), c.shown == 0 ? c.pages : c.pages - 1);
  }
  // The pages after the deleted one are renumbered.
  auto eventOwned = EventWithPages(3);
  TLcfEventItem& event = *eventOwned;
  DeletePage(event, 2);
  // The old page 3, marked by graphicIndex 3, is now page 2.
  EXPECT_EQ(event.pages.Get(2).graphicIndex, 3);
}

TEST(EventPages, NewPageCopiesTheLookButNotConditionsOrScript) {
  auto eventOwned = EventWithPages(2);
  TLcfEventItem& event = *eventOwned;
  TLcfEventPageItem& source = event.pages.Get(1);
  source.graphicName = "Hero";
  source.graphicIndex = 3;
  source.direction = 1;
  source.pattern = 2;
  source.transparent = 1;
  source.moveType = 6;
  source.moveFrequency = 5;
  source.trigger = 3;
  source.priority = 2;
  source.overlapForbidden = 1;
  source.animationType = 4;
  source.moveSpeed = 6;
  source.moveRoute.commands.push_back(Move(28));
  source.condition.flags = TLcfEventCondition::kSwitchA;
  source.condition.switchA = 9;
  source.script.Insert(0, {11410, 0, {}, {10}});

  // The new page goes after the current one and becomes page 2.
  ASSERT_EQ(InsertNewPage(event, 1), 2);
  ASSERT_EQ(event.pages.Count(), 3);
  const TLcfEventPageItem& made = event.pages.Get(2);
  TLcfEventPageItem expected;
  expected.graphicName = "Hero";
  expected.graphicIndex = 3;
  expected.direction = 1;
  expected.pattern = 2;
  expected.transparent = 1;
  expected.moveType = 6;
  expected.moveFrequency = 5;
  expected.trigger = 3;
  expected.priority = 2;
  expected.overlapForbidden = 1;
  expected.animationType = 4;
  expected.moveSpeed = 6;
  expected.moveRoute.commands.push_back(Move(28));
  // Encoding both pages compares every field: the look, movement, trigger and route are copied,
  // the condition and the script are not.
  EXPECT_EQ(made.Encode(), expected.Encode());
  EXPECT_EQ(event.pages.Get(3).graphicIndex, 2);  // the old page 2 moved on
}

// At kMaxEventPages both a new page and a pasted one are refused with 0 and the count stays.
TEST(EventPages, HundredPagesAtMost) {
  auto eventOwned = EventWithPages(kMaxEventPages);
  TLcfEventItem& event = *eventOwned;
  EXPECT_EQ(InsertNewPage(event, 1), 0);
  MemoryClipboard clipboard;
  event.pages.Get(1).CopyToClipboard(clipboard, clipformat::kEventPage);
  EXPECT_EQ(InsertPastedPage(event, 1, *clipboard.GetBlock(clipformat::kEventPage)), 0);
  EXPECT_EQ(event.pages.Count(), kMaxEventPages);
}

TEST(EventPages, PasteInsertsAfterTheCurrentPageAndRefusesDamagedBlocks) {
  auto eventOwned = EventWithPages(2);
  TLcfEventItem& event = *eventOwned;
  TLcfEventPageItem copied;
  copied.trigger = 4;
  copied.script.Insert(0, {12410, 0, "note", {}});
  MemoryClipboard clipboard;
  copied.CopyToClipboard(clipboard, clipformat::kEventPage);
  const Bytes block = *clipboard.GetBlock(clipformat::kEventPage);
  // Size 4, count 1, then the record: its layout from the block itself.
  ASSERT_GE(block.size(), 8u);
  EXPECT_EQ(block[4], 1);

  // Three bytes are cut from the record and the size in the first byte is lowered to match, so the
  // size field still agrees with the shortened block and only the record is damaged.
  Bytes cut = block;
  cut.resize(cut.size() - 3);
  cut[0] = static_cast<uint8_t>(cut.size() - 8);
  Bytes twoRecords = block;
  // The count says two records while only one follows.
  twoRecords[4] = 2;
  // Each damaged block, including one too short for a header, is refused with 0 and adds no page.
  for (const Bytes& damaged : {cut, twoRecords, Bytes{1, 2, 3}}) {
    EXPECT_EQ(InsertPastedPage(event, 1, damaged), 0);
    EXPECT_EQ(event.pages.Count(), 2);
  }
  // The intact block lands after page 1 as page 2, with its trigger and script, and the old page 2
  // moves to 3.
  ASSERT_EQ(InsertPastedPage(event, 1, block), 2);
  EXPECT_EQ(event.pages.Get(2).trigger, 4);
  EXPECT_EQ(event.pages.Get(2).script.Line(0).text, ByteString("note"));
  EXPECT_EQ(event.pages.Get(3).graphicIndex, 2);
}

TEST(EventPages, GraphicChangeAdjustsPriorityAndAnimation) {
  struct Case {
    const char* from;
    uint8_t priority;
    const char* to;
    uint8_t wantPriority;
    uint8_t wantAnimation;
  };
  // Going from no file to a file raises priority 0 to 1, and from a file to none lowers 1 to 0;
  // priority 2 stays either way. Animation is reset to 0 unless both names are files.
  const Case cases[] = {
      {"", 0, "Hero", 1, 0}, {"", 2, "Hero", 2, 0},    {"Hero", 1, "", 0, 0},
      {"Hero", 2, "", 2, 0}, {"Hero", 0, "Cat", 0, 4},  // file to file keeps the animation
  };
  for (const Case& c : cases) {
    TLcfEventPageItem page;
    page.graphicName = c.from;
    page.priority = c.priority;
    page.animationType = 4;
    // The index is set to the given 2 in every case.
    SetPageGraphic(page, c.to, 2);
    EXPECT_EQ(page.priority, c.wantPriority) << c.from << " -> " << c.to;
    EXPECT_EQ(page.animationType, c.wantAnimation) << c.from << " -> " << c.to;
    EXPECT_EQ(page.graphicIndex, 2);
  }
}

TEST(EventPages, TimersAndPreviewTiming) {
  // 2 minutes 5 seconds join to 2 * 60 + 5 = 125 and split back; 999999 seconds split to 99
  // minutes.
  EXPECT_EQ(JoinTimer(2, 5), 125);
  EXPECT_EQ(SplitTimer(125).minutes, 2);
  EXPECT_EQ(SplitTimer(125).seconds, 5);
  EXPECT_EQ(SplitTimer(999999).minutes, 99);
  EXPECT_EQ(PreviewInterval(1, 1), 266);
  EXPECT_EQ(PreviewInterval(6, 1), 100);
  EXPECT_EQ(PreviewInterval(1, 5), 400);
  EXPECT_EQ(PreviewInterval(6, 5), 66);
  EXPECT_EQ(PreviewCycle(3), (std::vector<int>{1, 0, 1, 2}));
  EXPECT_EQ(PreviewCycle(5), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(PreviewCycle(0).empty());
}

// ---- the window ----

class EventEditorWindowTest : public ::testing::Test {
 protected:
  // Each editor gets this fixture's prompter and clipboard, and its store callback counts calls
  // and copies what was handed over into stored_, so tests read back what OK or Apply stored.
  std::unique_ptr<TFormEDEvent> Open(const TLcfEventItem& event) {
    EventEditorSetup setup;
    setup.eventId = event.Id();
    setup.event = &event;
    setup.prompter = &prompter_;
    setup.clipboard = &clipboard_;
    setup.store = [this](const TLcfEventItem& stored) {
      ++stores_;
      stored_.Assign(stored);
    };
    return std::make_unique<TFormEDEvent>(nullptr, std::move(setup));
  }

  // Answer sets the reply to questions; Asked keeps the prompts shown.
  ScriptedPrompter prompter_;
  MemoryClipboard clipboard_;
  int stores_ = 0;
  TLcfEventItem stored_;
};

TEST_F(EventEditorWindowTest, PageButtonsFollowTheLimits) {
  auto oneOwned = EventWithPages(1);
  TLcfEventItem& one = *oneOwned;
  auto editor = Open(one);
  auto* remove = editor->findChild<QPushButton*>("ButtonDeletePage");
  auto* paste = editor->findChild<QPushButton*>("ButtonPastePage");
  // With a single page delete is off, and paste stays off until CopyPage fills the clipboard; the
  // pasted page becomes page 2 and is shown.
  EXPECT_FALSE(remove->isEnabled());
  EXPECT_FALSE(paste->isEnabled());
  editor->CopyPage();
  EXPECT_TRUE(paste->isEnabled());
  editor->PastePage();
  EXPECT_EQ(editor->CurrentPage(), 2);
  EXPECT_TRUE(remove->isEnabled());

  auto fullOwned = EventWithPages(kMaxEventPages);
  TLcfEventItem& full = *fullOwned;
  auto fullEditor = Open(full);
  // A full event cannot gain pages; deleting page 100 shows page 99 and frees room for a new one.
  EXPECT_FALSE(fullEditor->findChild<QPushButton*>("ButtonNewPage")->isEnabled());
  EXPECT_FALSE(fullEditor->findChild<QPushButton*>("ButtonPastePage")->isEnabled());
  fullEditor->SelectPage(100);
  fullEditor->DeletePage();
  EXPECT_EQ(fullEditor->CurrentPage(), 99);
  EXPECT_TRUE(fullEditor->findChild<QPushButton*>("ButtonNewPage")->isEnabled());
}

TEST_F(EventEditorWindowTest, TheNameHoldsTwentyBytesOfTheProjectsCodePage) {
  auto eventOwned = EventWithPages(1);
  TLcfEventItem& event = *eventOwned;
  auto editor = Open(event);
  auto* name = editor->findChild<QLineEdit*>("EditName");
  name->clear();
  for (int i = 0; i < 12; ++i) {  // twelve double-byte characters typed: 24 bytes
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xE3\x81\x82"));
    QApplication::sendEvent(name, &press);
  }
  // The field keeps only 10 of the twelve characters, 20 bytes, and OK stores exactly those 20
  // bytes.
  EXPECT_EQ(name->text().size(), 10);
  editor->ButtonOkClick();
  EXPECT_EQ(stored_.name.size(), 20u);
}

TEST_F(EventEditorWindowTest, EveryChangeIsUndoneAndRedoneInTurn) {
  auto eventOwned = EventWithPages(2);
  TLcfEventItem& event = *eventOwned;
  auto editor = Open(event);
  // Apply starts disabled and turns on with the first change.
  EXPECT_FALSE(editor->findChild<QPushButton*>("ButtonApply")->isEnabled());
  auto* name = editor->findChild<QLineEdit*>("EditName");
  name->setText("Box");
  auto* trigger = editor->findChild<QComboBox*>("ComboBoxTrigger");
  trigger->setCurrentIndex(3);
  // setCurrentIndex alone does not emit activated in Qt, so the signal is raised by hand as a user
  // choice would.
  emit trigger->activated(3);
  editor->ScriptList()->SetItemIndex(0);
  // Wait 0.5 s and a stray end line.
  clipboard_.SetBlock(clipformat::kCommandLines, {10, 0, 0, 0, 0xD9, 0x12, 0, 0, 1, 5, 0, 0, 0, 0});
  prompter_.Answer(msgbox::kIdNo);
  editor->ScriptList()->PasteLines();
  ASSERT_EQ(editor->Page().script.Count(), 2);  // the stray end line was dropped
  editor->DeletePage();
  EXPECT_TRUE(editor->findChild<QPushButton*>("ButtonApply")->isEnabled());
  // Four steps: the name, the trigger, the paste and the page deletion.
  EXPECT_EQ(editor->UndoCount(), 4);

  ASSERT_TRUE(editor->Undo());  // the deleted page is back
  EXPECT_EQ(editor->Event().pages.Count(), 2);
  EXPECT_EQ(editor->CurrentPage(), 1);
  ASSERT_TRUE(editor->Undo());  // the pasted line is gone
  EXPECT_EQ(editor->Page().script.Count(), 1);
  // Undo also refreshes the widgets: the list, the trigger box and the name field follow the data.
  EXPECT_EQ(editor->ScriptList()->Count(), 1);
  ASSERT_TRUE(editor->Undo());
  EXPECT_EQ(editor->Page().trigger, 0);
  EXPECT_EQ(trigger->currentIndex(), 0);
  ASSERT_TRUE(editor->Undo());
  EXPECT_EQ(editor->Event().name, ByteString("Chest"));
  EXPECT_EQ(name->text(), QStringLiteral("Chest"));
  // Nothing is left to undo after the four steps.
  EXPECT_FALSE(editor->Undo());

  // Redo replays in the original order, name first, then trigger.
  ASSERT_TRUE(editor->Redo());
  ASSERT_TRUE(editor->Redo());
  EXPECT_EQ(editor->Page().trigger, 3);
  EXPECT_EQ(editor->Event().name, ByteString("Box"));

  // Cancel throws it all away.
  editor->reject();
  EXPECT_EQ(stores_, 0);
}

TEST_F(EventEditorWindowTest, CtrlTabWalksThePagesRoundAndRound) {
  auto eventOwned = EventWithPages(3);
  auto editor = Open(*eventOwned);
  editor->ScriptList()->setFocus();
  // Ctrl+Tab from page 3 wraps to 1, and Ctrl+Shift+Backtab from 1 wraps to 3; Qt reports
  // Shift+Tab as Key_Backtab.
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    int page;
  } steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 2},
               {Qt::Key_Tab, Qt::ControlModifier, 3},
               {Qt::Key_Tab, Qt::ControlModifier, 1},
               {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3}};
  for (const auto& step : steps) {
    QKeyEvent press(QEvent::KeyPress, step.key, step.modifiers);
    QApplication::sendEvent(editor->ScriptList(), &press);
    EXPECT_EQ(editor->CurrentPage(), step.page);
    // After each switch the list edits the script of the page now shown.
    EXPECT_EQ(editor->ScriptList()->Script(), &editor->Page().script);
  }
}

TEST_F(EventEditorWindowTest, CustomRouteIsEditedInTheMoveRouteEditorAndUndone) {
  auto eventOwned = EventWithPages(1);
  auto editor = Open(*eventOwned);
  auto* route = editor->findChild<QPushButton*>("ButtonMoveRoute");
  auto* moveType = editor->findChild<QComboBox*>("ComboBoxMoveType");
  auto* frequency = editor->findChild<QComboBox*>("ComboBoxMoveFreq");
  // Both stay off until move type 6 is chosen.
  EXPECT_FALSE(route->isEnabled());
  EXPECT_FALSE(frequency->isEnabled());
  moveType->setCurrentIndex(6);
  emit moveType->activated(6);
  ASSERT_TRUE(route->isEnabled());
  EXPECT_TRUE(frequency->isEnabled());
  // Set before the click, the handler adds move 28 in the modal route editor and confirms.
  test::WhenModal<TFormEDMoveRoute>([](TFormEDMoveRoute* routeEditor) {
    EXPECT_TRUE(routeEditor->Press(28));
    routeEditor->ButtonOkClick();
  });
  route->click();
  ASSERT_EQ(editor->Page().moveRoute.commands.size(), 1u);
  EXPECT_EQ(editor->Page().moveRoute.commands[0].code, 28);
  // One undo removes the route while move type 6 stays, so the route edit is a separate step.
  ASSERT_TRUE(editor->Undo());
  EXPECT_TRUE(editor->Page().moveRoute.commands.empty());
  EXPECT_EQ(editor->Page().moveType, 6);
}

TEST_F(EventEditorWindowTest, OkAndApplyStoreTheCopy) {
  auto eventOwned = EventWithPages(1);
  TLcfEventItem& event = *eventOwned;
  auto editor = Open(event);
  editor->NewPage();
  // Apply hands over a copy holding both pages and turns itself off.
  editor->ButtonApplyClick();
  EXPECT_EQ(stores_, 1);
  EXPECT_EQ(stored_.pages.Count(), 2);
  EXPECT_FALSE(editor->findChild<QPushButton*>("ButtonApply")->isEnabled());
  EXPECT_EQ(event.pages.Count(), 1);  // the event given to the editor is never touched
  editor->ButtonOkClick();
  // OK stores again even though nothing changed since Apply.
  EXPECT_EQ(stores_, 2);
}

// The condition and graphic buttons ask the shared pickers, and what the user
// picks lands in the page (an upper-layer tile as a page without a file).
TEST_F(EventEditorWindowTest, ConditionAndGraphicButtonsUseTheInstalledPickers) {
  PickerServices& services = PickerServices::Shared();
  // The shared services are copied aside and replaced by empty ones so only the fakes below
  // answer; they are put back after the clicks.
  const PickerServices saved = services;
  services = PickerServices{};
  std::vector<std::string> asked;
  // Each fake records the id it was handed, 1 for both here, then picks a new one.
  services.pickSwitch = [&asked](QWidget*, TLcfDataBase&, int32_t& id, bool&) {
    asked.push_back("switch " + std::to_string(id));
    id = 7;
    return true;
  };
  services.pickVariable = [&asked](QWidget*, TLcfDataBase&, int32_t& id, bool&) {
    asked.push_back("variable " + std::to_string(id));
    id = 9;
    return true;
  };
  services.pickCharacter = [&asked](QWidget*, CharacterChoice& choice, bool allowTiles) {
    asked.push_back(allowTiles ? "tiles" : "sheets only");
    choice = CharacterChoice{};
    // Tile id 10005 comes back in the page as no file and graphicIndex 5.
    choice.tileId = 10005;
    choice.direction = 3;
    return true;
  };
  // The pickers take a database, so the editor is given one.
  TLcfDataBase database;
  auto eventOwned = EventWithPages(1);
  // The page starts with a file so the change to a tile clears it.
  eventOwned->pages.Get(1).graphicName = "Hero";
  EventEditorSetup setup;
  setup.eventId = eventOwned->Id();
  setup.event = eventOwned.get();
  setup.database = &database;
  setup.prompter = &prompter_;
  setup.clipboard = &clipboard_;
  TFormEDEvent editor(nullptr, std::move(setup));
  auto* switchA = editor.findChild<QPushButton*>("DashBoxSwitchA");
  auto* variable = editor.findChild<QPushButton*>("DashBoxVariable");
  EXPECT_FALSE(switchA->isEnabled());  // the condition is off
  // Switching each condition on enables its button.
  editor.findChild<QCheckBox*>("CheckBoxSwitchA")->click();
  editor.findChild<QCheckBox*>("CheckBoxVariable")->click();
  ASSERT_TRUE(switchA->isEnabled());
  ASSERT_TRUE(variable->isEnabled());
  switchA->click();
  variable->click();
  // The graphic picker is asked with tiles allowed.
  editor.findChild<QPushButton*>("ButtonSetGraphic")->click();
  services = saved;

  EXPECT_EQ(asked, (std::vector<std::string>{"switch 1", "variable 1", "tiles"}));
  const TLcfEventPageItem& page = editor.Page();
  EXPECT_EQ(page.condition.switchA, 7);
  EXPECT_EQ(page.condition.variable, 9);
  EXPECT_TRUE(page.graphicName.empty());
  EXPECT_EQ(page.graphicIndex, 5);
  EXPECT_EQ(page.direction, 3);
}

TEST_F(EventEditorWindowTest, ScriptWithoutEndLineGetsOne) {
  auto eventOwned = EventWithPages(1);
  TLcfEventItem& event = *eventOwned;
  // The script is left with one command and no end line.
  event.pages.Get(1).script.Clear();
  event.pages.Get(1).script.Append({11410, 0, {}, {5}});
  auto editor = Open(event);
  // Opening appends the code 0 end line.
  ASSERT_EQ(editor->Page().script.Count(), 2);
  EXPECT_EQ(editor->Page().script.Line(1).code, 0);
  editor->ScriptList()->SetItemIndex(0);
  // A single-line command selects only itself.
  EXPECT_EQ(editor->ScriptList()->Selection().end, 0);
}

TEST_F(EventEditorWindowTest, BattleOnlyPasteAsksOnceAndKeepsOrDrops) {
  // Answering No keeps only 11410, so 1005 and 13410 are the lines the warning is about.
  TLcfEventScriptList lines;
  lines.Append({1005, 0, {}, {1}});
  lines.Append({11410, 0, {}, {5}});
  lines.Append({13410, 0, {}, {}});
  // Each answer gets a fresh event and clipboard; one question is asked per paste, not per line.
  for (int answer : {msgbox::kIdYes, msgbox::kIdNo}) {
    clipboard_.SetBlock(clipformat::kCommandLines, EncodeCommandLinesBlock(lines));
    auto eventOwned = EventWithPages(1);
    TLcfEventItem& event = *eventOwned;
    auto editor = Open(event);
    prompter_.Answer(answer);
    editor->ScriptList()->SetItemIndex(0);
    const size_t askedBefore = prompter_.Asked().size();
    editor->ScriptList()->PasteLines();
    EXPECT_EQ(prompter_.Asked().size(), askedBefore + 1);
    EXPECT_EQ(prompter_.Asked().back().text, kScriptPasteWarningText);
    // Yes keeps all three plus the end line, 4; No keeps 11410 and the end line, 2.
    EXPECT_EQ(editor->Page().script.Count(), answer == msgbox::kIdYes ? 4 : 2);
  }
}

TEST_F(EventEditorWindowTest, EndLineFocusedAllowsOnlyInsertAndPaste) {
  auto eventOwned = EventWithPages(1);
  TLcfEventItem& event = *eventOwned;
  event.pages.Get(1).script.Insert(0, {11410, 0, {}, {5}});
  auto editor = Open(event);
  TScriptListBox* list = editor->ScriptList();
  list->SetItemIndex(1);
  // The clipboard holds the first line so paste has something to offer.
  clipboard_.SetBlock(clipformat::kCommandLines,
                      EncodeCommandLinesBlock(CopyRows(event.pages.Get(1).script, 0, 1)));
  // Insert and paste go in front of the end line, so those two stay on; editing, cutting, copying
  // or removing it is refused.
  const ScriptMenuState state = list->MenuState();
  EXPECT_TRUE(state.insert);
  EXPECT_TRUE(state.paste);
  EXPECT_FALSE(state.edit || state.cut || state.copy || state.remove);
  list->DeleteLines();  // refused: the end line stays
  EXPECT_EQ(editor->Page().script.Count(), 2);
}

// The event editor, the route editor and the message dialogs get a size grip
// on their first show, cannot shrink below that size, and widen their central
// control as they grow.
TEST_F(EventEditorWindowTest, TabledFormsBecomeResizableWhenFirstShown) {
  // Four forms: the event editor, the route editor in page mode, and the dialogs for commands
  // 10110 and 12410 holding one line each.
  auto eventOwned = EventWithPages(1);
  TLcfMoveRoute route;
  MoveRouteSetup routeSetup;
  routeSetup.pageMode = true;
  routeSetup.route = &route;
  TEvCmdMemory memory;
  TLcfEventScriptList text;
  text.Append({10110, 0, "Hello", {}});
  TLcfEventScriptList comment;
  comment.Append({12410, 0, "Note", {}});
  const struct {
    const char* central;
    std::function<std::unique_ptr<QDialog>()> open;
  } forms[] = {
      {"ListBox1", [&] { return std::unique_ptr<QDialog>(Open(*eventOwned)); }},
      {"ListBox1", [&] { return std::make_unique<TFormEDMoveRoute>(nullptr, routeSetup); }},
      {"FixedMemo1",
       [&] {
         return std::make_unique<TFormEvCmdBase>(nullptr, *FindEvCmdDecl(10110), EvCmdContext{}, text,
                                                 memory);
       }},
      {"FixedMemo1",
       [&] {
         return std::make_unique<TFormEvCmdBase>(nullptr, *FindEvCmdDecl(12410), EvCmdContext{}, comment,
                                                 memory);
       }},
  };
  for (const auto& row : forms) {
    std::unique_ptr<QDialog> form = row.open();
    SCOPED_TRACE(form->objectName().toStdString());
    QWidget* central = form->findChild<QWidget*>(QString::fromLatin1(row.central));
    ASSERT_NE(central, nullptr);
    // No grip exists before the first show.
    EXPECT_EQ(form->findChild<QSizeGrip*>(QStringLiteral("BrambleSizeGrip")), nullptr);
    form->show();
    QApplication::processEvents();
    ASSERT_NE(form->findChild<QSizeGrip*>(QStringLiteral("BrambleSizeGrip")), nullptr);
    const QSize designed = form->size();
    // The size at first show becomes the minimum.
    EXPECT_EQ(form->minimumSize(), designed) << "never smaller than designed";
    const int centralWidth = central->width();
    // Growing by 100 by 60 must widen the named central control.
    form->resize(designed + QSize(100, 60));
    QApplication::processEvents();
    EXPECT_GT(central->width(), centralWidth) << "the central control takes the growth";
    form->hide();
    // A second show must not add another grip.
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->findChildren<QSizeGrip*>(QStringLiteral("BrambleSizeGrip")).size(), 1)
        << "made resizable once";
  }
}

}  // namespace
}  // namespace tessaly
