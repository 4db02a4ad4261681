// People and creatures drawn from a few parameters at any scale: the same
// figure serves the walking sheets (24 × 32 frames), the faces, the battlers
// and the monster pictures.
#pragma once

#include "Canvas.h"

namespace rtpgen {

enum class HairStyle : uint8_t { Short, Long, Spiky, Bald, Hood, Helmet, Crown, Hat };

struct PersonLook {
  Ramp skin = Ramp::Skin;
  Ramp hair = Ramp::Hair;
  HairStyle style = HairStyle::Short;
  Ramp clothes = Ramp::BlueCloth;
  Ramp legs = Ramp::Wood;
  Ramp trim = Ramp::Gold;  // belt, hat or helmet colour
  bool robe = false;       // a long garment hides the legs
  bool beard = false;
  bool bones = false;  // a skeleton: hollow eyes and ribs
};

enum Direction { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };

// A pose for the figure beyond walking: arms raised, an arm stretched
// forward, kneeling or lying down.
struct Pose {
  int step = 1;        // walking pattern 0..2, 1 standing
  double armLift = 0;  // 0 arms down .. 1 arms raised
  double reach = 0;    // 0 .. 1 the front arm stretched forward
  bool kneel = false;
  bool lying = false;
};

// Draws the figure with its 24 × 32 frame scaled by `scale`, the frame's
// top-left at (x, y), and outlines it.
void DrawPerson(Canvas& canvas, double x, double y, double scale, const PersonLook& look, Direction direction,
                const Pose& pose);

// A head and shoulders portrait filling a 48 × 48 cell.
void DrawPortrait(Canvas& canvas, int x, int y, const PersonLook& look, int mood);

enum class Creature : uint8_t { Slime, Bat, Ghost, Snake, Cat, Dog, Chicken, Sheep };

// A creature in a 24 × 32 frame scaled by `scale`; `phase` 0..2 animates it.
void DrawCreature(Canvas& canvas, double x, double y, double scale, Creature kind, Ramp body,
                  Direction direction, int phase);

}  // namespace rtpgen
