// The list texts of the picture commands (Show, Move and Erase Picture) with
// the plug-in's additions: number by variable, name replacement, spritesheet,
// zoom and transparency by variable, display layers and effect flags.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrel {

// The command text (without indent) of a line with code 11110, 11120 or 11130;
// empty for any other code. Missing parameters read as 0.
std::string PictureCommandText(int32_t code, std::span<const int32_t> params, std::string_view file);

}  // namespace kestrel
