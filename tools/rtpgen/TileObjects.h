// Small objects that stand on the map (trees, rocks, furniture…), painted
// into a canvas at an origin and sized in whole 16-px tiles.
#pragma once

#include <functional>

#include "Canvas.h"

namespace rtpgen {

struct TileObject {
  int widthTiles = 1;
  int heightTiles = 1;
  std::function<void(Canvas& canvas, int x, int y)> paint;  // top-left of the object
};

TileObject RoundTree(Ramp leaves);  // 1 × 2
TileObject BigTree();               // 2 × 2
TileObject PineTree(Ramp leaves);   // 1 × 2
TileObject Bush(Ramp leaves);
TileObject Boulder(Ramp stone, double size);
TileObject Flowers(Ramp petals, uint32_t seed);
TileObject Mushrooms();
TileObject Stump();
TileObject Signpost();
TileObject Fence(bool horizontal);
TileObject Barrel();
TileObject Crate();
TileObject Pot(Ramp clay);
TileObject Gravestone();
TileObject Statue();    // 1 × 2
TileObject LampPost();  // 1 × 2
TileObject Well();      // 2 × 2
TileObject Haystack();
TileObject Torch();
TileObject Pillar(Ramp stone);  // 1 × 2
TileObject Bookshelf();         // 1 × 2
TileObject Table();
TileObject Chair();
TileObject Bed();  // 1 × 2
TileObject Skull();
TileObject Crystal(Ramp ramp);
TileObject Banner(Ramp cloth);  // 1 × 2
TileObject Stairs(bool down, Ramp stone);
TileObject Door(Ramp wood);  // 1 × 2

}  // namespace rtpgen
