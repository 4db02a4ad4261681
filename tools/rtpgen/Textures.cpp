/*
 * Maps a sheet position to a palette index for each ground material. Wrap reduces coordinates to
 * 0..15 first, so every texture repeats every 16 pixels. Sparse details come from Speck, a seeded
 * hash of the wrapped position tested against a modulus. Other pixels come from Mottled, which
 * blends two periodic noise octaves into a few shades.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Noise.h"

namespace rtpgen {

namespace {
constexpr int kPeriod = 16;
// Folds negatives into range, since % keeps the dividend's sign: Wrap(-1) = (-1 + 16) % 16 = 15.
int Wrap(int v) {
  return ((v % kPeriod) + kPeriod) % kPeriod;
}
uint32_t Speck(int x, int y, uint32_t seed) {
  return Hash(uint32_t(Wrap(x)), uint32_t(Wrap(y)), seed);
}
}  // namespace

uint8_t Mottled(int x, int y, Ramp ramp, int base, int spread, uint32_t seed) {
  double n = 0.6 * PeriodicNoise(Wrap(x), Wrap(y), kPeriod, 8, seed) +
             0.4 * PeriodicNoise(Wrap(x), Wrap(y), kPeriod, 4, seed + 1);
  // Capping at 0.999 keeps n * (spread + 1) at most spread; with spread 1, n below 0.5 gives base,
  // otherwise base + 1.
  n = std::clamp((n - 0.5) * 1.6 + 0.5, 0.0, 0.999);
  return Shade(ramp, base + int(n * (spread + 1)));
}

uint8_t GrassAt(int x, int y) {
  // Short blades two pixels high, lit at the tip, over a mottled ground.
  if (Speck(x, y, 11) % 17 == 0) return Shade(Ramp::Grass, 6);
  // Same hash one row up, so each blade tip gets a shade-5 pixel below it.
  if (Speck(x, y - 1, 11) % 17 == 0) return Shade(Ramp::Grass, 5);
  if (Speck(x, y, 13) % 29 == 0) return Shade(Ramp::Grass, 2);
  return Mottled(x, y, Ramp::Grass, 3, 1, 12);
}

uint8_t DarkGrassAt(int x, int y) {
  // Blades: short vertical strokes.
  uint32_t s = Speck(x, y - (Wrap(x) % 3), 21);
  if (s % 7 == 0) return Shade(Ramp::Leaf, 5);
  if (s % 5 == 0) return Shade(Ramp::Leaf, 2);
  return Mottled(x, y, Ramp::Leaf, 3, 1, 22);
}

uint8_t DirtAt(int x, int y) {
  uint32_t s = Speck(x, y, 31);
  if (s % 29 == 0) return Shade(Ramp::Dirt, 6);
  if (s % 31 == 0) return Shade(Ramp::Dirt, 2);
  return Mottled(x, y, Ramp::Dirt, 4, 1, 32);
}

uint8_t SandAt(int x, int y) {
  uint32_t s = Speck(x, y, 41);
  if (s % 17 == 0) return Shade(Ramp::Sand, 3);
  return Mottled(x, y, Ramp::Sand, 4, 2, 42);
}

uint8_t SnowAt(int x, int y) {
  if (Speck(x, y, 51) % 37 == 0) return Shade(Ramp::Snow, 4);
  return Mottled(x, y, Ramp::Snow, 5, 2, 52);
}

uint8_t CobbleAt(int x, int y) {
  // Stones of 8 × 8 with every other row offset by half a stone.
  int row = Wrap(y) / 8;
  // Odd 8-pixel rows shift by half a stone; 16 holds exactly two rows, so the pattern stays
  // periodic.
  int sx = (Wrap(x) + (row % 2) * 4) % 8, sy = Wrap(y) % 8;
  if (sx == 7 || sy == 7) return Shade(Ramp::Stone, 1);
  if (sx == 0 || sy == 0) return Shade(Ramp::Stone, 5);
  return Mottled(x, y, Ramp::Stone, 3, 1, 61 + uint32_t(row));
}

uint8_t FlagstoneAt(int x, int y) {
  int sx = Wrap(x) % 16, sy = Wrap(y) % 8;
  // The lower slab row shifts by 8, half a slab: at y 10, x 0 gives cx 8.
  int offset = (Wrap(y) / 8) * 8;
  int cx = (sx + offset) % 16;
  if (sy == 7 || cx == 15) return Shade(Ramp::Bone, 2);
  if (sy == 0 || cx == 0) return Shade(Ramp::Bone, 6);
  return Mottled(x, y, Ramp::Bone, 4, 1, 71);
}

uint8_t CanopyAt(int x, int y) {
  // Overlapping leaf clusters, lit from the upper left.
  double best = 9;
  int bestShade = 3;
  for (int i = 0; i < 5; ++i) {
    double cx = 3 + 4 * (i % 3) + (i / 3) * 2 + 0.5, cy = 4 + 8 * (i / 3) * 0.9;
    // Trying each centre one period away on both axes lets clusters continue across the tile seam.
    for (int ox = -16; ox <= 16; ox += 16)
      for (int oy = -16; oy <= 16; oy += 16) {
        double dx = Wrap(x) - (cx + ox) - 0.5, dy = Wrap(y) - (cy + oy) - 0.5;
        double r = std::hypot(dx, dy) / 4.2;
        // The nearest centre within radius 4.2 wins, and it is brighter toward the upper left: dx
        // = dy = -3 gives lround(6 / 4.5) = 1, so shade 4. Without a hit, best stays 9 and the
        // pixel gets shade 1.
        if (r < 1.0 && r < best) {
          best = r;
          bestShade = 3 + int(std::lround((-dx - dy) / 4.5));
        }
      }
  }
  if (best > 1.0) return Shade(Ramp::Leaf, 1);
  if (Speck(x, y, 81) % 11 == 0) return Shade(Ramp::Leaf, bestShade + 1);
  return Shade(Ramp::Leaf, bestShade);
}

uint8_t RockAt(int x, int y) {
  double n = PeriodicNoise(Wrap(x), Wrap(y), kPeriod, 8, 91) * 0.6 +
             PeriodicNoise(Wrap(x), Wrap(y), kPeriod, 2, 92) * 0.4;
  return Shade(Ramp::Rock, 2 + int(n * 4));
}

uint8_t PlanksAt(int x, int y, bool horizontal) {
  int along = horizontal ? Wrap(x) : Wrap(y), across = horizontal ? Wrap(y) : Wrap(x);
  int board = across / 4;
  if (across % 4 == 3) return Shade(Ramp::Wood, 1);
  // Seams stagger 5 pixels per board: board 1 joins where along is 11.
  if ((along + board * 5) % 16 == 0) return Shade(Ramp::Wood, 2);
  if (across % 4 == 0) return Shade(Ramp::Wood, 5);
  return Mottled(horizontal ? x : y, board, Ramp::Wood, 3, 1, 101);
}

uint8_t BrickAt(int x, int y, Ramp ramp) {
  int row = Wrap(y) / 4;
  int bx = (Wrap(x) + (row % 2) * 4) % 8, by = Wrap(y) % 4;
  if (by == 3 || bx == 7) return Shade(ramp, 1);
  if (by == 0) return Shade(ramp, 5);
  return Mottled(x, y, ramp, 3, 1, 111 + uint32_t(row));
}

uint8_t CaveFloorAt(int x, int y) {
  if (Speck(x, y, 121) % 19 == 0) return Shade(Ramp::Rock, 5);
  return Mottled(x, y, Ramp::Rock, 3, 1, 122);
}

uint8_t LavaAt(int x, int y) {
  double n = PeriodicNoise(Wrap(x), Wrap(y), kPeriod, 4, 131);
  return Shade(Ramp::Lava, 3 + int(n * 4));
}

uint8_t WaterAt(int x, int y, int frame, Ramp ramp, int shade) {
  // Each frame shifts a third of a cycle, so frame 3 matches frame 0. The terms repeat every 16
  // and 8 pixels, which keeps the tile seamless.
  double phase = 2 * std::numbers::pi * ((Wrap(x) + 2 * Wrap(y)) / 16.0 + frame / 3.0);
  double wave = std::sin(phase) + 0.6 * std::sin(2 * std::numbers::pi * (Wrap(y) / 8.0 - frame / 3.0));
  if (wave > 1.25) return Shade(ramp, shade + 3);
  if (wave > 0.8) return Shade(ramp, shade + 1);
  if (wave < -1.3) return Shade(ramp, shade - 1);
  return Shade(ramp, shade);
}

}  // namespace rtpgen
