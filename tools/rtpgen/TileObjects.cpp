/*
 * Each factory returns a TileObject holding its size in tiles and a lambda that paints it with its
 * top-left at (x, y), capturing the factory's arguments by value. Shapes are painted in sequence,
 * with later ones over earlier ones: shadows first, then trunks or bodies, then foliage and
 * highlights. Scattered details use a Sequence built from a fixed seed, so each object draws the
 * same way every time. Trunk and LeafBall are shared by the tree and bush objects, and Well
 * borrows CobbleAt from the textures.
 */
#include "TileObjects.h"

#include <cmath>
#include <tuple>

#include "Noise.h"
#include "Textures.h"

namespace rtpgen {

namespace {

void Trunk(Canvas& c, int x, int y, int w, int h) {
  // The left half of the columns uses shade 4 and the rest shade 2; with w 3, only the first
  // column is light, as w / 2 is 1.
  for (int i = 0; i < w; ++i) c.FillRect(x + i, y, 1, h, Shade(Ramp::Wood, i < w / 2 ? 4 : 2));
}

void LeafBall(Canvas& c, double cx, double cy, double r, Ramp leaves, uint32_t seed) {
  c.ShadedEllipse(cx, cy, r, r * 0.92, leaves, 3);
  Sequence seq(seed);
  // The speck count grows with the radius: r 7.5 gives 18 specks, spread up to 0.8 r from the
  // centre, with the vertical offset squashed to 0.9.
  for (int i = 0; i < int(r * 2.5); ++i) {
    double a = seq.Unit() * 6.283, d = seq.Unit() * r * 0.8;
    double px = cx + std::cos(a) * d, py = cy + std::sin(a) * d * 0.9;
    // Specks up and left of the centre are light, the rest dark.
    int shade = px + py < cx + cy ? 5 : 2;
    c.Set(int(px), int(py), Shade(leaves, shade));
  }
}

}  // namespace

TileObject RoundTree(Ramp leaves) {
  return {1, 2, [leaves](Canvas& c, int x, int y) {
            // Shadow, then trunk, then foliage: the leaf ball reaches down to about y + 18 and
            // covers the top of the trunk.
            c.FillEllipse(x + 8, y + 29, 6, 2, Shade(Ramp::Grass, 1));
            Trunk(c, x + 6, y + 18, 4, 11);
            LeafBall(c, x + 8, y + 11, 7.5, leaves, 7);
          }};
}

TileObject BigTree() {
  return {2, 2, [](Canvas& c, int x, int y) {
            c.FillEllipse(x + 16, y + 29, 10, 3, Shade(Ramp::Grass, 1));
            Trunk(c, x + 13, y + 19, 6, 11);
            // Two root pixels just outside the trunk's columns 13..18.
            c.Set(x + 12, y + 29, Shade(Ramp::Wood, 2));
            c.Set(x + 19, y + 29, Shade(Ramp::Wood, 2));
            LeafBall(c, x + 10, y + 14, 8, Ramp::Leaf, 1);
            LeafBall(c, x + 22, y + 14, 8, Ramp::Leaf, 2);
            // The top cluster is painted last so it overlaps both side clusters.
            LeafBall(c, x + 16, y + 9, 9, Ramp::Leaf, 3);
          }};
}

TileObject PineTree(Ramp leaves) {
  return {1, 2, [leaves](Canvas& c, int x, int y) {
            Trunk(c, x + 7, y + 24, 3, 6);
            for (int tier = 0; tier < 3; ++tier) {
              // Tiers start 7 pixels apart and are 11 tall, so each overlaps the one above by 4.
              // Half-widths grow 3.5, 5.1, 6.7, and tier / 2 changes the shade only for the last
              // tier (3 instead of 2).
              double top = y + 1 + tier * 7, bottom = top + 11, half = 3.5 + tier * 1.6;
              c.FillPolygon({x + 8.0, top, x + 8 + half, bottom, x + 8 - half, bottom},
                            Shade(leaves, 2 + tier / 2));
              // Refills the left half with shade 4 as the lit side.
              c.FillPolygon({x + 8.0, top, x + 8.0, bottom, x + 8 - half, bottom}, Shade(leaves, 4));
            }
          }};
}

TileObject Bush(Ramp leaves) {
  return {1, 1, [leaves](Canvas& c, int x, int y) {
            LeafBall(c, x + 5, y + 10, 4.5, leaves, 4);
            LeafBall(c, x + 11, y + 10, 4.5, leaves, 5);
            LeafBall(c, x + 8, y + 7, 5, leaves, 6);
          }};
}

TileObject Boulder(Ramp stone, double size) {
  return {1, 1, [stone, size](Canvas& c, int x, int y) {
            c.FillEllipse(x + 8, y + 13, 6 * size, 2, Shade(Ramp::Grass, 1));
            // The centre rises as size grows while the vertical radius grows, keeping the bottom
            // at y + 14 - 0.5 size; at size 1 it reaches y + 13.5, just on the shadow.
            c.ShadedEllipse(x + 8, y + 14 - 6 * size, 6.5 * size, 5.5 * size, stone, 3);
          }};
}

TileObject Flowers(Ramp petals, uint32_t seed) {
  return {1, 1, [petals, seed](Canvas& c, int x, int y) {
            Sequence seq(seed);
            for (int i = 0; i < 4; ++i) {
              // A fixed seed gives the same four flower positions on every paint call.
              int fx = x + 2 + seq.Below(11), fy = y + 3 + seq.Below(10);
              c.Set(fx, fy + 1, Shade(Ramp::Leaf, 3));
              c.Set(fx, fy + 2, Shade(Ramp::Leaf, 3));
              // Petals go left, right and above, with a gold centre and a two-pixel stem below.
              c.Set(fx - 1, fy, Shade(petals, 4));
              c.Set(fx + 1, fy, Shade(petals, 4));
              c.Set(fx, fy - 1, Shade(petals, 6));
              c.Set(fx, fy, Shade(Ramp::Gold, 6));
            }
          }};
}

TileObject Mushrooms() {
  return {1, 1, [](Canvas& c, int x, int y) {
            // Each tuple is x offset, y offset and cap radius; the stem is drawn first so the cap
            // covers its top.
            for (auto [mx, my, r] : {std::tuple{5, 10, 3.0}, std::tuple{11, 12, 2.5}}) {
              c.FillRect(x + mx - 1, y + my, 2, 3, Shade(Ramp::Bone, 5));
              c.ShadedEllipse(x + mx, y + my, r, r * 0.7, Ramp::Red, 4);
              c.Set(x + mx - 1, y + my - 1, kWhite);
            }
          }};
}

TileObject Stump() {
  return {1, 1, [](Canvas& c, int x, int y) {
            c.FillRect(x + 3, y + 7, 10, 6, Shade(Ramp::Wood, 3));
            c.FillRect(x + 3, y + 7, 3, 6, Shade(Ramp::Wood, 4));
            c.FillEllipse(x + 8, y + 7, 5, 2.5, Shade(Ramp::Wood, 6));
            c.FillEllipse(x + 8, y + 7, 2, 1, Shade(Ramp::Wood, 4));
          }};
}

TileObject Signpost() {
  return {1, 1, [](Canvas& c, int x, int y) {
            c.FillRect(x + 7, y + 7, 2, 8, Shade(Ramp::Wood, 2));
            c.FillRect(x + 2, y + 2, 12, 7, Shade(Ramp::Wood, 5));
            c.FillRect(x + 2, y + 8, 12, 1, Shade(Ramp::Wood, 3));
            // Three text strokes, each 2 pixels shorter: 7, 5 and 3 wide.
            for (int i = 0; i < 3; ++i) c.FillRect(x + 4, y + 4 + i * 1, 7 - 2 * i, 1, Shade(Ramp::Wood, 2));
          }};
}

TileObject Fence(bool horizontal) {
  return {1, 1, [horizontal](Canvas& c, int x, int y) {
            uint8_t light = Shade(Ramp::Wood, 5), dark = Shade(Ramp::Wood, 3);
            if (horizontal) {
              // Rails span all 16 pixels so fences in neighbouring tiles join; posts sit at x + 1
              // and x + 13.
              for (int px : {1, 13}) c.FillRect(x + px, y + 4, 2, 10, light);
              c.FillRect(x, y + 6, 16, 2, light);
              c.FillRect(x, y + 10, 16, 2, dark);
            } else {
              c.FillRect(x + 6, y, 3, 16, light);
              // Darkens the right column of the 3-pixel post.
              c.FillRect(x + 8, y, 1, 16, dark);
            }
          }};
}

TileObject Barrel() {
  return {1, 1, [](Canvas& c, int x, int y) {
            for (int i = 0; i < 10; ++i)
              c.FillRect(x + 3 + i, y + 3, 1, 12, Shade(Ramp::Wood, i < 3 ? 5 : i < 7 ? 4 : 2));
            for (int by : {5, 12}) c.FillRect(x + 3, y + by, 10, 1, Shade(Ramp::Stone, 2));
            c.FillEllipse(x + 8, y + 3, 5, 1.5, Shade(Ramp::Wood, 6));
          }};
}

TileObject Crate() {
  return {1, 1, [](Canvas& c, int x, int y) {
            c.FillRect(x + 2, y + 3, 12, 12, Shade(Ramp::Wood, 4));
            c.FrameRect(x + 2, y + 3, 12, 12, Shade(Ramp::Wood, 2));
            // Diagonal brace from the top-left to the bottom-right inside the frame.
            c.Line(x + 3, y + 4, x + 12, y + 13, Shade(Ramp::Wood, 2));
            c.FillRect(x + 3, y + 4, 10, 1, Shade(Ramp::Wood, 6));
          }};
}

TileObject Pot(Ramp clay) {
  return {1, 1, [clay](Canvas& c, int x, int y) {
            c.ShadedEllipse(x + 8, y + 10, 5.5, 5, clay, 4);
            c.FillRect(x + 5, y + 3, 6, 2, Shade(clay, 3));
            c.FillRect(x + 6, y + 3, 4, 1, Shade(clay, 1));
          }};
}

TileObject Gravestone() {
  return {1, 1, [](Canvas& c, int x, int y) {
            c.FillRect(x + 4, y + 5, 8, 10, Shade(Ramp::Stone, 4));
            c.FillEllipse(x + 8, y + 5, 4, 3, Shade(Ramp::Stone, 5));
            c.FillRect(x + 4, y + 5, 2, 10, Shade(Ramp::Stone, 5));
            // A vertical and a horizontal bar cross to form the engraved mark.
            c.FillRect(x + 7, y + 6, 2, 6, Shade(Ramp::Stone, 2));
            c.FillRect(x + 5, y + 8, 6, 2, Shade(Ramp::Stone, 2));
          }};
}

TileObject Statue() {
  return {1, 2, [](Canvas& c, int x, int y) {
            c.FillRect(x + 2, y + 24, 12, 7, Shade(Ramp::Stone, 3));
            c.FillRect(x + 2, y + 24, 12, 2, Shade(Ramp::Stone, 5));
            c.ShadedEllipse(x + 8, y + 17, 4, 7, Ramp::Stone, 4);
            c.ShadedEllipse(x + 8, y + 7, 3.5, 3.5, Ramp::Stone, 4);
            c.FillRect(x + 3, y + 12, 2, 8, Shade(Ramp::Stone, 5));
          }};
}

TileObject LampPost() {
  return {1, 2, [](Canvas& c, int x, int y) {
            c.FillRect(x + 7, y + 8, 2, 22, Shade(Ramp::Night, 3));
            c.FillRect(x + 5, y + 29, 6, 2, Shade(Ramp::Night, 2));
            c.FillRect(x + 4, y + 2, 8, 7, Shade(Ramp::Night, 2));
            c.FillRect(x + 5, y + 3, 6, 5, Shade(Ramp::Gold, 6));
            c.Set(x + 6, y + 4, kWhite);
          }};
}

TileObject Well() {
  return {2, 2, [](Canvas& c, int x, int y) {
            c.FillRect(x + 5, y + 2, 2, 14, Shade(Ramp::Wood, 3));
            c.FillRect(x + 25, y + 2, 2, 14, Shade(Ramp::Wood, 3));
            c.FillPolygon({x + 2.0, y + 6.0, x + 16.0, y + 0.0, x + 30.0, y + 6.0}, Shade(Ramp::Red, 3));
            c.FillRect(x + 3, y + 14, 26, 16, Shade(Ramp::Stone, 3));
            for (int i = 0; i < 26; ++i)
              for (int j = 0; j < 16; ++j) c.Set(x + 3 + i, y + 14 + j, CobbleAt(i, j));
            c.FillEllipse(x + 16, y + 15, 12, 4, Shade(Ramp::Stone, 5));
            // The smaller dark ellipse inside the rim forms the opening.
            c.FillEllipse(x + 16, y + 15, 9.5, 2.8, Shade(Ramp::Deep, 1));
            c.FillRect(x + 15, y + 6, 2, 9, Shade(Ramp::Wood, 5));
          }};
}

TileObject Haystack() {
  return {1, 1, [](Canvas& c, int x, int y) {
            c.ShadedEllipse(x + 8, y + 10, 7, 6, Ramp::Gold, 4);
            // Six straw marks, 2 pixels apart, with y cycling through 6, 9 and 12.
            for (int i = 0; i < 6; ++i) c.Set(x + 4 + 2 * i, y + 6 + (i % 3) * 3, Shade(Ramp::Gold, 2));
          }};
}

TileObject Torch() {
  return {1, 1, [](Canvas& c, int x, int y) {
            c.FillRect(x + 7, y + 7, 2, 7, Shade(Ramp::Wood, 2));
            c.FillRect(x + 6, y + 6, 4, 2, Shade(Ramp::Stone, 3));
            c.FillEllipse(x + 8, y + 4, 3, 4, Shade(Ramp::Orange, 4));
            // A smaller, brighter core over the flame.
            c.FillEllipse(x + 8, y + 5, 1.5, 2, Shade(Ramp::Gold, 7));
          }};
}

TileObject Pillar(Ramp stone) {
  return {1, 2, [stone](Canvas& c, int x, int y) {
            for (int i = 0; i < 10; ++i)
              c.FillRect(x + 3 + i, y + 3, 1, 26, Shade(stone, i < 3 ? 6 : i < 7 ? 4 : 2));
            c.FillRect(x + 1, y + 1, 14, 3, Shade(stone, 5));
            c.FillRect(x + 1, y + 28, 14, 3, Shade(stone, 3));
          }};
}

TileObject Bookshelf() {
  return {1, 2, [](Canvas& c, int x, int y) {
            c.FillRect(x + 1, y + 2, 14, 29, Shade(Ramp::Wood, 2));
            for (int shelf = 0; shelf < 4; ++shelf) {
              // Shelves are 7 pixels apart: books at sy..sy + 4, plank at sy + 5.
              int sy = y + 4 + shelf * 7;
              for (int b = 0; b < 6; ++b) {
                Ramp ramps[] = {Ramp::Red, Ramp::BlueCloth, Ramp::GreenCloth, Ramp::Gold, Ramp::Purple};
                // Odd books start one pixel lower and are one shorter, staggering their tops. (b +
                // shelf) % 5 stays inside the five ramps and rotates colours per shelf; for
                // example, shelf 1, book 0 is BlueCloth.
                c.FillRect(x + 2 + b * 2, sy + (b % 2), 2, 5 - (b % 2), Shade(ramps[(b + shelf) % 5], 4));
              }
              c.FillRect(x + 1, sy + 5, 14, 1, Shade(Ramp::Wood, 5));
            }
          }};
}

TileObject Table() {
  return {1, 1, [](Canvas& c, int x, int y) {
            c.FillRect(x + 1, y + 4, 14, 7, Shade(Ramp::Wood, 5));
            c.FillRect(x + 1, y + 10, 14, 2, Shade(Ramp::Wood, 3));
            c.FillRect(x + 2, y + 12, 2, 4, Shade(Ramp::Wood, 2));
            c.FillRect(x + 12, y + 12, 2, 4, Shade(Ramp::Wood, 2));
          }};
}

TileObject Chair() {
  return {1, 1, [](Canvas& c, int x, int y) {
            c.FillRect(x + 4, y + 1, 8, 8, Shade(Ramp::Wood, 4));
            c.FillRect(x + 4, y + 8, 8, 3, Shade(Ramp::Wood, 5));
            c.FillRect(x + 4, y + 11, 2, 4, Shade(Ramp::Wood, 2));
            c.FillRect(x + 10, y + 11, 2, 4, Shade(Ramp::Wood, 2));
          }};
}

TileObject Bed() {
  return {1, 2, [](Canvas& c, int x, int y) {
            c.FillRect(x + 1, y + 1, 14, 30, Shade(Ramp::Wood, 3));
            c.FillRect(x + 2, y + 3, 12, 6, kWhite);
            c.FillRect(x + 2, y + 10, 12, 19, Shade(Ramp::BlueCloth, 4));
            c.FillRect(x + 2, y + 10, 12, 2, Shade(Ramp::BlueCloth, 6));
          }};
}

TileObject Skull() {
  return {1, 1, [](Canvas& c, int x, int y) {
            c.ShadedEllipse(x + 7, y + 8, 4, 3.5, Ramp::Bone, 5);
            c.FillRect(x + 5, y + 11, 5, 2, Shade(Ramp::Bone, 4));
            c.Set(x + 5, y + 8, kInk);
            c.Set(x + 8, y + 8, kInk);
            c.Line(x + 10, y + 13, x + 14, y + 11, Shade(Ramp::Bone, 6));
          }};
}

TileObject Crystal(Ramp ramp) {
  return {1, 1, [ramp](Canvas& c, int x, int y) {
            c.FillPolygon({x + 8.0, y + 1.0, x + 12.0, y + 8.0, x + 8.0, y + 15.0, x + 4.0, y + 8.0},
                          Shade(ramp, 4));
            c.FillPolygon({x + 8.0, y + 1.0, x + 8.0, y + 15.0, x + 4.0, y + 8.0}, Shade(ramp, 6));
            c.Set(x + 7, y + 5, kWhite);
          }};
}

TileObject Banner(Ramp cloth) {
  return {1, 2, [cloth](Canvas& c, int x, int y) {
            c.FillRect(x + 2, y + 1, 12, 2, Shade(Ramp::Gold, 4));
            // The middle point at y + 22 sits above the corners at y + 26, cutting a notch into
            // the bottom edge.
            c.FillPolygon({x + 3.0, y + 3.0, x + 13.0, y + 3.0, x + 13.0, y + 26.0, x + 8.0, y + 22.0,
                           x + 3.0, y + 26.0},
                          Shade(cloth, 3));
            c.FillEllipse(x + 8, y + 11, 3, 3, Shade(Ramp::Gold, 6));
          }};
}

TileObject Stairs(bool down, Ramp stone) {
  return {1, 1, [down, stone](Canvas& c, int x, int y) {
            for (int step = 0; step < 4; ++step) {
              // Down stairs go from shade 5 at the top to 2, and up stairs from 2 to 5. Each
              // step's last row is two shades lower, for example shade 0 on down step 3.
              int shade = down ? 5 - step : 2 + step;
              c.FillRect(x + 1, y + step * 4, 14, 4, Shade(stone, shade));
              c.FillRect(x + 1, y + step * 4 + 3, 14, 1, Shade(stone, shade - 2));
            }
          }};
}

TileObject Door(Ramp wood) {
  return {1, 2, [wood](Canvas& c, int x, int y) {
            c.FillRect(x + 1, y + 2, 14, 30, Shade(Ramp::Stone, 3));
            // The circle plus the rectangle make an arched top; the rectangle covers the circle's
            // lower half.
            c.FillEllipse(x + 8, y + 8, 6, 6, Shade(wood, 4));
            c.FillRect(x + 2, y + 8, 12, 24, Shade(wood, 4));
            for (int px : {5, 8, 11}) c.FillRect(x + px, y + 4, 1, 28, Shade(wood, 2));
            c.Set(x + 11, y + 19, Shade(Ramp::Gold, 6));
          }};
}

}  // namespace rtpgen
