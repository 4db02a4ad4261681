// The event editor reached from the map editor: an event created by a double
// click on the event layer gets commands through the picker, is reordered by
// cut and paste, saved, and read back unchanged after the project reopens.
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include "../app/EditorFolderFixture.h"
#include "core/events/EventCode.h"
#include "core/maps/LD_Map.h"
#include "editor/app/MainUnit.h"
#include "editor/events/ED_Event.h"
#include "editor/events/EvCmdList.h"
#include "editor/events/EventEditorMemory.h"
#include "editor/events/FindResult.h"
#include "editor/mapedit/MapEditor.h"

namespace tessaly {
namespace {

// Builds the mouse event with its global position from mapToGlobal and delivers it synchronously
// through sendEvent, so the view has handled it when this returns; held is the buttons state,
// which stays NoButton for a release.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held = Qt::NoButton) {
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Stand-ins for the Show Text and Conditional Branch dialogs: each makes its
// block as the real dialog would on OK.
void RegisterBlockMakers() {
  // Registers into the shared registry, so the pickers opened from the event editor below find
  // these dialogs.
  CommandDialogRegistry& registry = CommandDialogRegistry::Shared();
  registry.Register(evcode::kShowMessage, [](QWidget*, const EvCmdContext&, TLcfEventScriptList& lines) {
    const ByteString text[] = {"Hello", "World"};
    // Replaces the lines with a two-line text block, 10110 with Hello and its continuation 20110
    // with World, as the expected script shows.
    lines = BuildTextBlock(evcode::kShowMessage, text);
    return EvCmdResult{true, false};
  });
  registry.Register(evcode::kFork, [](QWidget*, const EvCmdContext&, TLcfEventScriptList& lines) {
    TLcfEventScriptLine opener{evcode::kFork, 0, {}, {0, 7, 0, 0, 0, 1}};
    // An empty body and an else-case part; the expected script shows this as 12010, an indented
    // 10, 22010, another indented 10 and the closing 22011.
    lines = BuildBlock(opener,
                       {BlockPart{}, BlockPart{TLcfEventScriptLine{evcode::kForkElseCase, 0, {}, {}}, {}}});
    return EvCmdResult{true, false};
  });
}

class EventEditorGuiTest : public test::EditorFolderFixture {
 protected:
  void TearDown() override {
    // The main window goes first, before the fixture's own teardown runs.
    main_.reset();
    EditorFolderFixture::TearDown();
  }

  void OpenNewProject() {
    main_ = std::make_unique<TFormLcfMain>(*data_);
    main_->resize(1024, 720);
    main_->show();
    std::filesystem::create_directory(base_ / "Quest");
    // CreateProject is given a folder that already exists under base_.
    main_->ProjectManager().CreateProject("Quest", "Dragon Road");
    ASSERT_TRUE(main_->ProjectManager().IsOpen());
    mapEditor_ = main_->findChild<TFormMapEditor*>("MapEditorView");
    ASSERT_TRUE(mapEditor_);
    QApplication::processEvents();
  }

  void Trigger(const char* action) {
    // Refreshes enabled states first, so the assertion sees the action as the current state
    // allows.
    main_->UpdateActions();
    QAction* a = main_->Action(QString::fromUtf8(action));
    ASSERT_TRUE(a && a->isEnabled()) << action;
    a->trigger();
  }

  QPoint ViewPointOf(CellPoint cell) const {
    // Centre of the cell in viewport coordinates: with a cell size of 16 and no scrolling, cell
    // (3, 4) maps to (56, 72).
    const int size = mapEditor_->CellSize();
    return {cell.x * size + size / 2 - mapEditor_->ViewBoard().ScrollX(),
            cell.y * size + size / 2 - mapEditor_->ViewBoard().ScrollY()};
  }

  std::unique_ptr<TFormLcfMain> main_;
  TFormMapEditor* mapEditor_ = nullptr;
};

// Inserts the command through the picker in front of the list's selection.
void InsertThroughPicker(TScriptListBox* list, int32_t code) {
  // The handler is installed first because InsertCommand opens the picker modally and returns only
  // after it closes.
  test::WhenModal<TFormEvCmdPicker>(
      [code](TFormEvCmdPicker* picker) { EXPECT_TRUE(picker->Choose(code)) << code; });
  list->InsertCommand();
}

TEST_F(EventEditorGuiTest, EventMadeByDoubleClickKeepsItsScriptThroughSaveAndReopen) {
  RegisterBlockMakers();
  OpenNewProject();
  Trigger("Action_MapModeEvent");
  QWidget* view = mapEditor_->viewport();
  const QPoint at = ViewPointOf({3, 4});
  // Move, press and release pick the cell; the double click further down opens the editor on it.
  SendMouse(view, QEvent::MouseMove, at, Qt::NoButton);
  SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton);

  bool edited = false;
  test::WhenModal<TFormEDEvent>([&](TFormEDEvent* editor) {
    EXPECT_TRUE(editor->windowTitle().endsWith(" - ID:0001"));
    EXPECT_TRUE(editor->findChild<QPushButton*>("ButtonApply")->isEnabled());  // a new event
    TScriptListBox* list = editor->ScriptList();
    // Inserted in front of the end line, giving Hello, World and the end line.
    InsertThroughPicker(list, evcode::kShowMessage);
    EXPECT_EQ(list->ItemIndex(), 2);  // focus moved on to the end line
    InsertThroughPicker(list, evcode::kFork);
    // Hello, World, the five branch lines and the end line.
    ASSERT_EQ(list->Count(), 8);
    EXPECT_EQ(list->ItemText(0), QStringLiteral("@> Text: Hello"));
    EXPECT_EQ(list->ItemIndex(), 3);  // into the new branch's body

    list->SetItemIndex(1);  // the continuation selects its text block
    EXPECT_EQ(list->Selection().start, 0);
    EXPECT_EQ(list->Selection().end, 1);
    // Cutting the text block and pasting it with the end line selected moves it after the branch,
    // as the expected script has it at indices 5 and 6.
    list->CutLines();
    list->SetItemIndex(list->Count() - 1);
    list->PasteLines();
    editor->findChild<QPushButton*>("ButtonOk")->click();
    edited = true;
  });
  // Registered before this double click, the handler runs inside the modal editor it opens.
  SendMouse(view, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  ASSERT_TRUE(edited);

  TLcfEventScriptList expected;
  const std::pair<int32_t, int32_t> shape[] = {{12010, 0}, {10, 1},    {22010, 0}, {10, 1},
                                               {22011, 0}, {10110, 0}, {20110, 0}, {0, 0}};
  for (auto [code, indent] : shape) expected.Append({code, indent, {}, {}});
  expected.Line(0).params = {0, 7, 0, 0, 0, 1};
  expected.Line(5).text = "Hello";
  expected.Line(6).text = "World";

  const TLcfEventItem* event = main_->Map().events.FindById(1);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->name, ByteString("EV0001"));
  EXPECT_EQ(event->x, 3);
  EXPECT_EQ(event->y, 4);
  // The script reaches the map only after OK, and the map is marked modified but not yet saved.
  EXPECT_EQ(event->pages.ItemAt(0)->script, expected);
  EXPECT_TRUE(main_->Map().Modified());

  Trigger("Action_MapSave");
  main_->ProjectManager().CloseProject();
  main_->ProjectManager().OpenProject("Quest");
  ASSERT_TRUE(main_->ProjectManager().IsOpen());
  const TLcfEventItem* reread = main_->Map().events.FindById(1);
  ASSERT_TRUE(reread);
  // Compared as serialized bytes, so everything written to disk must survive the save and the
  // reopen.
  ByteWriter saved;
  reread->pages.ItemAt(0)->script.SaveToStream(saved);
  ByteWriter wanted;
  expected.SaveToStream(wanted);
  EXPECT_EQ(saved.Buffer(), wanted.Buffer());

  // "&Search..." finds the event by name; a double click on the result opens it.
  EventEditorMemory::Shared().Reset();
  // Index 2 is the same one whose result list is read below; the lowercase name still finds
  // EV0001.
  EventEditorMemory::Shared().searchKeyword = 2;
  EventEditorMemory::Shared().searchEventName = "ev0001";
  Trigger("Action_ToolFind");
  auto* search = main_->findChild<TFormFindResult*>("FormFindResult");
  ASSERT_TRUE(search && search->isVisible());
  search->Search();
  QListWidget* results = search->ResultList(2);
  ASSERT_EQ(results->count(), 1);
  // Coordinates are padded to three places.
  EXPECT_EQ(results->item(0)->text(), QStringLiteral("Coordinates: (  3,   4)"));
  bool reopened = false;
  test::WhenModal<TFormEDEvent>([&reopened](TFormEDEvent* editor) {
    reopened = editor->windowTitle().endsWith(" - ID:0001") && editor->Page().script.Count() == 8;
    // Reject closes the editor without storing, once the title and the eight lines were checked.
    editor->reject();
  });
  emit results->itemDoubleClicked(results->item(0));
  EXPECT_TRUE(reopened);
}

TEST_F(EventEditorGuiTest, CancelLeavesTheMapAsItWas) {
  OpenNewProject();
  Trigger("Action_MapModeEvent");
  QWidget* view = mapEditor_->viewport();
  const QPoint at = ViewPointOf({2, 2});
  // No move first; press and release alone select the cell.
  SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton);
  test::WhenModal<TFormEDEvent>([](TFormEDEvent* editor) {
    editor->NewPage();
    editor->findChild<QPushButton*>("ButtonCancel")->click();
  });
  SendMouse(view, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  // A new event reaches the map only on OK: after Cancel, even with a page added, the map has no
  // events.
  EXPECT_EQ(main_->Map().events.Count(), 0);
}

}  // namespace
}  // namespace tessaly
