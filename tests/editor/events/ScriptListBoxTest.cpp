// The script list widget over a small script: Edit replaces a command at its
// own indent, Delete leaves the insertion point after the removed block, and
// only the visible rows are converted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/storage/Clipboard.h"
#include "editor/events/ScriptListBox.h"

namespace tessaly {
namespace {

// Opener 12010 at indent 0, two body lines at indent 1, closer 22011 at indent 0, and the empty
// end line: five rows in all.
TLcfEventScriptList BranchScript() {
  TLcfEventScriptList script;
  script.Append({12010, 0, {}, {0, 1, 0, 0, 0, 0}});
  script.Append({11410, 1, {}, {5}});
  script.Append({10110, 1, "Old", {}});
  script.Append({22011, 0, {}, {}});
  script.Append({});
  return script;
}

// The dialog for 10110 receives only the selected line and returns two lines at indent 0. The list
// writes them at the original indent 1, in front of the closer, and selects rows 2 to 3.
// ScriptChanged fires once.
TEST(ScriptListBox, EditReplacesTheCommandAtItsOwnIndent) {
  CommandDialogRegistry registry;
  registry.Register(10110, [](QWidget*, const EvCmdContext&, TLcfEventScriptList& lines) {
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Line(0).text, ByteString("Old"));
    lines.Clear();
    lines.Append({10110, 0, "New", {}});
    lines.Append({20110, 0, "Line", {}});
    return EvCmdResult{true, false};
  });
  TLcfEventScriptList script = BranchScript();
  MemoryClipboard clipboard;
  TScriptListBox list;
  list.SetRegistry(&registry);
  list.SetClipboard(&clipboard);
  list.SetScript(&script, {}, ScriptPlace::MapEvent);
  int changes = 0;
  QObject::connect(&list, &TScriptListBox::ScriptChanged, [&changes] { ++changes; });

  list.SetItemIndex(2);  // the last line of the body, in front of the closer
  ASSERT_TRUE(list.MenuState().edit);
  list.EditCommand();
  ASSERT_EQ(script.Count(), 6);
  EXPECT_EQ(script.Line(2), (TLcfEventScriptLine{10110, 1, "New", {}}));
  EXPECT_EQ(script.Line(3), (TLcfEventScriptLine{20110, 1, "Line", {}}));
  EXPECT_EQ(script.Line(4).code, 22011);
  EXPECT_EQ(list.Selection().start, 2);
  EXPECT_EQ(list.Selection().end, 3);
  EXPECT_EQ(changes, 1);

  // Row 0 selects the whole branch, opener through closer. Cutting it leaves only the end line,
  // selected as the insertion point. Pasting there restores all six lines, with the edited body.
  list.SetItemIndex(0);  // the whole branch
  list.CutLines();
  EXPECT_EQ(script.Count(), 1);
  EXPECT_EQ(list.Selection().start, 0);  // the end line, ready for insertion
  list.PasteLines();
  EXPECT_EQ(script, (TLcfEventScriptList([] {
              TLcfEventScriptList expected;
              expected.Append({12010, 0, {}, {0, 1, 0, 0, 0, 0}});
              expected.Append({11410, 1, {}, {5}});
              expected.Append({10110, 1, "New", {}});
              expected.Append({20110, 1, "Line", {}});
              expected.Append({22011, 0, {}, {}});
              expected.Append({});
              return expected;
            }())));
  // A damaged block on the clipboard pastes nothing.
  clipboard.SetBlock(clipformat::kCommandLines, {9, 0, 0, 0, 1});
  list.PasteLines();
  EXPECT_EQ(script.Count(), 6);
}

// 3001 rows, the last being the end line. After scrolling to row 1500 and repainting, at most one
// row more than the visible count has been converted. ItemText converts row 1500 on request: its
// parameter 1500 shows as 150.0 seconds.
TEST(ScriptListBox, OnlyVisibleRowsAreConverted) {
  TLcfEventScriptList script;
  for (int i = 0; i < 3000; ++i) script.Append({11410, 0, {}, {i}});
  script.Append({});
  TScriptListBox list;
  list.resize(300, 200);
  list.SetScript(&script, {}, ScriptPlace::CommonEvent);
  list.show();
  QApplication::processEvents();
  list.SetTopIndex(1500);
  list.Refresh();
  list.viewport()->repaint();
  EXPECT_GT(list.ConvertedRows(), 0);
  EXPECT_LE(list.ConvertedRows(), list.VisibleRows() + 1);
  EXPECT_EQ(list.ItemText(1500), QStringLiteral("@> Wait: 150.0 seconds"));
}

// Sends a synthetic mouse event to the viewport. Moves report no button of their own but carry the
// held buttons; presses and releases report the left button.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, modifiers);
  QApplication::sendEvent(target, &event);
}

// Pressing row 0 and moving to row 2 selects rows 0 to 2. Moving 20 pixels below the viewport
// starts scrolling. The loop pumps events for up to three seconds, until the top index reaches 3
// and the selection end has passed the visible rows.
TEST(ScriptListBox, DraggingBelowTheListScrollsAndExtendsTheSelection) {
  TLcfEventScriptList script;
  for (int i = 0; i < 200; ++i) script.Append({11410, 0, {}, {i}});
  script.Append({});
  TScriptListBox list;
  list.resize(300, 200);
  list.SetScript(&script, {}, ScriptPlace::MapEvent);
  list.show();
  QApplication::processEvents();
  QWidget* view = list.viewport();
  const int h = list.RowHeight();
  SendMouse(view, QEvent::MouseButtonPress, {10, h / 2}, Qt::LeftButton);
  SendMouse(view, QEvent::MouseMove, {10, 2 * h + h / 2}, Qt::LeftButton);
  EXPECT_EQ(list.Selection().start, 0);
  EXPECT_EQ(list.Selection().end, 2);
  SendMouse(view, QEvent::MouseMove, {10, view->height() + 20}, Qt::LeftButton);
  QElapsedTimer clock;
  clock.start();
  while (list.TopIndex() < 3 && clock.elapsed() < 3000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_GE(list.TopIndex(), 3);
  EXPECT_GT(list.Selection().end, list.VisibleRows());
  SendMouse(view, QEvent::MouseButtonRelease, {10, view->height() + 20}, Qt::NoButton);
  // After the release, 120 ms of event processing must leave the top index where it was.
  const int top = list.TopIndex();
  clock.restart();
  while (clock.elapsed() < 120) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(list.TopIndex(), top);  // the release stopped the scrolling

  // Shift extends from the anchor; the keys move by command line.
  list.SetItemIndex(5);
  SendMouse(view, QEvent::MouseButtonPress, {10, h / 2}, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(list.Selection().end, 5);
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
  QApplication::sendEvent(&list, &end);
  EXPECT_EQ(list.ItemIndex(), 200);
  EXPECT_EQ(list.Selection().start, 200);
}

}  // namespace
}  // namespace tessaly
