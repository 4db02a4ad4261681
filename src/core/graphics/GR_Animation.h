// Battle animation previews: the animation's sheet and its mirrored twin, the
// cells of a frame drawn with their zoom, colour and transparency, and the
// flash and shake effects of the timings spread over the frames.
#pragma once

#include <optional>
#include <vector>

#include "core/graphics/MaterialSource.h"
#include "core/graphics/PrismSheet.h"

namespace tessaly {

// The plain values of a battle animation record that drawing needs.
struct AnimationCellData {
  bool visible = true;
  int pattern = 0;
  int x = 0, y = 0;
  int zoom = 100;
  int red = 100, green = 100, blue = 100, saturation = 100;
  int transparency = 0;
};

struct AnimationTimingData {
  int frame = 0;  // 1-based
  ByteString soundName = "(OFF)";
  int volume = 100, tempo = 100, balance = 50;
  int flashScope = 0;  // 0 none, 1 target, 2 screen
  int flashRed = 31, flashGreen = 31, flashBlue = 31, flashStrength = 31;
  int shakeScope = 0;
};

struct AnimationData {
  ByteString graphic;
  bool large = false;
  std::vector<std::vector<AnimationCellData>> frames;
  std::vector<AnimationTimingData> timings;
};

// A flash colour (5-bit channels) and its strength out of 32.
struct FlashTint {
  int red = 0, green = 0, blue = 0, strength = 0;
  friend bool operator==(const FlashTint&, const FlashTint&) = default;
};

class TLcfAnimationGraphic {
 public:
  static constexpr int kCellsPerRow = 5;

  explicit TLcfAnimationGraphic(MaterialResolver resolver = {}, bool editorMode = true);

  // Remembers the animation (copied), loads its image when the name or size
  // changed and rebuilds the effects (none when `skipEffects`).
  void SetAnimation(const AnimationData& animation, int mirror, bool skipEffects);
  // Takes an already decoded image as the animation's sheet.
  void LoadImage(const ImageBitmap& image);
  const std::optional<AnimationData>& Animation() const { return animation_; }

  TPrismSheet& Sheet() { return normal_; }
  TPrismSheet& MirroredSheet() { return mirrored_; }
  TPrismSheet& CurrentSheet() { return mirror_ ? mirrored_ : normal_; }

  static int CellSize(bool large) { return large ? 128 : 96; }
  static Rect CellRect(int cell, bool large);

  void DrawCell(TPrismBoard& board, int x, int y, bool large, int cell);
  void DrawThumb(TPrismBoard& board, int x, int y, int cell);
  // Frame and cell indices are 0-based; cells outside the record draw nothing.
  void DrawFrameCell(TPrismBoard& board, int x, bool large, bool screenFlash, int cellIndex, int frame,
                     int y);
  void DrawFrame(TPrismBoard& board, int x, bool large, int frame, int y);

  FlashTint TargetFlash(int frame) const {
    return InRange(frame) ? targetFlash_[size_t(frame)] : FlashTint{};
  }
  FlashTint ScreenFlash(int frame) const {
    return InRange(frame) ? screenFlash_[size_t(frame)] : FlashTint{};
  }
  int Shake(int frame) const { return InRange(frame) ? shake_[size_t(frame)] : 0; }
  void ApplyTargetFlash(TPrismSheet& sheet, int frame) const;
  void ApplyScreenFlash(TPrismSheet& sheet, int frame) const;
  // The timings whose sounds start at 0-based `frame` (sounds "(OFF)" left out);
  // the caller plays them from the "Sound" folder.
  std::vector<AnimationTimingData> FrameSounds(int frame) const;

  RgbColor BackgroundColor() const { return normal_.Colors()[0]; }
  void ResetColors();

 private:
  void LoadSheets();
  void BuildMirroredSheet();
  void BuildEffects(bool skipEffects);
  bool InRange(int frame) const { return frame >= 0 && size_t(frame) < shake_.size(); }

  MaterialResolver resolver_;
  bool editorMode_;
  std::optional<AnimationData> animation_;
  std::optional<std::pair<ByteString, bool>> loaded_;  // image name and size of the loaded sheets
  TPrismSheet normal_, mirrored_;
  int mirror_ = 0;
  std::vector<FlashTint> targetFlash_, screenFlash_;
  std::vector<int> shake_;
};

}  // namespace tessaly
