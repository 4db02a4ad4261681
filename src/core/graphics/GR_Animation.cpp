/*
 * Draws battle animation previews. SetAnimation copies the animation data. It reloads the sheet
 * from "Battle" or "Battle2" only when the image name or size changed, rebuilds the mirrored twin
 * and precomputes per-frame target flash, screen flash and shake. Drawing uses the normal or the
 * mirrored sheet according to mirror_. DrawFrameCell sets the colour controls and opacity on that
 * sheet before each cell, and the settings stay on the sheet until ResetColors. The effect lookups
 * give neutral values outside their precomputed range.
 */
#include "core/graphics/GR_Animation.h"

#include <algorithm>

namespace tessaly {

// Both sheets start transparent and size themselves to their image.
TLcfAnimationGraphic::TLcfAnimationGraphic(MaterialResolver resolver, bool editorMode)
    : resolver_(std::move(resolver)), editorMode_(editorMode) {
  for (TPrismSheet* sheet : {&normal_, &mirrored_}) {
    sheet->SetTransparent(true);
    sheet->SetAutoSize(true);
  }
}

// Five cells per row, so cell 7 of a small sheet is at (192, 96) with size 96.
Rect TLcfAnimationGraphic::CellRect(int cell, bool large) {
  int size = CellSize(large);
  return RectXYWH(cell % kCellsPerRow * size, cell / kCellsPerRow * size, size, size);
}

// animation_ is assigned first because LoadSheets and BuildEffects both read it.
void TLcfAnimationGraphic::SetAnimation(const AnimationData& animation, int mirror, bool skipEffects) {
  animation_ = animation;
  mirror_ = mirror;
  std::pair<ByteString, bool> wanted{animation.graphic, animation.large};
  // On the first call loaded_ is empty, so the sheet is loaded. Later calls with the same name and
  // size keep the sheets.
  if (loaded_ != wanted) {
    loaded_ = wanted;
    LoadSheets();
  }
  BuildEffects(skipEffects);
}

// Without a resolver or an image name the path stays empty. Outside editor mode the load is asked
// to report errors.
void TLcfAnimationGraphic::LoadSheets() {
  normal_.Clear();
  const AnimationData& a = *animation_;
  std::filesystem::path path = resolver_ && !a.graphic.empty()
                                   ? resolver_(a.large ? "Battle2" : "Battle", a.graphic)
                                   : std::filesystem::path();
  normal_.LoadFromFile(path, !editorMode_);
  BuildMirroredSheet();
}

void TLcfAnimationGraphic::LoadImage(const ImageBitmap& image) {
  normal_.Clear();
  normal_.CopyFromBitmap(image);
  BuildMirroredSheet();
}

// Example: column 0 receives column 4. Mirror then flips the whole sheet, which moves it back to
// column 0 with its pixels reversed.
void TLcfAnimationGraphic::BuildMirroredSheet() {
  // Swapping the cell columns and then flipping the whole sheet mirrors every cell in place.
  mirrored_ = normal_;
  // Without an animation the small cell size is used.
  const int size = CellSize(animation_ && animation_->large);
  TPrismSheet source = normal_;
  // Copies use a copy of the sheet with transparency turned off, which leaves normal_'s own
  // setting untouched.
  source.SetTransparent(false);
  for (int i = 0; i < kCellsPerRow; ++i) {
    mirrored_.CopyRegion(i * size, 0, RectXYWH((kCellsPerRow - 1 - i) * size, 0, size, normal_.Height()),
                         source);
  }
  mirrored_.Mirror();
}

void TLcfAnimationGraphic::BuildEffects(bool skipEffects) {
  // Ten slots past the last frame let the six-frame spread of a late timing fit.
  const size_t size = animation_->frames.size() + 10;
  targetFlash_.assign(size, FlashTint{});
  screenFlash_.assign(size, FlashTint{});
  shake_.assign(size, 0);
  // With skipEffects the arrays stay sized but neutral, so lookups still succeed.
  if (skipEffects) return;
  for (const AnimationTimingData& t : animation_->timings) {
    // The timing frame is 1-based, so its effect starts at index frame - 1 and covers six frames.
    for (int j = t.frame - 1; j <= t.frame + 4; ++j) {
      if (j < 0 || size_t(j) >= size) continue;
      FlashTint tint{t.flashRed, t.flashGreen, t.flashBlue,
                     std::min(31, t.flashStrength * (t.frame - j + 6) / 6)};
      // A later timing overwrites an earlier one on shared frames. Shake is written whatever the
      // flash scope.
      if (t.flashScope == 1) targetFlash_[size_t(j)] = tint;
      if (t.flashScope == 2) screenFlash_[size_t(j)] = tint;
      shake_[size_t(j)] = t.shakeScope;
    }
  }
}

void TLcfAnimationGraphic::DrawCell(TPrismBoard& board, int x, int y, bool large, int cell) {
  board.DrawSheet(x, y, CellRect(cell, large), CurrentSheet());
}

void TLcfAnimationGraphic::DrawThumb(TPrismBoard& board, int x, int y, int cell) {
  board.StretchSheet(RectXYWH(x, y, 96, 96), CurrentSheet(), CellRect(cell, true));
}

void TLcfAnimationGraphic::DrawFrameCell(TPrismBoard& board, int x, bool large, bool screenFlash,
                                         int cellIndex, int frame, int y) {
  if (!animation_ || frame < 0 || size_t(frame) >= animation_->frames.size()) return;
  const auto& cells = animation_->frames[size_t(frame)];
  if (cellIndex < 0 || size_t(cellIndex) >= cells.size()) return;
  const AnimationCellData& c = cells[size_t(cellIndex)];
  TPrismSheet& sheet = CurrentSheet();
  // These settings stay on the shared sheet and also affect later DrawCell and DrawThumb calls
  // until ResetColors.
  sheet.ColorControl1().SetChannels(c.red, c.green, c.blue, c.saturation);
  if (screenFlash)
    ApplyScreenFlash(sheet, frame);
  else
    sheet.ColorControl2().Reset();
  // Example: transparency 25 gives opacity 75 × 255 / 100 = 191.
  sheet.SetOpacity((100 - c.transparency) * 255 / 100);
  const int half = CellSize(large) / 2;
  // When mirrored, the cell's horizontal offset from x is negated.
  const int centreX = mirror_ ? x - c.x : x + c.x;
  // The zoom is a percentage, and the cell is placed by its centre, half a cell in from each side.
  board.DrawSheetZoomed(centreX, y + c.y, c.zoom / 100.0, half, half, CellRect(c.pattern, large), sheet);
}

void TLcfAnimationGraphic::DrawFrame(TPrismBoard& board, int x, bool large, int frame, int y) {
  if (!animation_ || frame < 0 || size_t(frame) >= animation_->frames.size()) return;
  const auto& cells = animation_->frames[size_t(frame)];
  for (size_t i = 0; i < cells.size(); ++i) {
    // Only visible cells are drawn, each with the screen flash. The target flash is not applied
    // here.
    if (cells[i].visible) DrawFrameCell(board, x, large, true, int(i), frame, y);
  }
}

namespace {

// Frames outside the precomputed range clear the control instead of tinting it.
void ApplyTint(TPrismColorControl& control, bool inRange, const FlashTint& tint) {
  if (!inRange)
    control.Reset();
  else
    control.SetAll(100, 100, 100, 100, tint.red, tint.green, tint.blue, tint.strength);
}

}  // namespace

void TLcfAnimationGraphic::ApplyTargetFlash(TPrismSheet& sheet, int frame) const {
  ApplyTint(sheet.ColorControl1(), InRange(frame), TargetFlash(frame));
}

void TLcfAnimationGraphic::ApplyScreenFlash(TPrismSheet& sheet, int frame) const {
  ApplyTint(sheet.ColorControl2(), InRange(frame), ScreenFlash(frame));
}

std::vector<AnimationTimingData> TLcfAnimationGraphic::FrameSounds(int frame) const {
  std::vector<AnimationTimingData> sounds;
  if (!animation_) return sounds;
  for (const AnimationTimingData& t : animation_->timings) {
    // Timing frames are 1-based and `frame` is 0-based, hence the + 1.
    if (t.frame == frame + 1 && t.soundName != "(OFF)") sounds.push_back(t);
  }
  return sounds;
}

// Undoes the opacity and colour changes that drawing leaves on both sheets.
void TLcfAnimationGraphic::ResetColors() {
  for (TPrismSheet* sheet : {&normal_, &mirrored_}) {
    sheet->SetOpacity(255);
    sheet->ColorControl1().Reset();
    sheet->ColorControl2().Reset();
  }
}

}  // namespace tessaly
