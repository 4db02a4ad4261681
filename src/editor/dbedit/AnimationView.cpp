/*
 * Paints the animation editor's drawing area and its strip of sheet patterns. TAnimationView
 * places a fixed origin in a 960 × 800 scrolled area. On each paint, Compose builds the picture on
 * a 16-bit board the size of the viewport. It layers the target sheet, the guides and the cell
 * outlines, drawn through a QPainter on a QImage that shares the board's pixels, with the cells
 * drawn by the animation renderer. The middle mouse button pans the view; other mouse input goes
 * to callbacks set by the owner. TAnimationPatternStrip draws the patterns side by side in a
 * horizontally scrolled row and reports a clicked pattern through chosen.
 */
#include "editor/dbedit/AnimationView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace tessaly {

namespace {

// Pen colours: grey for the battle-screen frame and the strip's dividers, green for the cell
// guides, blue for the previous frame's outlines, red for the current frame's outlines, and white
// for the selected cell and the chosen pattern.
const QColor kFrameGrey(128, 128, 128);
const QColor kGuideGreen(0, 160, 0);
const QColor kPreviousBlue(64, 96, 255);
const QColor kCellRed(255, 0, 0);
const QColor kSelectedWhite(255, 255, 255);

// The board's pixels as a picture that QPainter draws into.
QImage BoardImage(TPrismBoard& board) {
  // QImage's pointer constructor shares the board's memory rather than copying it, so painting on
  // the image changes the board. The stride of Width × 2 bytes needs RGB565 rows that lie back to
  // back. The image must not outlive the board or a SetSize of it.
  return QImage(reinterpret_cast<uchar*>(board.Row(0)), board.Width(), board.Height(), board.Width() * 2,
                QImage::Format_RGB16);
}

void FillBoard(TPrismBoard& board, RgbColor colour) {
  board.FillRect(Rect{0, 0, board.Width(), board.Height()}, Rgb565(colour.red, colour.green, colour.blue));
}

// A 9-pixel font, so that a cell number fits its 9 × 11 label box.
QFont NumberFont() {
  QFont font;
  font.setPixelSize(9);
  return font;
}

}  // namespace

// ---- view ----

TAnimationView::TAnimationView(TLcfAnimationGraphic& graphic, QWidget* parent)
    : QAbstractScrollArea(parent), graphic_(graphic) {
  // The view takes focus on click; focus decides whether the selected cell is outlined in white.
  setFocusPolicy(Qt::StrongFocus);
  // Every paint covers the whole viewport, either with the board or with black plus the play
  // picture, so Qt need not clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  UpdateScrollRanges();
}

void TAnimationView::SetScene(const AnimationScene& scene) {
  // The scene is copied, but its animation and target pointers are not owned and must stay valid
  // until the next SetScene.
  scene_ = scene;
  viewport()->update();
}

// Example: with scroll values (320, 280), the origin lies at (160, 120) in the viewport.
QPoint TAnimationView::Origin() const {
  return {kOriginX - horizontalScrollBar()->value(), kOriginY - verticalScrollBar()->value()};
}

// The inverse of ToView: with the origin at (160, 120), view point (170, 100) gives cell (10,
// -20).
CellOffset TAnimationView::ToCell(QPoint viewPoint) const {
  const QPoint p = viewPoint - Origin();
  return {p.x(), p.y()};
}

QPoint TAnimationView::ToView(CellOffset cell) const {
  return Origin() + QPoint(cell.x, cell.y);
}

void TAnimationView::CentreBattleScreen() {
  // The battle screen spans -160..160 and -80..160 around the origin, so its centre is 40 below
  // the origin. Example: in a 640 × 480 viewport the values become 160 and 200. That puts the
  // origin at (320, 200) and the screen's centre at (320, 240), the viewport's middle; QScrollBar
  // clamps values outside its range.
  horizontalScrollBar()->setValue(kOriginX - viewport()->width() / 2);
  verticalScrollBar()->setValue(kOriginY + 40 - viewport()->height() / 2);
}

// A non-null picture takes over painting until a null image is set. No repaint is requested here.
void TAnimationView::SetPlayPicture(const QImage& picture) {
  playPicture_ = picture;
}

// Each bar scrolls over the part of the area the viewport can't show. Example: a width of 640
// gives 0..320; a viewport larger than the area gives 0..0.
void TAnimationView::UpdateScrollRanges() {
  horizontalScrollBar()->setRange(0, std::max(0, kAreaWidth - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setRange(0, std::max(0, kAreaHeight - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
}

void TAnimationView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
  // Every resize re-centres, so any panning is lost.
  CentreBattleScreen();
}

// Layers from bottom to top: backdrop, target sheet, guides and the previous frame's outlines, the
// current frame's visible cells, and the current outlines on top.
void TAnimationView::Compose(TPrismBoard& board) {
  const QPoint origin = Origin();
  const TLcfAnimationItem* animation = scene_.animation;
  FillBoard(board, kAnimationBackdrop);
  if (!animation) return;
  DrawTarget(board, origin);
  {
    QImage image = BoardImage(board);
    QPainter painter(&image);
    DrawGuides(painter, origin);
    // scene_.frame is 0-based, so frame 0 has no previous frame.
    if (scene_.frame > 0) DrawOutlines(painter, origin, scene_.frame - 1, true);
  }
  // Frame() takes 1-based numbers. When it returns null, the loop draws no cells.
  const TLcfAnimationPatternItem* frame = animation->Frame(scene_.frame + 1);
  for (int i = 0; frame && i < frame->cells.Count(); ++i) {
    // Hidden cells are skipped. The renderer gets the cell's index and the 0-based frame.
    if (frame->cells.ItemAt(i)->visible)
      graphic_.DrawFrameCell(board, origin.x(), animation->largeGraphic, false, i, scene_.frame, origin.y());
  }
  QImage image = BoardImage(board);
  QPainter painter(&image);
  DrawOutlines(painter, origin, scene_.frame, false);
}

void TAnimationView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  if (!playPicture_.isNull()) {
    // The play picture may be smaller than the viewport; black covers the rest.
    painter.fillRect(viewport()->rect(), Qt::black);
    painter.drawImage(0, 0, playPicture_);
    return;
  }
  // The board is resized only when the viewport's size changed, and kept at least 1 × 1 for a
  // collapsed viewport.
  if (board_.Width() != viewport()->width() || board_.Height() != viewport()->height())
    board_.SetSize(std::max(1, viewport()->width()), std::max(1, viewport()->height()));
  Compose(board_);
  painter.drawImage(0, 0, BoardImage(board_));
}

void TAnimationView::DrawTarget(TPrismBoard& board, QPoint origin) const {
  TPrismSheet* target = scene_.target;
  // A missing or empty target sheet is not drawn.
  if (!target || target->Width() <= 0 || target->Height() <= 0) return;
  // TargetTopLeft gives the sheet's top-left relative to the origin, from the animation's scope
  // and y position.
  const CellOffset at =
      TargetTopLeft(scene_.animation->scope, scene_.animation->yPosition, target->Width(), target->Height());
  board.DrawSheet(origin.x() + at.x, origin.y() + at.y, Rect{0, 0, target->Width(), target->Height()},
                  *target);
}

void TAnimationView::DrawGuides(QPainter& painter, QPoint origin) const {
  const int ox = origin.x(), oy = origin.y();
  painter.setPen(kFrameGrey);
  // The 320 × 240 battle screen. The -1 is needed because a 1-pixel drawRect covers width + 1
  // pixels.
  painter.drawRect(ox - 160, oy - 80, 320 - 1, 240 - 1);
  painter.setPen(kGuideGreen);
  painter.drawRect(ox - kCellReach, oy - kCellReach, 2 * kCellReach - 1, 2 * kCellReach - 1);
  painter.drawRect(ox - kCellReach, oy - kCellReach / 2, 2 * kCellReach - 1, kCellReach - 1);
  painter.drawLine(ox, oy - kCellReach, ox, oy + kCellReach - 1);
  // The horizontal centre line is drawn only for the kSingle scope.
  if (scene_.animation->scope == TLcfAnimationItem::kSingle)
    painter.drawLine(ox - kCellReach, oy, ox + kCellReach - 1, oy);
}

// frameIndex is 0-based. With previous set, every outline is blue. Otherwise the selected cell is
// white, but only while the view has focus, and the others are red.
void TAnimationView::DrawOutlines(QPainter& painter, QPoint origin, int frameIndex, bool previous) const {
  const TLcfAnimationPatternItem* frame = scene_.animation->Frame(frameIndex + 1);
  if (!frame) return;
  painter.setFont(NumberFont());
  for (int i = 0; i < frame->cells.Count(); ++i) {
    const TLcfAnimationCellItem& cell = *frame->cells.ItemAt(i);
    if (!cell.visible) continue;
    const CellBox box = AnimationCellBox(cell, scene_.animation->largeGraphic);
    const QRect rect(origin.x() + box.left, origin.y() + box.top, box.right - box.left, box.bottom - box.top);
    QColor colour = kCellRed;
    if (previous)
      colour = kPreviousBlue;
    else if (i == scene_.selected && hasFocus())
      colour = kSelectedWhite;
    painter.setPen(colour);
    // Shrunk by one so the outline lies on the box's own pixels.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    // Each visible cell gets a filled label at its top-left, numbered from 1 by its index in the
    // frame.
    const QRect label(rect.left() + 1, rect.top() + 1, 9, 11);
    painter.fillRect(label, colour);
    painter.setPen(Qt::black);
    painter.drawText(label, Qt::AlignCenter, QString::number(i + 1));
  }
}

// The middle button starts a pan by recording the press point and the scroll values. Other buttons
// go to pressed, if set.
void TAnimationView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    scrolling_ = true;
    scrollPress_ = event->position().toPoint();
    scrollStart_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    return;
  }
  if (pressed) pressed(event);
}

void TAnimationView::mouseMoveEvent(QMouseEvent* event) {
  if (scrolling_) {
    // Scrolling moves opposite to the drag so the content follows the mouse. Example: with a start
    // value of 100, a drag 30 pixels right gives 70.
    const QPoint moved = event->position().toPoint() - scrollPress_;
    horizontalScrollBar()->setValue(scrollStart_.x() - moved.x());
    verticalScrollBar()->setValue(scrollStart_.y() - moved.y());
    return;
  }
  if (moved) moved(event);
}

void TAnimationView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    // Only a middle-button release ends a pan. Other releases go to released.
    scrolling_ = false;
    return;
  }
  if (released) released(event);
}

// A left double-click goes only to doubleClicked, if set. Any other double-click is handled as a
// press, so the second click still starts a pan or reaches pressed.
void TAnimationView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && doubleClicked) {
    doubleClicked(event);
    return;
  }
  mousePressEvent(event);
}

void TAnimationView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // Focus changes the selected cell's outline colour, so the view is repainted.
  viewport()->update();
}

void TAnimationView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// ---- pattern strip ----

TAnimationPatternStrip::TAnimationPatternStrip(TLcfAnimationGraphic& graphic, QWidget* parent)
    : QAbstractScrollArea(parent), graphic_(graphic) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The fixed height leaves the viewport exactly kPatternSize tall beside the frame and the
  // always-shown scroll bar.
  setFixedHeight(kPatternSize + 2 * frameWidth() + horizontalScrollBar()->sizeHint().height());
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TAnimationPatternStrip::SetPattern(int pattern) {
  // Out-of-range numbers are clamped to the first or last pattern.
  pattern_ = std::clamp(pattern, 0, kPatternCount - 1);
  viewport()->update();
}

void TAnimationPatternStrip::Refresh() {
  viewport()->update();
}

void TAnimationPatternStrip::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The scroll range covers all patterns minus the viewport's width. Arrows step a quarter
  // pattern, 24 pixels.
  horizontalScrollBar()->setRange(0, std::max(0, kPatternCount * kPatternSize - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(kPatternSize / 4);
}

void TAnimationPatternStrip::paintEvent(QPaintEvent*) {
  if (board_.Width() != viewport()->width() || board_.Height() != kPatternSize)
    board_.SetSize(std::max(1, viewport()->width()), kPatternSize);
  const std::optional<AnimationData>& animation = graphic_.Animation();
  // Without a loaded animation, or with an empty graphic, only the backdrop, the dividers and the
  // selection frame are drawn.
  const bool shown = animation && !animation->graphic.empty();
  FillBoard(board_, kAnimationBackdrop);
  const int scroll = horizontalScrollBar()->value();
  if (shown) {
    graphic_.ResetColors();
    for (int p = 0; p < kPatternCount; ++p) {
      const int x = p * kPatternSize - scroll;
      // Patterns wholly off screen are skipped. Example: at scroll 150, pattern 0 at x = -150 is
      // skipped and pattern 1 at x = -54 is drawn in part.
      if (x + kPatternSize <= 0 || x >= board_.Width()) continue;
      // Large graphics use DrawThumb; the others use DrawCell.
      if (animation->large)
        graphic_.DrawThumb(board_, x, 0, p);
      else
        graphic_.DrawCell(board_, x, 0, false, p);
    }
  }
  QImage image = BoardImage(board_);
  {
    QPainter painter(&image);
    painter.setPen(kFrameGrey);
    for (int p = 1; p < kPatternCount; ++p)
      painter.drawLine(p * kPatternSize - scroll, 0, p * kPatternSize - scroll, kPatternSize);
    painter.setPen(QPen(kSelectedWhite, 2));
    // A 2-pixel white frame, inset by one pixel, marks the chosen pattern.
    painter.drawRect(pattern_ * kPatternSize - scroll + 1, 1, kPatternSize - 2, kPatternSize - 2);
  }
  QPainter(viewport()).drawImage(0, 0, image);
}

void TAnimationPatternStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Example: a click at x = 50 with scroll 150 gives (50 + 150) / 96 = pattern 2.
  const int p = (event->position().toPoint().x() + horizontalScrollBar()->value()) / kPatternSize;
  // Clicks past the last pattern, in a viewport wider than the strip, are ignored.
  if (p < 0 || p >= kPatternCount) return;
  SetPattern(p);
  // chosen fires only on a click, not when the owner calls SetPattern.
  if (chosen) chosen(p);
}

}  // namespace tessaly
