/*
 * Generates the battle image sets and hands each one to RtpWriter::SaveImage under a folder and a
 * name. These are the attack and magic animation sheets, a large explosion sheet, monster
 * pictures, hero battler sheets and a weapon sheet. Each animation effect is a closure built by a
 * factory function. The sheet code calls it once per cell with that cell's frame number, so every
 * frame is drawn from scratch and nothing carries over between frames. Monsters are painted by the
 * shared creature and person painters onto oversized canvases and then trimmed to what was drawn.
 * Weapons are drawn once upright and rotated into three frames by looking up source pixels.
 */
#include "BattleArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "CharSetArt.h"
#include "Figures.h"
#include "Noise.h"

namespace rtpgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Paints frame `frame` (0..4) of an effect into the square cell at (x, y) of
// side `size`.
using Effect = std::function<void(Canvas&, int x, int y, int size, int frame)>;

// A filled circle in one shade of `ramp`; the effects build soft strokes out of many overlapping
// discs.
void Disc(Canvas& c, double cx, double cy, double r, Ramp ramp, int shade) {
  c.FillEllipse(cx, cy, r, r, Shade(ramp, shade));
}

Effect Slash(Ramp glow, int strokes) {
  return [=](Canvas& c, int x, int y, int size, int frame) {
    // The stroke grows with the frame: t = (frame + 1) / 5 gives 12 of the 60 sample steps at
    // frame 0 and all 60 at frame 4, while `s` scales the 96-pixel design to the cell.
    double t = (frame + 1) / 5.0, s = size / 96.0;
    for (int k = 0; k < strokes; ++k) {
      // Offsets are centred on zero; with 3 strokes, k = 0, 1, 2 gives -12, 0 and +12 (times s).
      // Adding the offset to x and subtracting it from y moves each stroke across the down-right
      // diagonal.
      double off = (k - (strokes - 1) / 2.0) * 12 * s;
      int steps = int(60 * t);
      for (int i = 0; i < steps; ++i) {
        double u = i / 60.0;
        // The path runs from (18, 18) to (78, 78) in design units and is bowed upward by a sine
        // arch of up to 10 units at its middle.
        double px = x + (18 + 60 * u) * s + off,
               py = y + (18 + 60 * u) * s - std::sin(u * kPi) * 10 * s - off;
        // The width follows the same arch, so it is zero at both ends; the last frame halves it so
        // the stroke thins as it fades.
        double width = std::sin(u * kPi) * 4 * s * (frame == 4 ? 0.5 : 1);
        // The coloured glow is drawn first and the narrower white core over it; swapping the two
        // calls would hide the core.
        Disc(c, px, py, width + 1.5, glow, 4);
        Disc(c, px, py, width * 0.5 + 0.6, Ramp::Snow, 7);
      }
    }
  };
}

Effect Burst(Ramp ramp, int rays) {
  return [=](Canvas& c, int x, int y, int size, int frame) {
    // The radius grows by 0.09 of the cell per frame, from 0.12 at frame 0 to 0.48 at frame 4, and
    // the rays turn 0.2 radians per frame.
    double cx = x + size / 2.0, cy = y + size / 2.0, r = size * (0.12 + 0.09 * frame);
    for (int i = 0; i < rays; ++i) {
      // Rays alternate between short (0.7 r) and long (1.2 r). Each ray is a thin triangle whose
      // base corners sit at 0.3 r from the centre, ±0.18 rad either side of the ray.
      double a = 2 * kPi * i / rays + frame * 0.2, len = r * (i % 2 ? 0.7 : 1.2);
      c.FillPolygon(
          {cx + std::cos(a - 0.18) * r * 0.3, cy + std::sin(a - 0.18) * r * 0.3, cx + std::cos(a) * len,
           cy + std::sin(a) * len, cx + std::cos(a + 0.18) * r * 0.3, cy + std::sin(a + 0.18) * r * 0.3},
          Shade(ramp, 5));
    }
    // The bright core is left out of the last frame, so the burst ends as bare rays.
    if (frame < 4) Disc(c, cx, cy, r * 0.45, ramp, 7);
  };
}

Effect Ring(Ramp ramp) {
  return [=](Canvas& c, int x, int y, int size, int frame) {
    // For a 96-pixel cell at frame 2, the radius is 96 × 0.26 = 24.96.
    double cx = x + size / 2.0, cy = y + size / 2.0, r = size * (0.1 + 0.08 * frame);
    // Each pixel centre is tested against the radius: within 2.5 px it gets shade 6, within 4.5 px
    // the dimmer shade 3, which gives a soft edge. Only the cell's own square is painted, so a
    // large ring is cut at the cell edge.
    c.PaintRect(x, y, size, size, [&](int px, int py) -> uint8_t {
      double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy);
      if (std::abs(d - r) < 2.5) return Shade(ramp, 6);
      if (std::abs(d - r) < 4.5) return Shade(ramp, 3);
      return kClear;
    });
  };
}

Effect Flames(Ramp ramp) {
  return [=](Canvas& c, int x, int y, int size, int frame) {
    // Flames rise and then sink: grow is 0.5, 0.75, 1.0, 1.25 and 0.9 for frames 0 to 4.
    double s = size / 96.0, grow = frame < 3 ? 0.5 + frame * 0.25 : 1.25 - (frame - 3) * 0.35;
    // The seed comes from the frame (40 for frame 0, 44 for frame 4), so each frame draws its own
    // set of seven tongues.
    Sequence seq(uint32_t(frame) + 40);
    for (int i = 0; i < 7; ++i) {
      double fx = x + (20 + seq.Below(56)) * s, base = y + (70 + seq.Below(10)) * s;
      double h = (24 + seq.Below(24)) * s * grow, w = (8 + seq.Below(6)) * s * grow;
      // Three nested layers are drawn back to front. Each is 30% smaller (k = 1, 0.7, 0.4) and two
      // shades brighter (3, 5, 7), so the brightest core stays on top. Each layer is a triangle
      // tongue over an elliptical base.
      for (int layer = 0; layer < 3; ++layer) {
        double k = 1 - layer * 0.3;
        c.FillPolygon({fx - w * k, base, fx, base - h * k, fx + w * k, base}, Shade(ramp, 3 + layer * 2));
        c.FillEllipse(fx, base, w * k, w * k * 0.6, Shade(ramp, 3 + layer * 2));
      }
    }
  };
}

Effect Shards(Ramp ramp) {
  return [=](Canvas& c, int x, int y, int size, int frame) {
    // Spike length grows only up to frame 3 (0.1, 0.17, 0.24, 0.31 of the cell) and stays at 0.31
    // for frame 4.
    double cx = x + size / 2.0, cy = y + size / 2.0, len = size * (0.1 + 0.07 * std::min(frame, 3));
    for (int i = 0; i < 6; ++i) {
      // Six spikes sit 60° apart, turned 0.3 rad. The base corners lie 1.57 rad (about a right
      // angle) either side of each spike, 5 design units from the centre, and shades alternate 4
      // and 6.
      double a = 2 * kPi * i / 6 + 0.3, w = 5.0 * size / 96;
      double tx = cx + std::cos(a) * len, ty = cy + std::sin(a) * len;
      c.FillPolygon({cx + std::cos(a + 1.57) * w, cy + std::sin(a + 1.57) * w, tx, ty,
                     cx + std::cos(a - 1.57) * w, cy + std::sin(a - 1.57) * w},
                    Shade(ramp, 4 + (i % 2) * 2));
    }
    // The last frame adds the ring as it looks at frame 2, drawn over the spikes.
    if (frame == 4) Ring(ramp)(c, x, y, size, 2);
  };
}

Effect Bolt(Ramp ramp) {
  return [=](Canvas& c, int x, int y, int size, int frame) {
    Sequence seq(uint32_t(frame) + 60);
    double px = x + size / 2.0, py = y;
    // Segments add up frame by frame: 2, 3, 4, 5 and 6 for frames 0 to 4. Each one drops size / 7
    // and swings sideways by seq.Below(30) - 15 design units around the centre column.
    int segments = std::min(frame + 2, 6);
    for (int i = 0; i < segments; ++i) {
      double nx = x + size / 2.0 + (seq.Below(30) - 15) * size / 96.0, ny = py + size / 7.0;
      // Each segment is drawn four times, from thick to thin: w = 3..0 gives radius w × 0.8 + 0.5
      // with shade 7 - w, so the narrow bright core ends on top. Discs are stamped every 0.05 of
      // the segment's length.
      for (int w = 3; w >= 0; --w)
        for (double u = 0; u <= 1; u += 0.05)
          Disc(c, px + (nx - px) * u, py + (ny - py) * u, w * 0.8 + 0.5, ramp, 7 - w);
      px = nx, py = ny;
    }
    // From frame 3 an 8-ray burst is laid over the bolt, centred three quarters of the way down
    // the cell. It is given frames 1 and 2, so it starts small.
    if (frame >= 3) Burst(ramp, 8)(c, x, y + size / 4, size, frame - 2);
  };
}

Effect Sparkles(Ramp ramp) {
  return [=](Canvas& c, int x, int y, int size, int frame) {
    // Unlike the other effects, the seed does not depend on the frame. Only the rise of 0.12 cell
    // per frame and the size cycle r = 2 + (i + frame) % 3 change between frames.
    Sequence seq(70);
    for (int i = 0; i < 12; ++i) {
      double sx = x + size * (0.2 + seq.Unit() * 0.6),
             sy = y + size * (0.9 - seq.Unit() * 0.3) - frame * size * 0.12;
      double r = 2 + (i + frame) % 3;
      // A cross 4r long on each axis, with a white disc at its centre.
      c.Line(int(sx - r * 2), int(sy), int(sx + r * 2), int(sy), Shade(ramp, 6));
      c.Line(int(sx), int(sy - r * 2), int(sx), int(sy + r * 2), Shade(ramp, 6));
      Disc(c, sx, sy, r * 0.6, Ramp::Snow, 7);
    }
  };
}

Effect Explosion() {
  return [](Canvas& c, int x, int y, int size, int frame) {
    double cx = x + size / 2.0, cy = y + size / 2.0;
    // The seed comes from the frame. The puff count 6 + 3 × frame goes from 6 at frame 0 to 78 at
    // frame 24, and the spread limit 0.06 × (frame + 1) of the cell grows with it.
    Sequence seq(uint32_t(frame) * 13 + 5);
    int puffs = 6 + frame * 3;
    for (int i = 0; i < puffs; ++i) {
      double a = seq.Unit() * 2 * kPi, d = seq.Unit() * size * 0.06 * (frame + 1);
      // From frame 20 on, the puffs are half size.
      double r = size * (0.06 + seq.Unit() * 0.08) * (frame < 20 ? 1 : 0.5);
      // Heat falls with time (frame / 4) and with distance (one step per 0.1 cell) and is kept at
      // 0 or more. Heat above 2 is fire on the Lava ramp; lower heat is Grey smoke. Frame 8 at d =
      // 0.15 cell gives 6 - 2 - 1 = 3, which is Lava. Frame 16 at d = 0.25 cell gives 0, which is
      // Grey shade 2.
      int heat = std::max(0, 6 - frame / 4 - int(d / (size * 0.1)));
      c.FillEllipse(cx + std::cos(a) * d, cy + std::sin(a) * d, r, r,
                    heat > 2 ? Shade(Ramp::Lava, heat) : Shade(Ramp::Grey, 2 + heat));
    }
  };
}

// Five rows of five frames; each row one effect.
Canvas AnimationSheet(int cell, const std::vector<Effect>& rows) {
  // Row r, frame f fills the cell at (f × cell, r × cell). Rows past the fifth are ignored and
  // missing rows stay clear.
  Canvas sheet(cell * 5, cell * 5);
  for (size_t row = 0; row < rows.size() && row < 5; ++row)
    for (int frame = 0; frame < 5; ++frame) rows[row](sheet, frame * cell, int(row) * cell, cell, frame);
  return sheet;
}

}  // namespace

void WriteBattleAnimations(const RtpWriter& out) {
  // The order in each list is the order of rows on the sheet.
  out.SaveImage("Battle", kAttackAnimations,
                AnimationSheet(96, {Slash(Ramp::Sky, 1), Burst(Ramp::Gold, 10), Slash(Ramp::Red, 3),
                                    Ring(Ramp::Snow), Burst(Ramp::Orange, 6)}));
  out.SaveImage("Battle", kMagicAnimations,
                AnimationSheet(96, {Flames(Ramp::Lava), Shards(Ramp::Cyan), Bolt(Ramp::Gold),
                                    Sparkles(Ramp::GreenCloth), Ring(Ramp::Magic)}));
  // The large sheet: one explosion over 25 cells.
  Canvas big(640, 640);
  // One closure serves all 25 frames, because its frame count is not capped at 4.
  Effect blast = Explosion();
  // Cell n sits at column n % 5 and row n / 5 and shows frame n, so the explosion plays across the
  // sheet row by row; for example n = 7 lands at (256, 128).
  for (int n = 0; n < 25; ++n) blast(big, (n % 5) * 128, (n / 5) * 128, 128, n);
  out.SaveImage("Battle2", kBigAnimations, big);
}

// ---- monsters -----------------------------------------------------------------

namespace {

// The picture cut down to its drawn pixels and a one-pixel margin, so that
// the battle screen places the monster by its real size.
Canvas Trimmed(const Canvas& art) {
  // The box starts out empty (left past the right edge, right = -1), so any drawn pixel widens it.
  int left = art.Width(), top = art.Height(), right = -1, bottom = -1;
  for (int y = 0; y < art.Height(); ++y)
    for (int x = 0; x < art.Width(); ++x)
      if (art.At(x, y) != kClear)
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
  // A picture with no drawn pixels comes back unchanged.
  if (right < 0) return art;
  // The span plus 2 adds a one-pixel margin on each side, and each side is at least 16. For
  // example, drawn columns 10..29 give a width of 20 + 2 = 22.
  int width = std::max(16, right - left + 3), height = std::max(16, bottom - top + 3);
  Canvas trimmed(width, height);
  // Copying starts one pixel up and to the left. Reads outside the source return kClear and are
  // skipped, so the margin and any padding up to 16 stay transparent.
  trimmed.Blit(art, left - 1, top - 1, width, height, 0, 0);
  return trimmed;
}

Canvas CreaturePicture(Creature kind, Ramp body, int scale) {
  // The canvas is one 24 × 32 character frame at `scale`. The creature is drawn facing down with
  // pattern 1, then trimmed.
  Canvas c(24 * scale, 32 * scale);
  DrawCreature(c, 0, 0, scale, kind, body, kDown, 1);
  return Trimmed(c);
}

Canvas PersonPicture(const PersonLook& look, int scale) {
  Canvas c(24 * scale, 32 * scale);
  DrawPerson(c, 0, 0, scale, look, kDown, Pose{1, 0.3, 0, false, false});
  return Trimmed(c);
}

Canvas Dragon() {
  // The dragon has a fixed 160 × 140 size and is not trimmed. Its parts are painted back to front:
  // wings, body, belly, head, horns, snout, eyes, then legs.
  Canvas c(160, 140);
  c.FillPolygon({70, 60, 10, 20, 30, 70, 5, 75, 60, 95}, Shade(Ramp::Red, 2));       // wing
  c.FillPolygon({90, 60, 150, 20, 130, 70, 155, 75, 100, 95}, Shade(Ramp::Red, 2));  // wing
  c.ShadedEllipse(80, 92, 34, 30, Ramp::Red, 4);
  c.ShadedEllipse(80, 98, 18, 20, Ramp::Gold, 5);
  c.ShadedEllipse(80, 48, 20, 16, Ramp::Red, 4);
  c.FillPolygon({66, 40, 60, 14, 72, 36}, Shade(Ramp::Bone, 5));
  c.FillPolygon({94, 40, 100, 14, 88, 36}, Shade(Ramp::Bone, 5));
  c.FillEllipse(80, 58, 10, 5, Shade(Ramp::Red, 3));
  c.FillRect(70, 44, 5, 3, Shade(Ramp::Gold, 7));
  c.FillRect(86, 44, 5, 3, Shade(Ramp::Gold, 7));
  for (int leg : {56, 98}) c.FillRect(leg, 112, 10, 24, Shade(Ramp::Red, 3));
  // The outline comes last, so it traces the finished silhouette once.
  c.Outline(0, 0, 160, 140, kInk);
  return c;
}

}  // namespace

void WriteMonsters(const RtpWriter& out) {
  out.SaveImage("Monster", "Slime", CreaturePicture(Creature::Slime, Ramp::Cyan, 3));
  out.SaveImage("Monster", "RedSlime", CreaturePicture(Creature::Slime, Ramp::Red, 3));
  out.SaveImage("Monster", "Bat", CreaturePicture(Creature::Bat, Ramp::Purple, 3));
  out.SaveImage("Monster", "Ghost", CreaturePicture(Creature::Ghost, Ramp::Snow, 3));
  out.SaveImage("Monster", "Serpent", CreaturePicture(Creature::Snake, Ramp::GreenCloth, 3));
  // The wolf uses scale 4, so it comes out larger than the other creatures.
  out.SaveImage("Monster", "Wolf", CreaturePicture(Creature::Dog, Ramp::Night, 4));
  // Fields follow the order Look uses in CharSetArt: skin, hair, style, clothes, legs, trim, robe.
  // The sorcerer's trailing true is therefore the robe flag.
  PersonLook goblin{Ramp::GreenCloth, Ramp::Hair, HairStyle::Spiky, Ramp::Dirt, Ramp::Dirt, Ramp::Wood};
  PersonLook skeleton{Ramp::Bone, Ramp::Bone, HairStyle::Bald, Ramp::Bone, Ramp::Bone, Ramp::Night};
  // `bones` is set afterwards because the braced list does not reach it.
  skeleton.bones = true;
  PersonLook sorcerer{Ramp::Purple, Ramp::Night, HairStyle::Hood, Ramp::Night, Ramp::Night,
                      Ramp::Magic,  true};
  PersonLook knight{Ramp::Moss, Ramp::Night, HairStyle::Helmet, Ramp::Rock, Ramp::Rock, Ramp::Rock};
  out.SaveImage("Monster", "Goblin", PersonPicture(goblin, 3));
  out.SaveImage("Monster", "Skeleton", PersonPicture(skeleton, 3));
  out.SaveImage("Monster", "Sorcerer", PersonPicture(sorcerer, 3));
  out.SaveImage("Monster", "DarkKnight", PersonPicture(knight, 3));
  out.SaveImage("Monster", "Dragon", Dragon());
}

// ---- battlers and weapons -------------------------------------------------------

namespace {

// Eight poses of three frames: idle, strike, strike with the other hand,
// skill, fallen, hurt, weakened, victory.
Canvas BattlerSheet(const PersonLook& look) {
  // There are 3 frames of 48 px across and 8 poses of 48 px down.
  Canvas sheet(144, 384);
  for (int row = 0; row < 8; ++row)
    for (int frame = 0; frame < 3; ++frame) {
      Pose pose;
      // The idle row holds step 1 in every frame; the other rows step through 0, 1, 2.
      pose.step = row == 0 ? 1 : frame;
      // Strikes reach 0, 0.5 and 1; the skill row lifts the arm 0.3, 0.65 and 1.0.
      if (row == 1 || row == 2) pose.reach = frame / 2.0;
      if (row == 3) pose.armLift = 0.3 + frame * 0.35;
      if (row == 4) pose.lying = true;
      if (row == 6) pose.kneel = true;
      // The victory row lifts the arm 0.6, 1.0, 0.6, so the middle frame peaks.
      if (row == 7) pose.armLift = frame == 1 ? 1.0 : 0.6;
      // The hurt row slides 3, 4 and 5 px to the right; the idle row drops 1 px in frames 0 and 2
      // to make it bob.
      double shift = row == 5 ? 3 + frame : 0;
      double bob = row == 0 && frame != 1 ? 1 : 0;
      // The figure is drawn at scale 1.4, facing left, 7 px into its cell.
      DrawPerson(sheet, frame * 48 + 7 + shift, row * 48 + 1 + bob, 1.4, look, kLeft, pose);
    }
  return sheet;
}

// A weapon drawn pointing up with its grip at (32, 44) of a 64 × 64 cell.
using WeaponArt = std::function<void(Canvas&)>;

WeaponArt Blade(double length, double width, Ramp metal) {
  return [=](Canvas& c) {
    // The grip is rows 44..55, the crossguard is at row 42, and the blade rises from 42 to 42 -
    // length with its tip 4 px higher at the centre.
    c.FillRect(30, 44, 4, 12, Shade(Ramp::Wood, 3));
    c.FillRect(24, 42, 16, 3, Shade(Ramp::Gold, 4));
    c.FillPolygon(
        {32 - width, 42, 32 - width, 42 - length, 32, 38 - length, 32 + width, 42 - length, 32 + width, 42},
        Shade(metal, 5));
    // A one-pixel bright line up the middle of the blade.
    c.FillRect(31, int(42 - length), 1, int(length), Shade(metal, 7));
  };
}

WeaponArt Hafted(double length, int head) {
  return [=](Canvas& c) {
    // The shaft's foot stays at row 58 whatever the length, and the head sits at its top.
    c.FillRect(31, int(58 - length), 3, int(length), Shade(Ramp::Wood, 3));
    double top = 58 - length;
    // Head codes: 0 spear, 1 axe, 2 hammer, any other value a staff orb.
    switch (head) {
      case 0:
        c.FillPolygon({32.5, top - 10, 36, top + 2, 29, top + 2}, Shade(Ramp::Stone, 6));
        break;  // spear
      case 1:
        c.FillPolygon({33, top, 46, top - 4, 46, top + 12, 33, top + 8}, Shade(Ramp::Stone, 5));
        break;  // axe
      case 2:
        c.FillRect(24, int(top), 18, 10, Shade(Ramp::Stone, 4));
        break;  // hammer
      default:
        c.ShadedEllipse(32.5, top, 5, 5, Ramp::Magic, 5);
        break;  // staff
    }
  };
}

WeaponArt Bow() {
  return [](Canvas& c) {
    for (int i = 0; i < 40; ++i) {
      // 40 points along an arc from -1.1 to 1.1 rad of an ellipse 6 wide and 22 tall centred at
      // (28, 32). That spans about rows 12..52, and the string at column 33 closes the arc.
      double a = -1.1 + 2.2 * i / 39;
      c.FillRect(int(28 + std::cos(a) * 6), int(32 + std::sin(a) * 22), 3, 2, Shade(Ramp::Wood, 4));
    }
    c.Line(33, 11, 33, 53, Shade(Ramp::Snow, 6));
  };
}

WeaponArt Claw() {
  return [](Canvas& c) {
    c.FillRect(26, 40, 12, 10, Shade(Ramp::Wood, 3));
    // Three tines, 4 px apart, rise from the palm block.
    for (int k = 0; k < 3; ++k)
      c.FillPolygon({27.0 + k * 4, 40, 29.0 + k * 4, 22, 30.0 + k * 4, 40}, Shade(Ramp::Stone, 6));
  };
}

Canvas WeaponSheet() {
  // Row order on the sheet: sword, axe, spear, bow, staff, dagger, hammer, claw.
  const WeaponArt weapons[8] = {
      Blade(30, 3, Ramp::Stone),  Hafted(44, 1), Hafted(50, 0), Bow(), Hafted(40, 3),
      Blade(16, 2.5, Ramp::Snow), Hafted(36, 2), Claw()};
  Canvas sheet(192, 512);
  for (int row = 0; row < 8; ++row) {
    Canvas art(64, 64);
    weapons[row](art);
    // The art is outlined before rotating, so the outline turns with the weapon.
    art.Outline(0, 0, 64, 64, kInk);
    for (int frame = 0; frame < 3; ++frame) {
      // Frames are turned -60°, 0° and +60°.
      double angle = (frame - 1) * kPi / 3, ca = std::cos(angle), sa = std::sin(angle);
      sheet.PaintRect(frame * 64, row * 64, 64, 64, [&](int px, int py) {
        // Each destination pixel's offset from the cell centre is rotated back into the upright
        // art, so every output pixel gets exactly one sample and the turned weapon has no holes.
        // At angle 0, px = 32 maps back to column 32.
        double u = px - frame * 64 - 31.5, v = py - row * 64 - 31.5;
        // Samples that fall outside the 64 × 64 art read kClear, which PaintRect skips.
        return art.At(int(std::floor(ca * u + sa * v + 32)), int(std::floor(-sa * u + ca * v + 32)));
      });
    }
  }
  return sheet;
}

}  // namespace

void WriteBattlers(const RtpWriter& out) {
  const std::vector<PersonLook>& heroes = HeroLooks();
  // The first four of the 16 hero looks become Hero1..Hero4.
  for (int i = 0; i < 4; ++i)
    out.SaveImage("BattleCharSet", "Hero" + std::to_string(i + 1), BattlerSheet(heroes[size_t(i)]));
  out.SaveImage("BattleWeapon", "Weapons", WeaponSheet());
}

}  // namespace rtpgen
