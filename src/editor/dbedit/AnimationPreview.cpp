/*
 * Composes battle-screen pictures of an animation and shows them in a framed widget.
 * ComposeBattlePicture paints one 320 × 240 board in layers: black, the battle area tinted by the
 * screen flash, the flashed target placed by TargetTopLeft, then the frame's cells. BoardPicture
 * copies that board into a QImage. TAnimationPreview owns the graphic, target sheet, board and
 * picture, and recomposes through Compose whenever the animation, target or picture index changes.
 * Its timer runs only while it is playing, an animation is shown and the widget is visible, so
 * each of those changes ends in UpdateTimer.
 */
#include "editor/dbedit/AnimationPreview.h"

#include <QPainter>

#include "core/graphics/RecordAdapters.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {

namespace {

// A channel of 8 bits moved toward a 5-bit flash colour by strength / 32.
uint8_t Flashed(uint8_t channel, int flash, int strength) {
  // The flash channel is 5-bit, so times 8 lifts it to the 8-bit scale; strength 32 lands on it
  // exactly and 0 leaves the channel. E.g. channel 0, flash 31, strength 16: 0 + (248 - 0) * 16 /
  // 32 = 124.
  return static_cast<uint8_t>(channel + (flash * 8 - channel) * strength / 32);
}

}  // namespace

CellOffset TargetTopLeft(int scope, int yPosition, int width, int height) {
  // The target is centred horizontally for every scope and Y-position.
  const int left = -width / 2;
  // Screen scope centres the target on the origin, whatever the Y-position.
  if (scope == TLcfAnimationItem::kScreen) return {left, -height / 2};
  // Otherwise the Y-position picks the edge that sits on the origin: head puts the top there,
  // centre the middle, and any other value the bottom. E.g. height 100 gives y 0, -50 or -100.
  switch (yPosition) {
    case TLcfAnimationItem::kHead:
      return {left, 0};
    case TLcfAnimationItem::kCenter:
      return {left, -height / 2};
    default:
      return {left, -height};
  }
}

void ComposeBattlePicture(TPrismBoard& board, TLcfAnimationGraphic& graphic, AnimationPlacement placement,
                          TPrismSheet* target, int i) {
  const auto [originX, originY] = kBattlePictureOrigin;
  // The board is resized only when its size differs, so repeated calls reuse it.
  if (board.Width() != kBattlePictureWidth || board.Height() != kBattlePictureHeight)
    board.SetSize(kBattlePictureWidth, kBattlePictureHeight);
  // Clearing to 0 first leaves rows 160..239 black, because only the top 320 × 160 gets the tinted
  // backdrop.
  board.FillRect(Rect{0, 0, board.Width(), board.Height()}, 0);
  const FlashTint screen = graphic.ScreenFlash(i);
  const RgbColor back{Flashed(kAnimationBackdrop.red, screen.red, screen.strength),
                      Flashed(kAnimationBackdrop.green, screen.green, screen.strength),
                      Flashed(kAnimationBackdrop.blue, screen.blue, screen.strength)};
  board.FillRect(Rect{0, 0, kBattlePictureWidth, kBattleAreaHeight}, Rgb565(back.red, back.green, back.blue));
  // A null target (nothing shown) or an empty sheet skips the target layer.
  if (target && target->Width() > 0 && target->Height() > 0) {
    // Both flashes tint the sheet through its colour controls; the resets after drawing let the
    // next picture start from an untinted target.
    graphic.ApplyTargetFlash(*target, i);
    graphic.ApplyScreenFlash(*target, i);
    const CellOffset at =
        TargetTopLeft(placement.scope, placement.yPosition, target->Width(), target->Height());
    board.DrawSheet(originX + at.x, originY + at.y, Rect{0, 0, target->Width(), target->Height()}, *target);
    target->ColorControl1().Reset();
    target->ColorControl2().Reset();
  }
  const std::optional<AnimationData>& animation = graphic.Animation();
  // Indices outside 0..frame count - 1, such as Play's lead-in from -10, draw no cells and leave
  // only the backdrop and target.
  if (animation && i >= 0 && static_cast<size_t>(i) < animation->frames.size())
    graphic.DrawFrame(board, originX, animation->large, i, originY);
}

QImage BoardPicture(const TPrismBoard& board) {
  // An empty board yields a null QImage.
  if (board.Width() <= 0 || board.Height() <= 0) return {};
  // The QImage only wraps the board's memory from Row(0), two bytes per pixel with a stride of
  // width * 2. copy() detaches it, so the picture outlives later changes to the board.
  return QImage(reinterpret_cast<const uchar*>(board.Row(0)), board.Width(), board.Height(),
                board.Width() * 2, QImage::Format_RGB16)
      .copy();
}

// Frames are scanned in order. No frames, or no visible cell anywhere, falls back to frame 0.
int FirstFrameWithCells(const AnimationData& animation) {
  for (size_t f = 0; f < animation.frames.size(); ++f) {
    for (const AnimationCellData& cell : animation.frames[f])
      if (cell.visible) return static_cast<int>(f);
  }
  return 0;
}

TPrismSheet AnimationTargetSheet(const TDataBaseContext& context) {
  const TLcfMonster& enemies = context.database.enemies;
  const TLcfMonsterItem* enemy = enemies.FindById(context.database.system.animationPreviewTarget);
  // If the system record's preview enemy id is not found, enemy 1 is tried. With neither, the
  // result is an empty sheet and no target is drawn.
  if (!enemy) enemy = enemies.FindById(1);
  return enemy ? MaterialSheet(context.resolver, "Monster", enemy->battlerGraphic, enemy->hue)
               : TPrismSheet();
}

// ---- the preview box ----

TAnimationPreview::TAnimationPreview(MaterialResolver resolver, QRect area, QSize size, QWidget* parent)
    : QFrame(parent),
      graphic_(std::move(resolver), true),
      area_(area & QRect(0, 0, kBattlePictureWidth, kBattlePictureHeight)) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  // The frame's border is added on both sides, so the contents rect is exactly `size`; paintEvent
  // scales the area into that rect.
  setFixedSize(size + QSize(2 * frameWidth(), 2 * frameWidth()));
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, &TAnimationPreview::Tick);
  // The first paint then shows the empty battle screen.
  Compose();
}

void TAnimationPreview::SetTarget(TPrismSheet target) {
  // Compose runs at once; the target is drawn only while an animation is shown.
  target_ = std::move(target);
  Compose();
}

void TAnimationPreview::SetPlaying(bool playing) {
  // The index is kept as it is; ShowAnimation is what picks the start index from playing_.
  playing_ = playing;
  UpdateTimer();
}

void TAnimationPreview::UpdateTimer() {
  if (playing_ && shown_ && isVisible()) {
    // start() is only called when the timer is inactive, so a running loop keeps its current
    // interval.
    if (!timer_.isActive()) timer_.start();
  } else {
    timer_.stop();
  }
}

void TAnimationPreview::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // The timer stops while the box is hidden and resumes when the box is shown again while playing.
  UpdateTimer();
}

void TAnimationPreview::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  UpdateTimer();
}

void TAnimationPreview::ShowAnimation(const TLcfAnimationItem* animation) {
  // The timer is stopped first, so no Tick runs while the animation is being swapped.
  timer_.stop();
  shown_ = animation != nullptr;
  if (shown_) {
    const AnimationData data = AnimationDataOf(*animation);
    graphic_.SetAnimation(data, 0, !playing_);
    placement_ = PlacementOf(*animation);
    // Playing starts at -10, the first lead-in picture, like Play. Still mode shows the first
    // frame with a visible cell.
    index_ = playing_ ? -kPlayLeadFrames : FirstFrameWithCells(data);
  } else {
    // Null clears the graphic and resets the index, so Compose draws the backdrop alone.
    graphic_.SetAnimation(AnimationData{}, 0, true);
    index_ = 0;
  }
  Compose();
  UpdateTimer();
}

void TAnimationPreview::Tick() {
  const std::optional<AnimationData>& animation = graphic_.Animation();
  if (!shown_ || !animation) return;
  // E.g. 12 frames: last = 12 + 10 - 1 = 21, so the index runs -10..21 and wraps to -10. These are
  // the same 32 pictures that RunAnimationPlay goes through.
  const int last = static_cast<int>(animation->frames.size()) + kPlayLeadFrames - 1;
  index_ = index_ >= last ? -kPlayLeadFrames : index_ + 1;
  Compose();
}

void TAnimationPreview::Compose() {
  // When nothing is shown, a null target keeps the empty screen free of the enemy.
  ComposeBattlePicture(board_, graphic_, placement_, shown_ ? &target_ : nullptr, index_);
  picture_ = BoardPicture(board_);
  update();
}

void TAnimationPreview::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // Only `area_` of the picture is drawn, scaled into the contents inside the frame.
  painter.drawImage(contentsRect(), picture_, area_);
}

TAnimationPreview* NewPageAnimationPreview(const TDataBaseContext& context, QWidget* parent) {
  auto* preview =
      new TAnimationPreview(context.resolver, QRect(0, 0, kBattlePictureWidth, kBattleAreaHeight),
                            QSize(kBattlePictureWidth * 2 / 5, kBattleAreaHeight * 2 / 5), parent);
  preview->setObjectName(QStringLiteral("AnimationPreview"));
  preview->SetTarget(AnimationTargetSheet(context));
  return preview;
}

}  // namespace tessaly
