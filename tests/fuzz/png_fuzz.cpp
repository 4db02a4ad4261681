// PNG decoding of arbitrary bytes: never crashes, and whatever decodes writes
// back to a PNG that decodes to the same image.
#include <cstdlib>

#include "core/graphics/PrismPng.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImageBitmap image;
  try {
    image = ReadPng(std::span<const uint8_t>(data, size));
  } catch (const GraphicError&) {
    return 0;
  } catch (const ZlibError&) {
    return 0;
  }
  // Re-encoding a huge image would only slow the search down.
  if (image.Empty() || int64_t(image.Width()) * image.Height() > (1 << 20)) return 0;
  if (!(ReadPng(WritePng(image)) == image)) std::abort();
  return 0;
}
