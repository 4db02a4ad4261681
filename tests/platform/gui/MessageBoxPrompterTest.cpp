/*
 * Checks how message-box flags choose the buttons, icon and default button, how carriage returns
 * become line breaks, and how MessageBoxPrompter shows a real modal QMessageBox and returns the
 * chosen answer. LayoutForFlags and MessageBoxText are tested as plain functions. The prompter
 * tests first queue a zero-delay timer through WhenShown and then call ShowMessageBox, so the
 * timer fires inside the box's modal loop and can read or click the box. The ownership test also
 * depends on the process-wide fallback owner set with SetFallbackOwner.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "platform/gui/MessageBoxPrompter.h"

namespace tessaly {
namespace {

using namespace msgbox;

// Reduces a layout to its buttons' answer IDs in display order, so a whole button set can be
// compared in one EXPECT_EQ.
std::vector<int> Answers(const MessageBoxLayout& layout) {
  std::vector<int> answers;
  for (const auto& button : layout.buttons) answers.push_back(button.answer);
  return answers;
}

// Each row gives the flags and the answers, icon and default-button index the layout must have;
// for example 0x134 must give Yes and No with a warning icon and index 1, No, as the default.
TEST(MessageBoxLayout, FlagsChooseButtonsIconAndDefault) {
  struct Case {
    unsigned flags;
    std::vector<int> answers;
    QMessageBox::Icon icon;
    size_t defaultButton;
  } cases[] = {
      {0x10, {kIdOk}, QMessageBox::Critical, 0},
      {0x40, {kIdOk}, QMessageBox::Information, 0},
      {0x24, {kIdYes, kIdNo}, QMessageBox::Question, 0},
      {0x33, {kIdYes, kIdNo, kIdCancel}, QMessageBox::Warning, 0},
      {0x34, {kIdYes, kIdNo}, QMessageBox::Warning, 0},
      {0x134, {kIdYes, kIdNo}, QMessageBox::Warning, 1},
      {0x203, {kIdYes, kIdNo, kIdCancel}, QMessageBox::NoIcon, 2},
      {0x204, {kIdYes, kIdNo}, QMessageBox::NoIcon, 0},  // no third button: the first
      {0x01, {kIdOk, kIdCancel}, QMessageBox::NoIcon, 0},
      {0x02, {kIdAbort, kIdRetry, kIdIgnore}, QMessageBox::NoIcon, 0},
      {0x05, {kIdRetry, kIdCancel}, QMessageBox::NoIcon, 0},
  };
  for (const Case& c : cases) {
    MessageBoxLayout layout = LayoutForFlags(c.flags);
    // std::hex makes a failure name its row by the flags in hex, the way the table writes them.
    EXPECT_EQ(Answers(layout), c.answers) << std::hex << c.flags;
    EXPECT_EQ(layout.icon, c.icon) << std::hex << c.flags;
    EXPECT_EQ(layout.defaultButton, c.defaultButton) << std::hex << c.flags;
  }
}

TEST(MessageBoxText, CarriageReturnsBreakLines) {
  EXPECT_EQ(MessageBoxText("Removed data will be deleted.\rAre you sure?"),
            QStringLiteral("Removed data will be deleted.\nAre you sure?"));
  // A CR LF pair must collapse to a single line break, not two.
  EXPECT_EQ(MessageBoxText("a\r\nb\nc"), QStringLiteral("a\nb\nc"));
  EXPECT_EQ(MessageBoxText("Ä"), QString::fromUtf8("Ä"));
}

// Runs `act` on the message box once it is up.
void WhenShown(std::function<void(QMessageBox*)> act) {
  // With a zero delay, the lambda runs only once control reaches an event loop, which is the modal
  // loop that ShowMessageBox enters; a failed ASSERT in it leaves only the lambda.
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    act(box);
  });
}

TEST(MessageBoxPrompter, ShowsTheTextAndReturnsTheButtonNumber) {
  QString title, text;
  WhenShown([&](QMessageBox* box) {
    title = box->windowTitle();
    text = box->text();
    box->button(QMessageBox::No)->click();
  });
  MessageBoxPrompter prompter;
  // Clicking No in the 0x33 layout must come back as kIdNo, and the lone carriage return in the
  // text must show as a line break.
  EXPECT_EQ(prompter.ShowMessageBox("Save?\rReally?", "Tessaly", 0x33), kIdNo);
  EXPECT_EQ(title, QStringLiteral("Tessaly"));
  EXPECT_EQ(text, QStringLiteral("Save?\nReally?"));
}

TEST(MessageBoxPrompter, EnterPressesTheDefaultButton) {
  WhenShown([](QMessageBox* box) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
  });
  MessageBoxPrompter prompter;
  // Return presses the default button, and the layout table makes No the default for 0x134, so the
  // result must be kIdNo.
  EXPECT_EQ(prompter.ShowMessageBox("Sure?", "Tessaly", 0x134), kIdNo);
}

// With no window of the program active, a box still belongs to the main
// window; once that is gone, boxes show without an owner.
TEST(MessageBoxPrompter, TheMainWindowOwnsBoxesWhileNoWindowIsActive) {
  // Precondition: if a window were active, it rather than the fallback could become the box's
  // owner.
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  auto main = std::make_unique<QWidget>();
  MessageBoxPrompter::SetFallbackOwner(main.get());
  MessageBoxPrompter prompter;
  QWidget* owner = nullptr;
  WhenShown([&owner](QMessageBox* box) {
    owner = box->parentWidget();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(prompter.ShowMessageBox("Saved.", "Tessaly", 0x40), kIdOk);
  EXPECT_EQ(owner, main.get());

  main.reset();
  // A non-null marker, so a callback that never ran cannot pass the null check below.
  owner = reinterpret_cast<QWidget*>(1);
  WhenShown([&owner](QMessageBox* box) {
    owner = box->parentWidget();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(prompter.ShowMessageBox("Saved.", "Tessaly", 0x40), kIdOk);
  // The fallback owner has been destroyed, so the box must show with no parent at all.
  EXPECT_EQ(owner, nullptr);
}

}  // namespace
}  // namespace tessaly
