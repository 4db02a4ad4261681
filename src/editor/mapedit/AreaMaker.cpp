/*
 * Lets the user draw an area on the map view. A left press fixes the grid corner under the
 * pointer, then moves and the release resize the rectangle from that corner. Each change goes
 * through SetArea, which repaints and calls the change callback. The middle button pans through
 * the wheel helper instead.
 */
#include "editor/mapedit/AreaMaker.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/maps/MapOps.h"

namespace tessaly {

TFormAreaMaker::TFormAreaMaker(QWidget* parent) : TFormMapViewer(parent) {
  setObjectName(QStringLiteral("FormAreaMaker"));
  // Scrolling through the wheel helper hands keyboard focus back to this view.
  connect(&wheel_, &TWheelMaster::OnScrolled, this, [this] { setFocus(); });
}

void TFormAreaMaker::SetArea(std::optional<Rect> rect) {
  rect_ = rect;
  viewport()->update();
  if (changed_) changed_();
}

void TFormAreaMaker::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    wheel_.Start(this, event->globalPosition().toPoint());
  } else if (event->button() == Qt::LeftButton && HasMap() && !wheel_.IsActive()) {
    dragStart_ = CornerAtView(event->position().toPoint());
    // Calling DragTo at once gives a one-corner rectangle on the press itself, before any move.
    DragTo(event->position().toPoint());
  }
}

void TFormAreaMaker::mouseMoveEvent(QMouseEvent* event) {
  if (dragStart_) DragTo(event->position().toPoint());
}

void TFormAreaMaker::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragStart_) return;
  DragTo(event->position().toPoint());
  dragStart_.reset();
}

void TFormAreaMaker::DragTo(const QPoint& at) {
  const CellPoint corner = CornerAtView(at);
  SetArea(
      AreaRectFromCorners(dragStart_->x, dragStart_->y, corner.x, corner.y, Map()->Width(), Map()->Height()));
}

void TFormAreaMaker::PaintOverlays(QPainter& painter) {
  if (!rect_) return;
  const QRect frame = ViewRectOf({(*rect_)[0], (*rect_)[1], (*rect_)[2], (*rect_)[3]});
  painter.setBrush(Qt::NoBrush);
  const QColor colours[4] = {Qt::black, QColor(255, 128, 0), Qt::white, Qt::black};
  // Four one-pixel frames, each inset one pixel more than the last: black, orange, white and black
  // from the outside in.
  for (int i = 0; i < 4; ++i) {
    painter.setPen(colours[i]);
    painter.drawRect(frame.adjusted(i, i, -i - 1, -i - 1));
  }
}

}  // namespace tessaly
