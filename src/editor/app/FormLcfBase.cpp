#include "editor/app/FormLcfBase.h"

#include "editor/app/ResizableDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>

namespace tessaly {

namespace {

// Swallows context-menu requests that bubble up to the window from a control
// under the mouse that did not take them.
class ContextMenuGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    auto* request = static_cast<QContextMenuEvent*>(event);
    return request->reason() == QContextMenuEvent::Mouse &&
           QApplication::widgetAt(request->globalPos()) != watched;
  }
};

}  // namespace

QFont LcfBaseFont() {
  QFont font(QStringLiteral("Verdana"));
  // Japanese text and punctuation (the corner brackets of the prompts) come
  // from a CJK font where the first family has no glyph for them.
  font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("VL PGothic"), QStringLiteral("VL Gothic"),
                    QStringLiteral("Noto Sans CJK JP")});
  font.setPixelSize(12);
  return font;
}

bool ClickHelpButton(QWidget* window) {
  auto* button = window->findChild<QAbstractButton*>(QStringLiteral("ButtonHelp"));
  if (!button || !button->isEnabled()) return false;
  button->click();
  return true;
}

void ApplyLcfBaseBehaviour(QWidget* window) {
  window->setFont(LcfBaseFont());
  auto* help = new QAction(window);
  help->setObjectName(QStringLiteral("ActionHelpKey"));
  help->setShortcut(QKeySequence(Qt::Key_F1));
  help->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(help, &QAction::triggered, window, [window] { ClickHelpButton(window); });
  window->addAction(help);
  window->installEventFilter(new ContextMenuGuard(window));
}

TFormLcfBase::TFormLcfBase(QWidget* owner) : QDialog(owner) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  ApplyLcfBaseBehaviour(this);
}

void TFormLcfBase::setVisible(bool visible) {
  if (visible && !shownOnce_) {
    shownOnce_ = true;
    MakeResizable(this);
  }
  QDialog::setVisible(visible);
}

}  // namespace tessaly
