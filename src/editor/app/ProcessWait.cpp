/*
 * Keeps the editor waiting while a child process runs. The dialog polls the process every
 * kPollMilliseconds and accepts itself once HasEnded reports true. Until then closeEvent ignores
 * close requests and reject ignores Escape, so the timer is the only way the dialog closes. When
 * the process ends, the owner's window is raised and activated before the dialog accepts.
 */
#include "editor/app/ProcessWait.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

TFormProcessWait::TFormProcessWait(QWidget* owner, ChildProcess& process)
    : TFormLcfBase(owner), process_(process) {
  setObjectName(QStringLiteral("FormProcessWait"));
  setWindowTitle(QStringLiteral("Playtest"));
  // A title bar without the close button (no system menu).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QLabel(QStringLiteral("Playtest in Progress"));
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setAlignment(Qt::AlignCenter);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  layout->addWidget(panel);
  setFixedSize(186, 58);

  // Alt+F4 is taken by an action that does nothing.
  auto* swallowAltF4 = new QAction(this);
  swallowAltF4->setObjectName(QStringLiteral("ActionCloseKey"));
  swallowAltF4->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  addAction(swallowAltF4);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(kPollMilliseconds);
  connect(timer_, &QTimer::timeout, this, &TFormProcessWait::TimerTimer);
  timer_->start();
}

void TFormProcessWait::closeEvent(QCloseEvent* event) {
  if (process_.HasEnded()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TFormProcessWait::reject() {
  if (process_.HasEnded()) TFormLcfBase::reject();
}

void TFormProcessWait::TimerTimer() {
  if (!process_.HasEnded()) return;
  // The timer is stopped first so that a later timeout cannot call accept again on a dialog that
  // has already finished.
  timer_->stop();
  // This brings the editor's top-level window to the front before the dialog closes. With no
  // owner, nothing is raised.
  if (QWidget* owner = parentWidget()) {
    owner->window()->raise();
    owner->window()->activateWindow();
  }
  accept();
}

}  // namespace tessaly
