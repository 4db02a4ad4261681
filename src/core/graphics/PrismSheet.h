// 8-bit indexed sheets with a palette and colour adjustments, and the 16-bit
// 5-6-5 boards they are composited on.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/graphics/ImageBitmap.h"

namespace tessaly {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};
inline Rect RectXYWH(int x, int y, int width, int height) {
  return {x, y, x + width, y + height};
}

// 5-6-5 high colour from 8-bit channels, and back (low bits repeated).
inline uint16_t Rgb565(uint8_t red, uint8_t green, uint8_t blue) {
  return uint16_t((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}
RgbColor ColorOf565(uint16_t color);

// Sine and cosine of i × π / 128 for i = 0..255; index 256 is a full turn.
const std::array<long double, 256>& SineTable();
const std::array<long double, 256>& CosineTable();

class TPrismSheet;

// Eight colour adjustments of a sheet: channel percentages (neutral 100), a
// saturation percentage (neutral 100) and a tint colour on the 5-bit scale with
// its strength out of 32 (neutral 0).
class TPrismColorControl {
 public:
  explicit TPrismColorControl(TPrismSheet& owner) : owner_(&owner) {}

  int Red() const { return red_; }
  int Green() const { return green_; }
  int Blue() const { return blue_; }
  int Saturation() const { return saturation_; }
  int TintRed() const { return tintRed_; }
  int TintGreen() const { return tintGreen_; }
  int TintBlue() const { return tintBlue_; }
  int TintStrength() const { return tintStrength_; }

  void SetChannels(int red, int green, int blue, int saturation, bool refresh = true);
  void SetTint(int red, int green, int blue, int strength, bool refresh = true);
  void SetAll(int red, int green, int blue, int saturation, int tintRed, int tintGreen, int tintBlue,
              int tintStrength, bool refresh = true);
  void Reset() { SetAll(100, 100, 100, 100, 0, 0, 0, 0); }

 private:
  friend class TPrismSheet;
  TPrismSheet* owner_;
  int red_ = 100, green_ = 100, blue_ = 100, saturation_ = 100;
  int tintRed_ = 0, tintGreen_ = 0, tintBlue_ = 0, tintStrength_ = 0;
};

// Pixel indices laid out in rows; what the blits of TPrismBoard read from.
struct IndexedPixels {
  const uint8_t* data = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
};

class TPrismSheet {
 public:
  TPrismSheet() = default;
  TPrismSheet(const TPrismSheet& other) { *this = other; }
  TPrismSheet& operator=(const TPrismSheet& other);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect BoundsRect() const { return {0, 0, width_, height_}; }

  uint8_t* Row(int y) { return pixels_.data() + size_t(y) * width_; }
  const uint8_t* Row(int y) const { return pixels_.data() + size_t(y) * width_; }
  uint8_t PixelAt(int x, int y) const { return Row(y)[x]; }
  IndexedPixels View() const { return {pixels_.data(), width_, width_, height_}; }

  Palette& Colors() { return palette_; }
  const Palette& Colors() const { return palette_; }
  const std::array<uint16_t, 256>& ColorTable() const { return colorTable_; }

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on) { transparent_ = on; }
  int Opacity() const { return opacity_; }
  void SetOpacity(int opacity) { opacity_ = opacity; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on) { autoSize_ = on; }
  int Brightness() const { return brightness_; }
  void SetBrightness(int percent);

  TPrismColorControl& ColorControl1() { return control1_; }
  TPrismColorControl& ColorControl2() { return control2_; }
  const TPrismColorControl& ColorControl1() const { return control1_; }
  const TPrismColorControl& ColorControl2() const { return control2_; }

  // Reallocates zeroed pixels when the size changes.
  void SetSize(int width, int height);
  void Clear();
  void FreePixels();

  // Clears, then loads the image file into the sheet at (0, 0). With
  // `raiseErrors` false every failure is swallowed and the sheet stays cleared.
  void LoadFromFile(const std::filesystem::path& path, bool raiseErrors);
  // The bitmap must be 8 bits per pixel (else GraphicError "Invalid image format").
  void CopyFromBitmap(const ImageBitmap& bitmap, int offsetX = 0, int offsetY = 0);
  // An 8-bit bitmap of the sheet's pixels and palette.
  ImageBitmap ToBitmap() const;

  void RefreshColors();
  void RotateHue(int degrees);
  void Mirror();

  bool IsRegionEmpty(const Rect& rect) const;
  bool IsRegionSolid(const Rect& rect) const;
  bool SameRegion(const Rect& a, const Rect& b) const;
  // Copies indices from `source` to (x, y) after clipping both ways; a
  // transparent source skips its index-0 pixels.
  void CopyRegion(int x, int y, const Rect& sourceRect, const TPrismSheet& source);

 private:
  Rect ClipToBounds(const Rect& rect) const;
  template <class Predicate>
  bool AllInRegion(const Rect& rect, Predicate predicate) const;

  Bytes pixels_;
  Palette palette_{};
  std::array<uint16_t, 256> colorTable_{};
  int width_ = 0;
  int height_ = 0;
  bool transparent_ = false;
  int opacity_ = 255;
  bool autoSize_ = false;
  TPrismColorControl control1_{*this};
  TPrismColorControl control2_{*this};
  int brightness_ = 100;
};

// A 16-bit 5-6-5 drawing surface, rows top first.
class TPrismBoard {
 public:
  TPrismBoard() = default;
  TPrismBoard(int width, int height) { SetSize(width, height); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { Reallocate(width, height_); }
  void SetHeight(int height) { Reallocate(width_, height); }
  void SetSize(int width, int height);
  void Clear();
  // Bytes from row 0 to row 1; 0 for boards under two rows high.
  int RowStride() const { return height_ < 2 ? 0 : width_ * 2; }
  uint16_t* Row(int y) { return pixels_.data() + size_t(y) * width_; }
  const uint16_t* Row(int y) const { return pixels_.data() + size_t(y) * width_; }
  uint16_t PixelAt(int x, int y) const { return Row(y)[x]; }
  int Brightness() const { return brightness_; }
  void SetBrightness(int percent) { brightness_ = percent; }

  void FillRect(const Rect& rect, uint16_t color);
  void CopyBoard(int x, int y, const Rect& sourceRect, const TPrismBoard& source);
  void DrawSheet(int x, int y, const Rect& sourceRect, TPrismSheet& sheet);
  void StretchSheet(const Rect& destination, TPrismSheet& sheet, const Rect& sourceRect);
  void DrawSheetZoomed(double centreX, double centreY, double zoom, int halfHeight, int halfWidth,
                       const Rect& sourceRect, TPrismSheet& sheet);
  // StretchSheet over other pixel indices with the sheet's colours, transparency
  // and opacity (used for tiles composed outside the sheet).
  void StretchPixels(const Rect& destination, TPrismSheet& colors, const IndexedPixels& pixels,
                     const Rect& sourceRect);

  // A 24-bit bitmap of the board, for saving.
  ImageBitmap ToBitmap() const;
  // An 8-bit bitmap with the same colours when the board uses at most 256 of
  // them (palette in order of first use), otherwise nothing.
  std::optional<ImageBitmap> ToIndexedBitmap() const;

 private:
  void Reallocate(int width, int height);
  int width_ = 0;
  int height_ = 0;
  int brightness_ = 100;
  std::vector<uint16_t> pixels_;
};

}  // namespace tessaly
