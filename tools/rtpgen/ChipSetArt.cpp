/*
 * Builds the outdoor and dungeon tile sheets and saves both through RtpWriter under the "ChipSet"
 * folder. Each Draw*ChipSet starts from ThemedSheet, which draws the theme's water, three animated
 * tiles and twelve autotiles. It then fills lower tiles by index: plain grounds, walls or houses,
 * objects painted over a ground, and scattered ground variants up to index 143. Upper-layer
 * objects are placed last. Textures are functions of canvas (x, y) that return a palette index,
 * and tiles run six to a palette row, so first + 6 is the tile directly below first.
 */
#include "ChipSetArt.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "ChipSetSheet.h"
#include "Noise.h"
#include "Textures.h"
#include "TileObjects.h"

namespace rtpgen {

namespace {

using Texture = uint8_t (*)(int x, int y);

// The texture is sampled at canvas coordinates, not tile-local ones, so a ground keeps its pattern
// across neighbouring tiles that use the same texture.
TilePainter Ground(Texture texture) {
  return [texture](Canvas& c, int x, int y) { c.PaintRect(x, y, 16, 16, texture); };
}

// An object drawn on its own canvas, outlined, and cut into the tiles that
// start at palette index `first` (six tiles per palette row). With a ground
// texture the tiles are lower tiles painted on that ground.
void PlaceObject(ChipSetSheet& sheet, int first, const TileObject& object, bool upper,
                 Texture ground = nullptr) {
  // The whole object is painted and outlined on one canvas before it is cut, so the outline is
  // traced around the object's full area rather than around each tile.
  Canvas art(16 * object.widthTiles, 16 * object.heightTiles);
  object.paint(art, 0, 0);
  art.Outline(0, 0, art.Width(), art.Height(), kInk);
  for (int ty = 0; ty < object.heightTiles; ++ty)
    for (int tx = 0; tx < object.widthTiles; ++tx) {
      // Tiles of one object row are consecutive, and each further object row is six indexes on. A
      // 2×3 object placed at 12 takes 12, 13, 18, 19, 24 and 25.
      int n = first + tx + 6 * ty;
      TilePainter painter = [&](Canvas& c, int x, int y) {
        // With a ground, the tile is filled first and the object's piece is blitted over it;
        // without one, only the blit is drawn.
        if (ground) c.PaintRect(x, y, 16, 16, ground);
        c.Blit(art, 16 * tx, 16 * ty, 16, 16, x, y);
      };
      upper ? sheet.DrawUpper(n, painter) : sheet.DrawLower(n, painter);
    }
}

// Pairs the first tile index with the object that PlaceObject cuts from there.
struct Placement {
  int index;
  TileObject object;
};

void PlaceAll(ChipSetSheet& sheet, const std::vector<Placement>& placements, bool upper,
              Texture ground = nullptr) {
  // Every placement in one call shares the same layer and the same ground.
  for (const Placement& p : placements) PlaceObject(sheet, p.index, p.object, upper, ground);
}

// Small marks scattered on a ground tile so that a field of it looks less
// regular: pebbles, tufts, cracks or fallen leaves.
void Decorate(Canvas& c, int x, int y, int kind, uint32_t seed) {
  // Mark positions come from a Sequence seeded with seed, so the caller's seed alone decides where
  // the three marks fall; each sits 2 pixels in from the tile's left and top, plus Below(12).
  Sequence seq(seed);
  for (int i = 0; i < 3; ++i) {
    int px = x + 2 + seq.Below(12), py = y + 2 + seq.Below(12);
    // Only kind % 4 picks the mark; any remainder other than 0, 1 or 2 takes the leaf case.
    switch (kind % 4) {
      case 0:  // pebble
        c.FillRect(px, py, 2, 1, Shade(Ramp::Stone, 5));
        c.FillRect(px, py + 1, 2, 1, Shade(Ramp::Stone, 2));
        break;
      case 1:  // tuft
        c.Set(px, py, Shade(Ramp::Leaf, 4));
        c.Set(px - 1, py + 1, Shade(Ramp::Leaf, 3));
        c.Set(px + 1, py + 1, Shade(Ramp::Leaf, 3));
        break;
      case 2:  // crack
        c.Line(px, py, px + 2, py + 1, Shade(Ramp::Rock, 1));
        break;
      default:  // leaf
        c.Set(px, py, Shade(Ramp::Orange, 4));
        c.Set(px + 1, py, Shade(Ramp::Orange, 3));
        break;
    }
  }
}

// Fills lower tiles first..143 with rows of ground variants, one ground per
// palette row, each tile with its own scattering.
void PlaceGroundVariants(ChipSetSheet& sheet, int first, const std::vector<Texture>& grounds) {
  // The loop stops before 144, so it covers every lower index from first through 143.
  for (int n = first; n < 144; ++n) {
    int row = (n - first) / 6;
    // Rows count from first, and the ground list wraps once rows outrun it. Outdoors, first is 60
    // with eight grounds, so tile 110 falls in row 8 and gets grounds[0] again.
    Texture ground = grounds[size_t(row) % grounds.size()];
    // The painter captures n, row and ground by value, so each tile keeps its own numbers.
    sheet.DrawLower(n, [=](Canvas& c, int x, int y) {
      c.PaintRect(x, y, 16, 16, ground);
      // The three left palette columns (n % 6 below 3) get pebble, tuft and crack in turn; the
      // others use row + n. Example with first 60: tile 63 gives kind 63, and 63 % 4 == 3 gives
      // leaves. The seed n * 7 + 1 is different for every tile.
      Decorate(c, x, y, n % 6 < 3 ? n % 3 : row + n, uint32_t(n) * 7 + 1);
    });
  }
}

// A sheet with a theme's water, animated tiles and twelve autotiles drawn.
ChipSetSheet ThemedSheet(const WaterStyles& water, void (*drawAnimated)(ChipSetSheet&),
                         const std::vector<EdgeStyle>& autotiles) {
  // Water, then the animated tiles, then the autotiles. Entries past the twelfth are ignored, and
  // a shorter list leaves the later autotile indexes without a DrawAutotile call.
  ChipSetSheet sheet;
  sheet.DrawWater(water);
  drawAnimated(sheet);
  for (size_t i = 0; i < autotiles.size() && i < 12; ++i) sheet.DrawAutotile(int(i), autotiles[i]);
  return sheet;
}

double Bump(int x, int y, uint32_t seed) {
  // Masking with 15 makes the bump depend only on the position inside a 16-pixel tile, so every
  // tile repeats the same wobble for a given seed.
  return PeriodicNoise(x & 15, y & 15, 16, 4, seed);
}

// ---- outdoor ------------------------------------------------------------------

WaterStyles OutdoorWater() {
  WaterStyles s;
  // The deep and shallow styles ignore the distance argument and depend only on position and
  // frame.
  s.shallow = [](double, int x, int y, int f) { return WaterAt(x, y, f, Ramp::Water, 3); };
  s.deep = [](double, int x, int y, int f) { return WaterAt(x, y, f, Ramp::Deep, 3); };
  // Shore styles are chosen by the distance d. Grass lies below 2, a sand strip up to 3, and foam
  // up to 4.2, where the light shade is taken for two of every three hash remainders. Beyond that
  // is animated water.
  s.shoreA = [](double d, int x, int y, int f) -> uint8_t {
    if (d < 2.0) return GrassAt(x, y);
    if (d < 3.0) return Shade(Ramp::Sand, 5);
    if (d < 4.2) return Hash(x & 15, y & 15, uint32_t(f)) % 3 ? Shade(Ramp::Water, 7) : Shade(Ramp::Water, 5);
    return WaterAt(x, y, f, Ramp::Water, 3);
  };
  s.shoreB = [](double d, int x, int y, int f) -> uint8_t {
    if (d < 2.0) return GrassAt(x, y);
    if (d < 2.6) return Shade(Ramp::Rock, 1);
    // 2 + (d < 3.5) gives a shade argument of 3 near the land and 2 further out.
    if (d < 5.0) return Mottled(x, y, Ramp::Stone, 2 + (d < 3.5), 2, 5);
    if (d < 5.6) return Shade(Ramp::Water, 1);
    return WaterAt(x, y, f, Ramp::Water, 3);
  };
  return s;
}

void OutdoorAnimated(ChipSetSheet& sheet) {
  sheet.DrawAnimated(0, [](Canvas& c, int x, int y, int frame) {  // waterfall
    c.PaintRect(x, y, 16, 16, [&](int px, int py) {
      // Adding 64 keeps the remainder non-negative for frames up to 16. Raising the frame by one
      // moves the bright band down 4 pixels. Example: row 8 on frame 1 gives (8 - 4 + 64) % 16 =
      // 4.
      int fall = ((py - y) - 4 * frame + 64) % 16;
      uint32_t streak = Hash(uint32_t(px - x), 77);
      // Each column has a fixed streak hash that sets its base shade (3 to 5) and its phase. The
      // term (fall + phase) % 16 / 11 adds 1 on 5 of every 16 rows. Example: phase 5 and fall 4
      // give 9 / 11 = 0.
      int shade = 3 + int(streak % 3) + (fall + int(streak % 16)) % 16 / 11;
      return Shade(Ramp::Water, shade);
    });
  });
  sheet.DrawAnimated(1, [](Canvas& c, int x, int y, int frame) {  // surf on rocks
    // The water underneath cycles with frame % 3.
    c.PaintRect(x, y, 16, 16, [&](int px, int py) { return WaterAt(px, py, frame % 3, Ramp::Water, 3); });
    c.ShadedEllipse(x + 8, y + 9, 5, 4, Ramp::Stone, 3);
    // The foam ring is centred at (8, 9) and widens by 0.8 per frame. Its vertical radius is 0.8
    // of the horizontal one, so the ring is flattened.
    double ring = 5.5 + frame * 0.8;
    c.PaintRect(x, y, 16, 16, [&](int px, int py) -> uint8_t {
      double r = std::hypot((px - x - 8) / ring, (py - y - 9) / (ring * 0.8));
      // The ring band runs from 0.92 to 1.08 of the radius. It is marked only where the pixel
      // already holds a value between water shades 0 and 7, which keeps the foam off the stone;
      // every other pixel returns kClear.
      return r > 0.92 && r < 1.08 && c.At(px, py) >= Shade(Ramp::Water, 0) &&
                     c.At(px, py) <= Shade(Ramp::Water, 7)
                 ? Shade(Ramp::Water, 7)
                 : kClear;
    });
  });
  sheet.DrawAnimated(2, [](Canvas& c, int x, int y, int frame) {  // flowers in the wind
    c.PaintRect(x, y, 16, 16, GrassAt);
    // sway is indexed by frame, so frames must be 0 to 3; the flower tops lean 0, 1, 0 and -1
    // pixels.
    int sway[] = {0, 1, 0, -1};
    for (auto [fx, fy, ramp] :
         {std::tuple{4, 5, Ramp::Red}, std::tuple{11, 9, Ramp::Gold}, std::tuple{6, 12, Ramp::Pink}}) {
      int top = fx + sway[frame];
      // Each stem runs from the fixed base (fx, fy + 3) up to the swayed top, so only the blossom
      // moves.
      c.Line(x + fx, y + fy + 3, x + top, y + fy, Shade(Ramp::Leaf, 3));
      c.FillEllipse(x + top + 0.5, y + fy - 0.5, 1.6, 1.6, Shade(ramp, 5));
      c.Set(x + top, y + fy - 1, Shade(Ramp::Gold, 7));
    }
  });
}

std::vector<EdgeStyle> OutdoorAutotiles() {
  // Grass below edge, a one-unit rim of the given colour, then the inside texture.
  auto grassEdge = [](Texture inside, double edge, uint8_t rim) -> EdgeStyle {
    return [=](double d, int x, int y) -> uint8_t {
      if (d < edge) return GrassAt(x, y);
      if (d < edge + 1.0) return rim;
      return inside(x, y);
    };
  };
  return {
      // Dirt path with grassy fringes.
      [](double d, int x, int y) -> uint8_t {
        // Bump shifts the grass edge pixel by pixel, so the path border is ragged instead of
        // straight.
        double edge = 2.2 + Bump(x, y, 1) * 1.2;
        if (d < edge) return GrassAt(x, y);
        if (d < edge + 0.9) return Shade(Ramp::Dirt, 2);
        return DirtAt(x, y);
      },
      grassEdge(SandAt, 2.5, Shade(Ramp::Sand, 3)),
      // Tall grass.
      [](double d, int x, int y) -> uint8_t {
        // The tall grass edge varies more (up to Bump × 2.0) and has no rim.
        if (d < 1.5 + Bump(x, y, 2) * 2.0) return GrassAt(x, y);
        return DarkGrassAt(x, y);
      },
      // Cliff: a raised plateau with a rocky rim.
      [](double d, int x, int y) -> uint8_t {
        if (d < 1.3) return GrassAt(x, y);
        if (d < 2.2) return Shade(Ramp::Rock, 1);
        // The rock darkens or lightens with depth and bump. Example: d = 5.5 with a bump term of 0
        // gives 2 + int(3.3 × 0.9) = 4.
        if (d < 5.6) return Shade(Ramp::Rock, 2 + int((d - 2.2) * 0.9) + int(Bump(x, y, 3) * 1.8));
        // Past the rock comes a light grass lip, then mottled grass on the plateau top.
        if (d < 6.5) return Shade(Ramp::Grass, 6);
        return Mottled(x, y, Ramp::Grass, 4, 1, 13);
      },
      // Forest canopy with a leafy edge and its shadow.
      [](double d, int x, int y) -> uint8_t {
        double edge = 2.0 + Bump(x, y, 4) * 2.5;
        // Grass stops 0.8 before the wobbling edge, where a dark shadow band starts; the leafy rim
        // follows, then the canopy.
        if (d < edge - 0.8) return GrassAt(x, y);
        if (d < edge) return Shade(Ramp::Grass, 1);
        if (d < edge + 0.8) return Shade(Ramp::Leaf, 1);
        return CanopyAt(x, y);
      },
      grassEdge(CobbleAt, 2.5, Shade(Ramp::Stone, 1)),
      // Flower meadow.
      [](double d, int x, int y) -> uint8_t {
        uint32_t h = Hash(x & 15, y & 15, 9);
        // In the inner area, one hash remainder in nine becomes a petal, and bits above the eighth
        // pick one of four colours.
        if (d >= 2.5 && h % 9 == 0) {
          const Ramp petals[] = {Ramp::Red, Ramp::Gold, Ramp::Pink, Ramp::Snow};
          return Shade(petals[(h >> 8) % 4], 5);
        }
        return d < 2.5 ? GrassAt(x, y) : Mottled(x, y, Ramp::Grass, 4, 1, 14);
      },
      // Snow field.
      [](double d, int x, int y) -> uint8_t {
        double edge = 2.0 + Bump(x, y, 5) * 1.5;
        if (d < edge) return GrassAt(x, y);
        if (d < edge + 0.8) return Shade(Ramp::Snow, 3);
        return SnowAt(x, y);
      },
      // Swamp.
      [](double d, int x, int y) -> uint8_t {
        if (d < 2.5) return GrassAt(x, y);
        if (d < 3.5) return Shade(Ramp::Moss, 2);
        // One hash remainder in thirteen becomes a bright moss spot on the teal water.
        if (Hash(x & 15, y & 15, 10) % 13 == 0) return Shade(Ramp::Moss, 5);
        return Mottled(x, y, Ramp::Teal, 1, 2, 15);
      },
      // Farmland furrows.
      grassEdge(
          [](int x, int y) -> uint8_t {
            // Rows of four pixels: a dark furrow on row 0, shades 5 and 4 on the ridges, and a
            // sprout every fourth pixel on row 2.
            int row = y & 3;
            if (row == 0) return Shade(Ramp::Dirt, 2);
            if (row == 2 && (x & 3) == 1) return Shade(Ramp::GreenCloth, 5);
            return Shade(Ramp::Dirt, row == 1 ? 5 : 4);
          },
          2.5, Shade(Ramp::Dirt, 2)),
      // Mountain rock.
      [](double d, int x, int y) -> uint8_t {
        if (d < 1.5) return GrassAt(x, y);
        if (d < 2.8) return Shade(Ramp::Rock, 1);
        return RockAt(x, y);
      },
      // Hedge.
      [](double d, int x, int y) -> uint8_t {
        if (d < 2.0) return GrassAt(x, y);
        if (d < 3.0) return Shade(Ramp::Leaf, 1);
        return Mottled(x, y, Ramp::Leaf, 3, 2, 16);
      },
  };
}

uint8_t RoofAt(int x, int y, Ramp ramp) {
  int row = (y & 15) / 4;
  int sx = ((x & 15) + (row % 2) * 3) % 6;
  if ((y & 3) == 3) return Shade(ramp, 1);
  if (sx == 0) return Shade(ramp, 2);
  return Shade(ramp, 4 - ((y & 3) == 0 ? -1 : 0));
}

// A house made of lower tiles: roof rows, then a wall row with windows and a door.
void PlaceHouse(ChipSetSheet& sheet, int first, Ramp roof, Ramp wall) {
  enum Part { RoofTop, Roof, Eave, Wall, Window, DoorPart };
  // Rows of the house, one entry per palette column: the roof with a ridge on the left half, then
  // eaves beside a wall with a window and a door, then a wall row.
  const Part parts[3][6] = {{RoofTop, RoofTop, RoofTop, Roof, Roof, Roof},
                            {Eave, Eave, Eave, Wall, Window, DoorPart},
                            {Wall, Window, Wall, Wall, Wall, Wall}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 6; ++col) {
      Part part = parts[row][col];
      // A house covers 18 consecutive indexes. At first 18 that is 18 to 35; part is captured by
      // value for each tile.
      sheet.DrawLower(first + 6 * row + col, [=](Canvas& c, int x, int y) {
        switch (part) {
          case RoofTop:
            c.PaintRect(x, y, 16, 16, [&](int px, int py) { return RoofAt(px, py, roof); });
            // The ridge is a light 3-pixel cap with a dark line under it.
            c.FillRect(x, y, 16, 3, Shade(roof, 6));
            c.FillRect(x, y + 3, 16, 1, Shade(roof, 1));
            break;
          case Roof:
            c.PaintRect(x, y, 16, 16, [&](int px, int py) { return RoofAt(px, py, roof); });
            break;
          case Eave:
            // The eave tile puts roof on the top 12 pixels, a dark edge, then the top of the wall
            // below.
            c.PaintRect(x, y, 16, 12, [&](int px, int py) { return RoofAt(px, py, roof); });
            c.FillRect(x, y + 12, 16, 2, Shade(roof, 1));
            c.FillRect(x, y + 14, 16, 2, Shade(wall, 1));
            break;
          case Wall:
          case Window:
          case DoorPart:
            c.PaintRect(x, y, 16, 16, [&](int px, int py) { return Mottled(px, py, wall, 5, 1, 17); });
            // Every wall tile gets a wooden post on its left edge and a darker foot band.
            c.FillRect(x, y, 2, 16, Shade(Ramp::Wood, 2));
            c.FillRect(x, y + 14, 16, 2, Shade(wall, 2));
            if (part == Window) {
              c.FillRect(x + 4, y + 3, 8, 8, Shade(Ramp::Wood, 2));
              c.FillRect(x + 5, y + 4, 6, 6, Shade(Ramp::Sky, 3));
              c.FillRect(x + 7, y + 4, 1, 6, Shade(Ramp::Wood, 3));
              c.Set(x + 5, y + 4, Shade(Ramp::Sky, 6));
            }
            if (part == DoorPart) {
              c.FillRect(x + 3, y + 2, 10, 14, Shade(Ramp::Wood, 1));
              c.FillRect(x + 4, y + 3, 8, 13, Shade(Ramp::Wood, 3));
              c.Set(x + 10, y + 9, Shade(Ramp::Gold, 6));
            }
            break;
        }
      });
    }
}

}  // namespace

Canvas DrawOutdoorChipSet() {
  // The sheet is filled by index below; different steps use separate index ranges within each
  // layer.
  ChipSetSheet sheet = ThemedSheet(OutdoorWater(), OutdoorAnimated, OutdoorAutotiles());

  const Texture grounds[] = {GrassAt,
                             DarkGrassAt,
                             DirtAt,
                             SandAt,
                             SnowAt,
                             CobbleAt,
                             FlagstoneAt,
                             RockAt,
                             [](int x, int y) { return PlanksAt(x, y, true); },
                             [](int x, int y) { return PlanksAt(x, y, false); },
                             CanopyAt};
  // Lower tiles 0 to 10 take the grounds in array order.
  for (int n = 0; n < 11; ++n) sheet.DrawLower(n, Ground(grounds[n]));
  sheet.DrawLower(11, [](Canvas& c, int x, int y) {  // stone steps
    c.PaintRect(x, y, 16, 16, CobbleAt);
    // Dark lines at rows 3, 7, 11 and 15 mark four steps.
    for (int s = 0; s < 4; ++s) c.FillRect(x, y + 4 * s + 3, 16, 1, Shade(Ramp::Stone, 1));
  });
  // Lower tiles 12 to 17 are small objects painted over grass.
  PlaceAll(sheet,
           {{12, Flowers(Ramp::Red, 1)},
            {13, Flowers(Ramp::Gold, 2)},
            {14, Flowers(Ramp::Purple, 3)},
            {15, Boulder(Ramp::Stone, 0.6)},
            {16, Mushrooms()},
            {17, Flowers(Ramp::Snow, 4)}},
           false, GrassAt);
  // The two houses fill lower tiles 18 to 35 and 36 to 53.
  PlaceHouse(sheet, 18, Ramp::Red, Ramp::Bone);
  PlaceHouse(sheet, 36, Ramp::Roof, Ramp::Sand);
  // Cliff faces for walls of rock seen from the front.
  for (int i = 0; i < 3; ++i)
    sheet.DrawLower(54 + i, [i](Canvas& c, int x, int y) {
      c.PaintRect(x, y, 16, 16, [&](int px, int py) {
        // Seams fall where (px × 7 + (py / 5) × 3) is a multiple of 11; such pixels get one shade
        // darker.
        int crack = (px * 7 + (py / 5) * 3) % 11 == 0;
        // The base shade is 2, 3 or 4 for tile rows 0–5, 6–11 and 12–15. The first variant
        // lightens its top 3 rows by 2 to make a lip.
        return Shade(Ramp::Rock, 2 + (py & 15) / 6 - crack + (i == 0 && (py & 15) < 3 ? 2 : 0));
      });
      // The third variant ends in a grass strip along its bottom two rows.
      if (i == 2) c.FillRect(x, y + 14, 16, 2, Shade(Ramp::Grass, 1));
    });
  PlaceAll(sheet, {{57, Flowers(Ramp::Pink, 5)}, {58, Stump()}, {59, Boulder(Ramp::Rock, 0.7)}}, false,
           DirtAt);
  // Indexes 60 to 143 are 84 tiles, or 14 palette rows, so the eight grounds wrap around after row
  // 7.
  PlaceGroundVariants(sheet, 60,
                      {GrassAt, DarkGrassAt, DirtAt, SandAt, SnowAt, CobbleAt, FlagstoneAt, RockAt});

  // Upper-layer objects have no ground, so the lower tile shows through around them; these indexes
  // are independent of the lower ones above.
  PlaceAll(sheet,
           {{1, Bush(Ramp::Leaf)},
            {2, Bush(Ramp::Moss)},
            {3, Boulder(Ramp::Stone, 0.6)},
            {4, Boulder(Ramp::Stone, 1.0)},
            {5, Stump()},
            {6, RoundTree(Ramp::Leaf)},
            {7, RoundTree(Ramp::Grass)},
            {8, PineTree(Ramp::Leaf)},
            {9, PineTree(Ramp::Teal)},
            {10, BigTree()},
            {18, Flowers(Ramp::Red, 6)},
            {19, Flowers(Ramp::Gold, 7)},
            {20, Flowers(Ramp::Purple, 8)},
            {21, Mushrooms()},
            {22, Signpost()},
            {23, Haystack()},
            {24, Fence(true)},
            {25, Fence(false)},
            {26, Barrel()},
            {27, Crate()},
            {28, Pot(Ramp::Brick)},
            {29, Gravestone()},
            {30, Statue()},
            {31, LampPost()},
            {32, Well()},
            {34, Door(Ramp::Wood)},
            {35, Door(Ramp::Red)},
            {42, RoundTree(Ramp::Orange)},
            {43, RoundTree(Ramp::Gold)},
            {44, PineTree(Ramp::Snow)},
            {45, PineTree(Ramp::Moss)},
            {46, BigTree()},
            {54, Bush(Ramp::Orange)},
            {55, Boulder(Ramp::Rock, 0.9)},
            {56, Boulder(Ramp::Sand, 0.8)},
            {57, Torch()},
            {58, Crystal(Ramp::Cyan)},
            {59, Skull()}},
           true);
  // Sheet() yields the finished canvas that WriteChipSets saves.
  return sheet.Sheet();
}

// ---- dungeon ------------------------------------------------------------------

namespace {

// Same four styles as outdoors, built from cave and teal ramps: shoreA grades from cave floor to
// water, and shoreB from cobbles across a brick band to water.
WaterStyles DungeonWater() {
  WaterStyles s;
  s.shallow = [](double, int x, int y, int f) { return WaterAt(x, y, f, Ramp::Teal, 3); };
  s.deep = [](double, int x, int y, int f) { return WaterAt(x, y, f, Ramp::Deep, 2); };
  s.shoreA = [](double d, int x, int y, int f) -> uint8_t {
    if (d < 2.0) return CaveFloorAt(x, y);
    if (d < 3.2) return Shade(Ramp::Rock, 1);
    return WaterAt(x, y, f, Ramp::Teal, 3);
  };
  s.shoreB = [](double d, int x, int y, int f) -> uint8_t {
    if (d < 2.0) return CobbleAt(x, y);
    if (d < 4.5) return BrickAt(x, y, Ramp::Stone);
    if (d < 5.2) return Shade(Ramp::Teal, 1);
    return WaterAt(x, y, f, Ramp::Teal, 3);
  };
  return s;
}

void DungeonAnimated(ChipSetSheet& sheet) {
  sheet.DrawAnimated(0, [](Canvas& c, int x, int y, int frame) {  // bubbling lava
    c.PaintRect(x, y, 16, 16, LavaAt);
    // The bubble grows by one each frame, drifts up and right, and darkens from shade 6 to 3.
    double r = 1 + frame;
    c.FillEllipse(x + 5 + frame, y + 10 - frame, r, r, Shade(Ramp::Lava, 6 - frame));
  });
  sheet.DrawAnimated(1, [](Canvas& c, int x, int y, int frame) {  // wall with a flickering torch
    c.PaintRect(x, y, 16, 16, [](int px, int py) { return BrickAt(px, py, Ramp::Stone); });
    c.FillRect(x + 7, y + 8, 2, 6, Shade(Ramp::Wood, 2));
    // Flame heights are indexed by frame, so only frames 0 to 3 are valid.
    double flicker[] = {3.0, 3.6, 2.8, 3.4};
    c.FillEllipse(x + 8, y + 6, 2.6, flicker[frame], Shade(Ramp::Orange, 4));
    c.FillEllipse(x + 8, y + 7, 1.2, flicker[frame] / 2, Shade(Ramp::Gold, 7));
  });
  sheet.DrawAnimated(2, [](Canvas& c, int x, int y, int frame) {  // glowing rune floor
    c.PaintRect(x, y, 16, 16, CobbleAt);
    // Frames 0 to 3 give shades 3, 4, 5 and 4, a pulse that returns toward its start.
    uint8_t glow = Shade(Ramp::Magic, 3 + (frame == 3 ? 1 : frame));
    c.FrameRect(x + 3, y + 3, 10, 10, glow);
    c.Line(x + 3, y + 3, x + 12, y + 12, glow);
    c.Line(x + 12, y + 3, x + 3, y + 12, glow);
  });
}

std::vector<EdgeStyle> DungeonAutotiles() {
  // A floor texture outside the edge, a one-unit rim, then the inner material; edge sets how far
  // in the rim starts.
  auto patch = [](Texture outside, Texture inside, uint8_t rim, double edge) -> EdgeStyle {
    return [=](double d, int x, int y) -> uint8_t {
      if (d < edge) return outside(x, y);
      if (d < edge + 1.0) return rim;
      return inside(x, y);
    };
  };
  // Carpets have a fixed edge: cobbles, a gold border with a light outer and darker inner band,
  // then mottled cloth.
  auto carpet = [](Ramp cloth) -> EdgeStyle {
    return [=](double d, int x, int y) -> uint8_t {
      if (d < 1.5) return CobbleAt(x, y);
      if (d < 3.0) return Shade(Ramp::Gold, d < 2.2 ? 5 : 3);
      return Mottled(x, y, cloth, 3, 1, 18);
    };
  };
  return {
      // Ceiling above stone walls.
      [](double d, int x, int y) -> uint8_t {
        if (d < 1.5) return CobbleAt(x, y);
        if (d < 2.5) return Shade(Ramp::Stone, 6);
        if (d < 4.0) return Shade(Ramp::Stone, 4);
        if (d < 4.8) return Shade(Ramp::Night, 0);
        // One hash remainder in seventeen lifts a pixel to the lighter night shade.
        return Hash(x & 15, y & 15, 19) % 17 ? Shade(Ramp::Night, 1) : Shade(Ramp::Night, 2);
      },
      // Cave ceiling.
      [](double d, int x, int y) -> uint8_t {
        double edge = 1.5 + Bump(x, y, 6) * 1.5;
        if (d < edge) return CaveFloorAt(x, y);
        if (d < edge + 1.5) return Shade(Ramp::Rock, 5);
        // The cave ceiling has both a wobbling edge and a bumpy fill, each taken from its own Bump
        // seed.
        return Shade(Ramp::Rock, 1 + int(Bump(x, y, 7) * 1.5));
      },
      carpet(Ramp::Red),
      carpet(Ramp::BlueCloth),
      // Pit.
      [](double d, int x, int y) -> uint8_t {
        if (d < 1.5) return CobbleAt(x, y);
        if (d < 2.5) return Shade(Ramp::Stone, 5);
        // The pit darkens in steps from a stone lip to black at its centre.
        if (d < 5.0) return Shade(Ramp::Night, d < 3.8 ? 1 : 0);
        return kBlack;
      },
      patch(CaveFloorAt, LavaAt, Shade(Ramp::Rock, 0), 2.5),
      patch(CobbleAt, DirtAt, Shade(Ramp::Dirt, 2), 2.5),
      patch(
          CobbleAt, [](int x, int y) { return Mottled(x, y, Ramp::Moss, 2, 2, 20); }, Shade(Ramp::Moss, 1),
          2.0),
      patch(
          CobbleAt, [](int x, int y) { return PlanksAt(x, y, true); }, Shade(Ramp::Wood, 1), 1.5),
      patch(CaveFloorAt, RockAt, Shade(Ramp::Rock, 1), 2.0),
      patch(
          CaveFloorAt, [](int x, int y) { return Mottled(x, y, Ramp::Snow, 4, 2, 21); }, Shade(Ramp::Cyan, 3),
          2.5),
      patch(
          CobbleAt, [](int x, int y) { return Mottled(x, y, Ramp::Magic, 1, 2, 22); }, Shade(Ramp::Purple, 1),
          2.5),
  };
}

// A wall face three tiles high (top, middle, foot) in one material.
void PlaceWall(ChipSetSheet& sheet, int first, Texture face) {
  // The three faces are stacked six indexes apart, so a wall at first 6 takes 6, 12 and 18. The
  // top face gets a light cap and the foot face a dark band.
  for (int i = 0; i < 3; ++i)
    sheet.DrawLower(first + 6 * i, [=](Canvas& c, int x, int y) {
      c.PaintRect(x, y, 16, 16, face);
      if (i == 0) c.FillRect(x, y, 16, 2, Shade(Ramp::Stone, 6));
      if (i == 2) c.FillRect(x, y + 13, 16, 3, Shade(Ramp::Night, 1));
    });
}

}  // namespace

Canvas DrawDungeonChipSet() {
  ChipSetSheet sheet = ThemedSheet(DungeonWater(), DungeonAnimated, DungeonAutotiles());

  const Texture floors[] = {CobbleAt,
                            FlagstoneAt,
                            CaveFloorAt,
                            [](int x, int y) { return PlanksAt(x, y, true); },
                            [](int x, int y) { return PlanksAt(x, y, false); },
                            DirtAt};
  for (int n = 0; n < 6; ++n) sheet.DrawLower(n, Ground(floors[n]));
  // Walls use first indexes 6 to 11, so together they fill palette rows 1 to 3 with six materials
  // side by side.
  PlaceWall(sheet, 6, [](int x, int y) { return BrickAt(x, y, Ramp::Stone); });
  PlaceWall(sheet, 7, RockAt);
  PlaceWall(sheet, 8, [](int x, int y) { return BrickAt(x, y, Ramp::Brick); });
  PlaceWall(sheet, 9, [](int x, int y) { return PlanksAt(x, y, false); });
  PlaceWall(sheet, 10, [](int x, int y) { return Mottled(x, y, Ramp::Bone, 4, 1, 23); });
  PlaceWall(sheet, 11, [](int x, int y) { return BrickAt(x, y, Ramp::Rock); });
  // Tile 24 is solid black.
  sheet.DrawLower(24, [](Canvas& c, int x, int y) { c.FillRect(x, y, 16, 16, kBlack); });
  sheet.DrawLower(25, [](Canvas& c, int x, int y) {  // checkered hall floor
    c.PaintRect(x, y, 16, 16, [](int px, int py) {
      // Squares of 8 pixels, light wherever the x half and the y half of the tile match.
      return ((px & 15) < 8) == ((py & 15) < 8) ? Shade(Ramp::Bone, 6) : Shade(Ramp::Rock, 2);
    });
  });
  sheet.DrawLower(26, [](Canvas& c, int x, int y) {  // iron grate
    c.PaintRect(x, y, 16, 16, [](int px, int py) {
      // Bars fall on every fourth pixel row and column over a dark background.
      return (px & 3) == 0 || (py & 3) == 0 ? Shade(Ramp::Stone, 2) : Shade(Ramp::Night, 0);
    });
  });
  PlaceAll(sheet, {{27, Stairs(true, Ramp::Stone)}, {28, Stairs(false, Ramp::Stone)}, {29, Skull()}}, false,
           CobbleAt);
  // Indexes 30 to 143 are 114 tiles, or 19 rows, cycling through five floors.
  PlaceGroundVariants(sheet, 30, {CobbleAt, FlagstoneAt, CaveFloorAt, DirtAt, RockAt});

  PlaceAll(sheet,
           {{1, Torch()},
            {2, Barrel()},
            {3, Crate()},
            {4, Pot(Ramp::Brick)},
            {5, Skull()},
            {6, Pillar(Ramp::Stone)},
            {7, Pillar(Ramp::Rock)},
            {8, Bookshelf()},
            {9, Bed()},
            {10, Banner(Ramp::Red)},
            {11, Banner(Ramp::BlueCloth)},
            {18, Table()},
            {19, Chair()},
            {20, Crystal(Ramp::Cyan)},
            {21, Crystal(Ramp::Magic)},
            {22, Pot(Ramp::Gold)},
            {23, Gravestone()},
            {24, Door(Ramp::Wood)},
            {25, Door(Ramp::Stone)},
            {26, Statue()},
            {27, Stairs(true, Ramp::Rock)},
            {28, Stairs(false, Ramp::Rock)},
            {29, Boulder(Ramp::Rock, 0.8)}},
           true);
  return sheet.Sheet();
}

void WriteChipSets(const RtpWriter& out) {
  // Both sheets go to the same "ChipSet" folder and are told apart only by the names
  // kOutdoorChipSet and kDungeonChipSet.
  out.SaveImage("ChipSet", kOutdoorChipSet, DrawOutdoorChipSet());
  out.SaveImage("ChipSet", kDungeonChipSet, DrawDungeonChipSet());
}

}  // namespace rtpgen
