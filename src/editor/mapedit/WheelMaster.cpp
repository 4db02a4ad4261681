/*
 * Implements middle-button panning. Start finds which scroll bars can move, shows a small marker
 * window at the anchor, makes it grab the mouse and starts a 100 ms timer. Each Tick turns the
 * mouse's offset from the anchor into a step through WheelSpeed and adds it to the scroll bars.
 * Panning ends on a button press, a wheel turn, a lost grab, a held Shift, Ctrl or Alt key, or a
 * release far from the anchor. Stop emits OnScrolled and gives focus back to the frame.
 */
#include "editor/mapedit/WheelMaster.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

constexpr int kTickMs = 100;
constexpr int kMarkerSize = 7;
constexpr double kMaxSpeed = 1 << 20;  // far beyond any map, and within int

// Clamping to ±2^20 before rounding keeps the conversion to int in range.
int Scaled(double component, double factor) {
  return static_cast<int>(std::lround(std::clamp(component * factor, -kMaxSpeed, kMaxSpeed)));
}

// Eight 45° sectors centred on the compass directions; y grows downwards.
const char* DiagonalCursor(int dx, int dy) {
  static const char* const kSectors[8] = {"WHEEL_E", "WHEEL_SE", "WHEEL_S", "WHEEL_SW",
                                          "WHEEL_W", "WHEEL_NW", "WHEEL_N", "WHEEL_NE"};
  // Sector examples: (10, 10) is 45°, and floor(67.5 / 45) = 1 gives WHEEL_SE. (10, -10) is -45°,
  // and floor(-0.5) = -1 wraps to 7, giving WHEEL_NE.
  double degrees = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / M_PI;
  int sector = static_cast<int>(std::floor((degrees + 22.5) / 45.0));
  return kSectors[((sector % 8) + 8) % 8];
}

// Probes by moving the bar one step each way and restoring it. setValue clamps to the bar's range,
// so a bar with no range never moves, while a bar at its maximum still moves down.
bool CanScroll(QScrollBar* bar) {
  const int before = bar->value();
  bar->setValue(before + 1);
  const bool moved = bar->value() != before;
  bar->setValue(before);
  if (moved) return true;
  bar->setValue(before - 1);
  const bool back = bar->value() != before;
  bar->setValue(before);
  return back;
}

}  // namespace

WheelStep WheelSpeed(int dx, int dy, bool horizontal, bool vertical) {
  // Speed grows by a factor of 1.2 per pixel beyond the dead zone. An offset of (0, 20) gives
  // 1.2^12 ≈ 8.9, so dy = 9 per tick. The exponent stops at 80, where 1.2^80 already exceeds
  // kMaxSpeed, so Scaled clamps the result. A single-axis step still divides by the full distance,
  // so any sideways offset slows it.
  const double d = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  const double factor = std::pow(1.2, std::min(d - kWheelDeadZone, 80.0));
  WheelStep step;
  if (vertical && !horizontal) {
    step.dy = std::abs(dy) <= kWheelDeadZone ? 0 : Scaled(dy / d, factor);
    step.cursor = step.dy < 0 ? "WHEEL_N" : step.dy > 0 ? "WHEEL_S" : "WHEEL_NS";
  } else if (horizontal && !vertical) {
    step.dx = std::abs(dx) <= kWheelDeadZone ? 0 : Scaled(dx / d, factor);
    step.cursor = step.dx < 0 ? "WHEEL_W" : step.dx > 0 ? "WHEEL_E" : "WHEEL_WE";
  } else if (horizontal && vertical && d > kWheelDeadZone) {
    step.dx = Scaled(dx / d, factor);
    step.dy = Scaled(dy / d, factor);
    step.cursor = DiagonalCursor(dx, dy);
  }
  return step;
}

TWheelMaster::TWheelMaster(QObject* parent) : QObject(parent) {
  timer_.setInterval(kTickMs);
  // The timer passes the global cursor position, which is in the same coordinates as the anchor.
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(QCursor::pos()); });
}

// The marker is created without a parent, so this object deletes it.
TWheelMaster::~TWheelMaster() {
  delete marker_;
}

void TWheelMaster::Start(QAbstractScrollArea* frame, const QPoint& anchor) {
  horizontal_ = CanScroll(frame->horizontalScrollBar());
  vertical_ = CanScroll(frame->verticalScrollBar());
  // Returns before frame_ is set and the timer starts, so IsActive stays false.
  if (!horizontal_ && !vertical_) return;
  frame_ = frame;
  anchor_ = anchor;
  if (!marker_) {
    marker_ = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    marker_->setObjectName(QStringLiteral("WheelMarker"));
    marker_->setFixedSize(kMarkerSize, kMarkerSize);
    marker_->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    marker_->installEventFilter(this);
  }
  // Moves the marker back by half its size (7 / 2 = 3 pixels) so that it is centred on the anchor.
  marker_->move(anchor - QPoint(kMarkerSize / 2, kMarkerSize / 2));
  marker_->show();
  marker_->grabMouse(Qt::SizeAllCursor);
  timer_.start();
  // Takes a first step at once rather than waiting 100 ms.
  Tick(anchor);
}

void TWheelMaster::Stop() {
  // Stopping the timer before releasing the mouse means any UngrabMouse that follows finds Stop
  // inactive, so OnScrolled is emitted only once.
  if (!timer_.isActive()) return;
  timer_.stop();
  if (marker_) {
    marker_->releaseMouse();
    marker_->hide();
  }
  emit OnScrolled();
  if (frame_) frame_->setFocus();
}

void TWheelMaster::Tick(const QPoint& mouse) {
  if (!frame_) return;
  if (QApplication::queryKeyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
    Stop();
    return;
  }
  const QPoint offset = mouse - anchor_;
  const WheelStep step = WheelSpeed(offset.x(), offset.y(), horizontal_, vertical_);
  // The cursor shows which axes are moving: both, one or none. Grabbing the mouse again is how the
  // shape is changed.
  const Qt::CursorShape shapes[] = {Qt::SizeAllCursor, Qt::SizeVerCursor, Qt::SizeHorCursor};
  if (marker_)
    marker_->grabMouse(step.dx && step.dy ? shapes[0]
                       : step.dx          ? shapes[2]
                       : step.dy          ? shapes[1]
                                          : shapes[0]);
  frame_->horizontalScrollBar()->setValue(frame_->horizontalScrollBar()->value() + step.dx);
  frame_->verticalScrollBar()->setValue(frame_->verticalScrollBar()->value() + step.dy);
}

bool TWheelMaster::eventFilter(QObject* watched, QEvent* event) {
  if (watched != marker_ || !IsActive()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
      Stop();
      return true;
    case QEvent::MouseButtonRelease: {
      const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      // A release within kWheelReleaseDistance of the anchor keeps panning going, so a click
      // starts hands-free panning; a release farther away ends it, as a press-drag-release does.
      if (std::hypot(at.x() - anchor_.x(), at.y() - anchor_.y()) > kWheelReleaseDistance) Stop();
      return true;
    }
    case QEvent::UngrabMouse:
      Stop();
      // Returns false so that the ungrab event still reaches the marker.
      return false;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace tessaly
