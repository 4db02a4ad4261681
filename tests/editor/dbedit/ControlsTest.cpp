/*
 * Exercises the editor's custom controls one by one, without a page: TDialEdit, TSlider,
 * TMarkListBox, TDeluxeLabel, TDashBox and TSmartListBox. The helpers build key and mouse events
 * and deliver them with QApplication::sendEvent, which runs the handler before returning, so each
 * check sees the result at once. Spy hooks a signal and counts its emissions. Pure helpers such as
 * DialValue, ThumbCentre, PositionAt and NextMark are checked with worked values beside the event
 * tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/MarkListBox.h"
#include "editor/dbedit/Slider.h"

namespace tessaly {
namespace {

// Counts a signal's emissions and keeps the last integer argument.
struct Spy {
  int count = 0;
  // Stays -1 for a signal with no arguments.
  int last = -1;
  template <class Sender, class Signal>
  Spy(Sender* sender, Signal signal) {
    // The lambda keeps this, so a Spy must stay alive and in place while the sender can emit; the
    // fold assigns each argument in turn, leaving the last one in last.
    QObject::connect(sender, signal, [this](auto... args) {
      ++count;
      ((last = static_cast<int>(args)), ...);
    });
  }
};

// setText alone does not emit textEdited, so the signal is sent by hand to run the control's
// typing path.
void Type(TDialEdit& edit, const QString& text) {
  edit.Edit()->setText(text);
  emit edit.Edit()->textEdited(text);
}

// Only a press is sent; no release follows.
void SendKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  // A release reports no held buttons; a press or move holds the named one.
  Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// maxLength is the character count of the wider bound, minus sign included: -1000 needs 5, while
// -50 and 99 both need 3.
TEST(TDialEdit, DefaultsAndTextLengthFollowTheBounds) {
  TDialEdit edit;
  EXPECT_EQ(edit.MinValue(), 0);
  EXPECT_EQ(edit.MaxValue(), 100);
  EXPECT_EQ(edit.Increment(), 1);
  EXPECT_EQ(edit.width(), 89);
  EXPECT_EQ(edit.Edit()->text(), QStringLiteral("0"));
  struct Case {
    int min, max, length;
  } cases[] = {{1, 9999, 4}, {0, 100, 3}, {-50, 99, 3}, {-1000, 5, 5}, {1, 9, 1}};
  for (const Case& c : cases) {
    edit.SetRange(c.min, c.max);
    EXPECT_EQ(edit.Edit()->maxLength(), c.length) << c.min << ".." << c.max;
  }
}

TEST(TDialEdit, ClampsEveryValueAndKeepsTheLastValidOne) {
  TDialEdit edit;
  edit.SetRange(1, 9999);
  EXPECT_EQ(edit.Value(), 1);  // 0 was below the new minimum
  Spy changed(&edit, &TDialEdit::Changed);
  struct Case {
    const char* typed;
    int value;
    const char* shown;
  } cases[] = {
      {"42", 42, "42"},        // shorter than the limit: stored, text kept
      {"abc", 42, "abc"},      // not a number: the last valid value stays
      {"", 42, ""},            //
      {"9999", 9999, "9999"},  // at the length limit: re-clamped at once
      {"0000", 1, "1"},        // below the minimum at full length
  };
  // Text shorter than the limit is kept as typed, while text at the limit is clamped and
  // rewritten, so "0000" becomes 1.
  for (const Case& c : cases) {
    Type(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.Value(), c.value) << c.typed;
    EXPECT_EQ(edit.Edit()->text(), QString::fromLatin1(c.shown)) << c.typed;
  }
  EXPECT_EQ(changed.count, 3);  // 42, 9999, 1
  // SetValue clamps both ways and rewrites the text.
  edit.SetValue(12000);
  EXPECT_EQ(edit.Value(), 9999);
  edit.SetValue(-3);
  EXPECT_EQ(edit.Value(), 1);
  EXPECT_EQ(edit.Edit()->text(), QStringLiteral("1"));
}

TEST(TDialEdit, ArrowsWheelSpinsAndDialStepByTheIncrement) {
  TDialEdit edit;
  edit.SetRange(0, 50);
  edit.SetIncrement(5);
  edit.SetValue(20);
  // One step of 5 for each key press, with the new text left selected.
  SendKey(edit.Edit(), Qt::Key_Up);
  EXPECT_EQ(edit.Value(), 25);
  EXPECT_EQ(edit.Edit()->selectedText(), QStringLiteral("25"));
  SendKey(edit.Edit(), Qt::Key_Down);
  SendKey(edit.Edit(), Qt::Key_Down);
  EXPECT_EQ(edit.Value(), 15);
  // One wheel notch of 120 upward counts as one step up, from 15 to 20.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(edit.Edit(), &wheel);
  EXPECT_EQ(edit.Value(), 20);
  edit.UpButton()->click();
  EXPECT_EQ(edit.Value(), 25);
  edit.DownButton()->click();
  EXPECT_EQ(edit.Value(), 20);
  EXPECT_EQ(edit.UpButton()->autoRepeatDelay(), 400);
  EXPECT_EQ(edit.UpButton()->autoRepeatInterval(), 100);
  // The dial: moving the mouse up raises the value, clamped to the range.
  EXPECT_EQ(edit.DialValue(20, 100, 98), 30);
  // From y 100, moving up to 98 gave 20 + 2 * 5 = 30; moving down to 103 gives 20 - 3 * 5 = 5, and
  // moving up to 0 gives 520, clamped to 50.
  EXPECT_EQ(edit.DialValue(20, 100, 103), 5);
  EXPECT_EQ(edit.DialValue(20, 100, 0), 50);
  edit.SetValue(50);
  // At the maximum, a step up changes nothing.
  edit.Step(1);
  EXPECT_EQ(edit.Value(), 50);
}

TEST(TDialEdit, PasteTakesTheClipboardUpToItsFirstControlCharacter) {
  TDialEdit edit;
  edit.SetRange(0, 9999);
  edit.Edit()->clear();
  // The paste stops at the carriage return, so only 75 is taken.
  QApplication::clipboard()->setText(QStringLiteral("75\r\n12"));
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(edit.Edit(), &paste);
  EXPECT_EQ(edit.Edit()->text(), QStringLiteral("75"));
  EXPECT_EQ(edit.Value(), 75);
}

TEST(TDialEdit, DialDragFollowsTheMouse) {
  TDialEdit edit;
  edit.SetValue(10);
  edit.show();
  QWidget* dial = edit.DialButton();
  // Each move is measured from the press point with the default increment of 1: y -2 is 7 above it
  // and gives 17, and y 8 is 3 below it and gives 7.
  SendMouse(dial, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
  SendMouse(dial, QEvent::MouseMove, QPoint(5, -2), Qt::LeftButton);
  EXPECT_EQ(edit.Value(), 17);
  SendMouse(dial, QEvent::MouseMove, QPoint(5, 8), Qt::LeftButton);
  EXPECT_EQ(edit.Value(), 7);
  SendMouse(dial, QEvent::MouseButtonRelease, QPoint(5, 8), Qt::LeftButton);
  // After the release, moves no longer change the value.
  SendMouse(dial, QEvent::MouseMove, QPoint(5, -20), Qt::NoButton);
  EXPECT_EQ(edit.Value(), 7);
}

TEST(TSlider, ThumbCentresAndDragPositions) {
  // Client width 109 leaves 100 pixels of travel.
  struct Case {
    int min, max, position, centre;
  } centres[] = {{0, 10, 0, 4},  {0, 10, 5, 54}, {0, 10, 10, 104},
                 {-2, 8, 3, 54}, {0, 3, 1, 37},  {0, 3, 2, 71}};
  // The centre is 4 + 100 * (position - min) / (max - min), rounded: for 0..3, position 1 gives
  // 37.3, so 37, and position 2 gives 70.7, so 71.
  for (const Case& c : centres) {
    EXPECT_EQ(TSlider::ThumbCentre(109, c.min, c.max, c.position), c.centre) << c.min << " " << c.position;
  }
  struct Drag {
    int x, grab, position;
  } drags[] = {{54, 0, 5}, {58, 4, 5}, {9, 0, 1}, {8, 0, 0}, {-40, 0, -4}};
  // PositionAt reverses this after taking off the grab offset: x 58 with grab 4 is 54, position 5;
  // x 9 gives 0.5, which rounds up to 1; x -40 gives -4, not clamped to the range.
  for (const Drag& d : drags) {
    EXPECT_EQ(TSlider::PositionAt(109, 0, 10, d.x, d.grab), d.position) << d.x;
  }
}

TEST(TSlider, MouseAndKeysMoveWithinTheRangeAndReportChanges) {
  TSlider slider;
  slider.resize(109, 20);
  slider.SetRange(-2, 8);
  slider.SetPosition(3);
  slider.SetPageSize(2);
  slider.show();
  Spy changed(&slider, &TSlider::Changed);
  // Position 3 of -2..8 centres at 54, so x 55 grabs 1 right of centre; x 95 then maps to 9 steps
  // from the minimum, position 7.
  SendMouse(&slider, QEvent::MouseButtonPress, QPoint(55, 10), Qt::LeftButton);  // on the thumb, 1 right
  SendMouse(&slider, QEvent::MouseMove, QPoint(95, 10), Qt::LeftButton);
  EXPECT_EQ(slider.Position(), 7);
  // Past the end the position stops at 8; the changes counted are to 7 and to 8.
  SendMouse(&slider, QEvent::MouseMove, QPoint(200, 10), Qt::LeftButton);
  EXPECT_EQ(slider.Position(), 8);
  SendMouse(&slider, QEvent::MouseButtonRelease, QPoint(200, 10), Qt::LeftButton);
  EXPECT_EQ(changed.count, 2);
  // A press left of the thumb moves down one page of 2.
  SendMouse(&slider, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);  // left of the thumb
  EXPECT_EQ(slider.Position(), 6);
  SendKey(&slider, Qt::Key_PageDown);
  EXPECT_EQ(slider.Position(), 8);
  SendKey(&slider, Qt::Key_Right);  // already at Max: no change reported
  EXPECT_EQ(changed.count, 4);
  // From 8, Key_Up gives 6, two less.
  SendKey(&slider, Qt::Key_Up);
  EXPECT_EQ(slider.Position(), 6);
}

// Grade marks run 0 to 4 and wrap: the right button adds one and the left takes one away. Check
// marks flip between 0 and 1 whichever button is used.
TEST(TMarkListBox, MarksCycleByModeAndButton) {
  using M = TMarkListBox;
  struct Case {
    M::Mode mode;
    int value;
    bool right;
    int next;
  } cases[] = {
      {M::kGrade, 2, true, 3}, {M::kGrade, 2, false, 1}, {M::kGrade, 0, false, 4}, {M::kGrade, 4, true, 0},
      {M::kCheck, 0, true, 1}, {M::kCheck, 1, false, 0}, {M::kCheck, 0, false, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(M::NextMark(c.mode, c.value, c.right), c.next) << c.mode << " " << c.value << " " << c.right;
  }
}

TEST(TMarkListBox, UserClicksFireClickMarkProgramSetsDoNot) {
  TMarkListBox list;
  list.resize(120, 100);
  list.AddLine(QStringLiteral("Poison"));
  list.AddLine(QStringLiteral("Blind"));
  // SetMark emits no ClickMark, as the zero count below shows.
  list.SetMark(1, 2);
  list.show();
  Spy clicks(&list, &TMarkListBox::ClickMark);
  EXPECT_EQ(clicks.count, 0);
  QRect line1 = list.visualItemRect(list.item(1));
  // x 5 falls on the mark, so the right press raises 2 to 3 and the left press lowers it back.
  SendMouse(list.viewport(), QEvent::MouseButtonPress, QPoint(5, line1.center().y()), Qt::RightButton);
  EXPECT_EQ(list.Mark(1), 3);
  SendMouse(list.viewport(), QEvent::MouseButtonPress, QPoint(5, line1.center().y()), Qt::LeftButton);
  EXPECT_EQ(list.Mark(1), 2);
  SendMouse(list.viewport(), QEvent::MouseButtonPress, QPoint(60, line1.center().y()), Qt::LeftButton);
  EXPECT_EQ(list.Mark(1), 2);  // on the text: selects only
  list.setCurrentRow(0);
  // Space on row 0 sets its mark to 4 and emits ClickMark, making three emissions in all; the
  // spy's last value is that row, 0.
  SendKey(&list, Qt::Key_Space);
  EXPECT_EQ(list.Mark(0), 4);
  ASSERT_EQ(clicks.count, 3);
  EXPECT_EQ(clicks.last, 0);
}

// Render returns an indexed picture of five colours: every pixel uses one of them, at least one
// pixel is above index 0, and the corner stays on index 0.
TEST(TDeluxeLabel, ReducesTheCaptionToFiveShades) {
  TDeluxeLabel label(QStringLiteral("Actors"));
  QImage banner = label.Render(QSize(80, 18));
  ASSERT_EQ(banner.size(), QSize(80, 18));
  EXPECT_EQ(banner.colorCount(), 5);
  bool lit = false;
  for (int y = 0; y < banner.height(); ++y) {
    for (int x = 0; x < banner.width(); ++x) {
      EXPECT_LE(banner.pixelIndex(x, y), 4);
      lit = lit || banner.pixelIndex(x, y) > 0;
    }
  }
  EXPECT_TRUE(lit);
  EXPECT_EQ(banner.pixelIndex(0, 0), 0);
}

// A button click, Space and a double-click in the edit each emit Clicked once and leave the text
// as it was; a disabled box ignores Space.
TEST(TDashBox, ButtonDoubleClickAndSpaceOpenThePicker) {
  TDashBox box;
  box.SetText(QStringLiteral("Actor1"));
  box.show();
  Spy clicks(&box, &TDashBox::Clicked);
  EXPECT_EQ(box.Button()->width(), 15);
  box.Button()->click();
  QWidget* edit = box.focusProxy();
  SendKey(edit, Qt::Key_Space);
  SendMouse(edit, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton);
  EXPECT_EQ(clicks.count, 3);
  EXPECT_EQ(box.Text(), QStringLiteral("Actor1"));
  box.setEnabled(false);
  SendKey(edit, Qt::Key_Space);
  EXPECT_EQ(clicks.count, 3);
}

// A right press moves the current row to the line under the mouse and emits LineClicked; pressing
// again on the current line emits nothing.
TEST(TSmartListBox, RightPressSelectsTheLineUnderTheMouse) {
  TSmartListBox list;
  list.resize(120, 100);
  list.addItems({QStringLiteral("0001:Alex"), QStringLiteral("0002:Brina")});
  list.setCurrentRow(0);
  list.show();
  Spy clicks(&list, &TSmartListBox::LineClicked);
  const QPoint second = list.visualItemRect(list.item(1)).center();
  SendMouse(list.viewport(), QEvent::MouseButtonPress, second, Qt::RightButton);
  EXPECT_EQ(list.currentRow(), 1);
  EXPECT_EQ(clicks.count, 1);
  SendMouse(list.viewport(), QEvent::MouseButtonPress, second, Qt::RightButton);  // already selected
  EXPECT_EQ(clicks.count, 1);
}

}  // namespace
}  // namespace tessaly
