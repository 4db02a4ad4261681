// The one 256-colour palette shared by every generated picture: index 0 is the
// transparent key colour, then 31 ramps of eight shades from dark to light.
#pragma once

#include <cstdint>

#include "core/graphics/ImageBitmap.h"

namespace rtpgen {

enum class Ramp : uint8_t {
  Grey,
  Grass,
  Leaf,
  Dirt,
  Sand,
  Water,
  Deep,
  Stone,
  Wood,
  Red,
  Orange,
  Gold,
  Skin,
  Hair,
  Purple,
  Pink,
  Sky,
  Night,
  Cyan,
  Snow,
  Brick,
  Roof,
  Lava,
  Moss,
  BlueCloth,
  GreenCloth,
  Blond,
  Rock,
  Bone,
  Teal,
  Magic,
};
inline constexpr int kRampCount = 31;
inline constexpr int kShades = 8;

inline constexpr uint8_t kClear = 0;  // transparent
inline constexpr uint8_t kBlack = 249;
inline constexpr uint8_t kWhite = 250;
inline constexpr uint8_t kInk = 251;  // the dark outline of sprites

// The palette index of a shade (clamped to 0..7) of a ramp.
constexpr uint8_t Shade(Ramp ramp, int shade) {
  if (shade < 0) shade = 0;
  if (shade >= kShades) shade = kShades - 1;
  return uint8_t(1 + int(ramp) * kShades + shade);
}

const tessaly::Palette& RtpPalette();

}  // namespace rtpgen
