// CRC-16 of LHA archives (polynomial 0x8005, reflected, initial value 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaly::lha {

uint16_t UpdateCrc16(uint16_t crc, const uint8_t* data, size_t size);
inline uint16_t Crc16(std::span<const uint8_t> data) {
  return UpdateCrc16(0, data.data(), data.size());
}

}  // namespace tessaly::lha
