// The exports of harrier.dll, the runtime's companion library. The runtime
// loads it by name from its own folder when it is there and binds these
// functions by name; without the library it uses its built-in values.
#pragma once

#include <cstdint>

extern "C" {
// The library's file version: four 16-bit parts, most significant first.
using HarrierVersionFunction = uint64_t (*)();
// Milliseconds from one frame of the game to the next.
using HarrierFrameIntervalFunction = int (*)();
}

namespace tessaly::runtime {
inline constexpr const char* kHarrierVersionExport = "HarrierVersion";
inline constexpr const char* kHarrierFrameIntervalExport = "HarrierFrameInterval";
// The library's names beside the program: in a game folder, and in the
// editor folder (where the program itself is HEARTH.exe.dat).
inline constexpr const char* kHarrierFileNames[] = {"harrier.dll", "harrier.dll.dat"};
}  // namespace tessaly::runtime
