/*
 * Implements a painted slider whose track is inset 4 pixels on each side, with a thumb
 * 2×kThumbHalfWidth+1 pixels wide placed by ThumbCentre. PositionAt inverts that mapping for
 * drags. Every move goes through SetPosition, which clamps to the range and emits Changed only on
 * a real change. Clicks off the thumb and arrow or page keys move by pageSize_. LinkSlider
 * connects it both ways to a TDialEdit.
 */
#include "editor/dbedit/Slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "editor/dbedit/DialEdit.h"

namespace tessaly {

TSlider::TSlider(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMinimumHeight(16);
}

int TSlider::ThumbCentre(int clientWidth, int min, int max, int position) {
  // Equal bounds put the thumb at the left end and avoid dividing by zero.
  if (max == min) return 4;
  // With width 109, range 0..10 and position 5, the result is 4 + round(100×5÷10) = 54.
  return 4 +
         static_cast<int>(std::lround(static_cast<double>(clientWidth - 9) * (position - min) / (max - min)));
}

int TSlider::PositionAt(int clientWidth, int min, int max, int x, int grabOffset) {
  // A width of 9 or less leaves no travel, so min is returned instead of dividing by zero or a
  // negative number.
  if (clientWidth <= 9) return min;
  // This inverts ThumbCentre. With width 109, range 0..10, x 56 and grab offset 2,
  // round((56-2-4)×10÷100) = 5. The result is clamped later by SetPosition.
  return min + static_cast<int>(
                   std::lround(static_cast<double>(x - grabOffset - 4) * (max - min) / (clientWidth - 9)));
}

void TSlider::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  // Passing the old position through SetPosition pulls it into the new range, which emits Changed
  // if it moved.
  SetPosition(position_);
  update();
}

void TSlider::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  update();
  emit Changed();
}

void TSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int middle = height() / 2;
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(4, middle, width() - 5, middle);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(4, middle + 1, width() - 5, middle + 1);
  QRect thumb(ThumbCentre() - kThumbHalfWidth, 2, 2 * kThumbHalfWidth + 1, height() - 4);
  painter.fillRect(thumb, palette().color(isEnabled() ? QPalette::Button : QPalette::Window));
  painter.setPen(palette().color(QPalette::Shadow));
  painter.drawRect(thumb.adjusted(0, 0, -1, -1));
  if (hasFocus()) painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  const int x = event->position().toPoint().x();
  const int centre = ThumbCentre();
  // A press within kThumbHalfWidth of the centre starts a drag. The offset is kept so the thumb
  // does not jump to the pointer.
  if (std::abs(x - centre) <= kThumbHalfWidth) {
    dragging_ = true;
    grabOffset_ = x - centre;
  } else {
    // A press anywhere else steps one page toward the press.
    SetPosition(position_ + (x < centre ? -pageSize_ : pageSize_));
  }
}

void TSlider::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) SetPosition(PositionAt(width(), min_, max_, event->position().toPoint().x(), grabOffset_));
}

void TSlider::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
}

void TSlider::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
      SetPosition(position_ - pageSize_);
      break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
      SetPosition(position_ + pageSize_);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void LinkSlider(TSlider* slider, TDialEdit* edit, int scale) {
  // Integer division means an edit value of 25 with scale 10 sets position 2.
  slider->SetPosition(edit->Value() / scale);
  QObject::connect(slider, &TSlider::Changed, edit,
                   [slider, edit, scale] { edit->SetValue(slider->Position() * scale); });
  QObject::connect(edit, &TDialEdit::Changed, slider, [slider, edit, scale] {
    // Without the blocker the slider would round the edit's value back to its step.
    QSignalBlocker block(slider);
    slider->SetPosition(edit->Value() / scale);
  });
}

}  // namespace tessaly
