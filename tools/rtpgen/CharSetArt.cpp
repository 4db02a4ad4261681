/*
 * Builds the walking character sheets and the face sheets, and the hero looks shared with the
 * battle art. Each character sheet is 288 × 256 and holds up to eight characters in two rows of
 * four. A character block is 3 patterns 24 px wide by 4 directions 32 px tall, and CharSheet calls
 * one FrameArt closure for each frame. People and creatures go through DrawPerson and
 * DrawCreature. Chests, doors, glowing objects and vessels are drawn here, and use the direction
 * row as an opening stage, a glow step or a heading. CharSheets lists every sheet with its name,
 * and WriteCharSets saves them in that order.
 */
#include "CharSetArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace rtpgen {

namespace {

// Three patterns make a 72 px wide character block, and four directions make it 128 px tall.
constexpr int kFrameW = 24, kFrameH = 32;

// Paints one frame of a character: frame(canvas, x, y, direction, pattern).
using FrameArt = std::function<void(Canvas&, int x, int y, Direction, int pattern)>;

Canvas CharSheet(const std::vector<FrameArt>& characters) {
  Canvas sheet(288, 256);
  for (size_t c = 0; c < characters.size() && c < 8; ++c)
    for (int d = 0; d < 4; ++d)
      for (int p = 0; p < 3; ++p)
        characters[c](sheet, int(c % 4) * 72 + p * kFrameW, int(c / 4) * 128 + d * kFrameH, Direction(d), p);
  return sheet;
}

FrameArt Person(PersonLook look) {
  // Pose{p} passes the pattern as the pose's first member; the other members keep their defaults.
  return [look](Canvas& c, int x, int y, Direction d, int p) { DrawPerson(c, x, y, 1, look, d, Pose{p}); };
}

FrameArt Beast(Creature kind, Ramp body) {
  return [=](Canvas& c, int x, int y, Direction d, int p) { DrawCreature(c, x, y, 1, kind, body, d, p); };
}

PersonLook Look(Ramp hair, HairStyle style, Ramp clothes, Ramp legs, Ramp trim = Ramp::Gold,
                bool robe = false, bool beard = false, Ramp skin = Ramp::Skin) {
  // Look takes hair first and skin last (default Ramp::Skin), while PersonLook takes skin first;
  // the order is rearranged here.
  return PersonLook{skin, hair, style, clothes, legs, trim, robe, beard};
}

std::vector<FrameArt> People(const std::vector<PersonLook>& looks) {
  std::vector<FrameArt> arts;
  for (const PersonLook& look : looks) arts.push_back(Person(look));
  return arts;
}

// A treasure chest or a door: the direction rows are its stages of opening.
FrameArt Chest(Ramp wood, Ramp band) {
  return [=](Canvas& c, int x, int y, Direction d, int) {
    // Direction 0 is closed. Stages 1..3 raise the lid 3 px per stage, make it one pixel thinner
    // each time, and show the black inside.
    int open = int(d);
    c.FillRect(x + 4, y + 18, 16, 11, Shade(wood, 3));
    c.FillRect(x + 4, y + 18, 16, 2, Shade(wood, 5));
    c.FillRect(x + 11, y + 18, 2, 11, Shade(band, 4));
    if (open == 0) {
      c.FillRect(x + 4, y + 12, 16, 6, Shade(wood, 4));
      c.FillRect(x + 11, y + 12, 2, 6, Shade(band, 5));
      c.FillRect(x + 11, y + 17, 2, 3, Shade(Ramp::Gold, 6));
    } else {
      int lift = 3 * open;
      c.FillRect(x + 5, y + 19, 14, 3, kBlack);
      // Only stage 2 shows the gold glint inside.
      if (open >= 2 && open < 3) c.FillEllipse(x + 12, y + 19, 3, 1.5, Shade(Ramp::Gold, 6));
      c.FillRect(x + 4, y + 12 - lift, 16, 6 - open, Shade(wood, 4));
      c.FillRect(x + 11, y + 12 - lift, 2, 6 - open, Shade(band, 5));
    }
    c.Outline(x, y, kFrameW, kFrameH, kInk);
  };
}

FrameArt DoorLeaf(Ramp wood) {
  return [=](Canvas& c, int x, int y, Direction d, int) {
    c.FillRect(x + 2, y + 2, 20, 30, Shade(Ramp::Stone, 2));
    c.FillRect(x + 4, y + 4, 16, 28, kBlack);
    // The leaf is 16, 11, 6 and 1 px wide for direction rows 0..3. Grooves run every 4 px, and the
    // knob shows only while the leaf is wider than 8 (rows 0 and 1).
    int width = 16 - 5 * int(d);
    if (width > 0) {
      c.FillRect(x + 4, y + 4, width, 28, Shade(wood, 4));
      for (int px = 4; px < 4 + width; px += 4) c.FillRect(x + px, y + 4, 1, 28, Shade(wood, 2));
      if (width > 8) c.Set(x + 4 + width - 3, y + 18, Shade(Ramp::Gold, 6));
    }
    c.Outline(x, y, kFrameW, kFrameH, kInk);
  };
}

// Small glowing things whose patterns animate (crystals, flames, sparkles).
FrameArt Glow(Ramp ramp, int kind) {
  return [=](Canvas& c, int x, int y, Direction d, int p) {
    // The middle pattern pulses by 1, and each direction row adds 0.2, so the flame grows down the
    // sheet.
    double pulse = (p == 1 ? 1.0 : 0.0) + int(d) * 0.2;
    switch (kind) {
      case 0:  // crystal
        c.FillPolygon({x + 12.0, y + 6.0, x + 18.0, y + 18.0, x + 12.0, y + 30.0, x + 6.0, y + 18.0},
                      Shade(ramp, 3 + p));
        c.FillPolygon({x + 12.0, y + 6.0, x + 12.0, y + 30.0, x + 6.0, y + 18.0}, Shade(ramp, 5 + p / 2));
        break;
      case 1:  // flame on a candle stand
        c.FillRect(x + 10, y + 20, 4, 10, Shade(Ramp::Bone, 6));
        c.FillEllipse(x + 12, y + 15 - pulse, 3 + pulse * 0.5, 5 + pulse, Shade(ramp, 4));
        c.FillEllipse(x + 12, y + 16, 1.5, 2.5, Shade(Ramp::Gold, 7));
        break;
      default:  // sparkle
        for (int i = 0; i < 3; ++i) {
          // Positions wrap within 14 px across and 18 px down, so every sparkle stays inside the
          // frame.
          int sx = x + 5 + ((i * 7 + p * 5) % 14), sy = y + 8 + ((i * 11 + p * 3 + int(d) * 4) % 18);
          c.Line(sx - 2, sy, sx + 2, sy, Shade(ramp, 6));
          c.Line(sx, sy - 2, sx, sy + 2, Shade(ramp, 6));
          c.Set(sx, sy, kWhite);
        }
        // Returning here skips the outline, so sparkles have no ink edge.
        return;
    }
    c.Outline(x, y, kFrameW, kFrameH, kInk);
  };
}

// Vehicles seen from above: each direction row points the vehicle that way.
// Kind 0 is a rowing boat, 1 a sailing ship, 2 an airship; the patterns move
// the oars, fill the sail or turn the propeller.
FrameArt Vessel(int kind) {
  return [=](Canvas& c, int x, int y, Direction d, int p) {
    // The art canvas is a 32 px square, so it can be turned a quarter turn and still cover the 24
    // × 32 frame.
    Canvas art(kFrameH, kFrameH);  // drawn pointing up, centred at (16, 16), then turned
    // The ship's hull is wider (half-width 8) than the boat's (6).
    double half = kind == 1 ? 8 : 6;
    if (kind == 2) {
      art.FillPolygon({16, 9, 20, 13, 19, 24, 13, 24, 12, 13}, Shade(Ramp::Wood, 3));
      art.ShadedEllipse(16, 15, 8, 11, Ramp::Bone, 5);
      for (int stripe = 0; stripe < 3; ++stripe) art.FillRect(9, 9 + stripe * 5, 15, 1, Shade(Ramp::Red, 4));
      // The propeller bar shifts -3, 0 and +3 px across patterns 0..2.
      double blade = p == 1 ? 0 : p == 0 ? -3 : 3;
      art.Line(int(16 - 4 + blade), 28, int(16 + 4 - blade), 28, Shade(Ramp::Stone, 5));
    } else {
      // A pointed bow over a rounded stern, and the deck inside it.
      for (auto [inset, shade] : {std::pair{0.0, 2}, std::pair{1.5, 4}}) {
        // The first pass draws the dark hull; the second, inset by 1.5, draws the lighter deck
        // inside it.
        art.FillEllipse(16, 19, half - inset, 8.5 - inset, Shade(Ramp::Wood, shade));
        art.FillPolygon({16, 4 + inset * 1.5, 16 + half - inset, 19, 16 - half + inset, 19},
                        Shade(Ramp::Wood, shade));
      }
      if (kind == 0) {
        // The oars swing -2, 0 and +2 px over the three patterns.
        double swing = (p - 1) * 2.0;
        art.Line(11, 16, 4, int(18 + swing), Shade(Ramp::Wood, 5));
        art.Line(21, 16, 28, int(18 + swing), Shade(Ramp::Wood, 5));
      } else {
        // The sail bulges further on the middle pattern.
        double fill = p == 1 ? 2 : 1;
        art.FillRect(6, 13, 21, 2, Shade(Ramp::Wood, 1));
        art.FillEllipse(16, 15 + fill, 10, 2 + fill, Shade(Ramp::Bone, 6));
        art.FillEllipse(16, 9, 1.5, 1.5, Shade(Ramp::Wood, 1));
        art.FillRect(15, 4, 2, 3, Shade(Ramp::Red, 4));
      }
    }
    art.Outline(0, 0, kFrameH, kFrameH, kInk);
    for (int py = 0; py < kFrameH; ++py)
      for (int px = 0; px < kFrameW; ++px) {
        // The frame pixel's offset from the frame centre (12, 16) is rotated by a quarter turn per
        // direction back into the art's upright view; kUp is left as drawn.
        double u = px - 12 + 0.5, v = py - 16 + 0.5, su = u, sv = v;
        if (d == kRight) su = v, sv = -u;
        if (d == kDown) su = -u, sv = -v;
        if (d == kLeft) su = -v, sv = u;
        uint8_t color = art.At(int(std::floor(su + 16)), int(std::floor(sv + 16)));
        if (color != kClear) c.Set(x + px, y + py, color);
      }
  };
}

struct CharSheetEntry {
  // The sheet's file name and its up-to-eight character closures.
  const char* name;
  std::vector<FrameArt> characters;
};

}  // namespace

const std::vector<PersonLook>& HeroLooks() {
  // The list is built once on first call and returned by reference. It holds 16 looks: Actor1 and
  // Actor2 take eight each, the battlers take the first four, and the face sheet takes all 16.
  static const std::vector<PersonLook> looks = {
      Look(Ramp::Hair, HairStyle::Spiky, Ramp::BlueCloth, Ramp::Wood),
      Look(Ramp::Red, HairStyle::Long, Ramp::GreenCloth, Ramp::Wood, Ramp::Gold),
      Look(Ramp::Blond, HairStyle::Short, Ramp::Red, Ramp::Stone, Ramp::Stone),
      Look(Ramp::Grey, HairStyle::Hood, Ramp::Purple, Ramp::Purple, Ramp::Purple, true),
      Look(Ramp::Night, HairStyle::Helmet, Ramp::Stone, Ramp::Stone, Ramp::Stone),
      Look(Ramp::Blond, HairStyle::Long, Ramp::Snow, Ramp::Snow, Ramp::Gold, true),
      Look(Ramp::Hair, HairStyle::Hat, Ramp::Moss, Ramp::Dirt, Ramp::Wood),
      Look(Ramp::Orange, HairStyle::Short, Ramp::Orange, Ramp::Hair, Ramp::Wood, false, false, Ramp::Dirt),
      Look(Ramp::Night, HairStyle::Long, Ramp::Teal, Ramp::Night, Ramp::Cyan),
      Look(Ramp::Pink, HairStyle::Short, Ramp::Pink, Ramp::Snow, Ramp::Red),
      Look(Ramp::Grey, HairStyle::Bald, Ramp::Orange, Ramp::Wood, Ramp::Gold, true, true),
      Look(Ramp::Hair, HairStyle::Helmet, Ramp::Brick, Ramp::Wood, Ramp::Gold),
      Look(Ramp::Snow, HairStyle::Spiky, Ramp::Night, Ramp::Night, Ramp::Red),
      Look(Ramp::Gold, HairStyle::Long, Ramp::Sky, Ramp::Sky, Ramp::Snow, true),
      Look(Ramp::Hair, HairStyle::Short, Ramp::Leaf, Ramp::Wood, Ramp::Wood, false, true),
      Look(Ramp::Magic, HairStyle::Hood, Ramp::Night, Ramp::Night, Ramp::Magic, true),
  };
  return looks;
}

namespace {

std::vector<PersonLook> TownLooks() {
  // 16 looks, built fresh on each call and split over People1 and People2.
  return {
      Look(Ramp::Grey, HairStyle::Bald, Ramp::Wood, Ramp::Dirt, Ramp::Wood, false, true),
      Look(Ramp::Hair, HairStyle::Long, Ramp::Pink, Ramp::Pink, Ramp::Snow, true),
      Look(Ramp::Blond, HairStyle::Short, Ramp::GreenCloth, Ramp::Dirt),
      Look(Ramp::Grey, HairStyle::Long, Ramp::Purple, Ramp::Purple, Ramp::Bone, true),
      Look(Ramp::Hair, HairStyle::Hat, Ramp::Gold, Ramp::Wood, Ramp::Red),
      Look(Ramp::Orange, HairStyle::Short, Ramp::Sky, Ramp::Wood),
      Look(Ramp::Night, HairStyle::Long, Ramp::Red, Ramp::Red, Ramp::Gold, true),
      Look(Ramp::Hair, HairStyle::Short, Ramp::Bone, Ramp::Wood, Ramp::Wood, false, true, Ramp::Dirt),
      Look(Ramp::Blond, HairStyle::Long, Ramp::Snow, Ramp::Snow, Ramp::Sky, true),
      Look(Ramp::Grey, HairStyle::Hat, Ramp::Moss, Ramp::Moss, Ramp::Wood, true, true),
      Look(Ramp::Red, HairStyle::Spiky, Ramp::Orange, Ramp::Wood),
      Look(Ramp::Hair, HairStyle::Long, Ramp::Teal, Ramp::Teal, Ramp::Gold, true, false, Ramp::Dirt),
      Look(Ramp::Grey, HairStyle::Bald, Ramp::Bone, Ramp::Bone, Ramp::Red, true, true),
      Look(Ramp::Night, HairStyle::Short, Ramp::Brick, Ramp::Night),
      Look(Ramp::Blond, HairStyle::Short, Ramp::BlueCloth, Ramp::Sky),
      Look(Ramp::Orange, HairStyle::Long, Ramp::GreenCloth, Ramp::GreenCloth, Ramp::Gold, true),
  };
}

std::vector<PersonLook> Slice(const std::vector<PersonLook>& looks, size_t first) {
  // Eight looks starting at `first`; the caller keeps first + 8 within the list.
  return {looks.begin() + long(first), looks.begin() + long(first + 8)};
}

std::vector<CharSheetEntry> CharSheets() {
  std::vector<PersonLook> heroes = HeroLooks(), town = TownLooks();
  std::vector<PersonLook> guards = {
      Look(Ramp::Hair, HairStyle::Helmet, Ramp::BlueCloth, Ramp::Stone, Ramp::Stone),
      Look(Ramp::Hair, HairStyle::Helmet, Ramp::Red, Ramp::Stone, Ramp::Stone),
      Look(Ramp::Hair, HairStyle::Helmet, Ramp::Stone, Ramp::Stone, Ramp::Gold),
      Look(Ramp::Hair, HairStyle::Helmet, Ramp::GreenCloth, Ramp::Wood, Ramp::Stone),
      Look(Ramp::Grey, HairStyle::Crown, Ramp::Red, Ramp::Red, Ramp::Gold, true, true),
      Look(Ramp::Blond, HairStyle::Crown, Ramp::Purple, Ramp::Purple, Ramp::Gold, true),
      Look(Ramp::Blond, HairStyle::Crown, Ramp::Snow, Ramp::Snow, Ramp::Gold, false),
      Look(Ramp::Grey, HairStyle::Hood, Ramp::Snow, Ramp::Snow, Ramp::Gold, true, true),
  };
  std::vector<PersonLook> foes = {
      Look(Ramp::Bone, HairStyle::Bald, Ramp::Bone, Ramp::Bone, Ramp::Night, false, false, Ramp::Bone),
      Look(Ramp::Hair, HairStyle::Spiky, Ramp::Dirt, Ramp::Dirt, Ramp::Wood, false, false, Ramp::GreenCloth),
      Look(Ramp::Night, HairStyle::Helmet, Ramp::Brick, Ramp::Night, Ramp::Rock, false, false, Ramp::Moss),
      Look(Ramp::Night, HairStyle::Hood, Ramp::Night, Ramp::Night, Ramp::Night, true, false, Ramp::Purple),
  };
  // `bones` is set afterwards because Look has no parameter for it.
  foes[0].bones = true;
  std::vector<FrameArt> monsters1 = {Beast(Creature::Slime, Ramp::Cyan), Beast(Creature::Bat, Ramp::Purple),
                                     Beast(Creature::Ghost, Ramp::Snow),
                                     Beast(Creature::Snake, Ramp::GreenCloth)};
  // Four beasts and four foes fill Monster1's eight slots.
  for (const PersonLook& foe : foes) monsters1.push_back(Person(foe));
  return {
      {"Actor1", People(Slice(heroes, 0))},
      {"Actor2", People(Slice(heroes, 8))},
      {"People1", People(Slice(town, 0))},
      {"People2", People(Slice(town, 8))},
      {"Castle", People(guards)},
      {"Monster1", monsters1},
      {"Monster2",
       {Beast(Creature::Slime, Ramp::Red), Beast(Creature::Slime, Ramp::Gold),
        Beast(Creature::Bat, Ramp::Night), Beast(Creature::Ghost, Ramp::Magic),
        Beast(Creature::Snake, Ramp::Orange), Beast(Creature::Slime, Ramp::Purple),
        Beast(Creature::Bat, Ramp::Red), Beast(Creature::Ghost, Ramp::Cyan)}},
      {"Animal",
       {Beast(Creature::Cat, Ramp::Orange), Beast(Creature::Cat, Ramp::Grey),
        Beast(Creature::Dog, Ramp::Dirt), Beast(Creature::Dog, Ramp::Bone),
        Beast(Creature::Chicken, Ramp::Snow), Beast(Creature::Chicken, Ramp::Orange),
        Beast(Creature::Sheep, Ramp::Snow), Beast(Creature::Sheep, Ramp::Grey)}},
      {"Object1",
       {Chest(Ramp::Wood, Ramp::Stone), Chest(Ramp::Red, Ramp::Gold), Chest(Ramp::Roof, Ramp::Gold),
        Chest(Ramp::Gold, Ramp::Wood), DoorLeaf(Ramp::Wood), DoorLeaf(Ramp::Stone), DoorLeaf(Ramp::Red),
        DoorLeaf(Ramp::Bone)}},
      {"Object2",
       {Glow(Ramp::Cyan, 0), Glow(Ramp::Magic, 0), Glow(Ramp::Red, 0), Glow(Ramp::Gold, 0),
        Glow(Ramp::Orange, 1), Glow(Ramp::Cyan, 1), Glow(Ramp::Gold, 2), Glow(Ramp::Magic, 2)}},
      {"Vehicle",
       {Vessel(0), Vessel(1), Vessel(2), Beast(Creature::Sheep, Ramp::Bone),
        Beast(Creature::Dog, Ramp::Night), Beast(Creature::Cat, Ramp::Night),
        Beast(Creature::Chicken, Ramp::Gold), Beast(Creature::Snake, Ramp::Moss)}},
      {"Foes",
       People(
           {foes[0], foes[1], foes[2], foes[3],
            Look(Ramp::Red, HairStyle::Spiky, Ramp::Night, Ramp::Night, Ramp::Red, false, false, Ramp::Stone),
            Look(Ramp::Night, HairStyle::Hood, Ramp::Red, Ramp::Red, Ramp::Red, true),
            Look(Ramp::Bone, HairStyle::Crown, Ramp::Night, Ramp::Bone, Ramp::Gold, true, false, Ramp::Bone),
            Look(Ramp::Hair, HairStyle::Helmet, Ramp::Rock, Ramp::Rock, Ramp::Rock, false, true,
                 Ramp::Moss)})},
  };
}

}  // namespace

void WriteCharSets(const RtpWriter& out) {
  // Each sheet is saved under the CharSet folder with its entry's name.
  for (const CharSheetEntry& entry : CharSheets())
    out.SaveImage("CharSet", entry.name, CharSheet(entry.characters));
}

void WriteFaceSets(const RtpWriter& out) {
  // A 4 × 4 grid of 48 px portraits; each portrait is given its column index 0..3 as the last
  // argument.
  auto faceSheet = [](const std::vector<PersonLook>& looks) {
    Canvas sheet(192, 192);
    for (size_t i = 0; i < 16 && i < looks.size(); ++i)
      DrawPortrait(sheet, int(i % 4) * 48, int(i / 4) * 48, looks[i], int(i % 4));
    return sheet;
  };
  out.SaveImage("FaceSet", "Actor1", faceSheet(HeroLooks()));
  out.SaveImage("FaceSet", "People1", faceSheet(TownLooks()));
}

}  // namespace rtpgen
