// A random map for benchmarks, the same for every run.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "core/graphics/MapRender.h"

namespace tessaly {

struct BenchMap {
  int width, height;
  std::vector<uint16_t> lower, upper;
  MapTiles Tiles() const { return {width, height, lower, upper}; }
};

// Mostly autotiles and water with all patterns, ordinary ground, and an upper
// layer that is three quarters empty.
inline BenchMap RandomMap(int width, int height) {
  BenchMap map{width, height, std::vector<uint16_t>(size_t(width) * height),
               std::vector<uint16_t>(size_t(width) * height)};
  std::mt19937 random(11);
  for (size_t i = 0; i < map.lower.size(); ++i) {
    switch (random() % 4) {
      case 0:
        map.lower[i] = uint16_t(random() % 3 * 1000 + random() % 16 * 50 + random() % 47);
        break;
      case 1:
        map.lower[i] = uint16_t(4000 + random() % 12 * 50 + random() % 47);
        break;
      default:
        map.lower[i] = uint16_t(5000 + random() % 144);
        break;
    }
    map.upper[i] = random() % 4 == 0 ? uint16_t(10001 + random() % 143) : uint16_t(10000);
  }
  return map;
}

}  // namespace tessaly
