// The drawing view and the pattern strip of the "Animations" page. Both paint
// through the animation renderer; the page owns the record, the selection and
// every rule, the widgets only draw what they are given and pass input on.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>

#include "core/graphics/GR_Animation.h"
#include "editor/dbedit/AnimationPreview.h"
#include "editor/dbedit/AnimationRules.h"

namespace tessaly {

// What the view shows.
struct AnimationScene {
  const TLcfAnimationItem* animation = nullptr;
  int frame = 0;  // 0-based
  int selected = -1;
  TPrismSheet* target = nullptr;  // the preview target's image; may be empty
};

class TAnimationView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The origin lies at (480, 400) of the scrolled area.
  static constexpr int kOriginX = 480;
  static constexpr int kOriginY = 400;
  static constexpr int kAreaWidth = 960;
  static constexpr int kAreaHeight = 800;

  TAnimationView(TLcfAnimationGraphic& graphic, QWidget* parent);

  void SetScene(const AnimationScene& scene);
  // The origin in the view's (viewport's) coordinates.
  QPoint Origin() const;
  CellOffset ToCell(QPoint viewPoint) const;
  QPoint ToView(CellOffset cell) const;
  // Scrolls so that the battle screen (320 × 240, its top-left 160 left of and
  // 80 above the origin) lies in the middle of the view.
  void CentreBattleScreen();
  // While set, the view shows this picture at its top-left (Play).
  void SetPlayPicture(const QImage& picture);
  // Paints the whole view into `board` (the view's size); what the screen shows.
  void Compose(TPrismBoard& board);

  std::function<void(QMouseEvent*)> pressed;
  std::function<void(QMouseEvent*)> moved;
  std::function<void(QMouseEvent*)> released;
  std::function<void(QMouseEvent*)> doubleClicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void UpdateScrollRanges();
  void DrawGuides(QPainter& painter, QPoint origin) const;
  void DrawTarget(TPrismBoard& board, QPoint origin) const;
  void DrawOutlines(QPainter& painter, QPoint origin, int frame, bool previous) const;

  TLcfAnimationGraphic& graphic_;
  AnimationScene scene_;
  TPrismBoard board_;
  QImage playPicture_;
  bool scrolling_ = false;
  QPoint scrollPress_;
  QPoint scrollStart_;
};

// The 25 patterns of the sheet side by side, 96 pixels each.
class TAnimationPatternStrip : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kPatternSize = 96;

  TAnimationPatternStrip(TLcfAnimationGraphic& graphic, QWidget* parent);
  void SetPattern(int pattern);
  int Pattern() const { return pattern_; }
  // Repaints after the sheet changed.
  void Refresh();

  std::function<void(int pattern)> chosen;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TLcfAnimationGraphic& graphic_;
  TPrismBoard board_;
  int pattern_ = 0;
};

}  // namespace tessaly
