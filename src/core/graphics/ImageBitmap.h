// The in-memory bitmap that the image codecs read into and write from: an
// indexed image (1, 4 or 8 bits per pixel, kept as one index byte per pixel)
// or a 24-bit image (blue, green, red per pixel), rows top first.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/storage/StreamUtils.h"

namespace tessaly {

// An image that cannot be decoded or used ("Invalid PNG Image", "Bitmap is empty.").
class GraphicError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failure of the zlib library itself ("Zlib Error").
class ZlibError : public std::runtime_error {
 public:
  ZlibError() : std::runtime_error("Zlib Error") {}
};

// Images larger than this many pixels (4096 × 4096) are refused by every
// decoder, so a header that claims a huge size never leads to a huge allocation.
inline constexpr int64_t kMaxImagePixels = int64_t(1) << 24;
// Drawing boards and the bitmaps made from them may be larger (a whole map
// drawn for export, 8192 × 8192).
inline constexpr int64_t kMaxBoardPixels = int64_t(1) << 26;

struct RgbColor {
  uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

using Palette = std::array<RgbColor, 256>;

class ImageBitmap {
 public:
  ImageBitmap() = default;
  // An image of the given depth (1, 4, 8 or 24), all pixels zero, palette black.
  ImageBitmap(int width, int height, int bitsPerPixel);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // Colour depth of the image as read or set: 1, 4, 8 or 24.
  int BitsPerPixel() const { return bits_; }
  bool Indexed() const { return bits_ <= 8; }
  int BytesPerPixel() const { return Indexed() ? 1 : 3; }
  size_t RowBytes() const { return size_t(width_) * BytesPerPixel(); }

  Palette& Colors() { return palette_; }
  const Palette& Colors() const { return palette_; }

  uint8_t* Row(int y) { return pixels_.data() + size_t(y) * RowBytes(); }
  const uint8_t* Row(int y) const { return pixels_.data() + size_t(y) * RowBytes(); }
  Bytes& Pixels() { return pixels_; }
  const Bytes& Pixels() const { return pixels_; }

  // The colour of a pixel, through the palette for indexed images.
  RgbColor ColorAt(int x, int y) const;

  // Converts in place. To 8 bits: indexed images keep their indices; a 24-bit
  // image with at most 256 colours gets an exact palette, others are mapped to
  // a 6 × 6 × 6 colour cube. To 24 bits: every pixel takes its palette colour.
  void ConvertTo8Bits();
  void ConvertTo24Bits();

  friend bool operator==(const ImageBitmap&, const ImageBitmap&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  int bits_ = 8;
  Palette palette_{};
  Bytes pixels_;
};

// Throws GraphicError(message) unless 0 <= width, height and width × height is
// within `maxPixels`.
void CheckImageSize(int64_t width, int64_t height, const std::string& message,
                    int64_t maxPixels = kMaxImagePixels);

}  // namespace tessaly
