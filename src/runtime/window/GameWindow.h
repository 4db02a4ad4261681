// The runtime's window: paints the session's screen scaled up without
// smoothing, writes the scene's texts over it, and turns keys and a frame
// timer into calls on the session.
#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QWidget>
#include <vector>

#include "runtime/game/GameSession.h"

namespace tessaly::runtime {

class GameWindow : public QWidget {
  Q_OBJECT

 public:
  // With a screenshot path the window saves its picture after a few frames
  // and closes (for checking the runtime without a player).
  GameWindow(TGameSession& session, int frameInterval, QString screenshotPath = {});

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QRect ScreenRect() const;
  void DrawTexts(QPainter& painter, const QRect& screen) const;
  std::optional<Direction> HeldDirection() const;

  TGameSession& session_;
  QBasicTimer timer_;
  QImage image_;
  std::vector<Direction> held_;  // arrow keys held down, the latest last
  QString screenshotPath_;
  int frames_ = 0;
};

}  // namespace tessaly::runtime
