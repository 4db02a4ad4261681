#include "runtime/window/GameWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <optional>

namespace tessaly::runtime {

namespace {

constexpr int kScreenshotFrame = 30;
constexpr int kFontPixels = 12;

std::optional<Direction> DirectionOfKey(int key) {
  switch (key) {
    case Qt::Key_Up: return Direction::Up;
    case Qt::Key_Right: return Direction::Right;
    case Qt::Key_Down: return Direction::Down;
    case Qt::Key_Left: return Direction::Left;
    default: return std::nullopt;
  }
}

std::optional<GameKey> GameKeyOf(int key) {
  switch (key) {
    case Qt::Key_Up: return GameKey::Up;
    case Qt::Key_Right: return GameKey::Right;
    case Qt::Key_Down: return GameKey::Down;
    case Qt::Key_Left: return GameKey::Left;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Z: return GameKey::Confirm;
    case Qt::Key_X:
    case Qt::Key_Backspace: return GameKey::Cancel;
    default: return std::nullopt;
  }
}

QColor ColorOf(SceneText::Style style) {
  switch (style) {
    case SceneText::Style::Selected: return QColor(255, 232, 120);
    case SceneText::Style::Disabled: return QColor(140, 140, 150);
    case SceneText::Style::Normal: break;
  }
  return QColor(255, 255, 255);
}

}  // namespace

GameWindow::GameWindow(TGameSession& session, int frameInterval, QString screenshotPath)
    : session_(session), image_(kScreenWidth, kScreenHeight, QImage::Format_RGB16),
      screenshotPath_(std::move(screenshotPath)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  resize(kScreenWidth * 2, kScreenHeight * 2);
  timer_.start(frameInterval, Qt::PreciseTimer, this);
}

QRect GameWindow::ScreenRect() const {
  // The largest whole multiple of the screen that fits, centred; at least 1:1.
  const int scale = std::max(1, std::min(width() / kScreenWidth, height() / kScreenHeight));
  const QSize size(kScreenWidth * scale, kScreenHeight * scale);
  return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void GameWindow::paintEvent(QPaintEvent*) {
  const TPrismBoard& board = session_.Render();
  for (int y = 0; y < kScreenHeight; ++y) {
    std::memcpy(image_.scanLine(y), board.Row(y), size_t(kScreenWidth) * sizeof(uint16_t));
  }
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QRect screen = ScreenRect();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(screen, image_);
  DrawTexts(painter, screen);
}

void GameWindow::DrawTexts(QPainter& painter, const QRect& screen) const {
  const int scale = screen.width() / kScreenWidth;
  QFont font = painter.font();
  font.setPixelSize(kFontPixels * scale);
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  for (const SceneText& text : session_.Texts()) {
    const QString line = QString::fromStdString(text.text);
    int x = screen.left() + text.x * scale;
    if (text.centred) x -= metrics.horizontalAdvance(line) / 2;
    const int baseline = screen.top() + text.y * scale + metrics.ascent();
    painter.setPen(Qt::black);
    painter.drawText(x + scale, baseline + scale, line);
    painter.setPen(ColorOf(text.style));
    painter.drawText(x, baseline, line);
  }
}

std::optional<Direction> GameWindow::HeldDirection() const {
  if (held_.empty()) return std::nullopt;
  return held_.back();
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (auto direction = DirectionOfKey(event->key())) {
    std::erase(held_, *direction);
    held_.push_back(*direction);
  }
  if (auto key = GameKeyOf(event->key())) session_.KeyPressed(*key);
  if (session_.Finished()) close();
}

void GameWindow::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  if (auto direction = DirectionOfKey(event->key())) std::erase(held_, *direction);
}

void GameWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) return QWidget::timerEvent(event);
  session_.Tick(HeldDirection());
  update();
  if (!screenshotPath_.isEmpty() && ++frames_ == kScreenshotFrame) {
    grab().save(screenshotPath_, "PNG");
    close();
  }
}

}  // namespace tessaly::runtime
