/*
 * Builds the single palette that every saved image uses. Index 0 is a magenta key for
 * transparency, and each of the 31 ramps expands its dark, mid and light anchors into eight shades
 * by rounded integer interpolation. Indices 249 to 251 then get fixed black, white and outline
 * ink. RtpPalette builds the table on its first call and returns the same one after that.
 */
#include "Palette.h"

#include <array>

namespace rtpgen {

namespace {

// Three anchor colours per ramp: shade 0 is exactly dark, shade 4 exactly mid and shade 7 exactly
// light.
struct RampColors {
  tessaly::RgbColor dark, mid, light;
};

// Indexed by Ramp.
constexpr std::array<RampColors, kRampCount> kRamps = {{
    {{20, 20, 28}, {120, 120, 130}, {240, 240, 245}},    // Grey
    {{18, 52, 20}, {72, 140, 50}, {190, 230, 120}},      // Grass
    {{8, 32, 20}, {36, 96, 44}, {120, 190, 90}},         // Leaf
    {{48, 30, 16}, {140, 98, 58}, {225, 190, 140}},      // Dirt
    {{110, 90, 50}, {214, 190, 128}, {250, 240, 200}},   // Sand
    {{16, 48, 110}, {48, 120, 200}, {200, 240, 255}},    // Water
    {{6, 14, 50}, {20, 50, 120}, {90, 150, 210}},        // Deep
    {{30, 32, 42}, {110, 112, 124}, {210, 212, 220}},    // Stone
    {{40, 22, 10}, {122, 76, 36}, {220, 170, 110}},      // Wood
    {{60, 8, 12}, {190, 40, 40}, {255, 170, 150}},       // Red
    {{80, 30, 6}, {220, 120, 30}, {255, 220, 140}},      // Orange
    {{80, 56, 8}, {220, 180, 40}, {255, 250, 190}},      // Gold
    {{100, 56, 36}, {225, 170, 130}, {255, 232, 210}},   // Skin
    {{36, 20, 12}, {110, 64, 32}, {200, 150, 90}},       // Hair
    {{30, 12, 50}, {120, 60, 170}, {220, 190, 250}},     // Purple
    {{90, 20, 50}, {220, 100, 150}, {255, 210, 230}},    // Pink
    {{40, 80, 150}, {110, 170, 230}, {220, 240, 255}},   // Sky
    {{4, 4, 16}, {30, 30, 70}, {90, 90, 150}},           // Night
    {{6, 60, 70}, {40, 180, 190}, {200, 255, 250}},      // Cyan
    {{90, 110, 150}, {190, 215, 240}, {255, 255, 255}},  // Snow
    {{50, 18, 14}, {150, 70, 50}, {230, 160, 130}},      // Brick
    {{14, 24, 60}, {50, 80, 160}, {160, 190, 240}},      // Roof
    {{60, 0, 0}, {230, 80, 0}, {255, 240, 120}},         // Lava
    {{30, 34, 10}, {110, 120, 40}, {200, 210, 120}},     // Moss
    {{10, 20, 70}, {40, 70, 190}, {160, 190, 255}},      // BlueCloth
    {{10, 50, 20}, {40, 150, 70}, {170, 240, 170}},      // GreenCloth
    {{90, 60, 10}, {220, 180, 70}, {255, 245, 190}},     // Blond
    {{12, 10, 14}, {60, 52, 58}, {150, 140, 140}},       // Rock
    {{80, 70, 50}, {200, 190, 160}, {255, 252, 235}},    // Bone
    {{4, 40, 40}, {30, 110, 100}, {150, 220, 200}},      // Teal
    {{40, 0, 60}, {170, 60, 230}, {250, 200, 255}},      // Magic
}};

// Rounded linear blend of one channel; adding steps/2 before dividing rounds to nearest, e.g.
// a=20, b=120, step 1 of 4 gives (60+120+2)/4 = 45.
uint8_t Mix(uint8_t a, uint8_t b, int step, int steps) {
  return uint8_t((a * (steps - step) + b * step + steps / 2) / steps);
}

tessaly::RgbColor Mix(tessaly::RgbColor a, tessaly::RgbColor b, int step, int steps) {
  return {Mix(a.red, b.red, step, steps), Mix(a.green, b.green, step, steps),
          Mix(a.blue, b.blue, step, steps)};
}

tessaly::Palette BuildPalette() {
  tessaly::Palette palette{};
  palette[kClear] = {255, 0, 255};
  for (int r = 0; r < kRampCount; ++r) {
    const RampColors& ramp = kRamps[r];
    // Shades 0..4 blend dark to mid in four steps, and shades 5..7 blend mid to light in three.
    // For example, Grey shade 6 is Mix(120, 240, 2, 3) = (120+480+1)/3 = 200.
    for (int s = 0; s < kShades; ++s) {
      palette[Shade(Ramp(r), s)] =
          s <= 4 ? Mix(ramp.dark, ramp.mid, s, 4) : Mix(ramp.mid, ramp.light, s - 4, 3);
    }
  }
  // The ramps fill indices 1 to 248 (1 + 31 × 8 - 1), so these fixed entries sit just past the
  // last shade and overwrite nothing.
  palette[kBlack] = {0, 0, 0};
  palette[kWhite] = {255, 255, 255};
  palette[kInk] = {28, 18, 30};
  return palette;
}

}  // namespace

const tessaly::Palette& RtpPalette() {
  // The function-local static is built once, on the first call, and the returned reference stays
  // valid for the rest of the program.
  static const tessaly::Palette palette = BuildPalette();
  return palette;
}

}  // namespace rtpgen
