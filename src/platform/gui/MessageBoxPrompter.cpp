/*
 * Shows a modal Qt message box driven by MessageBox-style flags and returns the numeric answer.
 * The flags are split by masks into an icon, an ordered button list with answers and a default
 * button, collected in a MessageBoxLayout. The box's owner is looked up at each call: the active
 * modal widget, then the active window, then a weakly held fallback. The clicked standard button
 * is mapped back to its answer, and closing without a click gives the last button's answer.
 */
#include "platform/gui/MessageBoxPrompter.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace tessaly {

namespace {

using Button = MessageBoxLayout::Button;

std::vector<Button> ButtonsFor(unsigned flags) {
  using namespace msgbox;
  // Unknown button bits fall to a lone OK.
  switch (flags & kButtonsMask) {
    case kOkCancel:
      return {{QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}};
    case kAbortRetryIgnore:
      return {
          {QMessageBox::Abort, kIdAbort}, {QMessageBox::Retry, kIdRetry}, {QMessageBox::Ignore, kIdIgnore}};
    case kYesNoCancel:
      return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}, {QMessageBox::Cancel, kIdCancel}};
    case kYesNo:
      return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}};
    case kRetryCancel:
      return {{QMessageBox::Retry, kIdRetry}, {QMessageBox::Cancel, kIdCancel}};
    default:
      return {{QMessageBox::Ok, kIdOk}};
  }
}

QMessageBox::Icon IconFor(unsigned flags) {
  using namespace msgbox;
  switch (flags & kIconMask) {
    case kIconError:
      return QMessageBox::Critical;
    case kIconQuestion:
      return QMessageBox::Question;
    case kIconExclamation:
      return QMessageBox::Warning;
    case kIconInformation:
      return QMessageBox::Information;
    default:
      // Unknown icon bits show no icon.
      return QMessageBox::NoIcon;
  }
}

size_t DefaultIndexFor(unsigned flags, size_t buttonCount) {
  // The default button number sits from bit 8 up; a number past the last button, such as 2 with
  // Yes/No, falls back to 0.
  size_t index = (flags & msgbox::kDefaultButtonMask) >> 8;
  return index < buttonCount ? index : 0;
}

QPointer<QWidget>& FallbackOwner() {
  // The QPointer turns null when the owner is deleted, so no dangling widget is used.
  static QPointer<QWidget> owner;
  return owner;
}

QWidget* CurrentOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return FallbackOwner().data();
}

}  // namespace

MessageBoxLayout LayoutForFlags(unsigned flags) {
  MessageBoxLayout layout;
  layout.icon = IconFor(flags);
  layout.buttons = ButtonsFor(flags);
  layout.defaultButton = DefaultIndexFor(flags, layout.buttons.size());
  return layout;
}

QString MessageBoxText(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // "\r\n" must be replaced before a lone "\r", or it would become two breaks: "a\r\nb\rc" becomes
  // "a\nb\nc".
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

void MessageBoxPrompter::SetFallbackOwner(QWidget* owner) {
  FallbackOwner() = owner;
}

int MessageBoxPrompter::ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  MessageBoxLayout layout = LayoutForFlags(flags);
  QMessageBox box(CurrentOwner());
  box.setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  box.setText(MessageBoxText(text));
  box.setIcon(layout.icon);
  box.setWindowModality(Qt::ApplicationModal);
  for (const Button& button : layout.buttons) {
    QPushButton* pushButton = box.addButton(button.button);
    // Matching by address marks exactly the entry at the default index.
    if (&button == &layout.buttons[layout.defaultButton]) box.setDefaultButton(pushButton);
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (const Button& button : layout.buttons) {
    // clickedButton is null when the box is closed by Escape or the title bar, which skips to the
    // fallback answer.
    if (clicked && box.standardButton(clicked) == button.button) return button.answer;
  }
  // Closed without a button: the last button answers (Cancel where there is
  // one, No for Yes/No, OK for a lone OK).
  return layout.buttons.back().answer;
}

}  // namespace tessaly
