// A 5 × 7 capital-letter font for the words on title screens and windows.
#pragma once

#include <string_view>

#include "Canvas.h"

namespace rtpgen {

// Width in pixels of `text` at `scale` (each glyph 6 columns including its gap).
int TextWidth(std::string_view text, int scale);
// Draws `text` with its top-left at (x, y), each glyph pixel a scale × scale
// square, with a one-pixel shadow of `shadow` unless it is kClear.
void DrawText(Canvas& canvas, int x, int y, std::string_view text, int scale, uint8_t color, uint8_t shadow);

}  // namespace rtpgen
