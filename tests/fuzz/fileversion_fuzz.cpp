// Version blocks read from arbitrary bytes (PE resources or embedded blocks):
// never crashes, never reads outside the buffer.
#include <cstdint>
#include <span>

#include "core/project/FileVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)tessaly::ReadFileVersionFromBytes(std::span<const uint8_t>(data, size));
  return 0;
}
