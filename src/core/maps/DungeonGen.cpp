/*
 * Generates a dungeon on a map's upper and lower layers from one random source. GenerateDungeon
 * picks route points from events, vehicle starts, an optional entrance and random cells. It then
 * resets the upper layer, placing 2 × 2 obstacles in obstacle mode, and plans the lower layer as a
 * grid of wall and floor values by the map's mode. BuildTiles turns that plan into ceiling, floor
 * variants and walls, writing through PlaceCellsWithRefresh so neighbour-dependent tile patterns
 * are recomputed. Every step draws from the same DungeonRandom in a fixed order, so the same map
 * and random state give the same result.
 */
#include "core/maps/DungeonGen.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {

// ---- random source ------------------------------------------------------------

uint64_t DungeonRandom::Next() {
  // splitmix64: small, fast and well distributed.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  // Each call adds a fixed step to state_ and mixes the sum, so the sequence depends only on the
  // starting state.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int DungeonRandom::Below(int n) {
  // n of 1 or less returns 0 without drawing, so such calls do not advance the state; otherwise
  // the result is 0 to n - 1.
  if (n <= 1) return 0;
  return static_cast<int>(Next() % static_cast<uint64_t>(n));
}

namespace {

using namespace dungeon;

// What the lower layer's plan holds per cell.
enum Plan : uint16_t { kWall = 0, kFloor = 1, kFloorVariantB = 2, kFloorVariantC = 3 };
// Marks a room cell no route has claimed; claimed cells hold kFirstRoomValue plus their route
// index.
constexpr uint16_t kEmptyRoom = 32767;
constexpr uint16_t kFirstRoomValue = 30000;

// A grid of 16-bit values of the map's size; reads off the grid give `outside`.
class Grid {
 public:
  Grid(int width, int height, uint16_t fill)
      : width_(width), height_(height), cells_(static_cast<size_t>(width) * height, fill) {}
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Reads off the grid return outside, a wall (0) by default, so edge neighbours need no bounds
  // test.
  uint16_t At(int x, int y, uint16_t outside = 0) const {
    return Contains(x, y) ? cells_[Index(x, y)] : outside;
  }
  void Set(int x, int y, uint16_t v) {
    // Writes off the grid are dropped, which lets rooms and 3 × 3 floors near the edge be stamped
    // without clipping.
    if (Contains(x, y)) cells_[Index(x, y)] = v;
  }
  bool IsFloor(int x, int y) const { return At(x, y) != kWall; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  int width_, height_;
  std::vector<uint16_t> cells_;
};

int WallHeight(const TLcfMap& map) {
  return map.generatorUpperWall ? 2 : 1;
}

// Keeps a point one cell inside the border where the map is large enough,
// inside the map otherwise.
int ClampInside(int v, int size) {
  // On a 10-cell side, -3 becomes 1 and 12 becomes 8. A 2-cell side allows 0 and 1, and a zero
  // side gives 0.
  if (size >= 3) return std::clamp(v, 1, size - 2);
  return std::clamp(v, 0, std::max(size - 1, 0));
}

DungeonPoint Inside(DungeonPoint p, const TLcfMap& map) {
  return {ClampInside(p.x, map.Width()), ClampInside(p.y, map.Height())};
}

// ---- upper layer --------------------------------------------------------------

struct ObstacleChoice {
  int firstTile;  // index of its upper-left tile ID
  int oneIn;      // the chance of a try
  bool used;
};

void PlaceObstacles(TLcfMap& map, const std::vector<DungeonPoint>& points, DungeonRandom& random) {
  TLcfMapLayer& layer = map.Upper();
  const int width = map.Width(), height = map.Height();
  const int fill = layer.FillTile();
  Grid plan(width, height, 0);
  // Route points are marked as taken so no obstacle covers them.
  for (const DungeonPoint& p : points) plan.Set(p.x, p.y, 1);

  // Choice A is always tried, at 1 chance in 32 per cell; B and C are tried only when enabled, at
  // 1 in 64 and 1 in 128.
  const ObstacleChoice choices[3] = {{kObstacleA, 32, true},
                                     {kObstacleA + kObstacleTileCount, 64, map.generatorObstacleB},
                                     {kObstacleA + 2 * kObstacleTileCount, 128, map.generatorObstacleC}};
  constexpr std::array<std::pair<int, int>, kObstacleTileCount> kBlock = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  // One flag carries through the whole sweep: a try after a placement is made
  // whatever its own draw, and fails on the cell just covered.
  bool attempt = false;
  // The block at (k, j) reaches (k + 1, j + 1), so these bounds keep it off the left, right and
  // bottom border cells and below the wall rows at the top.
  for (int j = WallHeight(map); j <= height - 3; ++j) {
    for (int k = 1; k <= width - 3; ++k) {
      for (const ObstacleChoice& choice : choices) {
        if (choice.used && random.Below(choice.oneIn) == 0) attempt = true;
        if (plan.At(k, j) != 0) attempt = false;
        for (size_t part = 1; part < kBlock.size() && attempt; ++part) {
          int tile = map.GeneratorTileId(choice.firstTile + static_cast<int>(part));
          // A part whose tile is the fill tile needs no free cell; any other part stops the try on
          // a taken cell. Part 0 was tested just above.
          if (tile != fill && plan.At(k + kBlock[part].first, j + kBlock[part].second) != 0) attempt = false;
        }
        if (!attempt) continue;
        for (size_t part = 0; part < kBlock.size(); ++part) {
          int tile = map.GeneratorTileId(choice.firstTile + static_cast<int>(part));
          layer.SetTileAt(k + kBlock[part].first, j + kBlock[part].second, tile);
          // Marking the block as taken keeps later obstacles from overlapping it.
          plan.Set(k + kBlock[part].first, j + kBlock[part].second, 1);
        }
      }
    }
  }
}

// ---- lower layer: the plan ----------------------------------------------------

void FloorLine(Grid& plan, int x0, int y0, int x1, int y1) {
  // Fills the inclusive rectangle between the corners, in either order; for a line, one side is a
  // single cell wide.
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) plan.Set(x, y, kFloor);
  }
}

// L-shaped paths from each point to the next; each starts at a branch cell of
// the path before, so everything drawn hangs together.
void ConnectPoints(Grid& plan, const std::vector<DungeonPoint>& points, DungeonRandom& random) {
  if (points.empty()) return;
  DungeonPoint start = points[0];
  for (size_t j = 0; j + 1 < points.size(); ++j) {
    const DungeonPoint end = points[j + 1];
    const DungeonPoint& left = start.x <= end.x ? start : end;
    const DungeonPoint& right = start.x <= end.x ? end : start;
    DungeonPoint branch = end;
    // Straight routes and half of the others go along the left point's row, then vertically at the
    // right point's column. The rest go vertically at the left point's column first.
    if (start.x == end.x || start.y == end.y || random.Below(2) == 0) {
      for (int x = left.x; x <= right.x; ++x) {
        plan.Set(x, left.y, kFloor);
        // Each cell of the horizontal leg has a 1-in-16 chance to become the branch, and the last
        // one drawn wins. If none is drawn, the next route starts at this route's end.
        if (random.Below(16) == 0) branch = {x, left.y};
      }
      FloorLine(plan, right.x, left.y, right.x, right.y);
    } else {
      FloorLine(plan, left.x, left.y, left.x, right.y);
      FloorLine(plan, left.x, right.y, right.x, right.y);
    }
    start = branch;
  }
}

void StampRoom(Grid& rooms, const TLcfMap& map, int x, int y, uint16_t value, DungeonRandom& random) {
  const int halfWidth = map.generatorRoomWidth / 2, halfHeight = map.generatorRoomHeight / 2;
  // Each side grows by 0 or 1 at random and is clamped to the map: room width 5 at x = 10 spans
  // from 7 or 8 to 12 or 13.
  int left = std::max(0, x - random.Below(2) - halfWidth);
  int right = std::min(x + random.Below(2) + halfWidth, map.Width() - 1);
  int top = std::max(0, y - random.Below(2) - halfHeight);
  int bottom = std::min(y + random.Below(2) + halfHeight, map.Height() - 1);
  for (int j = top; j <= bottom; ++j) {
    for (int i = left; i <= right; ++i) rooms.Set(i, j, value);
  }
}

void ClaimRoomCell(Grid& rooms, const TLcfMap& map, int x, int y, uint16_t value, DungeonRandom& random) {
  uint16_t held = rooms.At(x, y, kEmptyRoom);
  // A cell already held by another route grows a room where the routes cross; an empty cell, or
  // one held by the same route, is just claimed.
  if (held != kEmptyRoom && held != value) StampRoom(rooms, map, x, y, value, random);
  rooms.Set(x, y, value);
}

void PlanRooms(Grid& plan, const TLcfMap& map, const std::vector<DungeonPoint>& points,
               DungeonRandom& random) {
  Grid rooms(map.Width(), map.Height(), kEmptyRoom);
  // The cap of 2766 keeps values at or below 32766, so a route value never equals kEmptyRoom.
  auto valueOf = [](size_t j) { return static_cast<uint16_t>(kFirstRoomValue + std::min<size_t>(j, 2766)); };
  for (size_t j = 0; j + 1 < points.size(); ++j) {
    const DungeonPoint from = points[j], to = points[j + 1];
    const int stepX = to.x > from.x ? 1 : -1, stepY = to.y > from.y ? 1 : -1;
    // Walks along from's row, then down to.x's column. The cell `to` itself is skipped here and
    // gets the room stamped below. An equal coordinate skips its loop.
    for (int x = from.x; x != to.x; x += stepX) ClaimRoomCell(rooms, map, x, from.y, valueOf(j), random);
    for (int y = from.y; y != to.y; y += stepY) ClaimRoomCell(rooms, map, to.x, y, valueOf(j), random);
  }
  for (size_t j = 0; j < points.size(); ++j)
    StampRoom(rooms, map, points[j].x, points[j].y, valueOf(j), random);
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      // Any claimed cell, whether room or route, becomes floor.
      if (rooms.At(x, y) != kEmptyRoom) plan.Set(x, y, kFloor);
    }
  }
}

void SetBorder(Grid& plan, uint16_t value) {
  const int w = plan.Width(), h = plan.Height();
  for (int x = 0; x < w; ++x) {
    plan.Set(x, 0, value);
    plan.Set(x, h - 1, value);
  }
  for (int y = 0; y < h; ++y) {
    plan.Set(0, y, value);
    plan.Set(w - 1, y, value);
  }
}

constexpr int kMazePitchX = 4;
constexpr std::array<std::pair<int, int>, 4> kDirections = {
    {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};  // up right down left

// A random corridor from (x, y) that must start in `preferred`; it ends where it
// meets floor (or would leave the map).
void GrowCorridor(Grid& plan, int x, int y, int preferred, int pitchY, DungeonRandom& random) {
  int from = -1;  // the direction the corridor came from
  for (bool first = true;; first = false) {
    int r = random.Below(8);
    // Draws 4 to 7 give the preferred direction and 0 to 3 give any direction, so the preferred
    // one comes up 5 times in 8.
    int direction = r >= 4 ? preferred : r;
    // A corridor whose first draw is not the preferred direction is not grown at all.
    if (first && direction != preferred) return;
    // A draw that would double back is turned one step clockwise instead.
    if (from >= 0 && direction == (from + 2) % 4) direction = (direction + 1) % 4;
    // Horizontal legs run 4 cells and vertical legs run pitchY cells, matching the spacing of the
    // start points in PlanMaze.
    const int length = kDirections[direction].first != 0 ? kMazePitchX : pitchY;
    for (int step = 0; step < length; ++step) {
      // The floor cell that stops a corridor is not rewritten, so the corridor ends against it.
      if (!plan.Contains(x, y) || plan.IsFloor(x, y)) return;
      plan.Set(x, y, kFloor);
      x += kDirections[direction].first;
      y += kDirections[direction].second;
    }
    from = direction;
  }
}

int MazePitchY(const TLcfMap& map) {
  const bool wide = map.generatorPath == 1;
  if (map.generatorUpperWall) return wide ? 6 : 8;
  return wide ? 5 : 6;
}

void PlanMaze(Grid& plan, const TLcfMap& map, const std::vector<DungeonPoint>& points,
              DungeonRandom& random) {
  const int width = map.Width(), height = map.Height(), pitchY = MazePitchY(map);
  // The floor border gives corridors something to stop at; it is turned back to wall at the end.
  SetBorder(plan, kFloor);
  for (int y = 1; y < height - 1; y += pitchY) {
    GrowCorridor(plan, 1, y, 1, pitchY, random);
    // Starts at the last column of the 4-cell grid from 1: width 20 gives 18 / 4 × 4 + 1 = 17.
    GrowCorridor(plan, (width - 2) / 4 * 4 + 1, y, 3, pitchY, random);
  }
  for (int x = 1; x < width - 1; x += kMazePitchX) {
    GrowCorridor(plan, x, 1, 2, pitchY, random);
    GrowCorridor(plan, x, (height - 2) / 4 * 4 + 1, 0, pitchY, random);
  }
  // Routes between the points are laid over the corridors before the border is closed.
  ConnectPoints(plan, points, random);
  SetBorder(plan, kWall);
}

void PlanObstacleField(Grid& plan, const TLcfMap& map) {
  for (int y = WallHeight(map); y < map.Height(); ++y) {
    // Column 0 and the top WallHeight rows stay wall; everything else becomes floor.
    for (int x = 1; x < map.Width(); ++x) plan.Set(x, y, kFloor);
  }
}

// ---- lower layer: plan to tiles -------------------------------------------------

void WidenPaths(Grid& plan) {
  const int w = plan.Width(), h = plan.Height();
  for (int y = 1; y <= h - 1; ++y) {
    for (int x = 1; x <= w - 2; ++x) {
      // Each pass reads only cells not yet written in that row or column, so floor spreads by
      // exactly one cell left, then one up: a 1-wide path becomes 2 wide.
      if (plan.IsFloor(x + 1, y)) plan.Set(x, y, kFloor);
    }
  }
  for (int y = 1; y <= h - 2; ++y) {
    for (int x = 1; x <= w - 1; ++x) {
      if (plan.IsFloor(x, y + 1)) plan.Set(x, y, kFloor);
    }
  }
}

void VaryFloors(Grid& plan, const TLcfMap& map, DungeonRandom& random) {
  for (int y = 0; y < plan.Height(); ++y) {
    for (int x = 0; x < plan.Width(); ++x) {
      if (!plan.IsFloor(x, y)) continue;
      int r = random.Below(16);
      // Of 16 draws, 1 to 3 give floor B and 4 gives floor C, falling back to plain floor when
      // that variant is off; other draws keep the value.
      if (r >= 1 && r <= 3) plan.Set(x, y, map.generatorFloorB ? kFloorVariantB : kFloor);
      if (r == 4) plan.Set(x, y, map.generatorFloorC ? kFloorVariantC : kFloor);
    }
  }
}

int FloorTile(const TLcfMap& map, uint16_t planValue) {
  switch (planValue) {
    case kFloorVariantB:
      return map.GeneratorTileId(kFloorB);
    case kFloorVariantC:
      return map.GeneratorTileId(kFloorC);
    default:
      return map.GeneratorTileId(kFloorA);
  }
}

void PutWithRefresh(TLcfMapLayer& layer, int x, int y, int id) {
  layer.SetPenTile(static_cast<uint16_t>(id));
  layer.PutPenTile(x, y);
}

// Walls under the ceiling above every floor; gaps of one (two with the high
// wall) ceiling rows between floors become floor.
void PlaceWalls(Grid& plan, TLcfMap& map) {
  TLcfMapLayer& layer = map.Lower();
  const int floorA = map.GeneratorTileId(kFloorA);
  auto makeFloor = [&](int x, int y) {
    // Updating the plan as well as the tile lets rows further down see the filled gap as floor.
    plan.Set(x, y, kFloor);
    PutWithRefresh(layer, x, y, floorA);
  };
  for (int j = 1; j < map.Height(); ++j) {
    for (int k = 0; k < map.Width(); ++k) {
      if (!plan.IsFloor(k, j) || plan.IsFloor(k, j - 1)) continue;
      // A single ceiling row between two floors becomes floor instead of a wall.
      if (j >= 2 && plan.IsFloor(k, j - 2)) {
        makeFloor(k, j - 1);
        continue;
      }
      PutWithRefresh(layer, k, j - 1, map.GeneratorTileId(kWallLow));
      // Without the high wall, or on row 1 where no row lies above the wall, the low wall is all
      // there is.
      if (!map.generatorUpperWall || j < 2) continue;
      // With the high wall, a two-row gap between floors becomes floor; otherwise the high wall
      // goes above the low one.
      if (j >= 3 && plan.IsFloor(k, j - 3)) {
        makeFloor(k, j - 1);
        makeFloor(k, j - 2);
      } else {
        PutWithRefresh(layer, k, j - 2, map.GeneratorTileId(kWallHigh));
      }
    }
  }
}

void BuildTiles(Grid& plan, TLcfMap& map, const std::vector<DungeonPoint>& points,
                const std::vector<DungeonPoint>& standing, DungeonRandom& random) {
  TLcfMapLayer& layer = map.Lower();
  const int width = map.Width(), height = map.Height();
  const size_t cells = static_cast<size_t>(width) * height;
  PlaceCellsWithRefresh(layer, std::vector<int>(cells, map.GeneratorTileId(kCeiling)));
  if (map.generatorPath == 1) WidenPaths(plan);
  for (const DungeonPoint& p : points) {
    for (int dy = -1; dy <= 1; ++dy) {
      // Each point's 3 × 3 neighbourhood becomes floor; cells off the grid are dropped.
      for (int dx = -1; dx <= 1; ++dx) plan.Set(p.x + dx, p.y + dy, kFloor);
    }
  }
  // The surrounding wall can cut into those squares, so the points themselves are set back to
  // floor next.
  if (map.generatorSurround) SetBorder(plan, kWall);
  for (const DungeonPoint& p : points) plan.Set(p.x, p.y, kFloor);
  // Nothing stands in the ceiling: a cell on the ring is joined to the point
  // one step inside it.
  for (const DungeonPoint& p : standing) {
    plan.Set(p.x, p.y, kFloor);
    plan.Set(p.x, ClampInside(p.y, map.Height()), kFloor);
  }
  VaryFloors(plan, map, random);

  std::vector<int> floors(cells, -1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Non-floor cells stay -1, which PlaceCellsWithRefresh skips, so they keep the ceiling laid
      // above.
      if (plan.IsFloor(x, y)) floors[static_cast<size_t>(y) * width + x] = FloorTile(map, plan.At(x, y));
    }
  }
  PlaceCellsWithRefresh(layer, floors);
  // Walls come last, so they read the final plan and overwrite the refreshed ceiling above floors.
  PlaceWalls(plan, map);
}

}  // namespace

// ---- points ---------------------------------------------------------------------

std::vector<DungeonPoint> DungeonPoints(const TLcfMap& map, const TLcfMapStartPosition& starts,
                                        std::optional<DungeonPoint> entrance, DungeonRandom& random) {
  const int width = map.Width(), height = map.Height();
  const size_t eventCount = map.events.Count();
  // A 150 × 100 map with 3 events gets 3 + 250 / 100 + 5 = 10 points.
  const size_t count = eventCount + static_cast<size_t>(std::max(width + height, 0) / 100) + 5;
  std::vector<DungeonPoint> points(count);
  size_t i = 0;
  for (const TLcfEventItem& event : map.events) points[i++] = Inside({event.x, event.y}, map);
  // Random points fall at x 1 to width - 2 and y 2 to height - 2 before clamping.
  for (; i < count; ++i) points[i] = Inside({1 + random.Below(width - 2), 2 + random.Below(height - 3)}, map);
  for (int kind = TLcfMapStartPosition::kBoat; kind <= TLcfMapStartPosition::kAirship; ++kind) {
    if (starts.MapId(kind) == map.Id())
      points[eventCount + kind] = Inside({starts.X(kind), starts.Y(kind)}, map);
  }
  if (entrance) points[eventCount] = Inside(*entrance, map);
  // Each slot is swapped with a random one, so events and starts are not connected in a fixed
  // order.
  for (size_t j = 0; j < count; ++j) std::swap(points[j], points[random.Below(static_cast<int>(count))]);
  return points;
}

// ---- layers -----------------------------------------------------------------------

void GenerateUpperLayer(TLcfMap& map, const std::vector<DungeonPoint>& points, DungeonRandom& random) {
  TLcfMapLayer& layer = map.Upper();
  std::fill(layer.Tiles().begin(), layer.Tiles().end(), layer.FillTile());
  if (map.generatorMode == kObstacle) PlaceObstacles(map, points, random);
}

void GenerateLowerLayer(TLcfMap& map, const std::vector<DungeonPoint>& points, DungeonRandom& random,
                        const std::vector<DungeonPoint>& standing) {
  TLcfMapLayer& layer = map.Lower();
  // Written without pattern refresh; BuildTiles lays the ceiling again through
  // PlaceCellsWithRefresh.
  std::fill(layer.Tiles().begin(), layer.Tiles().end(), static_cast<uint16_t>(map.GeneratorTileId(kCeiling)));
  Grid plan(map.Width(), map.Height(), kWall);
  switch (map.generatorMode) {
    case kRoom:
      PlanRooms(plan, map, points, random);
      break;
    case kMaze:
      PlanMaze(plan, map, points, random);
      break;
    case kObstacle:
      PlanObstacleField(plan, map);
      break;
    default:
      // Any other mode connects the points with plain routes.
      ConnectPoints(plan, points, random);
      break;
  }
  BuildTiles(plan, map, points, standing, random);
}

std::vector<DungeonPoint> DungeonStandingCells(const TLcfMap& map, const TLcfMapStartPosition& starts) {
  std::vector<DungeonPoint> cells;
  auto add = [&](int x, int y) {
    // Events and starts outside the lower layer are left out.
    if (map.Lower().Contains(x, y)) cells.push_back({x, y});
  };
  for (const TLcfEventItem& event : map.events) add(event.x, event.y);
  for (int kind = TLcfMapStartPosition::kBoat; kind <= TLcfMapStartPosition::kAirship; ++kind) {
    if (starts.MapId(kind) == map.Id()) add(starts.X(kind), starts.Y(kind));
  }
  return cells;
}

std::vector<DungeonPoint> GenerateDungeon(TLcfMap& map, const TLcfMapStartPosition& starts,
                                          DungeonRandom& random, std::optional<DungeonPoint> entrance) {
  // An empty map changes nothing and draws no random numbers.
  if (map.Width() <= 0 || map.Height() <= 0) return {};
  std::vector<DungeonPoint> points = DungeonPoints(map, starts, entrance, random);
  GenerateUpperLayer(map, points, random);
  // Both layers draw from random, so swapping their order would change the map for the same state.
  GenerateLowerLayer(map, points, random, DungeonStandingCells(map, starts));
  map.SetModified();
  return points;
}

// ---- placing many cells ---------------------------------------------------------

void PlaceCellsWithRefresh(TLcfMapLayer& layer, const std::vector<int>& ids) {
  const int width = layer.Width(), height = layer.Height();
  // A list of the wrong size changes nothing.
  if (ids.size() != static_cast<size_t>(width) * height) return;
  // Groups first: a cell's final pattern depends only on its neighbours' final
  // groups and, for bits nothing recomputes, on its own old pattern.
  std::vector<uint8_t> recompute(ids.size(), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      if (ids[i] < 0) continue;
      layer.SetTileAt(x, y, ids[i]);
      recompute[i] = tile::mask::kAll;
      for (const NeighbourRefresh& r : kNeighbourRefresh) {
        int nx = x + r.dx, ny = y + r.dy;
        // Adding the size before the modulo wraps a negative offset to the far edge on looping
        // layers; elsewhere, neighbours off the map fail Contains and are skipped.
        if (layer.LoopHorizontal()) nx = (nx + width) % width;
        if (layer.LoopVertical()) ny = (ny + height) % height;
        if (layer.Contains(nx, ny)) recompute[static_cast<size_t>(ny) * width + nx] |= r.bits;
      }
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      // Each marked cell is put again with the tile it now holds and the bits gathered for it;
      // cells with no bits are skipped.
      if (recompute[i] != 0) layer.PutTile(x, y, recompute[i], layer.TileAt(x, y));
    }
  }
}

}  // namespace tessaly
