// The prompter of the running editor: a modal Qt message box with the flags,
// texts and answers of the Windows MessageBox call.
#pragma once

#include <QMessageBox>
#include <vector>

#include "core/services/Prompter.h"

namespace tessaly {

// How a set of message box flags looks: the icon, the buttons in order with
// the answer each gives, and which button is the default.
struct MessageBoxLayout {
  struct Button {
    QMessageBox::StandardButton button;
    int answer;
  };
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::vector<Button> buttons;
  size_t defaultButton = 0;  // index into `buttons`
};

MessageBoxLayout LayoutForFlags(unsigned flags);

// Message box text uses "\r" (or "\r\n") for line breaks; Qt wants "\n".
QString MessageBoxText(std::string_view text);

class MessageBoxPrompter : public IPrompter {
 public:
  // The box is owned by the active modal window, else the active window, else
  // the fallback owner, and blocks the whole application until answered.
  int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) override;

  // The owner of boxes shown while no window of the program is active (the
  // program is not focused): the main window sets itself once. Held weakly: a
  // deleted owner leaves boxes without one.
  static void SetFallbackOwner(QWidget* owner);
};

}  // namespace tessaly
