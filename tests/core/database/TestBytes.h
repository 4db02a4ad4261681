// Byte images written out by hand in tests.
#pragma once

#include <initializer_list>

#include "core/storage/StreamUtils.h"

namespace tessaly::test {

inline Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace tessaly::test
