// Ground textures that repeat every 16 pixels, so that any tile or quarter
// piece painted from them joins its neighbours. Each returns a palette index
// for a sheet position.
#pragma once

#include <cstdint>

#include "Palette.h"

namespace rtpgen {

uint8_t GrassAt(int x, int y);
uint8_t DarkGrassAt(int x, int y);
uint8_t DirtAt(int x, int y);
uint8_t SandAt(int x, int y);
uint8_t SnowAt(int x, int y);
uint8_t CobbleAt(int x, int y);
uint8_t FlagstoneAt(int x, int y);
uint8_t CanopyAt(int x, int y);
uint8_t RockAt(int x, int y);
uint8_t PlanksAt(int x, int y, bool horizontal);
uint8_t BrickAt(int x, int y, Ramp ramp);
uint8_t CaveFloorAt(int x, int y);
uint8_t LavaAt(int x, int y);
uint8_t WaterAt(int x, int y, int frame, Ramp ramp, int shade);

// A textured value: `ramp` at shades base..base+spread by smooth noise.
uint8_t Mottled(int x, int y, Ramp ramp, int base, int spread, uint32_t seed);

}  // namespace rtpgen
