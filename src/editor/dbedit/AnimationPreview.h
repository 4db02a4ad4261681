// Pictures of a battle animation as the battle screen shows it: one picture
// composed over black with the preview target and the flashes of its frame
// (the "Animations" page's Play, the animation picker and the preview boxes of
// the skill and item pages all draw through it), and the widget that shows
// such pictures, still or playing in a loop.
#pragma once

#include <QFrame>
#include <QImage>
#include <QTimer>

#include "core/database/LD_Animation.h"
#include "core/graphics/GR_Animation.h"
#include "editor/dbedit/AnimationRules.h"

namespace tessaly {

struct TDataBaseContext;

// Behind the cells of the view, the strip and Play: black like the battle
// screen, not the sheet's own transparent colour (often a loud magenta).
inline constexpr RgbColor kAnimationBackdrop{0, 0, 0};

// Where the preview target's top-left lies relative to the origin.
CellOffset TargetTopLeft(int scope, int yPosition, int width, int height);

// How the animation stands on the battle screen.
struct AnimationPlacement {
  int scope = TLcfAnimationItem::kSingle;
  int yPosition = TLcfAnimationItem::kCenter;
};
inline AnimationPlacement PlacementOf(const TLcfAnimationItem& animation) {
  return {animation.scope, animation.yPosition};
}

// The battle screen picture: 320 × 240, its origin at (160, 80).
inline constexpr int kBattlePictureWidth = 320;
inline constexpr int kBattlePictureHeight = 240;
inline constexpr int kBattleAreaHeight = 160;  // the part above the message window
inline constexpr CellOffset kBattlePictureOrigin{160, 80};

// Composes picture i of the animation that `graphic` holds onto a 320 × 240
// board: black, the battle area (320 × 160) tinted by the screen flash of i,
// the target (may be null or empty) tinted by the target and the screen flash
// of i where the placement puts it, and for 0 <= i < frame count the cells of
// frame i. Pictures outside the frames show the scene without cells.
void ComposeBattlePicture(TPrismBoard& board, TLcfAnimationGraphic& graphic, AnimationPlacement placement,
                          TPrismSheet* target, int i);

// A copy of the board's pixels (RGB 5-6-5).
QImage BoardPicture(const TPrismBoard& board);

// The 0-based index of the first frame that holds a visible cell; 0 when none does.
int FirstFrameWithCells(const AnimationData& animation);

// The image of the enemy chosen as the animations' preview target in the
// system record (the first enemy when that one is missing); empty without one.
TPrismSheet AnimationTargetSheet(const TDataBaseContext& context);

// Shows a battle animation in a box: `area` of the battle picture scaled into
// the box (a sunken frame). Still, it shows the first frame with cells; playing, it runs
// pictures -10 .. frame count + 9 (as Play does) every 33 ms and starts over.
// Sounds are not played. The loop's timer runs only while the box is visible.
class TAnimationPreview : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kFrameMs = 33;

  TAnimationPreview(MaterialResolver resolver, QRect area, QSize size, QWidget* parent = nullptr);

  void SetTarget(TPrismSheet target);
  void SetPlaying(bool playing);
  bool Playing() const { return playing_; }
  // Whether the loop's timer runs now.
  bool Running() const { return timer_.isActive(); }
  // Shows the animation from its start (null: an empty battle screen).
  void ShowAnimation(const TLcfAnimationItem* animation);
  // The next picture of the loop (the timer's step).
  void Tick();
  // The picture index shown now (see ComposeBattlePicture).
  int PictureIndex() const { return index_; }
  // The shown area of the picture, at the picture's own size.
  QImage Picture() const { return picture_.copy(area_); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Compose();
  void UpdateTimer();

  TLcfAnimationGraphic graphic_;
  TPrismSheet target_;
  TPrismBoard board_;
  AnimationPlacement placement_;
  bool shown_ = false;
  bool playing_ = false;
  int index_ = 0;
  QRect area_;
  QImage picture_;
  QTimer timer_;
};

// The small preview box of a page beside its animation choice: the battle area
// (320 × 160) at 2/5 size, still, over the system record's preview target.
TAnimationPreview* NewPageAnimationPreview(const TDataBaseContext& context, QWidget* parent);

}  // namespace tessaly
