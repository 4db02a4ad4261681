// A miniature of the game's battle window, composed from the system graphic
// for the battle layout preview.
#pragma once

#include "core/graphics/MaterialSource.h"
#include "core/graphics/PrismSheet.h"

namespace tessaly {

// The "System" (160 × 80) and "System2" (80 × 96) graphics, and window
// backgrounds and frames composed from the first.
class TLcfTinySystemGraphic {
 public:
  static constexpr int kSystemWidth = 160, kSystemHeight = 80;
  static constexpr int kSystem2Width = 80, kSystem2Height = 96;

  explicit TLcfTinySystemGraphic(MaterialResolver resolver = {}) : resolver_(std::move(resolver)) {}

  // Loads both graphics; errors are raised.
  void Load(const ByteString& systemName, const ByteString& system2Name);
  // Takes already decoded images.
  void Load(const ImageBitmap& system, const ImageBitmap& system2);
  // Takes the "System" graphic alone and leaves "System2" blank: window
  // backgrounds and frames need nothing else.
  void LoadWindowParts(const ImageBitmap& system);

  TPrismSheet& System() { return system_; }
  TPrismSheet& System2() { return system2_; }

  // Fills `target` (resized to width × height, with the System palette) with
  // the window background: stretched from the 32 × 32 area when `stretched`,
  // else tiled.
  void ComposeBackground(TPrismSheet& target, int width, int height, bool stretched) const;
  // Fills `target` with the window frame of 8 × 8 pieces over index 0; nothing
  // for windows under 8 pixels wide or high.
  void ComposeFrame(TPrismSheet& target, int width, int height) const;

 private:
  void Prepare(TPrismSheet& target, int width, int height) const;
  MaterialResolver resolver_;
  TPrismSheet system_, system2_;
};

// How a battle window looks: its size, style (see TLcfTinyWindow), background
// mode and transparency.
struct TinyWindowSettings {
  bool large = true;
  int style = 1;
  bool stretchedBackground = true;
  bool transparent = false;
  friend bool operator==(const TinyWindowSettings&, const TinyWindowSettings&) = default;
};

// The 320-pixel-wide battle window: large (at y 160, 80 high) or small (at
// y 172, 68 high); style 0 and 1 draw background and frame (style 1's
// background at opacity 160 when transparency is on), style 2 a 48 × 48
// picture instead.
class TLcfTinyWindow {
 public:
  static constexpr int kWidth = 320;

  explicit TLcfTinyWindow(TLcfTinySystemGraphic& system) : system_(system) {}

  void Build(bool large, int style, bool stretchedBackground, bool transparent);
  void Build(const TinyWindowSettings& settings) {
    Build(settings.large, settings.style, settings.stretchedBackground, settings.transparent);
  }
  int Top() const { return large_ ? 160 : 172; }
  int Height() const { return large_ ? 80 : 68; }

  // Draws at (x, Top()) of the board; for style 2 draws `pictureRect` of
  // `picture` (48 × 48), offset down by 24 (large) or 17 (small) pixels.
  void Draw(TPrismBoard& board, int x, TPrismSheet* picture = nullptr, const Rect& pictureRect = {});

 private:
  TLcfTinySystemGraphic& system_;
  bool large_ = true;
  int style_ = 0;
  bool transparent_ = false;
  TPrismSheet background_, frame_;
};

}  // namespace tessaly
