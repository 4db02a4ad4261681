// The 44-byte window placement record kept in the settings store: the layout of
// the Windows WINDOWPLACEMENT structure, little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/storage/StreamUtils.h"

namespace tessaly {

struct WindowPlacement {
  static constexpr uint32_t kSize = 44;

  struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
  };
  struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const Rect&) const = default;
  };

  uint32_t flags = 0;
  uint32_t showCmd = 0;
  Point minPosition;
  Point maxPosition;
  Rect normalPosition;  // position and size of the restored window

  bool operator==(const WindowPlacement&) const = default;

  // The record, starting with its own length (44).
  Bytes Encode() const;
  // Nothing unless the block is exactly one record whose length field says 44
  // and whose restored rectangle is not inverted.
  static std::optional<WindowPlacement> Decode(std::span<const uint8_t> block);
};

}  // namespace tessaly
