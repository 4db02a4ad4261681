// Full-screen pictures: title and game-over screens (320 × 240), battle
// backdrops (320 × 240), parallax panoramas and a picture.
#pragma once

#include "RtpWriter.h"

namespace rtpgen {

inline constexpr const char* kDefaultTitle = "Hearthlands";
inline constexpr const char* kDefaultGameOver = "Fallen";
inline constexpr const char* kGrasslandBackdrop = "Grassland";

void WriteScenes(const RtpWriter& out);

}  // namespace rtpgen
