// Deterministic pseudo-random values: pure functions of their inputs, so every
// run draws the same pixels and notes.
#pragma once

#include <cmath>
#include <cstdint>

namespace rtpgen {

constexpr uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// A value in [0, 1).
inline double Random01(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
  return Hash(a, b, c) / 4294967296.0;
}

// Smooth value noise in [0, 1) that repeats every `period` pixels in both
// directions; `cell` is the lattice spacing and must divide the period.
inline double PeriodicNoise(double x, double y, int period, int cell, uint32_t seed) {
  int cells = period / cell;
  double fx = x / cell, fy = y / cell;
  int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) {
    return Random01(uint32_t(((i % cells) + cells) % cells), uint32_t(((j % cells) + cells) % cells), seed);
  };
  double top = at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx;
  double bottom = at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

// A small deterministic generator for sequences (melodies, scattering).
class Sequence {
 public:
  explicit Sequence(uint32_t seed) : state_(seed) {}
  uint32_t Next() { return Hash(state_++, 0x51ED27u); }
  int Below(int n) { return int(Next() % uint32_t(n)); }
  double Unit() { return Next() / 4294967296.0; }

 private:
  uint32_t state_;
};

}  // namespace rtpgen
