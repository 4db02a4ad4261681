/*
 * Draws window skins, a battle skin and a screen frame, each region placed at the pixel rectangle
 * listed in the layout comments. WriteSystemGraphics paints one skin per theme onto a 160 × 80
 * canvas, one battle skin onto 80 × 96, and a 320 × 240 frame, and saves each under its folder.
 * Layouts are fixed, so moving any region would break whatever reads these sheets by position.
 */
#include "SystemArt.h"

#include <algorithm>

#include "PixelFont.h"

namespace rtpgen {

namespace {

struct SkinTheme {
  const char* name;
  Ramp background;
  Ramp border;
};

// Layout of a window skin, in pixels:
//   (0, 0, 32, 32)    window background
//   (32, 0, 32, 32)   window frame: 8 × 8 corners and edge pieces around an empty middle
//   (64, 0, 64, 32)   selection cursor, two frames of 32 × 32
//   (128, 0, 16, 16)  scroll arrows up and down, 16 × 8 each
//   (144, 0, 16, 16)  text shadow colour
//   (0, 32, 80, 16)   digits 0..9, 8 × 16 each
//   (0, 48, 160, 32)  twenty text colours, 16 × 16 each, ten per row
void DrawWindowSkin(Canvas& c, const SkinTheme& theme) {
  c.PaintRect(0, 0, 32, 32, [&](int x, int y) {
    // y / 9 steps the shade from 1 to 4 down the 32 rows. In the last three rows of each 9-row
    // band, a checkerboard adds one more shade to soften the step.
    int shade = 1 + y / 9 + (((x + y) & 1) && (y % 9) > 5);
    return Shade(theme.background, shade);
  });
  // Frame: dark outer line, light rim, inner shadow; middle left empty.
  for (int i = 0; i < 32; ++i)
    for (int j = 0; j < 32; ++j) {
      // edge is the distance to the nearest side of the 32 × 32 frame block. Only rings 0 to 3 are
      // painted, so the middle stays transparent.
      int edge = std::min(std::min(i, j), std::min(31 - i, 31 - j));
      uint8_t color = edge == 0   ? kInk
                      : edge == 1 ? Shade(theme.border, 6)
                      : edge == 2 ? Shade(theme.border, 4)
                      : edge == 3 ? Shade(theme.border, 2)
                                  : kClear;
      if (color != kClear) c.Set(32 + i, j, color);
    }
  for (int corner = 0; corner < 4; ++corner) {
    // The four 8 × 8 corners sit at offsets 0 and 24. Each gets a 4 × 4 stud with a brighter
    // centre pixel.
    int cx = 32 + (corner % 2) * 24, cy = (corner / 2) * 24;
    c.FillRect(cx + 2, cy + 2, 4, 4, Shade(theme.border, 5));
    c.Set(cx + 3, cy + 3, Shade(theme.border, 7));
  }
  for (int frame = 0; frame < 2; ++frame) {
    int x0 = 64 + 32 * frame;
    // The second cursor frame has a dimmer outline and rim. Its interior is one shade lighter, and
    // the upper half of each interior adds another shade.
    c.FrameRect(x0, 0, 32, 32, Shade(Ramp::Snow, 7 - frame * 2));
    c.FrameRect(x0 + 1, 1, 30, 30, Shade(Ramp::Sky, 5 - frame));
    c.PaintRect(x0 + 2, 2, 28, 28, [&](int, int y) { return Shade(Ramp::Sky, 2 + (y < 16) + frame); });
  }
  for (int i = 0; i < 6; ++i) {
    // Row i is 2i + 1 pixels wide and centred on x 136. The up arrow widens downwards from row 1,
    // and the down arrow widens upwards from row 14.
    c.FillRect(136 - i, 1 + i, 2 * i + 1, 1, Shade(Ramp::Snow, 7));   // up
    c.FillRect(136 - i, 14 - i, 2 * i + 1, 1, Shade(Ramp::Snow, 7));  // down
  }
  c.FillRect(144, 0, 16, 16, kBlack);
  for (int digit = 0; digit < 10; ++digit) {
    // The trailing NUL makes the text one character long.
    char text[2] = {char('0' + digit), 0};
    // Each digit is inset one pixel into its 8-pixel cell, in the 32 to 47 row band.
    DrawText(c, digit * 8 + 1, 36, text, 1, kWhite, kBlack);
  }
  const Ramp colours[20] = {Ramp::Snow,  Ramp::Sky,   Ramp::Red,   Ramp::Gold,   Ramp::GreenCloth,
                            Ramp::Grey,  Ramp::Pink,  Ramp::Cyan,  Ramp::Orange, Ramp::Purple,
                            Ramp::Blond, Ramp::Grass, Ramp::Water, Ramp::Magic,  Ramp::Brick,
                            Ramp::Teal,  Ramp::Bone,  Ramp::Lava,  Ramp::Roof,   Ramp::Moss};
  for (int i = 0; i < 20; ++i)
    c.PaintRect((i % 10) * 16, 48 + (i / 10) * 16, 16, 16,
                [&](int, int y) { return Shade(colours[i], 7 - (y % 16) / 6); });
}

// Layout of a battle skin, in pixels:
//   (0, 0, 32, 16)   target cursor, two frames of 16 × 16
//   (32, 0, 48, 16)  state icons: poison, sleep, stun
//   (0, 16, 80, 16)  gauge frame (48 × 16) and gauge fills: hp, mp, time (8 × 16 each)
//   (0, 32, 80, 48)  three command panels of 80 × 16
//   (0, 80, 80, 16)  digits 0..9, 8 × 16 each
void DrawBattleSkin(Canvas& c, Ramp accent) {
  for (int frame = 0; frame < 2; ++frame)
    c.FillPolygon({frame * 16 + 3.0, 2.0 + frame, frame * 16 + 13.0, 8.0, frame * 16 + 3.0, 14.0 - frame},
                  Shade(Ramp::Gold, 6 - frame));
  const Ramp icons[3] = {Ramp::Magic, Ramp::Sky, Ramp::Gold};
  for (int i = 0; i < 3; ++i) c.ShadedEllipse(40 + i * 16, 8, 6, 6, icons[i], 4);
  c.FrameRect(0, 16, 48, 16, kInk);
  c.FrameRect(1, 17, 46, 14, Shade(Ramp::Stone, 6));
  c.FillRect(2, 18, 44, 12, Shade(Ramp::Night, 1));
  const Ramp fills[3] = {Ramp::Red, Ramp::Water, Ramp::Gold};
  for (int i = 0; i < 3; ++i)
    c.PaintRect(48 + i * 8, 16, 8, 16, [&](int, int y) { return Shade(fills[i], 6 - (y - 16) / 3); });
  for (int panel = 0; panel < 3; ++panel) {
    int y0 = 32 + panel * 16;
    // The shade rises every 5 rows, and each successive panel starts one shade brighter.
    c.PaintRect(0, y0, 80, 16, [&](int, int y) { return Shade(accent, 2 + (y - y0) / 5 + panel); });
    c.FrameRect(0, y0, 80, 16, Shade(accent, 6));
  }
  for (int digit = 0; digit < 10; ++digit) {
    char text[2] = {char('0' + digit), 0};
    DrawText(c, digit * 8 + 1, 84, text, 1, kWhite, kBlack);
  }
}

// An ornamental border around a transparent screen.
Canvas DrawScreenFrame() {
  Canvas c(320, 240);
  c.PaintRect(0, 0, 320, 240, [](int x, int y) -> uint8_t {
    // edge is the distance to the nearest screen side. The frame is 10 pixels wide: ink lines at 0
    // and 9, gold lines at 3 and 6, and wood in between alternating shade in 4-pixel diagonal
    // stripes.
    int edge = std::min(std::min(x, y), std::min(319 - x, 239 - y));
    if (edge >= 10) return kClear;
    if (edge == 9 || edge == 0) return kInk;
    if (edge == 3 || edge == 6) return Shade(Ramp::Gold, 6);
    return Shade(Ramp::Wood, 2 + ((x + y) / 4) % 2);
  });
  for (int corner = 0; corner < 4; ++corner) {
    // The corner ornaments are centred at 13 pixels from each side, and their 9-pixel radius
    // overlaps the border stripes.
    int cx = corner % 2 ? 306 : 13, cy = corner / 2 ? 226 : 13;
    c.ShadedEllipse(cx, cy, 9, 9, Ramp::Gold, 4);
    c.ShadedEllipse(cx, cy, 4, 4, Ramp::Red, 4);
  }
  return c;
}

}  // namespace

void WriteSystemGraphics(const RtpWriter& out) {
  // The first theme is saved under kDefaultSystem.
  const SkinTheme themes[] = {{kDefaultSystem, Ramp::Roof, Ramp::Snow},
                              {"Wood", Ramp::Wood, Ramp::Gold},
                              {"Stone", Ramp::Rock, Ramp::Stone}};
  for (const SkinTheme& theme : themes) {
    Canvas skin(160, 80);
    DrawWindowSkin(skin, theme);
    out.SaveImage("System", theme.name, skin);
  }
  Canvas battle(80, 96);
  DrawBattleSkin(battle, Ramp::Roof);
  out.SaveImage("System2", kDefaultSystem2, battle);
  out.SaveImage("Frame", "Gilded", DrawScreenFrame());
}

}  // namespace rtpgen
