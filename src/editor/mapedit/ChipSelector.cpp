/*
 * Shows the palette of one mode on a fixed 192 × 1536 board. Refresh redraws the board, and
 * paintEvent copies it at the scroll offset with the selection frame on top. Each mode keeps its
 * own selection and scroll position. A left press starts a drag; after a short delay it grows a
 * rectangle in the lower and upper modes, while a timer scrolls near the edges. Releasing ends the
 * drag and emits SelectionChanged, and the owner then reads Selection or SelectedChip.
 */
#include "editor/mapedit/ChipSelector.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace tessaly {

namespace {

constexpr int kBoardWidth = palette::kColumns * palette::kCellSize;  // 192
constexpr int kBoardHeight = 1536;
constexpr int kDragDelayMs = 150;
constexpr int kAutoScrollMs = 40;
constexpr int kEdgeBand = 16;
constexpr int kWheelStep = 16;

const QColor kModeColours[3] = {QColor(128, 255, 128), QColor(128, 192, 255), QColor(255, 255, 128)};

}  // namespace

TFormChipSelector::TFormChipSelector(QWidget* parent)
    : QAbstractScrollArea(parent), board_(kBoardWidth, kBoardHeight) {
  // Every mode starts with its top-left cell selected.
  selections_.fill(CellRect{0, 0, 1, 1});
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The vertical bar is always shown, so the viewport width stays the same when a mode's rows
  // outgrow the viewport.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  verticalScrollBar()->setSingleStep(palette::kCellSize);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  autoScrollTimer_.setInterval(kAutoScrollMs);
  connect(&autoScrollTimer_, &QTimer::timeout, this, &TFormChipSelector::AutoScrollTick);
  // At the minimum width the whole board fits beside the vertical bar and the frame, so no
  // horizontal scrolling is needed.
  setMinimumWidth(kBoardWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

void TFormChipSelector::SetMode(int mode) {
  if (mode == mode_) return;
  scrollPositions_[size_t(mode_)] = verticalScrollBar()->value();
  mode_ = mode;
  // The new mode's range is set before its saved position is restored; otherwise setValue would
  // clamp it to the old mode's range.
  UpdateScrollRanges();
  verticalScrollBar()->setValue(scrollPositions_[size_t(mode_)]);
  Refresh();
  emit SelectionChanged();
}

void TFormChipSelector::UpdateScrollRanges() {
  horizontalScrollBar()->setRange(0, std::max(0, kBoardWidth - viewport()->width()));
  // Example: 50 rows of 32 pixels in a 400-pixel viewport give a range of 0 to 1200.
  verticalScrollBar()->setRange(0,
                                std::max(0, PaletteRows(mode_) * palette::kCellSize - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
}

void TFormChipSelector::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
}

void TFormChipSelector::Refresh() {
  UpdateScrollRanges();
  DrawCells();
  viewport()->update();
}

void TFormChipSelector::DrawCells() {
  board_.Clear();
  if (!HasMap() || !graphic_) return;
  DrawPaletteTiles(board_, *graphic_, mode_);
}

void TFormChipSelector::SetSelection(const CellRect& rect) {
  selections_[size_t(mode_)] = rect;
  viewport()->update();
}

ChipSelection TFormChipSelector::SelectedChip() const {
  ChipSelection chip;
  const CellRect& r = Selection();
  // An empty or oversized selection is clamped to 1 to kSide cells each way, and cells without a
  // tile store 0.
  chip.width = std::clamp(r.Width(), 1, TLcfCurrentChip::kSide);
  chip.height = std::clamp(r.Height(), 1, TLcfCurrentChip::kSide);
  for (int y = 0; y < chip.height; ++y) {
    for (int x = 0; x < chip.width; ++x)
      chip.chip.Set(x, y, uint16_t(std::max(0, TileOfCell(r.left + x, r.top + y))));
  }
  return chip;
}

void TFormChipSelector::ShowChip(const ChipSelection& chip) {
  const bool single = chip.width == 1 && chip.height == 1;
  // A chip of several tiles has no single palette rectangle, so the selection is cleared with a
  // negative left.
  SetSelection(single ? PaletteRectOfChip(mode_, chip.chip, 1, 1) : CellRect{-1, -1, 0, 0});
}

CellPoint TFormChipSelector::CellAtView(const QPoint& p) const {
  // Example: with the bar at 64, a point at y = 10 falls in row (10 + 64) / 32 = 2.
  return {(p.x() + horizontalScrollBar()->value()) / palette::kCellSize,
          (p.y() + verticalScrollBar()->value()) / palette::kCellSize};
}

void TFormChipSelector::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
  const int sx = horizontalScrollBar()->value();
  const int sy = verticalScrollBar()->value();
  if (!HasMap() || mode_ == palette::kModeNone) return;
  // The board holds 16-bit pixels, so each line is twice its width in bytes. The image is drawn at
  // minus the scroll offsets.
  QImage image(reinterpret_cast<const uchar*>(board_.Row(0)), board_.Width(), board_.Height(),
               board_.Width() * 2, QImage::Format_RGB16);
  painter.drawImage(-sx, -sy, image);
  const CellRect& sel = Selection();
  if (sel.IsEmpty()) return;
  QRect r(sel.left * palette::kCellSize - sx, sel.top * palette::kCellSize - sy,
          sel.Width() * palette::kCellSize - 1, sel.Height() * palette::kCellSize - 1);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::black);
  painter.drawRect(r);
  // From the outside in the frames are black, white, the mode's colour and black.
  painter.drawRect(r.adjusted(3, 3, -3, -3));
  painter.setPen(Qt::white);
  painter.drawRect(r.adjusted(1, 1, -1, -1));
  painter.setPen(kModeColours[std::min(mode_, 2)]);
  painter.drawRect(r.adjusted(2, 2, -2, -2));
}

void TFormChipSelector::mousePressEvent(QMouseEvent* event) {
  lastMouse_ = event->position().toPoint();
  // A right click during a drag cancels it and restores the selection held before the press.
  if (event->button() == Qt::RightButton && dragging_) {
    dragging_ = false;
    autoScrollTimer_.stop();
    SetSelection(previousSelection_);
    return;
  }
  if (event->button() == Qt::MiddleButton && !dragging_) {
    wheel_.Start(this, event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton || !HasMap() || mode_ == palette::kModeNone) return;
  const CellPoint cell = CellAtView(lastMouse_);
  // A press on a cell without a tile is ignored.
  if (TileOfCell(cell.x, cell.y) < 0) return;
  previousSelection_ = Selection();
  dragging_ = true;
  dragStart_ = cell;
  SetSelection({cell.x, cell.y, cell.x + 1, cell.y + 1});
  delay_.start();
  autoScrollTimer_.start();
}

void TFormChipSelector::mouseMoveEvent(QMouseEvent* event) {
  lastMouse_ = event->position().toPoint();
  // Moves in the first 150 ms after the press keep the single cell, so a shaky click stays one
  // tile. Only the lower and upper modes allow rectangles.
  if (!dragging_ || delay_.elapsed() < kDragDelayMs) return;
  if (mode_ != palette::kModeLower && mode_ != palette::kModeUpper) return;
  SetSelection(PaletteDragSelection(mode_, dragStart_, CellAtView(lastMouse_)));
}

void TFormChipSelector::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  autoScrollTimer_.stop();
  // Only the end of a drag is reported; selections made while moving are not.
  emit SelectionChanged();
}

void TFormChipSelector::wheelEvent(QWheelEvent* event) {
  if (dragging_) return;
  // A notch is 120 units, so two notches up move the bar 32 pixels up. Deltas under one notch give
  // 0 and do not scroll.
  const int notches = event->angleDelta().y() / 120;
  verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * kWheelStep);
}

void TFormChipSelector::scrollContentsBy(int, int) {
  // paintEvent draws from the scroll bar values, so the whole viewport is repainted instead of
  // shifting its pixels.
  viewport()->update();
}

void TFormChipSelector::AutoScrollTick() {
  const int y = lastMouse_.y();
  const int height = viewport()->height();
  int step = 0;
  // Within 16 pixels of an edge, or past it, the step is half the distance into the band, at most
  // 20. In a 400-pixel viewport y = 396 scrolls down 6 and y = -30 scrolls up 20.
  if (y < kEdgeBand) step = -std::min(20, (kEdgeBand - y) / 2);
  if (y >= height - kEdgeBand) step = std::min(20, (y - (height - kEdgeBand)) / 2);
  if (step) verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
}

}  // namespace tessaly
