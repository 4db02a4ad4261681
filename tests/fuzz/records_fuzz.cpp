// Record and catalog decoding of arbitrary bytes: never crashes, and whatever
// decodes re-encodes to bytes that decode to the same encoding again.
#include <cstdlib>

#include "../core/storage/TestRecords.h"

using namespace tessaly;

namespace {

template <class Decodable>
void CheckStable(const uint8_t* data, size_t size, Decodable& first, Decodable& second) {
  ByteReader in(std::span<const uint8_t>(data, size));
  try {
    first.LoadFromStream(in);
  } catch (const ReadError&) {
    return;
  }
  ByteWriter once;
  first.SaveToStream(once);
  ByteReader again(once.Buffer());
  second.LoadFromStream(again);  // our own output must always decode
  ByteWriter twice;
  second.SaveToStream(twice);
  if (once.Buffer() != twice.Buffer()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the decoder, the rest is its input.
  if (data[0] & 1) {
    test::Sample a, b;
    CheckStable(data + 1, size - 1, a, b);
  } else {
    test::LeafCatalog a, b;
    CheckStable(data + 1, size - 1, a, b);
  }
  return 0;
}
