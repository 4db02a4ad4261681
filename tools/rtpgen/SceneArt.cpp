/*
 * Paints the title, game-over, battle backdrop, panorama and picture images. Each picture function
 * creates a canvas and layers primitives back to front: dithered gradients, clouds, stars, ridge
 * silhouettes, banded ground, buildings and text. Later layers overwrite earlier ones. All
 * randomness comes from fixed seeds through Sequence and Random01, so each run produces identical
 * images. WriteScenes renders every picture and saves it to its material folder.
 */
#include "SceneArt.h"

#include <cmath>

#include "Noise.h"
#include "PixelFont.h"
#include "Textures.h"
#include "TileObjects.h"

namespace rtpgen {

namespace {

// A vertical run through the shades of a ramp, dithered where shades meet.
void Gradient(Canvas& c, int x, int y, int w, int h, Ramp ramp, double from, double to) {
  // 2 × 2 ordered-dither thresholds, indexed by the low bit of row and column.
  static constexpr int kBayer[2][2] = {{0, 2}, {3, 1}};
  c.PaintRect(x, y, w, h, [&](int px, int py) {
    // The shade changes linearly by row, and max(1, h - 1) keeps a one-row band from dividing by
    // zero. The last row reaches `to`.
    double shade = from + (to - from) * (py - y) / std::max(1, h - 1);
    int base = int(std::floor(shade));
    double frac = shade - base;
    // With shade 2.6, frac × 4 is 2.4; that exceeds the thresholds 0.5 and 1.5 but not 2.5 or 3.5,
    // so two of every four pixels use shade 3. Shade() clamps anything past 7.
    return Shade(ramp, base + (frac * 4 > kBayer[py & 1][px & 1] + 0.5));
  });
}

// A jagged ridge line: everything below it down to `bottom` in the ramp.
void Ridge(Canvas& c, int baseline, double height, int bottom, Ramp ramp, int shade, uint32_t seed) {
  for (int x = 0; x < c.Width(); ++x) {
    double t = x / double(c.Width());
    // The two sines keep the ridge between 0.1 and 1.0 of `height` above the baseline. A further
    // up-to-3-pixel jitter changes every three columns, and the seed shifts the sine phase, so
    // each seed gives a different skyline.
    double top = baseline -
                 height * (0.55 + 0.3 * std::sin(t * 9 + seed) + 0.15 * std::sin(t * 23 + seed * 3)) -
                 3 * Random01(uint32_t(x / 3), seed);
    // The top two rows of each column are one shade lighter, forming a highlight along the crest.
    for (int y = int(top); y < bottom; ++y) c.Set(x, y, Shade(ramp, shade + (y - int(top) < 2)));
  }
}

void Clouds(Canvas& c, int top, int bottom, int count, uint32_t seed) {
  Sequence seq(seed);
  for (int i = 0; i < count; ++i) {
    // max(1, ...) avoids taking Below(0), which would be a modulo by zero, when bottom is not
    // below top.
    double cx = seq.Below(c.Width()), cy = top + seq.Below(std::max(1, bottom - top));
    double w = 14 + seq.Below(24);
    // Four ellipses spaced 0.45 w apart, with every other one raised 3 pixels, make the puffy top.
    // The darker 2-pixel strip below gives a flat underside.
    for (int puff = 0; puff < 4; ++puff)
      c.FillEllipse(cx + (puff - 1.5) * w * 0.45, cy - (puff % 2) * 3, w * 0.45, w * 0.22 + 2,
                    Shade(Ramp::Snow, 6));
    c.FillRect(int(cx - w), int(cy + 2), int(w * 2), 2, Shade(Ramp::Snow, 4));
  }
}

void Stars(Canvas& c, int bottom, int count, uint32_t seed) {
  Sequence seq(seed);
  for (int i = 0; i < count; ++i)
    c.Set(seq.Below(c.Width()), seq.Below(bottom), seq.Below(4) ? Shade(Ramp::Snow, 5) : kWhite);
}

// A ground plane seen from the battle position: stripes that widen downwards.
void Ground(Canvas& c, int horizon, Ramp ramp, int shade) {
  c.PaintRect(0, horizon, c.Width(), c.Height() - horizon, [&](int x, int y) {
    // Depth rises from near 0 at the horizon to about 1 at the bottom. Because band is sqrt(depth)
    // × 12, bands are thin near the horizon and widen downwards.
    double depth = (y - horizon + 4.0) / (c.Height() - horizon);
    int band = int(std::sqrt(depth) * 12);
    // Dividing x by 1 + 3 × depth stretches the noise horizontally in nearer rows, and each band
    // is seeded with its own index.
    double noise = PeriodicNoise(x / (1 + depth * 3), y, 1024, 16, uint32_t(band));
    // Alternate bands are one shade lighter, noise above 0.6 adds one shade, and the first three
    // rows below the horizon are one shade darker.
    return Shade(ramp, shade + (band % 2) + (noise > 0.6) - (y - horizon < 3));
  });
}

// A single-colour silhouette: a 60 × 40 wall, three towers 30 pixels apart with triangular roofs,
// and six merlons 4 pixels above the wall top.
void Castle(Canvas& c, int x, int baseline, uint8_t color) {
  c.FillRect(x, baseline - 40, 60, 40, color);
  for (int t = 0; t < 3; ++t) {
    c.FillRect(x - 6 + t * 30, baseline - 64, 12, 64, color);
    c.FillPolygon(
        {x - 8.0 + t * 30, baseline - 64.0, x + t * 30.0, baseline - 80.0, x + 8.0 + t * 30, baseline - 64.0},
        color);
  }
  for (int b = 0; b < 6; ++b) c.FillRect(x + b * 10, baseline - 44, 6, 4, color);
}

Canvas Title() {
  Canvas c(320, 240);
  // Layer order matters: the near ridge is drawn after the castle, covering its base, and the
  // grass band then covers the ridge bottom.
  Gradient(c, 0, 0, 320, 150, Ramp::Sky, 1.0, 6.5);
  Clouds(c, 30, 90, 5, 3);
  Ridge(c, 150, 60, 240, Ramp::Roof, 2, 1);
  Castle(c, 200, 160, Shade(Ramp::Night, 2));
  Ridge(c, 185, 30, 240, Ramp::Leaf, 2, 2);
  Gradient(c, 0, 195, 320, 45, Ramp::Grass, 3.0, 5.5);
  std::string_view title = "HEARTHLANDS";
  // The ink copy, offset one pixel right and two down, is a drop shadow under the gold text drawn
  // next. Both copies are centred with (320 - width) / 2.
  DrawText(c, (320 - TextWidth(title, 3)) / 2 + 1, 42, title, 3, kInk, kClear);
  DrawText(c, (320 - TextWidth(title, 3)) / 2, 40, title, 3, Shade(Ramp::Gold, 6), Shade(Ramp::Orange, 2));
  return c;
}

Canvas GameOver() {
  Canvas c(320, 240);
  Gradient(c, 0, 0, 320, 240, Ramp::Red, 0.0, 2.5);
  // Stars only fall in the top half; the night-coloured ground band drawn next covers rows 180 to
  // 239.
  Stars(c, 120, 30, 9);
  c.FillRect(0, 180, 320, 60, Shade(Ramp::Night, 0));
  // A sword stuck in the ground.
  c.FillPolygon({156.0, 110.0, 164.0, 110.0, 162.0, 186.0, 158.0, 186.0}, Shade(Ramp::Stone, 5));
  c.FillRect(146, 104, 28, 6, Shade(Ramp::Gold, 4));
  c.FillRect(157, 84, 6, 20, Shade(Ramp::Wood, 3));
  std::string_view text = "GAME OVER";
  DrawText(c, (320 - TextWidth(text, 4)) / 2, 40, text, 4, Shade(Ramp::Snow, 6), kBlack);
  return c;
}

struct BackdropEntry {
  const char* name;
  Ramp sky;
  Ramp far;
  Ramp ground;
  bool indoor;
};

// The horizon is fixed at row 120. In an outdoor backdrop, the ridge reaches down to horizon + 4,
// and Ground then repaints those rows, so only the part above the horizon shows.
Canvas Backdrop(const BackdropEntry& entry) {
  Canvas c(320, 240);
  int horizon = 120;
  if (entry.indoor) {
    Gradient(c, 0, 0, 320, horizon, entry.sky, 0.5, 3.0);
    for (int x = 8; x < 320; x += 64) {  // pillars or rock columns
      // Each 22-pixel column steps from shade 2 to 5 across its width, one step every 6 pixels.
      c.PaintRect(x, 0, 22, horizon, [&](int px, int) { return Shade(entry.far, 2 + (px - x) / 6); });
    }
  } else {
    Gradient(c, 0, 0, 320, horizon, entry.sky, 1.5, 6.0);
    // The seeds come from the ramp enum values, so backdrops with different ramps get different
    // clouds and ridges.
    Clouds(c, 10, 60, 3, uint32_t(entry.far));
    Ridge(c, horizon, 40, horizon + 4, entry.far, 2, uint32_t(entry.sky));
  }
  Ground(c, horizon, entry.ground, 2);
  // Only a backdrop whose far ramp is Leaf gets trees, which in the table below is Forest.
  if (entry.far == Ramp::Leaf)  // forest: trees along the horizon
    for (int x = -8; x < 320; x += 22) {
      Canvas tree(16, 32);
      RoundTree(Ramp::Leaf).paint(tree, 0, 0);
      // Each 16 × 32 tree is scaled by 2 to 32 × 64, with its bottom 8 pixels below the horizon. x
      // % 3 staggers the heights, and is negative for x = -8.
      c.BlitScaled(tree, 0, 0, 16, 32, x, horizon - 56 + (x % 3) * 2, 2);
    }
  return c;
}

Canvas Panorama(int width, int height, int kind) {
  Canvas c(width, height);
  switch (kind) {
    case 0:  // day sky
      Gradient(c, 0, 0, width, height, Ramp::Sky, 2.0, 6.5);
      // The cloud count scales with width (one per 40 pixels), and the star count with area (one
      // per 180 pixels).
      Clouds(c, 10, height - 20, width / 40, 21);
      break;
    case 1:  // starry night
      Gradient(c, 0, 0, width, height, Ramp::Night, 0.0, 3.5);
      Stars(c, height, width * height / 180, 22);
      c.ShadedEllipse(width * 0.75, height * 0.25, 16, 16, Ramp::Snow, 5);
      break;
    default:  // sea under a sunset
      Gradient(c, 0, 0, width, height / 2, Ramp::Orange, 6.5, 3.0);
      c.ShadedEllipse(width / 2.0, height / 2.0, 30, 30, Ramp::Gold, 6);
      // The sea gradient covers the lower half of the sun, which leaves it sitting on the horizon.
      Gradient(c, 0, height / 2, width, height / 2, Ramp::Deep, 3.5, 1.0);
      Sequence seq(23);
      for (int i = 0; i < 120; ++i) {
        // Below(height / 2 - 2) keeps each glint from 2 rows under the horizon to the last row.
        int y = height / 2 + 2 + seq.Below(height / 2 - 2);
        int x = seq.Below(width);
        c.FillRect(x, y, 3 + seq.Below(8), 1, Shade(Ramp::Orange, 5));
      }
      break;
  }
  return c;
}

// A small treasure map on parchment.
Canvas TreasureMap() {
  Canvas c(160, 120);
  c.PaintRect(4, 4, 152, 112, [](int x, int y) { return Mottled(x, y, Ramp::Sand, 4, 2, 31); });
  c.FrameRect(4, 4, 152, 112, Shade(Ramp::Dirt, 2));
  c.FillEllipse(70, 60, 40, 28, Shade(Ramp::Grass, 4));
  c.FillEllipse(110, 50, 20, 18, Shade(Ramp::Grass, 4));
  // Eight dashes stepping up in a 0, 4, 8 zigzag make the trail. The two crossing lines that
  // follow make the X at its end.
  for (int i = 0; i < 8; ++i) c.FillRect(50 + i * 8, 70 - (i % 3) * 4, 4, 2, Shade(Ramp::Red, 3));
  c.Line(112, 44, 120, 52, Shade(Ramp::Red, 3));
  c.Line(120, 44, 112, 52, Shade(Ramp::Red, 3));
  return c;
}

}  // namespace

void WriteScenes(const RtpWriter& out) {
  out.SaveImage("Title", kDefaultTitle, Title());
  out.SaveImage("GameOver", kDefaultGameOver, GameOver());
  const BackdropEntry backdrops[] = {{kGrasslandBackdrop, Ramp::Sky, Ramp::Roof, Ramp::Grass, false},
                                     {"Forest", Ramp::Sky, Ramp::Leaf, Ramp::Leaf, false},
                                     {"Desert", Ramp::Orange, Ramp::Sand, Ramp::Sand, false},
                                     {"Snowfield", Ramp::Snow, Ramp::Stone, Ramp::Snow, false},
                                     {"Cave", Ramp::Night, Ramp::Rock, Ramp::Rock, true},
                                     {"Castle", Ramp::Night, Ramp::Stone, Ramp::Stone, true}};
  for (const BackdropEntry& entry : backdrops) out.SaveImage("Backdrop", entry.name, Backdrop(entry));
  out.SaveImage("Panorama", "Sky", Panorama(320, 240, 0));
  out.SaveImage("Panorama", "Night", Panorama(320, 240, 1));
  // The sunset panorama is rendered at 640 × 480, twice the size of the other two.
  out.SaveImage("Panorama", "Sunset", Panorama(640, 480, 2));
  out.SaveImage("Picture", "TreasureMap", TreasureMap());
}

}  // namespace rtpgen
