// The tile sets of the run-time package.
#pragma once

#include "RtpWriter.h"

namespace rtpgen {

// Names of the generated sheets, as the default database refers to them.
inline constexpr const char* kOutdoorChipSet = "World";
inline constexpr const char* kDungeonChipSet = "Dungeon";

Canvas DrawOutdoorChipSet();
Canvas DrawDungeonChipSet();
void WriteChipSets(const RtpWriter& out);

}  // namespace rtpgen
