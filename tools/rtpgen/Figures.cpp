/*
 * Draws the package's people, portraits and creatures as layered filled shapes in a 24 × 32 unit
 * frame. A private Pen holds the canvas, the frame origin, the scale and a mirror flag, and turns
 * every unit coordinate into canvas pixels. Each routine is therefore written once in frame units,
 * and a left-facing figure is drawn as a mirrored right-facing one. DrawPerson and DrawPortrait
 * share DrawHair. Shapes are painted back to front, each later one covering the earlier ones, and
 * the canvas outline pass runs last.
 */
#include "Figures.h"

#include <cmath>

namespace rtpgen {

namespace {

// Drawing in frame units (a 24 × 32 frame) mapped onto the canvas.
struct Pen {
  Canvas& canvas;
  double ox, oy, scale;
  bool mirror;

  // Mirroring reflects u about the frame width 24, so u = 15.5 lands where u = 8.5 would
  // unmirrored; v and all radii are unaffected.
  double X(double u) const { return ox + (mirror ? 24 - u : u) * scale; }
  double Y(double v) const { return oy + v * scale; }
  void Rect(double u, double v, double w, double h, uint8_t color) const {
    // When mirrored, the rectangle's right edge becomes its left one, hence X(u + w). Both corners
    // are rounded separately so shapes that meet in frame units also meet in pixels; e.g. ox 10,
    // scale 2, u 7, w 10 fills x 24 to 44.
    double left = mirror ? X(u + w) : X(u);
    int x0 = int(std::lround(left)), y0 = int(std::lround(Y(v)));
    int x1 = int(std::lround(left + w * scale)), y1 = int(std::lround(Y(v + h)));
    // Each side is at least one pixel, so thin strokes such as the 0.8-unit ribs stay visible at
    // scale 1.
    canvas.FillRect(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0), color);
  }
  void Ellipse(double u, double v, double ru, double rv, uint8_t color) const {
    canvas.FillEllipse(X(u), Y(v), ru * scale, rv * scale, color);
  }
  void Ball(double u, double v, double ru, double rv, Ramp ramp, int shade) const {
    canvas.ShadedEllipse(X(u), Y(v), ru * scale, rv * scale, ramp, shade);
  }
  void Dot(double u, double v, uint8_t color) const { Rect(u, v, 1, 1, color); }
  // The list is taken by value and rewritten in place, one alternating u, v pair at a time.
  void Poly(std::vector<double> uv, uint8_t color) const {
    for (size_t i = 0; i < uv.size(); i += 2) uv[i] = X(uv[i]), uv[i + 1] = Y(uv[i + 1]);
    canvas.FillPolygon(uv, color);
  }
};

// Paints over the head ball already drawn at headY. Back views add a lower ellipse that hides the
// face area, and side views put extra hair at u 9.5, behind a profile that looks toward higher u.
void DrawHair(const Pen& pen, const PersonLook& look, Direction direction, double headY) {
  bool back = direction == kUp, side = direction == kRight || direction == kLeft;
  uint8_t hair = Shade(look.hair, 4), hairDark = Shade(look.hair, 2), trim = Shade(look.trim, 4);
  switch (look.style) {
    case HairStyle::Bald:
      break;
    case HairStyle::Short:
    case HairStyle::Spiky:
    case HairStyle::Long:
      pen.Ball(12, headY - 3, 6.8, 4.2, look.hair, 4);
      if (back) pen.Ellipse(12, headY + 1, 6.6, 5.2, hair);
      if (side) pen.Ellipse(9.5, headY, 4.5, 5, hair);
      // Four triangular spikes 3 units apart, bases spanning u 6 to 19 and tips 5 units above the
      // bases.
      if (look.style == HairStyle::Spiky)
        for (int i = 0; i < 4; ++i)
          pen.Poly({6.0 + 3 * i, headY - 4, 8.0 + 3 * i, headY - 9, 10.0 + 3 * i, headY - 4}, hair);
      if (look.style == HairStyle::Long) {
        if (back || side) {
          pen.Rect(side ? 6 : 5.5, headY, side ? 5 : 13, 9, hairDark);
        } else {
          pen.Rect(5.2, headY - 1, 2.8, 10, hairDark);
          pen.Rect(16, headY - 1, 2.8, 10, hairDark);
        }
      }
      break;
    case HairStyle::Hood:
      // The hood covers the whole head in the trim ramp, then a skin ball reopens a face except
      // from behind.
      pen.Ball(12, headY - 0.5, 7.6, 7.2, look.trim, 3);
      if (!back) pen.Ball(side ? 13.5 : 12, headY + 1.5, side ? 4 : 5, 4.6, look.skin, 4);
      break;
    case HairStyle::Helmet:
      pen.Ball(12, headY - 2.5, 7.2, 5.0, look.trim, 4);
      pen.Rect(5, headY - 1, 14, 1.5, Shade(look.trim, 2));
      if (back) pen.Ellipse(12, headY + 1.5, 6, 3.5, Shade(look.trim, 3));
      break;
    case HairStyle::Crown:
      pen.Ball(12, headY - 3, 6.8, 4.2, look.hair, 4);
      if (back) pen.Ellipse(12, headY + 1, 6.6, 5.2, hair);
      // Seven points zigzag between headY - 5 and headY - 10, giving three peaks at u 8, 12 and
      // 16.
      pen.Poly({7, headY - 5, 8, headY - 9, 10, headY - 6, 12, headY - 10, 14, headY - 6, 16, headY - 9, 17,
                headY - 5},
               Shade(Ramp::Gold, 5));
      break;
    case HairStyle::Hat:
      pen.Ball(12, headY - 3, 6.8, 4.2, look.hair, 4);
      pen.Ellipse(12, headY - 3, 9, 2, trim);
      pen.Poly({8, headY - 3, 12, headY - 12, 16, headY - 3}, trim);
      break;
  }
}

// Nothing is drawn for kUp; a side view gets one eye at u 15.5, which the Pen flips for a mirrored
// figure.
void DrawFace(const Pen& pen, const PersonLook& look, Direction direction, double headY) {
  uint8_t eye = kInk;
  if (direction == kDown) {
    pen.Rect(8.5, headY + 1.5, 1.2, 2, eye);
    pen.Rect(14.3, headY + 1.5, 1.2, 2, eye);
    // Skeletons get no cheek dot; DrawPerson later paints hollow sockets over these eyes.
    if (!look.bones) pen.Dot(7.5, headY + 3, Shade(Ramp::Pink, 5));
    if (look.beard) pen.Ellipse(12, headY + 5, 4.5, 2.5, Shade(look.hair, 5));
  } else if (direction == kRight || direction == kLeft) {
    pen.Rect(15.5, headY + 1.5, 1.2, 2, eye);
    if (look.beard) pen.Ellipse(14.5, headY + 5, 3.5, 2.5, Shade(look.hair, 5));
  }
}

}  // namespace

// The facing passed on is kRight for kLeft, so hair and face code needs only a right profile and
// the Pen's mirror makes the left one.
void DrawPerson(Canvas& canvas, double x, double y, double scale, const PersonLook& look, Direction direction,
                const Pose& pose) {
  bool mirror = direction == kLeft;
  Pen pen{canvas, x, y, scale, mirror};
  Direction facing = mirror ? kRight : direction;
  bool side = facing == kRight;
  // Kneeling lowers torso and head by 4 units, and the legs are then not drawn.
  double drop = pose.kneel ? 4 : 0;
  // A lying figure ignores step, arms and hair style and returns after its own outline.
  if (pose.lying) {
    // Fallen: the figure lies on its back across the frame.
    pen.Ball(8, 26, 5.5, 4.5, look.skin, 4);
    pen.Rect(12, 23, 10, 6, Shade(look.clothes, 3));
    pen.Rect(13, 24, 9, 2, Shade(look.clothes, 5));
    pen.Ball(6.5, 24.5, 4.5, 3, look.hair, 3);
    canvas.Outline(int(x), int(y), int(24 * scale), int(32 * scale), kInk);
    return;
  }
  // Legs and feet.
  int step = pose.step;
  uint8_t legLight = Shade(look.legs, 4), legDark = Shade(look.legs, 2);
  if (!look.robe && !pose.kneel) {
    if (side) {
      // In profile, step 0 spreads the legs 3 units each way, step 2 crosses them by 2, and step 1
      // keeps them side by side at u 10 and 11.
      double front = step == 0 ? 3 : step == 2 ? -2 : 0;
      pen.Rect(10 - front, 24, 3, 6, legDark);
      pen.Rect(11 + front, 24, 3, 6, legLight);
    } else {
      // From the front, steps 0 and 2 shorten the left or the right leg by one unit.
      double left = step == 0 ? -1 : 0, right = step == 2 ? -1 : 0;
      pen.Rect(8.5, 24, 3, 6 + left, legLight);
      pen.Rect(12.5, 24, 3, 6 + right, legDark);
    }
  }
  // Body.
  double bodyTop = 16 + drop, bodyBottom = look.robe ? 30 : 25 + drop / 2;
  // The torso spans v 16 to 25 when standing and 20 to 27 when kneeling; a robe always reaches 30
  // and flares out from bodyTop + 4.
  pen.Rect(7, bodyTop, 10, bodyBottom - bodyTop, Shade(look.clothes, 3));
  pen.Rect(7, bodyTop, 4, bodyBottom - bodyTop, Shade(look.clothes, 4));
  if (look.robe)
    pen.Poly({6, bodyBottom, 7, bodyTop + 4, 17, bodyTop + 4, 18, bodyBottom}, Shade(look.clothes, 3));
  pen.Rect(7, bodyTop + 6, 10, 1.3, Shade(look.trim, 4));
  // Arms.
  double swing = step == 0 ? 1 : step == 2 ? -1 : 0;
  // armLift 1 raises arms and hands 7 units; swing moves them ±1 with the step, in opposite
  // directions for the two hands in front view.
  double lift = pose.armLift * 7;
  uint8_t sleeve = Shade(look.clothes, 2);
  if (side) {
    // A positive reach replaces the swinging arm with one stretched forward, 6 to 11 units long,
    // with the hand at its tip.
    if (pose.reach > 0) {
      pen.Rect(12, bodyTop + 2, 6 + 5 * pose.reach, 3, sleeve);
      pen.Ball(18.5 + 5 * pose.reach, bodyTop + 3.5, 1.8, 1.8, look.skin, 4);
    } else {
      pen.Rect(11 + swing, bodyTop + 1 - lift, 3, 7, sleeve);
      pen.Ball(12.5 + swing, bodyTop + 8 - lift, 1.7, 1.7, look.skin, 4);
    }
  } else {
    pen.Rect(4.5, bodyTop + 1 - lift, 2.5, 7, sleeve);
    pen.Rect(17, bodyTop + 1 - lift, 2.5, 7, sleeve);
    pen.Ball(5.8, bodyTop + 8 + swing - lift, 1.7, 1.7, look.skin, 4);
    pen.Ball(18.2, bodyTop + 8 - swing - lift, 1.7, 1.7, look.skin, 4);
  }
  // Ribs are drawn in front and back views but never in profile.
  if (look.bones && !side)
    for (int rib = 0; rib < 3; ++rib) pen.Rect(8, bodyTop + 1.5 + rib * 2, 8, 0.8, Shade(look.skin, 2));
  // Head.
  double headY = 10 + drop;
  // The head comes after the body so it covers the neck, and hair and face are then painted over
  // the head ball.
  pen.Ball(12, headY, 6.5, 6, look.skin, 4);
  DrawHair(pen, look, facing, headY);
  DrawFace(pen, look, facing, headY);
  if (look.bones && facing == kDown) {
    pen.Ellipse(9.2, headY + 1.5, 1.8, 1.8, kInk);
    pen.Ellipse(14.8, headY + 1.5, 1.8, 1.8, kInk);
    pen.Rect(10, headY + 4.5, 4, 0.8, Shade(look.skin, 2));
  }
  canvas.Outline(int(x), int(y), int(24 * scale), int(32 * scale), kInk);
}

// Paints the bust unmirrored at scale 1 into its own 24 × 24 canvas. It then fills the cell's
// border and background and blits the bust at scale 2 to (x, y).
void DrawPortrait(Canvas& canvas, int x, int y, const PersonLook& look, int mood) {
  Canvas art(24, 24);
  Pen pen{art, 0, 0, 1, false};
  // Shoulders and neck.
  pen.Poly({1, 24, 4, 18, 20, 18, 23, 24}, Shade(look.clothes, 3));
  pen.Poly({1, 24, 4, 18, 10, 18, 8, 24}, Shade(look.clothes, 4));
  pen.Rect(10, 15, 4, 4, Shade(look.skin, 3));
  pen.Rect(4, 20, 16, 1, Shade(look.trim, 4));
  double headY = 10;
  pen.Ball(12, headY, 6.5, 6.2, look.skin, 4);
  DrawHair(pen, look, kDown, headY);
  // Eyes, brows and mouth by mood: 0 calm, 1 glad, 2 cross, 3 sad.
  for (double ex : {8.8, 14.2}) {
    pen.Rect(ex, headY + 1.5, 1.2, mood == 1 ? 1 : 2, kInk);
    double tilt = mood == 2 ? (ex < 12 ? 1 : -1) : mood == 3 ? (ex < 12 ? -1 : 1) : 0;
    pen.Rect(ex - 0.5, headY - 1 + tilt * 0.5, 2.2, 0.8, Shade(look.hair, 2));
  }
  pen.Rect(11, headY + 4 + (mood == 3), 2 + (mood == 1), 0.8, Shade(Ramp::Red, 3));
  if (look.beard) pen.Ellipse(12, headY + 5, 4.5, 2.5, Shade(look.hair, 5));
  art.Outline(0, 0, 24, 24, kInk);
  canvas.FillRect(x, y, 48, 48, Shade(look.clothes, 6));
  canvas.FillRect(x + 2, y + 2, 44, 44, Shade(Ramp::Sky, 5));
  canvas.BlitScaled(art, 0, 0, 24, 24, x, y, 2);
}

// Uses the same frame, mirroring and final outline as DrawPerson. Phase 1 is the rest pose with
// bob 0, while phases 0 and 2 use bob 1, which shifts, squashes or lowers parts.
void DrawCreature(Canvas& canvas, double x, double y, double scale, Creature kind, Ramp body,
                  Direction direction, int phase) {
  bool mirror = direction == kLeft;
  Pen pen{canvas, x, y, scale, mirror};
  bool side = direction == kRight || direction == kLeft, back = direction == kUp;
  double bob = phase == 1 ? 0 : 1;
  // A back view has no eyes, and a profile shows one at u 15.
  auto eyes = [&](double ey) {
    if (back) return;
    if (side) {
      pen.Rect(15, ey, 1.3, 2, kInk);
    } else {
      pen.Rect(9, ey, 1.3, 2, kInk);
      pen.Rect(13.7, ey, 1.3, 2, kInk);
    }
  };
  switch (kind) {
    case Creature::Slime:
      // With bob 1 the slime is one unit wider and one flatter: radii 9 × 5.5 instead of 8 × 6.5.
      pen.Ball(12, 24 + bob * 0.5, 8 + bob, 6.5 - bob, body, 4);
      pen.Dot(8.5, 20 + bob, Shade(body, 7));
      eyes(23);
      break;
    case Creature::Bat: {
      // Wing tips sit at v 8 on phase 0, 12 on phase 1 and 15 on phase 2.
      double flap = phase == 0 ? -4 : phase == 2 ? 3 : 0;
      pen.Poly({12, 15, 1, 12 + flap, 4, 19, 7, 17, 12, 20}, Shade(body, 2));
      pen.Poly({12, 15, 23, 12 + flap, 20, 19, 17, 17, 12, 20}, Shade(body, 2));
      pen.Ball(12, 17, 4, 4, body, 4);
      pen.Poly({9, 14, 9.5, 10, 11, 13.5}, Shade(body, 3));
      pen.Poly({15, 14, 14.5, 10, 13, 13.5}, Shade(body, 3));
      if (!back) pen.Dot(10, 16, Shade(Ramp::Red, 6)), pen.Dot(13.5, 16, Shade(Ramp::Red, 6));
      break;
    }
    case Creature::Ghost:
      pen.Ball(12, 15 + bob, 7, 7, body, 5);
      pen.Rect(5, 15 + bob, 14, 9, Shade(body, 4));
      // Tail tips sit at v 28 + bob - phase: 29, 27 and 27 for phases 0, 1 and 2.
      for (int i = 0; i < 3; ++i)
        pen.Poly({5.0 + i * 4.7, 24 + bob, 7.3 + i * 4.7, 28 + bob - phase, 9.7 + i * 4.7, 24 + bob},
                 Shade(body, 4));
      eyes(14 + bob);
      break;
    case Creature::Snake:
      pen.Ball(12, 26, 7, 3.5, body, 3);
      pen.Ball(side ? 15 : 12, 20 + bob * 0.5, 3.5, 5, body, 4);
      pen.Ball(side ? 16 : 12, 15 + bob * 0.5, 3.8, 3.2, body, 4);
      eyes(14 + bob * 0.5);
      break;
    case Creature::Cat:
    case Creature::Dog:
    case Creature::Sheep: {
      // The four-legged kinds share one body. The two visible legs shift ±1 against each other,
      // and ears, the raised cat tail and the sheep's shade level tell the kinds apart.
      double legShift = phase == 0 ? 1 : phase == 2 ? -1 : 0;
      if (side) {
        pen.Rect(7 + legShift, 24, 2, 5, Shade(body, 2));
        pen.Rect(16 - legShift, 24, 2, 5, Shade(body, 2));
        pen.Ball(12, 22, 7, 4, body, kind == Creature::Sheep ? 6 : 4);
        pen.Ball(18, 17, 3.8, 3.5, body, 4);
        if (kind == Creature::Cat) pen.Poly({16, 15, 16.5, 11.5, 18.5, 14}, Shade(body, 3));
        if (kind == Creature::Dog) pen.Ball(20, 16, 1.8, 3, body, 2);
        pen.Rect(4, 19 - (kind == Creature::Cat ? 3 : 0), 2, 5, Shade(body, 3));
        pen.Rect(19.5, 16, 1.2, 1.5, kInk);
      } else {
        pen.Rect(9, 24 + legShift * 0.5, 2, 5, Shade(body, 2));
        pen.Rect(13, 24 - legShift * 0.5, 2, 5, Shade(body, 2));
        pen.Ball(12, 22, 5, 5, body, kind == Creature::Sheep ? 6 : 4);
        pen.Ball(12, 15, 4.5, 4, body, 4);
        if (kind == Creature::Cat) {
          pen.Poly({8, 13, 8.5, 8.5, 11, 12}, Shade(body, 3));
          pen.Poly({16, 13, 15.5, 8.5, 13, 12}, Shade(body, 3));
        }
        if (kind == Creature::Dog) pen.Ball(8, 15, 1.6, 3, body, 2), pen.Ball(16, 15, 1.6, 3, body, 2);
        eyes(14);
      }
      break;
    }
    case Creature::Chicken:
      pen.Rect(11, 25, 1, 4, Shade(Ramp::Orange, 4));
      // The second leg is one unit shorter on phases 0 and 2.
      pen.Rect(13, 25, 1, 4 - (phase != 1), Shade(Ramp::Orange, 4));
      pen.Ball(12, 21, 5, 4.5, body, 5);
      pen.Ball(side ? 15 : 12, 15 + bob * 0.5, 3, 3, body, 5);
      pen.Poly({side ? 14.0 : 11.0, 12.5, side ? 15.5 : 12.0, 10.0, side ? 17.0 : 13.0, 12.5},
               Shade(Ramp::Red, 4));
      if (!back)
        pen.Poly({side ? 17.5 : 11.5, 15.5, side ? 20.0 : 12.5, 16.5, side ? 17.5 : 13.5, 17.0},
                 Shade(Ramp::Orange, 5));
      eyes(14.5);
      break;
  }
  canvas.Outline(int(x), int(y), int(24 * scale), int(32 * scale), kInk);
}

}  // namespace rtpgen
