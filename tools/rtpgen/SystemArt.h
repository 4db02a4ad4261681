// Window skins (System, 160 × 80), battle skins (System2, 80 × 96) and the
// screen frame (Frame, 320 × 240).
#pragma once

#include "RtpWriter.h"

namespace rtpgen {

inline constexpr const char* kDefaultSystem = "Blue";
inline constexpr const char* kDefaultSystem2 = "Battle";

void WriteSystemGraphics(const RtpWriter& out);

}  // namespace rtpgen
