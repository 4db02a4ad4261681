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

// The spritesheet settings of Show Picture (parameters 22-26).
struct SpritesheetSettings {
  int32_t across = 0;  // 0: no spritesheet
  int32_t down = 1;
  int32_t frameKind = 0;  // 0 constant, 1 variable, 2 animated
  int32_t value = 0;      // the frame number, the variable ID or the interval
  int32_t eraseAfterAnimation = 0;

  static SpritesheetSettings FromParams(std::span<const int32_t> params);
};

// The summary in the Show Picture dialog's "Spritesheet" box: the sheet size,
// then "Show #" and the frame, "Show V[" and the variable, or "Anim. interval "
// and the interval with ", Once" or ", Loop"; empty without a spritesheet.
std::string SpritesheetSummary(const SpritesheetSettings& sheet);

}  // namespace kestrel
