/*
 * Shows a TGameSession in a Qt widget. A precise timer drives the game: each tick passes the
 * latest held arrow to the session and schedules a repaint. paintEvent copies the session's 16-bit
 * board into a QImage, scales it by a whole factor and draws the scene's texts on top at the same
 * scale. Key presses map to GameKeys through kKeyBindings, and arrow presses and releases keep
 * held_ up to date.
 */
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

// The keys of the game: the arrows move and choose, Enter, Space and Z confirm,
// X and Backspace cancel (Escape closes the window).
struct KeyBinding {
  int key;
  GameKey gameKey;
  std::optional<Direction> direction;
};
constexpr KeyBinding kKeyBindings[] = {
    {Qt::Key_Up, GameKey::Up, Direction::Up},         {Qt::Key_Right, GameKey::Right, Direction::Right},
    {Qt::Key_Down, GameKey::Down, Direction::Down},   {Qt::Key_Left, GameKey::Left, Direction::Left},
    {Qt::Key_Return, GameKey::Confirm, std::nullopt}, {Qt::Key_Enter, GameKey::Confirm, std::nullopt},
    {Qt::Key_Space, GameKey::Confirm, std::nullopt},  {Qt::Key_Z, GameKey::Confirm, std::nullopt},
    {Qt::Key_X, GameKey::Cancel, std::nullopt},       {Qt::Key_Backspace, GameKey::Cancel, std::nullopt},
};

const KeyBinding* BindingOf(int key) {
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.key == key) return &binding;
  }
  return nullptr;
}

QColor ColorOf(SceneText::Style style) {
  switch (style) {
    case SceneText::Style::Selected:
      return QColor(255, 232, 120);
    case SceneText::Style::Disabled:
      return QColor(140, 140, 150);
    case SceneText::Style::Normal:
      break;
  }
  return QColor(255, 255, 255);
}

}  // namespace

GameWindow::GameWindow(TGameSession& session, int frameInterval, QString screenshotPath)
    : session_(session),
      image_(kScreenWidth, kScreenHeight, QImage::Format_RGB16),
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
    // The board's pixels go into the Format_RGB16 image unchanged, two bytes each, one scanline at
    // a time.
    std::memcpy(image_.scanLine(y), board.Row(y), size_t(kScreenWidth) * sizeof(uint16_t));
  }
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QRect screen = ScreenRect();
  // With smoothing off, each game pixel stays a sharp scale × scale block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(screen, image_);
  DrawTexts(painter, screen);
}

void GameWindow::DrawTexts(QPainter& painter, const QRect& screen) const {
  // The scale comes from the screen rectangle, so the texts keep step with the picture: at scale 2
  // the font is 24 pixels.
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
    // text.y is the top of the line; adding the ascent turns it into the baseline that drawText
    // needs.
    const int baseline = screen.top() + text.y * scale + metrics.ascent();
    painter.setPen(Qt::black);
    // A black copy shifted one game pixel right and down, with the coloured text drawn over it,
    // makes a drop shadow.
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
  // Auto-repeat is ignored, so a held key reaches the session only once; movement while the key is
  // held comes from held_ on each tick.
  if (event->isAutoRepeat()) return;
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  const KeyBinding* binding = BindingOf(event->key());
  if (!binding) return;
  if (binding->direction) {
    // Erasing first keeps each direction in held_ at most once and moves a repeated press to the
    // end.
    std::erase(held_, *binding->direction);
    held_.push_back(*binding->direction);
  }
  session_.KeyPressed(binding->gameKey);
  // A Quit request from the scene closes the window here.
  if (session_.Finished()) close();
}

void GameWindow::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  const KeyBinding* binding = BindingOf(event->key());
  if (binding && binding->direction) std::erase(held_, *binding->direction);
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
