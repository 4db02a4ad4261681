/*
 * Manages the pixel storage of the 16-bit bitmap: one zeroed byte vector holds the rows bottom
 * first, and Row maps a row number counted from the top onto its stored row.
 */
#include "core/graphics/HighColorDIB.h"

#include <algorithm>

#include "core/graphics/ImageBitmap.h"

namespace tessaly {

void THighColorDIB::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  // A size with no pixels leaves the current pixels and size as they are.
  if (int64_t(width) * height == 0) return;
  if (width < 0 || height < 0 || int64_t(width) * height > kMaxImagePixels) throw OutOfResourcesError();
  width_ = width;
  height_ = height;
  // Two bytes per pixel, rounded up to four bytes: width 3 gives (6 + 3) / 4 × 4 = 8 bytes.
  stride_ = (width * 2 + 3) / 4 * 4;
  bits_.assign(size_t(stride_) * height, 0);
}

void THighColorDIB::Release() {
  bits_ = {};
  width_ = height_ = stride_ = 0;
}

void THighColorDIB::Clear() {
  std::fill(bits_.begin(), bits_.end(), 0);
}

uint16_t* THighColorDIB::Row(int y) {
  if (y < 0 || y >= height_) throw InvalidGraphicOperation("Scanline index has exceeded the valid range.");
  // Row 0 is the last stored row.
  return reinterpret_cast<uint16_t*>(bits_.data() + size_t(height_ - 1 - y) * stride_);
}

}  // namespace tessaly
