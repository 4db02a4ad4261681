// The small window that keeps the editor waiting while a test play runs. It
// cannot be closed while the process runs and closes itself (OK) within one
// timer period after the process ends.
#pragma once

#include <QTimer>

#include "editor/app/FormLcfBase.h"
#include "platform/Process.h"

class QCloseEvent;

namespace tessaly {

class TFormProcessWait : public TFormLcfBase {
  Q_OBJECT

 public:
  static constexpr int kPollMilliseconds = 50;

  TFormProcessWait(QWidget* owner, ChildProcess& process);
  // Escape and close requests do nothing while the process runs.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void TimerTimer();

  ChildProcess& process_;
  QTimer* timer_;
};

}  // namespace tessaly
