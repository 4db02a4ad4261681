// XYZ decoding of arbitrary bytes: never crashes, and whatever decodes writes
// back to an XYZ file that decodes to the same image.
#include <cstdlib>

#include "core/graphics/PrismXyz.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImageBitmap image;
  try {
    image = ReadXyz(std::span<const uint8_t>(data, size));
  } catch (const GraphicError&) {
    return 0;
  } catch (const ZlibError&) {
    return 0;
  }
  // Re-encoding a huge image would only slow the search down.
  if (int64_t(image.Width()) * image.Height() > (1 << 20)) return 0;
  if (!(ReadXyz(WriteXyz(image)) == image)) std::abort();
  return 0;
}
