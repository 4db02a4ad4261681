// The first map of a new project: floor under the player's start in its middle.
#include <gtest/gtest.h>

#include "core/maps/NewProjectMap.h"

namespace tessaly {
namespace {

TEST(NewProjectMap, FloorIsTheFirstOrdinaryLowerTileOpenInEveryDirection) {
  TLcfChipSetItem set(1);
  for (int i = 0; i < TLcfChipSetItem::kLowerTiles; ++i) set.SetLowerPassability(i, 0);
  EXPECT_EQ(FirstOpenFloorTile(&set), -1);
  EXPECT_EQ(FirstOpenFloorTile(nullptr), -1);
  // Water and autotiles do not count, nor a tile open in only some directions.
  set.SetLowerPassability(0, passability::kAllDirections);
  set.SetLowerPassability(tile::kFirstAutotileGroup, passability::kAllDirections);
  set.SetLowerPassability(tile::kFirstLowerGroup + 2, passability::kDown | passability::kUp);
  EXPECT_EQ(FirstOpenFloorTile(&set), -1);
  set.SetLowerPassability(tile::kFirstLowerGroup + 5, passability::kAllDirections | passability::kStar);
  EXPECT_EQ(FirstOpenFloorTile(&set), tile::kLower + 5);
}

TEST(NewProjectMap, StartStandsInTheMiddleOnTheFloor) {
  TLcfMap map(0);
  map.SetWidth(21);
  map.SetHeight(15);
  TLcfMapStartPosition start;
  PrepareNewProjectStart(map, 1, start, tile::kLower + 3);
  EXPECT_EQ(start.MapId(TLcfMapStartPosition::kPlayer), 1);
  EXPECT_EQ(start.X(TLcfMapStartPosition::kPlayer), 10);
  EXPECT_EQ(start.Y(TLcfMapStartPosition::kPlayer), 7);
  EXPECT_EQ(map.Lower().TileAt(10, 7), tile::kLower + 3);
  EXPECT_EQ(map.Lower().TileAt(0, 0), tile::kLower + 3);
  EXPECT_EQ(map.Lower().TileAt(20, 14), tile::kLower + 3);

  // Without a floor tile the layer is left as it is; the start is still set.
  TLcfMap water(0);
  water.SetWidth(20);
  water.SetHeight(20);
  TLcfMapStartPosition other;
  PrepareNewProjectStart(water, 2, other, -1);
  EXPECT_EQ(water.Lower().TileAt(10, 10), tile::kLowerFill);
  EXPECT_EQ(other.MapId(TLcfMapStartPosition::kPlayer), 2);
}

}  // namespace
}  // namespace tessaly
