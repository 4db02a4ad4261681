#include "editor/dbedit/MultiLineTabBar.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

namespace tessaly {

namespace {

// Widens the tabs [first, end) of one row so that they fill `width`.
void StretchRow(std::vector<QRect>& rects, size_t first, size_t end, int width) {
  if (first >= end) return;
  const int used = rects[end - 1].right() + 1;
  const int spare = width - used;
  if (spare <= 0) return;
  const int count = static_cast<int>(end - first);
  int x = 0;
  for (size_t i = first; i < end; ++i) {
    const int extra = spare / count + (static_cast<int>(i - first) < spare % count ? 1 : 0);
    rects[i].moveLeft(x);
    rects[i].setWidth(rects[i].width() + extra);
    x = rects[i].right() + 1;
  }
}

// The first tab of every row when tabs of these widths fill rows of `limit`.
std::vector<size_t> WrapRows(const std::vector<int>& widths, int limit) {
  std::vector<size_t> starts{0};
  int x = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (x > 0 && x + widths[i] > limit) {
      starts.push_back(i);
      x = 0;
    }
    x += widths[i];
  }
  return starts;
}

}  // namespace

TMultiLineTabBar::TMultiLineTabBar(QWidget* parent) : QTabBar(parent) {
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
  setExpanding(false);
  setDrawBase(false);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int TMultiLineTabBar::RowHeight() const {
  int height = 0;
  for (int i = 0; i < count(); ++i) height = std::max(height, tabSizeHint(i).height());
  return height;
}

std::vector<QRect> TMultiLineTabBar::Layout(int width) const {
  width = std::max(width, 1);
  std::vector<int> widths;
  int total = 0;
  for (int i = 0; i < count(); ++i) {
    widths.push_back(std::min(tabSizeHint(i).width(), width));
    total += widths.back();
  }
  // The fewest rows the width allows, then the narrowest rows that still
  // need no more of them, so that the rows come out about equally long.
  std::vector<size_t> starts = WrapRows(widths, width);
  const size_t rows = starts.size();
  for (int limit = total / int(rows); rows > 1 && limit < width; limit += 4) {
    std::vector<size_t> balanced = WrapRows(widths, limit);
    if (balanced.size() == rows) {
      starts = std::move(balanced);
      break;
    }
  }
  std::vector<QRect> rects;
  const int height = RowHeight();
  starts.push_back(widths.size());
  for (size_t row = 0; row + 1 < starts.size(); ++row) {
    int x = 0;
    for (size_t i = starts[row]; i < starts[row + 1]; ++i) {
      rects.emplace_back(x, int(row) * height, widths[i], height);
      x += widths[i];
    }
    if (rows > 1) StretchRow(rects, starts[row], starts[row + 1], width);
  }
  return rects;
}

QRect TMultiLineTabBar::TabRectOf(int index) const {
  const std::vector<QRect> rects = Layout(width());
  return index >= 0 && index < static_cast<int>(rects.size()) ? rects[size_t(index)] : QRect();
}

int TMultiLineTabBar::TabAtPoint(QPoint point) const {
  const std::vector<QRect> rects = Layout(width());
  for (size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(point)) return static_cast<int>(i);
  }
  return -1;
}

int TMultiLineTabBar::RowCount() const {
  const std::vector<QRect> rects = Layout(width());
  return rects.empty() ? 0 : rects.back().bottom() / std::max(RowHeight(), 1) + 1;
}

int TMultiLineTabBar::heightForWidth(int width) const {
  const std::vector<QRect> rects = Layout(width);
  return rects.empty() ? RowHeight() : rects.back().bottom() + 1;
}

QSize TMultiLineTabBar::sizeHint() const {
  // As wide as one row would be; the height follows the width given.
  int width = 0;
  for (int i = 0; i < count(); ++i) width += tabSizeHint(i).width();
  return {width, heightForWidth(this->width() > 0 ? this->width() : width)};
}

QSize TMultiLineTabBar::minimumSizeHint() const {
  int width = 0;
  for (int i = 0; i < count(); ++i) width = std::max(width, tabSizeHint(i).width());
  return {width, heightForWidth(this->width() > 0 ? this->width() : width)};
}

void TMultiLineTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const std::vector<QRect> rects = Layout(width());
  // The current tab last, so that its raised edges lie over its neighbours'.
  std::vector<int> order;
  for (int i = 0; i < count(); ++i) {
    if (i != currentIndex()) order.push_back(i);
  }
  if (currentIndex() >= 0) order.push_back(currentIndex());
  for (int i : order) {
    QStyleOptionTab option;
    initStyleOption(&option, i);
    option.rect = rects[size_t(i)];
    option.state &= ~QStyle::State_MouseOver;
    const bool rowStart = option.rect.left() == 0;
    const bool rowEnd = i + 1 >= count() || rects[size_t(i) + 1].top() != option.rect.top();
    option.position = rowStart && rowEnd ? QStyleOptionTab::OnlyOneTab
                      : rowStart         ? QStyleOptionTab::Beginning
                      : rowEnd           ? QStyleOptionTab::End
                                         : QStyleOptionTab::Middle;
    painter.save();
    painter.setClipRect(option.rect);  // a raised current tab would cover the row below
    painter.drawControl(QStyle::CE_TabBarTab, option);
    painter.restore();
  }
}

void TMultiLineTabBar::resizeEvent(QResizeEvent* event) {
  QTabBar::resizeEvent(event);
  updateGeometry();  // the row count may have changed
}

void TMultiLineTabBar::tabLayoutChange() {
  QTabBar::tabLayoutChange();
  updateGeometry();
}

void TMultiLineTabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int tab = TabAtPoint(event->position().toPoint());
  if (tab >= 0 && isTabEnabled(tab)) setCurrentIndex(tab);
  event->accept();
}

// The base class would move or highlight tabs where its own single row puts them.
void TMultiLineTabBar::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
}

void TMultiLineTabBar::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}

}  // namespace tessaly
