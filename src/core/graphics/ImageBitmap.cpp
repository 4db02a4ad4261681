/*
 * Builds bitmaps under a size limit and converts them between indexed and 24-bit storage. The
 * 8-bit conversion first gives the image an exact palette of its own colours and falls back to a
 * fixed 6 × 6 × 6 cube when more than 256 colours appear.
 */
#include "core/graphics/ImageBitmap.h"

#include <unordered_map>

namespace tessaly {

void CheckImageSize(int64_t width, int64_t height, const std::string& message, int64_t maxPixels) {
  // Each side is bounded too: a 0 × 2000000000 image holds no pixels but is no image either.
  if (width < 0 || height < 0 || width > maxPixels || height > maxPixels || width * height > maxPixels) {
    throw GraphicError(message);
  }
}

ImageBitmap::ImageBitmap(int width, int height, int bitsPerPixel)
    : width_(width), height_(height), bits_(bitsPerPixel) {
  // The larger board limit applies here so whole-map pictures can be built; decoders check the
  // smaller image limit before constructing.
  CheckImageSize(width, height, "Image size is too large", kMaxBoardPixels);
  pixels_.assign(RowBytes() * size_t(height_), 0);
}

RgbColor ImageBitmap::ColorAt(int x, int y) const {
  // Indexed pixels are a single palette index byte; 24-bit pixels are stored blue, green, red, so
  // the bytes are read in reverse.
  const uint8_t* p = Row(y) + size_t(x) * BytesPerPixel();
  if (Indexed()) return palette_[*p];
  return {p[2], p[1], p[0]};
}

namespace {

uint32_t Key(const uint8_t* bgr) {
  return uint32_t(bgr[0]) | uint32_t(bgr[1]) << 8 | uint32_t(bgr[2]) << 16;
}

// Index of the nearest colour of the 6 × 6 × 6 cube built by CubePalette.
uint8_t CubeIndex(const uint8_t* bgr) {
  // Rounds a channel to the nearest of the levels 0, 51, …, 255: 130 gives (130 + 25) / 51 = 3,
  // which is level 153.
  auto level = [](uint8_t v) { return (v + 25) / 51; };
  return uint8_t(level(bgr[2]) * 36 + level(bgr[1]) * 6 + level(bgr[0]));
}

Palette CubePalette() {
  Palette palette{};
  for (int i = 0; i < 216; ++i) {
    palette[i] = {uint8_t(i / 36 * 51), uint8_t(i / 6 % 6 * 51), uint8_t(i % 6 * 51)};
  }
  return palette;
}

}  // namespace

void ImageBitmap::ConvertTo8Bits() {
  // Indexed images of 1 or 4 bits already hold one index byte per pixel, so only the depth
  // changes.
  if (Indexed()) {
    bits_ = 8;
    return;
  }
  Bytes indices(size_t(width_) * height_);
  std::unordered_map<uint32_t, uint8_t> exact;
  Palette palette{};
  bool fits = true;
  for (size_t i = 0; i < indices.size() && fits; ++i) {
    const uint8_t* p = pixels_.data() + i * 3;
    // Each new colour gets the next index in order of first appearance; the 257th distinct colour
    // ends the scan.
    auto [it, added] = exact.try_emplace(Key(p), uint8_t(exact.size()));
    if (added) {
      if (exact.size() > 256)
        fits = false;
      else
        palette[it->second] = {p[2], p[1], p[0]};
    }
    indices[i] = it->second;
  }
  // The indices written so far are discarded and every pixel is mapped to the cube instead.
  if (!fits) {
    palette = CubePalette();
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = CubeIndex(pixels_.data() + i * 3);
  }
  palette_ = palette;
  pixels_ = std::move(indices);
  bits_ = 8;
}

void ImageBitmap::ConvertTo24Bits() {
  if (!Indexed()) return;
  Bytes rgb(size_t(width_) * height_ * 3);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const RgbColor& c = palette_[pixels_[i]];
    rgb[i * 3] = c.blue;
    rgb[i * 3 + 1] = c.green;
    rgb[i * 3 + 2] = c.red;
  }
  pixels_ = std::move(rgb);
  bits_ = 24;
}

}  // namespace tessaly
