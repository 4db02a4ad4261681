// The neighbour rule on small grids. Grids are written row by row; expected IDs
// are worked out by hand from the mask and pattern tables.
#include <gtest/gtest.h>

#include <vector>

#include "core/maps/LD_Map.h"

namespace tessaly {
namespace {

constexpr int kFloor = 5000;  // an ordinary lower tile: differs from water and autotiles
constexpr int kAuto1 = 4000;  // autotile group 6
constexpr int kAuto2 = 4050;  // autotile group 7
constexpr int kWaterA = 0;
constexpr int kWaterC = 2000;

struct Grid {
  int width;
  std::vector<int> cells;
};

// A map whose lower layer holds the grid, with the given scroll type.
std::unique_ptr<TLcfMap> MapOf(const Grid& grid, uint8_t scrollType = 0) {
  auto map = std::make_unique<TLcfMap>();
  int height = static_cast<int>(grid.cells.size()) / grid.width;
  map->SetWidth(grid.width);
  map->SetHeight(height);
  map->SetScrollType(scrollType);
  for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i) {
    map->Lower().SetTileAt(i % grid.width, i / grid.width, grid.cells[i]);
  }
  return map;
}

struct PutCase {
  const char* what;
  Grid grid;
  int x, y, id;
  PutOptions options;
  int expected;
};

TEST(PutTile, ResolvesTheCellFromItsNeighbours) {
  const PutCase cases[] = {
      {"isolated autotile: every side differs",
       {3, {kFloor, kFloor, kFloor, kFloor, kFloor, kFloor, kFloor, kFloor, kFloor}},
       1,
       1,
       kAuto1,
       {},
       4046},
      {"autotile among its own group",
       {3, {kAuto1, kAuto1, kAuto1, kAuto1, kFloor, kAuto1, kAuto1, kAuto1, kAuto1}},
       1,
       1,
       kAuto1 + 46,
       {},
       4000},
      {"map corner: off the map counts as the same",
       {2, {kFloor, kFloor, kFloor, kFloor}},
       0,
       0,
       kAuto1,
       {},
       4038},  // right, bottom, lower-right differ: mask 206
      {"map corner with the edge counted as differing",
       {2, {kFloor, kFloor, kFloor, kFloor}},
       0,
       0,
       kAuto1,
       {.offMapDiffers = true},
       4046},
      {"pattern 49 is placed as pattern 0", {1, {kFloor}}, 0, 0, 4049, {}, 4000},
      {"pattern 49 kept unresolved still drops to 0", {1, {kFloor}}, 0, 0, 4049, {.keepId = true}, 4000},
      {"animated tiles keep their group base", {1, {kFloor}}, 0, 0, 3060, {}, 3050},
      {"ordinary lower tile", {1, {kAuto1}}, 0, 0, 5007, {}, 5007},
      {"upper tile", {1, {10000}}, 0, 0, 10005, {}, 10005},
      {"unknown ID is written as given",
       {3, {kFloor, kFloor, kFloor, kFloor, kFloor, kFloor, kFloor, kFloor, kFloor}},
       1,
       1,
       3300,
       {},
       3300},
      {"water beside animated tiles forms no border",
       {3, {3000, 3000, 3000, 3000, kFloor, 3000, 3000, 3000, 3000}},
       1,
       1,
       1000,
       {},
       1000},
      // Water A with water C above and to the left, and water A in the upper-left
      // corner (no border there): the upper-left quarter takes the corner variant.
      {"water A beside water C",
       {3, {kWaterA, kWaterC, kWaterC, kWaterC, kFloor, kFloor, kFloor, kFloor, kFloor}},
       1,
       1,
       kWaterA,
       {},
       38 + 50 * 1},
      // The same with a border in the upper-left corner: no corner variant.
      {"water A beside water C, corner a border",
       {3, {kFloor, kWaterC, kWaterC, kWaterC, kFloor, kFloor, kFloor, kFloor, kFloor}},
       1,
       1,
       kWaterA,
       {},
       39},
      // Water C takes a corner variant wherever water A or B (or the map's edge) meets it.
      {"water C inside water A",
       {3, {kWaterA, kWaterA, kWaterA, kWaterA, kFloor, kWaterA, kWaterA, kWaterA, kWaterA}},
       1,
       1,
       kWaterC,
       {},
       2000 + 50 * 15},
      {"water C alone on a one-cell map", {1, {kFloor}}, 0, 0, kWaterC, {}, 2000 + 50 * 15},
  };
  for (const PutCase& c : cases) {
    auto map = MapOf(c.grid);
    map->Lower().PutTile(c.x, c.y, tile::mask::kAll, c.id, c.options);
    EXPECT_EQ(map->Lower().TileAt(c.x, c.y), c.expected) << c.what;
  }
}

TEST(PutTile, ConnectionGroupsAreOneWay) {
  auto map = MapOf({2, {kAuto1, kAuto2}});
  tile::ConnectionGroups links;
  links.Set(6, 7);  // autotile 1 blends into autotile 2
  map->SetConnections(links);
  map->Lower().PutTile(0, 0, tile::mask::kAll, kAuto1);
  map->Lower().PutTile(1, 0, tile::mask::kAll, kAuto2);
  EXPECT_EQ(map->Lower().TileAt(0, 0), 4000);       // no border towards autotile 2
  EXPECT_EQ(map->Lower().TileAt(1, 0), 4050 + 16);  // border on its left (mask 25)
}

TEST(PutTile, OnlyTheRequestedBitsAreRecomputed) {
  auto map = MapOf({3, {kFloor, kFloor, kFloor, kFloor, kAuto1 + 46, kFloor, kFloor, kFloor, kFloor}});
  map->Lower().SetTileAt(2, 1, kAuto1);
  // Only the right side is looked at again: it is now the same group.
  map->Lower().PutTile(1, 1, tile::mask::kRight | tile::mask::kUpperRight | tile::mask::kLowerRight,
                       kAuto1 + 46);
  EXPECT_EQ(map->Lower().TileAt(1, 1), 4000 + 43);  // mask 191: every border but the right edge
  // Nothing recomputed: the pattern stays as stored.
  map->Lower().PutTile(1, 1, 0, kAuto1 + 46);
  EXPECT_EQ(map->Lower().TileAt(1, 1), 4046);
}

TEST(PutPenTile, RefreshesTheNeighboursAcrossALoopingBorder) {
  const Grid grid{3, {kFloor, kFloor, kFloor, kFloor, kFloor, kAuto1 + 46, kFloor, kFloor, kFloor}};
  struct Case {
    uint8_t scrollType;
    int placed, opposite;
  } cases[] = {
      {2, 4045, 4043},  // horizontal loop: (2, 1) is the left neighbour of (0, 1)
      {0, 4045, 4046},  // no loop: the edge counts as the same, (2, 1) is untouched
  };
  for (const Case& c : cases) {
    auto map = MapOf(grid, c.scrollType);
    map->Lower().SetPenTile(kAuto1 + 49);
    map->Lower().PutPenTile(0, 1);
    EXPECT_EQ(map->Lower().TileAt(0, 1), c.placed) << int(c.scrollType);
    EXPECT_EQ(map->Lower().TileAt(2, 1), c.opposite) << int(c.scrollType);
  }
}

TEST(PutPenTile, ABlockDrawnCellByCellJoinsUp) {
  auto map = MapOf({4, std::vector<int>(16, kFloor)});
  map->Lower().SetPenTile(kAuto1 + 49);
  for (int y = 1; y <= 2; ++y) {
    for (int x = 1; x <= 2; ++x) map->Lower().PutPenTile(x, y);
  }
  // A 2 × 2 block: each cell borders the floor on its two outer sides.
  EXPECT_EQ(map->Lower().TileAt(1, 1), 4000 + 34);  // left and top (mask 59)
  EXPECT_EQ(map->Lower().TileAt(2, 1), 4000 + 36);  // top and right (mask 103)
  EXPECT_EQ(map->Lower().TileAt(1, 2), 4000 + 40);  // left and bottom (mask 157)
  EXPECT_EQ(map->Lower().TileAt(2, 2), 4000 + 38);  // right and bottom (mask 206)
  EXPECT_EQ(map->Lower().TileAt(0, 0), kFloor);
}

TEST(MapLayer, WrappingAndEdges) {
  TLcfMapLayer layer;
  layer.Resize(3, 2);
  layer.SetTileAt(2, 1, 7);
  EXPECT_EQ(layer.TileAt(-1, 0), -1);
  EXPECT_EQ(layer.TileAt(3, 1), -1);
  layer.SetLoops(true, true);
  EXPECT_EQ(layer.TileAt(-1, -1), 7);
  EXPECT_EQ(layer.TileAt(-4000000, 1), 7);
  layer.SetTileAt(5, 1, 9);  // writes never wrap
  EXPECT_EQ(layer.TileAt(2, 1), 7);

  TLcfMapLayer empty;
  empty.Resize(0, 0);
  empty.SetLoops(true, true);
  EXPECT_EQ(empty.TileAt(-1, 5), -1);  // a looping layer without cells does not hang
  empty.SetPenTile(kAuto1);
  empty.PutPenTile(0, 0);
}

TEST(MapLayer, ResizeKeepsTheTopLeftAndFillsNewCells) {
  TLcfMapLayer layer(10000);
  layer.Resize(2, 2);
  layer.SetTileAt(1, 1, 10005);
  layer.Resize(3, 3);
  EXPECT_EQ(layer.TileAt(1, 1), 10005);
  EXPECT_EQ(layer.TileAt(2, 2), 10000);
  layer.Resize(1, 3);
  EXPECT_EQ(layer.TileAt(0, 2), 10000);
  EXPECT_EQ(layer.Width(), 1);
}

}  // namespace
}  // namespace tessaly
