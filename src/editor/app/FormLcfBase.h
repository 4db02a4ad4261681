// The base of every editor window: the editor's font, F1 pressing the window's
// "ButtonHelp", and context menus only for the control under the mouse.
#pragma once

#include <QDialog>
#include <QFont>

namespace tessaly {

// Verdana with a 12-pixel height, not scaled with the screen; Japanese text
// falls back to an installed CJK font.
QFont LcfBaseFont();

// Gives any top-level window the base behaviour; windows that cannot derive
// from TFormLcfBase (the main window is a QMainWindow) call it themselves.
void ApplyLcfBaseBehaviour(QWidget* window);

// Clicks the window's enabled "ButtonHelp"; false when there is none to click.
bool ClickHelpButton(QWidget* window);

class TFormLcfBase : public QDialog {
  Q_OBJECT

 public:
  explicit TFormLcfBase(QWidget* owner = nullptr);

 protected:
  // Just before the first show (its controls exist then, and its window flags
  // may still change) a form of the resizable forms' table is made resizable.
  void setVisible(bool visible) override;

 private:
  bool shownOnce_ = false;
};

}  // namespace tessaly
