// A 480 × 256 tile set for benchmarks: every 8 × 8 piece textured, upper tile 0 empty.
#pragma once

#include <algorithm>
#include <random>

#include "core/graphics/ImageBitmap.h"

namespace tessaly {

inline ImageBitmap BenchTileSet() {
  ImageBitmap image(480, 256, 8);
  for (int i = 0; i < 256; ++i) image.Colors()[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(i * 7)};
  std::mt19937 random(7);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 480; ++x)
      image.Row(y)[x] = uint8_t((x / 8 * 13 + y / 8 * 7 + random() % 4) % 255 + 1);
  }
  for (int y = 128; y < 144; ++y) std::fill(image.Row(y) + 288, image.Row(y) + 304, 0);
  return image;
}

}  // namespace tessaly
