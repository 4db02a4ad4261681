// Byte images of the record tests, written out by hand, and the table check
// shared with the database tests.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "../database/SchemaCheck.h"
#include "../database/TestBytes.h"

namespace tessaly::test {

// The bytes of runs of n equal little-endian 16-bit or 32-bit values.
inline Bytes Words16(std::initializer_list<std::pair<int, uint16_t>> runs) {
  Bytes out;
  for (auto [n, v] : runs) {
    for (int i = 0; i < n; ++i)
      out.insert(out.end(), {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)});
  }
  return out;
}
inline Bytes Words32(std::initializer_list<std::pair<int, int32_t>> runs) {
  Bytes out;
  for (auto [n, v] : runs) {
    for (int i = 0; i < n; ++i) {
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    }
  }
  return out;
}

inline bool Contains(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

}  // namespace tessaly::test
