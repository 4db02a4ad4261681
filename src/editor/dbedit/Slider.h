// TSlider: a horizontal slider whose thumb centre lies at
// x = 4 + round((width - 9) × (Position - Min) ÷ (Max - Min)).
#pragma once

#include <QWidget>

namespace tessaly {

class TDialEdit;

class TSlider : public QWidget {
  Q_OBJECT

 public:
  explicit TSlider(QWidget* parent = nullptr);

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int PageSize() const { return pageSize_; }
  void SetRange(int min, int max);
  void SetPosition(int position);
  void SetPageSize(int pageSize) { pageSize_ = pageSize; }

  static int ThumbCentre(int clientWidth, int min, int max, int position);
  // The position a thumb dragged to x gives when it was grabbed `grabOffset`
  // pixels right of its centre (unclamped).
  static int PositionAt(int clientWidth, int min, int max, int x, int grabOffset);
  int ThumbCentre() const { return ThumbCentre(width(), min_, max_, position_); }

  QSize sizeHint() const override { return {120, 20}; }

 signals:
  // Fires only when Position changes.
  void Changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static constexpr int kThumbHalfWidth = 4;

  int min_ = 0;
  int max_ = 10;
  int position_ = 0;
  int pageSize_ = 1;
  bool dragging_ = false;
  int grabOffset_ = 0;
};

// Makes `slider` and `edit` follow each other, the edit's value being the
// slider's position times `scale`. The edit keeps a value between two slider
// steps; the slider then shows the step below it.
void LinkSlider(TSlider* slider, TDialEdit* edit, int scale = 1);

}  // namespace tessaly
