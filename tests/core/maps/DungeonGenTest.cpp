/*
 * Builds maps whose generator tiles are fixed, recognisable IDs, runs GenerateDungeon with a
 * seeded DungeonRandom, and checks the result cell by cell. A parameterised suite checks the
 * layout rules over every mode, path and wall setting: floor under events and vehicles, walls
 * stacked over floor, a closed border ring, and obstacles only in obstacle mode. Further tests
 * check that a seed gives the same map again, that only the chosen variants appear, that tiny or
 * damaged settings stay on the layers, and that bulk placement with refresh equals placing cells
 * one by one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "core/maps/DungeonGen.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {
namespace {

using namespace dungeon;

// Ordinary tiles keep their IDs when placed, so each kind of cell is recognisable.
constexpr int kCeilingTile = 5000, kWallLowTile = 5001, kWallHighTile = 5002;
constexpr int kFloorTiles[3] = {5003, 5004, 5005};
// The upper-layer ID these tests read as "no obstacle here": any other upper ID counts as an
// obstacle.
constexpr int kFill = 10000;

// True for any of the three floor variants, so a rule about floor holds whichever variant the
// generator chose.
bool IsFloorTile(int id) {
  return id == kFloorTiles[0] || id == kFloorTiles[1] || id == kFloorTiles[2];
}

// Defaults give a 20 × 15 road map with the high wall and the closed border; aggregate
// initialisation such as {60, 45, mode} sets width, height and mode and keeps the rest.
struct Settings {
  int width = 20, height = 15;
  int mode = kRoad;
  int path = 0;
  bool upperWall = true;
  bool surround = true;
};

std::unique_ptr<TLcfMap> DungeonMap(const Settings& s) {
  auto map = std::make_unique<TLcfMap>(3);
  map->SetWidth(s.width);
  map->SetHeight(s.height);
  map->generatorEnabled = true;
  map->generatorMode = s.mode;
  map->generatorPath = s.path;
  map->generatorUpperWall = s.upperWall;
  map->generatorSurround = s.surround;
  // Generator slots 0..5 are the lower tiles in this order: ceiling, low wall, high wall and the
  // three floors.
  const int lower[6] = {kCeilingTile,   kWallLowTile,   kWallHighTile,
                        kFloorTiles[0], kFloorTiles[1], kFloorTiles[2]};
  for (int i = 0; i < 6; ++i) map->SetGeneratorTileId(i, lower[i]);
  // Slots 6..17 get upper IDs 10001..10012 (slot 6 gives 10001, slot 17 gives 10012);
  // ObstaclesUseOnlyTheChosenKinds expects only the first four when kinds B and C are off.
  for (int i = 6; i < 18; ++i) map->SetGeneratorTileId(i, 10001 + i - 6);
  return map;
}

// Positions are stored as given, with no check against the map, so tests can place events off it,
// such as (90, -4) or (-50, 70000).
void AddEvent(TLcfMap& map, int id, int x, int y) {
  TLcfEventItem& event = map.events.Obtain(id);
  event.x = x;
  event.y = y;
}

// Floor cells reachable from `from` through floor, four ways.
std::set<std::pair<int, int>> ReachableFloor(const TLcfMap& map, DungeonPoint from) {
  // Breadth-first walk; off-map neighbours are queued as well, and the walk stops wherever TileAt
  // gives no floor ID.
  std::set<std::pair<int, int>> seen;
  std::deque<std::pair<int, int>> todo{{from.x, from.y}};
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop_front();
    // The set insert doubles as the visited check, so each floor cell is expanded once and
    // non-floor cells never enter the result.
    if (!IsFloorTile(map.Lower().TileAt(x, y)) || !seen.insert({x, y}).second) continue;
    todo.push_back({x + 1, y});
    todo.push_back({x - 1, y});
    todo.push_back({x, y + 1});
    todo.push_back({x, y - 1});
  }
  return seen;
}

// Parameters are mode, path, upperWall, surround and the random seed.
class DungeonInvariants : public testing::TestWithParam<std::tuple<int, int, bool, bool, uint64_t>> {};

TEST_P(DungeonInvariants, Hold) {
  auto [mode, path, upperWall, surround, seed] = GetParam();
  // Odd sizes, 57 × 41, so the last row and column cannot line up with an even grid.
  Settings s{57, 41, mode, path, upperWall, surround};
  auto map = DungeonMap(s);
  // Events in the corners, on the borders, inside, and one off the map.
  const std::vector<DungeonPoint> events = {{0, 0}, {56, 40}, {0, 20}, {30, 0}, {10, 10}, {33, 21}, {90, -4}};
  for (size_t i = 0; i < events.size(); ++i)
    AddEvent(*map, static_cast<int>(i + 1), events[i].x, events[i].y);
  TLcfMapStartPosition starts;
  // Map 3 is the one DungeonMap builds, so the ship start at (56, 17) on the right border must
  // stand on floor.
  starts.Set(TLcfMapStartPosition::kShip, 3, 56, 17);
  starts.Set(TLcfMapStartPosition::kAirship, 9, 5, 5);  // another map: no point

  DungeonRandom random(seed);
  const std::vector<DungeonPoint> points = GenerateDungeon(*map, starts, random);
  const TLcfMapLayer& lower = map->Lower();
  const TLcfMapLayer& upper = map->Upper();
  EXPECT_TRUE(map->Modified());
  // One point per event, off-map ones included, plus (width + height) / 100 plus five: 7 + 98 /
  // 100 + 5 = 7 + 0 + 5 = 12.
  EXPECT_EQ(points.size(), events.size() + (57 + 41) / 100 + 5);

  std::set<std::pair<int, int>> standing;
  // i + 1 stops before the last event, the one at (90, -4) off the map; the ship is added next,
  // the airship on map 9 is not.
  for (size_t i = 0; i + 1 < events.size(); ++i) standing.insert({events[i].x, events[i].y});
  standing.insert({56, 17});
  for (auto [x, y] : standing)
    EXPECT_TRUE(IsFloorTile(lower.TileAt(x, y))) << "event or vehicle at " << x << "," << y;

  for (const DungeonPoint& p : points) {
    ASSERT_TRUE(lower.Contains(p.x, p.y));
    EXPECT_TRUE(IsFloorTile(lower.TileAt(p.x, p.y)));
    EXPECT_EQ(upper.TileAt(p.x, p.y), kFill) << "obstacle over the point " << p.x << "," << p.y;
  }

  // Obstacle mode is left out, since obstacles may cut the floor apart; other modes must link
  // every point and every standing cell to points[0].
  if (mode != kObstacle) {
    auto reachable = ReachableFloor(*map, points[0]);
    for (const DungeonPoint& p : points) EXPECT_TRUE(reachable.count({p.x, p.y})) << p.x << "," << p.y;
    for (auto [x, y] : standing) EXPECT_TRUE(reachable.count({x, y})) << x << "," << y;
  }

  // Floor on the ring: standing cells and the cell joining each to the inside.
  std::set<std::pair<int, int>> ringFloor = standing;
  // A standing cell on the top or bottom row may open the cell one row inward: the event at (30,
  // 0) also allows (30, 1). The ship at (56, 17) clamps to itself, so it adds nothing.
  for (auto [x, y] : standing) ringFloor.insert({x, std::clamp(y, 1, s.height - 2)});
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      // At y = 0 this reads row -1; each rule below that uses `above` first requires y > 0 or y >=
      // 2.
      const int here = lower.TileAt(x, y), above = lower.TileAt(x, y - 1);
      const bool ring = x == 0 || y == 0 || x == s.width - 1 || y == s.height - 1;
      if (surround && ring && !ringFloor.count({x, y})) {
        EXPECT_FALSE(IsFloorTile(here)) << x << "," << y;
      }
      // Floor has floor or a low wall directly above it, never a bare ceiling.
      if (IsFloorTile(here) && y > 0) {
        EXPECT_TRUE(IsFloorTile(above) || above == kWallLowTile) << x << "," << y;
      }
      if (here == kWallLowTile) {
        EXPECT_TRUE(IsFloorTile(lower.TileAt(x, y + 1))) << x << "," << y;
      }
      if (here == kWallLowTile && y > 0) {
        // With the upper wall, each low wall has a high wall directly above it; without it,
        // ceiling.
        EXPECT_EQ(above, upperWall ? kWallHighTile : kCeilingTile) << x << "," << y;
      }
      if (here == kWallHighTile) {
        EXPECT_EQ(lower.TileAt(x, y + 1), kWallLowTile);
      }
      // No gap of one (two with the high wall) rows between floors stays closed.
      if (IsFloorTile(here) && y >= 2 && !IsFloorTile(above)) {
        EXPECT_FALSE(IsFloorTile(lower.TileAt(x, y - 2)));
      }
      // With the high wall the thinnest allowed gap is three rows, so floor three rows up is also
      // refused.
      if (IsFloorTile(here) && y >= 3 && upperWall && !IsFloorTile(above)) {
        EXPECT_FALSE(IsFloorTile(lower.TileAt(x, y - 3))) << x << "," << y;
      }
      const bool obstacle = upper.TileAt(x, y) != kFill;
      if (obstacle) {
        EXPECT_EQ(mode, kObstacle);
      }
      if (obstacle) {
        // Obstacles keep off the left and right columns and the bottom row; the top row is not
        // checked here.
        EXPECT_TRUE(x >= 1 && x <= s.width - 2 && y <= s.height - 2) << x << "," << y;
      }
    }
  }
}

// 4 modes × 2 paths × 2 upper-wall × 2 surround × 3 seeds gives 96 runs.
INSTANTIATE_TEST_SUITE_P(ModesAndSettings, DungeonInvariants,
                         testing::Combine(testing::Values(kRoad, kRoom, kMaze, kObstacle),
                                          testing::Values(0, 1), testing::Bool(), testing::Bool(),
                                          testing::Values(1u, 77u, 4242u)));

// Compares whole encoded maps: seeds 9 and 9 must match exactly in every mode, seeds 9 and 10 must
// differ.
TEST(DungeonGen, SameSeedSameMapOtherSeedOtherMap) {
  for (int mode : {kRoad, kRoom, kMaze, kObstacle}) {
    auto a = DungeonMap({60, 45, mode});
    auto b = DungeonMap({60, 45, mode});
    auto c = DungeonMap({60, 45, mode});
    TLcfMapStartPosition starts;
    DungeonRandom ra(9), rb(9), rc(10);
    GenerateDungeon(*a, starts, ra);
    GenerateDungeon(*b, starts, rb);
    GenerateDungeon(*c, starts, rc);
    EXPECT_EQ(a->Encode(), b->Encode()) << "mode " << mode;
    EXPECT_NE(a->Encode(), c->Encode()) << "mode " << mode;
  }
}

// A 20 × 15 map with no events and no starts: (20 + 15) / 100 = 0 extra points, so only the five
// fixed ones.
TEST(DungeonGen, SmallMapWithoutEventsHasFivePoints) {
  auto map = DungeonMap({});
  DungeonRandom random(3);
  EXPECT_EQ(GenerateDungeon(*map, {}, random).size(), 5u);
}

// With obstacle kinds B and C off, the upper layer may hold only the fill and the first four upper
// slots, and kind A must appear at least once.
TEST(DungeonGen, ObstaclesUseOnlyTheChosenKinds) {
  Settings s{80, 60, kObstacle};
  auto map = DungeonMap(s);
  map->generatorObstacleB = false;
  map->generatorObstacleC = false;
  DungeonRandom random(5);
  GenerateDungeon(*map, {}, random);
  std::set<int> seen;
  for (uint16_t id : map->Upper().Tiles()) seen.insert(id);
  EXPECT_TRUE(seen.count(10001));
  for (int id : seen) EXPECT_TRUE(id == kFill || (id >= 10001 && id <= 10004)) << id;
}

// Floor variant B appears exactly when it is enabled; variant C, turned off in both runs, never
// does.
TEST(DungeonGen, OnlyChosenFloorVariants) {
  for (bool floorB : {false, true}) {
    auto map = DungeonMap({60, 45, kObstacle});
    map->generatorFloorB = floorB;
    map->generatorFloorC = false;
    DungeonRandom random(8);
    GenerateDungeon(*map, {}, random);
    std::set<int> seen(map->Lower().Tiles().begin(), map->Lower().Tiles().end());
    EXPECT_EQ(seen.count(kFloorTiles[1]), floorB ? 1u : 0u);
    EXPECT_EQ(seen.count(kFloorTiles[2]), 0u);
  }
}

// Sizes the dialog never makes, settings at their extremes, and damaged values:
// the generator must end without touching memory off the layers.
TEST(DungeonGen, TinyMapsAndExtremeSettingsEnd) {
  // Sizes down to 0 × 0 and 1 × 1, strips of 500 × 1 and 1 × 500, rooms as large as the map, zero
  // and negative room sizes, and mode 9, which is none of the four.
  struct Case {
    int width, height, mode, roomWidth, roomHeight;
  };
  const Case cases[] = {{0, 0, kRoad, 4, 2},     {1, 1, kRoad, 4, 2},     {2, 3, kRoom, 4, 2},
                        {3, 4, kMaze, 4, 2},     {3, 3, kObstacle, 4, 2}, {5, 2, kMaze, 4, 2},
                        {20, 15, kRoom, 20, 15}, {20, 15, kRoom, 0, -7},  {20, 15, 9, 4, 2},
                        {500, 1, kMaze, 4, 2},   {1, 500, kRoom, 2, 2}};
  for (const Case& c : cases) {
    auto map = DungeonMap({c.width, c.height, c.mode});
    map->generatorRoomWidth = c.roomWidth;
    map->generatorRoomHeight = c.roomHeight;
    // An event and a boat start far off the map, on this map's ID, so their positions must not be
    // written through.
    AddEvent(*map, 1, -50, 70000);
    TLcfMapStartPosition starts;
    starts.Set(TLcfMapStartPosition::kBoat, 3, 1000, -1000);
    DungeonRandom random(1);
    auto points = GenerateDungeon(*map, starts, random);
    for (const DungeonPoint& p : points)
      EXPECT_TRUE(map->Lower().Contains(p.x, p.y)) << c.width << "x" << c.height;
    // The generator must not resize the map to make room, even for 0 × 0.
    EXPECT_EQ(map->Lower().Width(), c.width);
  }
}

TEST(DungeonGen, RandomBelowStaysInRange) {
  DungeonRandom random(123);
  EXPECT_EQ(random.Below(0), 0);
  EXPECT_EQ(random.Below(-5), 0);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(random.Below(7));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

// Placing many cells at once gives what placing them one by one with the
// neighbour refresh gives, for water, autotiles and looping layers.
TEST(PlaceCellsWithRefresh, MatchesPlacingOneByOne) {
  const int kinds[] = {49, 1049, 2049, 3000, 4049, 4099, 4149, 5010, 5020};
  // Each of the four scroll types is run with its own seed, scroll + 1.
  for (uint8_t scroll : {0, 1, 2, 3}) {
    TLcfMap bulk(1), single(1);
    for (TLcfMap* map : {&bulk, &single}) {
      map->SetWidth(23);
      map->SetHeight(17);
      map->SetScrollType(scroll);
    }
    tile::ConnectionGroups connections;
    connections.Set(7, 6);
    bulk.SetConnections(connections);
    single.SetConnections(connections);
    DungeonRandom random(scroll + 1);
    // Three rounds on the same maps, so later rounds place over tiles and refreshed neighbours
    // left by earlier ones.
    for (int round = 0; round < 3; ++round) {
      // -1 leaves a cell as it is; Below(3) != 0 gives a tile to about two cells in three.
      std::vector<int> ids(23 * 17, -1);
      for (int& id : ids) {
        if (random.Below(3) != 0) id = kinds[random.Below(9)];
      }
      PlaceCellsWithRefresh(bulk.Lower(), ids);
      for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 23; ++x) {
          int id = ids[static_cast<size_t>(y) * 23 + x];
          if (id < 0) continue;
          single.Lower().SetPenTile(static_cast<uint16_t>(id));
          single.Lower().PutPenTile(x, y);
        }
      }
      // The whole lower layer must match, not only the placed cells, since a refresh also rewrites
      // neighbours.
      ASSERT_TRUE(std::equal(bulk.Lower().Tiles().begin(), bulk.Lower().Tiles().end(),
                             single.Lower().Tiles().begin()))
          << "scroll " << int(scroll) << " round " << round;
    }
  }
}

}  // namespace
}  // namespace tessaly
