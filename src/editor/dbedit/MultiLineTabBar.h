// A tab bar that wraps its tabs onto as many rows as its width needs instead
// of hiding them behind scroll arrows. With more than one row every row is
// stretched to the full width. Selection, enabling and keys are QTabBar's; the
// placing, painting and clicking of the tabs are this class's.
#pragma once

#include <QTabBar>
#include <vector>

namespace tessaly {

class TMultiLineTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit TMultiLineTabBar(QWidget* parent = nullptr);

  // Where tab `index` is drawn, in the bar's coordinates; empty for none.
  QRect TabRectOf(int index) const;
  // The tab drawn at `point`, or -1.
  int TabAtPoint(QPoint point) const;
  int RowCount() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void tabLayoutChange() override;

 private:
  // The rectangles of every tab laid out in `width`.
  std::vector<QRect> Layout(int width) const;
  int RowHeight() const;
};

}  // namespace tessaly
