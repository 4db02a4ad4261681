// BMP decoding of arbitrary bytes: never crashes, and whatever decodes writes
// back (as 8 or 24 bits) to a BMP with the same size, palette and pixels.
#include <cstdlib>

#include "core/graphics/PrismBmp.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImageBitmap image;
  try {
    image = ReadBmp(std::span<const uint8_t>(data, size));
  } catch (const GraphicError&) {
    return 0;
  }
  // Re-encoding a huge image would only slow the search down.
  if (int64_t(image.Width()) * image.Height() > (1 << 20)) return 0;
  ImageBitmap again = ReadBmp(WriteBmp(image));
  if (again.Width() != image.Width() || again.Height() != image.Height() || again.Pixels() != image.Pixels())
    std::abort();
  if (image.Indexed() && again.Colors() != image.Colors()) std::abort();
  return 0;
}
