// The map view of "Set Boundaries" (TFormAreaMaker): a left-button drag draws
// an area rectangle between grid corners, framed like an area.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "editor/mapedit/MapViewer.h"
#include "editor/mapedit/WheelMaster.h"

namespace tessaly {

class TFormAreaMaker : public TFormMapViewer {
  Q_OBJECT

 public:
  using Rect = std::array<int32_t, 4>;  // left, top, right, bottom

  explicit TFormAreaMaker(QWidget* parent = nullptr);
  const std::optional<Rect>& Area() const { return rect_; }
  void SetArea(std::optional<Rect> rect);
  void SetChangeCallback(std::function<void()> changed) { changed_ = std::move(changed); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void PaintOverlays(QPainter& painter) override;

 private:
  void DragTo(const QPoint& at);

  std::optional<Rect> rect_;
  std::optional<CellPoint> dragStart_;
  std::function<void()> changed_;
  TWheelMaster wheel_;
};

}  // namespace tessaly
