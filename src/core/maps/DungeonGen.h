// The dungeon generator: fills a map's two layers with corridors, rooms, mazes
// or obstacle fields built from the map's nine generator tile choices, and
// places walls under the ceiling.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tessaly {

class TLcfMap;
class TLcfMapLayer;
class TLcfMapStartPosition;

// A seedable uniform random source: the same seed gives the same dungeon.
class DungeonRandom {
 public:
  explicit DungeonRandom(uint64_t seed) : state_(seed) {}
  // A uniform integer 0..n-1; 0 when n <= 1 (never a division by zero).
  int Below(int n);

 private:
  uint64_t Next();
  uint64_t state_;
};

struct DungeonPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const DungeonPoint&, const DungeonPoint&) = default;
};

namespace dungeon {
enum Mode { kRoad = 0, kRoom = 1, kMaze = 2, kObstacle = 3 };
// Indices of the generator tile IDs.
enum TileIndex {
  kCeiling = 0,
  kWallLow = 1,
  kWallHigh = 2,
  kFloorA = 3,
  kFloorB = 4,
  kFloorC = 5,
  kObstacleA = 6
};
inline constexpr int kObstacleTileCount = 4;  // upper-left, upper-right, lower-left, lower-right
}  // namespace dungeon

// The points the dungeon must connect: the events' positions, random points,
// the vehicles' start positions on this map and the entrance, shuffled. Every
// point lies inside the map, one cell away from its border where the map allows.
std::vector<DungeonPoint> DungeonPoints(const TLcfMap& map, const TLcfMapStartPosition& starts,
                                        std::optional<DungeonPoint> entrance, DungeonRandom& random);

// The cells that must end up as floor whatever the plan: every event and every
// vehicle start position on this map that lies inside it.
std::vector<DungeonPoint> DungeonStandingCells(const TLcfMap& map, const TLcfMapStartPosition& starts);

// Each layer on its own: the upper layer (obstacles in obstacle mode, empty
// otherwise) and the lower layer (ceiling, floors and walls).
void GenerateUpperLayer(TLcfMap& map, const std::vector<DungeonPoint>& points, DungeonRandom& random);
void GenerateLowerLayer(TLcfMap& map, const std::vector<DungeonPoint>& points, DungeonRandom& random,
                        const std::vector<DungeonPoint>& standing = {});

// Both layers from one set of points, upper layer first; the map becomes
// Modified. Returns the points it connected. A map without cells is left alone.
std::vector<DungeonPoint> GenerateDungeon(TLcfMap& map, const TLcfMapStartPosition& starts,
                                          DungeonRandom& random,
                                          std::optional<DungeonPoint> entrance = std::nullopt);

// Places `ids[i]` (row-major; a negative value leaves the cell) on the layer
// with the same result as placing them one by one, row by row, each followed by
// the refresh of its eight neighbours; done in one pass over the layer.
void PlaceCellsWithRefresh(TLcfMapLayer& layer, const std::vector<int>& ids);

}  // namespace tessaly
