/*
 * Packs a window placement into the 44-byte record kept in the settings store and reads it back.
 * Both directions go through eleven 32-bit fields in record order; Encode writes them
 * little-endian, and Decode reassembles them and rejects blocks that are not a plausible record.
 */
#include "platform/WindowPlacement.h"

#include <array>

namespace tessaly {

namespace {

// 44 / 4 gives the 11 fields that Fields returns and that Decode reads back.
constexpr size_t kFieldCount = WindowPlacement::kSize / 4;

// The eleven 32-bit fields in record order.
std::array<uint32_t, kFieldCount> Fields(const WindowPlacement& p) {
  // Signed coordinates are stored as their two's-complement bits, so -1 becomes 0xFFFFFFFF.
  auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
  // The first field is the record's own length, so Decode can check it.
  return {WindowPlacement::kSize,
          p.flags,
          p.showCmd,
          u(p.minPosition.x),
          u(p.minPosition.y),
          u(p.maxPosition.x),
          u(p.maxPosition.y),
          u(p.normalPosition.left),
          u(p.normalPosition.top),
          u(p.normalPosition.right),
          u(p.normalPosition.bottom)};
}

}  // namespace

Bytes WindowPlacement::Encode() const {
  Bytes block;
  block.reserve(kSize);
  for (uint32_t field : Fields(*this)) {
    // Lowest byte first: a field of 44 becomes the bytes 2C 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(field >> shift));
  }
  return block;
}

std::optional<WindowPlacement> WindowPlacement::Decode(std::span<const uint8_t> block) {
  if (block.size() != kSize) return std::nullopt;
  std::array<uint32_t, kFieldCount> f{};
  for (size_t i = 0; i < kFieldCount; ++i) {
    for (int b = 0; b < 4; ++b) f[i] |= static_cast<uint32_t>(block[i * 4 + b]) << (8 * b);
  }
  // Reverses the cast done when encoding, so 0xFFFFFFFF reads back as -1.
  auto s = [](uint32_t v) { return static_cast<int32_t>(v); };
  if (f[0] != kSize) return std::nullopt;
  WindowPlacement p;
  p.flags = f[1];
  p.showCmd = f[2];
  p.minPosition = {s(f[3]), s(f[4])};
  p.maxPosition = {s(f[5]), s(f[6])};
  p.normalPosition = {s(f[7]), s(f[8]), s(f[9]), s(f[10])};
  // A restored rectangle with left 100 and right 50 is inverted, so the whole record is rejected.
  if (p.normalPosition.right < p.normalPosition.left || p.normalPosition.bottom < p.normalPosition.top) {
    return std::nullopt;
  }
  return p;
}

}  // namespace tessaly
