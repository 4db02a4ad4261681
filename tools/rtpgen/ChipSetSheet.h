// The 480 × 256 tile set sheet and where each kind of tile sits on it: water
// pieces with their three animation frames, the three animated tiles, twelve
// autotile blocks, 144 lower and 144 upper tiles.
#pragma once

#include <functional>

#include "Canvas.h"

namespace rtpgen {

// Paints one pixel of an autotile by its distance from the region border.
using EdgeStyle = std::function<uint8_t(double distance, int x, int y)>;
// The same for water, whose pieces animate over three frames.
using WaterStyle = std::function<uint8_t(double distance, int x, int y, int frame)>;
// Paints a 16 × 16 tile (or one frame of it) with its top-left pixel at (x, y).
using TilePainter = std::function<void(Canvas& canvas, int x, int y)>;
using FramePainter = std::function<void(Canvas& canvas, int x, int y, int frame)>;

struct WaterStyles {
  WaterStyle shoreA;   // border pieces of water A and C; interior is shallow water
  WaterStyle shoreB;   // border pieces of water B
  WaterStyle shallow;  // fill of water A and B
  WaterStyle deep;     // fill of water C
};

class ChipSetSheet {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 256;

  ChipSetSheet() : canvas_(kWidth, kHeight) {}
  Canvas& Sheet() { return canvas_; }

  void DrawWater(const WaterStyles& styles);
  void DrawAnimated(int index, const FramePainter& painter);  // index 0..2, four frames
  void DrawAutotile(int index, const EdgeStyle& style);       // index 0..11
  void DrawLower(int n, const TilePainter& painter);          // n 0..143
  void DrawUpper(int n, const TilePainter& painter);          // n 1..143; 0 stays empty

  static int LowerX(int n) { return 192 + 96 * (n / 96) + 16 * (n % 6); }
  static int LowerY(int n) { return 16 * ((n % 96) / 6); }
  static int UpperX(int n) { return LowerX(n + 48) + 96; }
  static int UpperY(int n) { return LowerY(n + 48); }
  static int AutotileX(int index) { return index < 4 ? 48 * (index % 2) : 96 + 48 * ((index - 4) % 2); }
  static int AutotileY(int index) { return index < 4 ? 128 + 64 * (index / 2) : 64 * ((index - 4) / 2); }

 private:
  Canvas canvas_;
};

}  // namespace rtpgen
