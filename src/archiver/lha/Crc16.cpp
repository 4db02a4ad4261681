/*
 * Computes the CRC-16 of a buffer. One bit-by-bit table and three tables derived from it are built
 * at compile time, so the main loop folds four bytes per step and a tail loop takes the last zero
 * to three bytes.
 */
#include "archiver/lha/Crc16.h"

#include <array>

namespace tessaly::lha {

namespace {

// Four tables let the loop fold four bytes per step ("slicing").
using CrcTables = std::array<std::array<uint16_t, 256>, 4>;

constexpr CrcTables MakeTables() {
  CrcTables tables{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
    tables[0][i] = static_cast<uint16_t>(crc);
  }
  for (unsigned i = 0; i < 256; ++i) {
    for (int t = 1; t < 4; ++t) {
      uint16_t previous = tables[t - 1][i];
      // Table t gives the effect of byte i followed by t zero bytes.
      tables[t][i] = static_cast<uint16_t>((previous >> 8) ^ tables[0][previous & 0xFF]);
    }
  }
  return tables;
}

constexpr CrcTables kTables = MakeTables();

}  // namespace

uint16_t UpdateCrc16(uint16_t crc, const uint8_t* data, size_t size) {
  unsigned value = crc;
  while (size >= 4) {
    value ^= unsigned(data[0]) | unsigned(data[1]) << 8;
    // After the first two bytes are folded in, the low byte still has three bytes to pass through,
    // the high byte two, data[2] one and data[3] none.
    value = kTables[3][value & 0xFF] ^ kTables[2][value >> 8] ^ kTables[1][data[2]] ^ kTables[0][data[3]];
    data += 4;
    size -= 4;
  }
  while (size--) value = (value >> 8) ^ kTables[0][(value ^ *data++) & 0xFF];
  return static_cast<uint16_t>(value);
}

}  // namespace tessaly::lha
