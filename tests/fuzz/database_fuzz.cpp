// Database file decoding of arbitrary bytes: never crashes, a failed decode
// leaves the database as it was, and whatever decodes re-encodes to bytes that
// decode to the same encoding again.
#include <cstdlib>
#include <span>

#include "core/database/DataBaseObj.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Bytes kInitial = TLcfDataBase().Encode();
  TLcfDataBase first;
  try {
    first.Decode(std::span<const uint8_t>(data, size));
  } catch (const ReadError&) {
    if (first.Encode() != kInitial) std::abort();  // a failed decode changes nothing
    return 0;
  }
  Bytes once = first.Encode();
  TLcfDataBase second;
  second.Decode(once);  // our own output must always decode
  if (second.Encode() != once) std::abort();
  return 0;
}
