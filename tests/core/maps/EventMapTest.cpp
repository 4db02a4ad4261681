/*
 * Checks TLcfEventMap.Build, which lays a grid over the shown map where each cell holds -1 before
 * a build or off the map, 0 for an empty cell, an event ID, or kPlayerStart plus a start kind for
 * vehicle and player starts on that map. A second test draws start marks with TStartPosMark and
 * checks colour key, colour and dimming.
 */
#include <gtest/gtest.h>

#include "core/mapedit/StartPos.h"
#include "core/maps/MapEditUtils.h"

namespace tessaly {
namespace {

TEST(EventMap, EventsAndStartMarksOnTheirCells) {
  TLcfMapTree tree;
  tree.AddNode(0, 0);
  tree.AddNode(0, 4).type = TLcfMapTreeItem::kMap;
  tree.AddNode(4, 9).type = TLcfMapTreeItem::kArea;
  // Starts on map 4 count as on this map; the boat on map 5 and the airship at x 99 must leave no
  // mark.
  tree.activeId = 9;  // an area: its parent map 4 is shown
  tree.startPositions.Set(TLcfMapStartPosition::kPlayer, 4, 1, 1);
  tree.startPositions.Set(TLcfMapStartPosition::kShip, 4, 2, 0);
  tree.startPositions.Set(TLcfMapStartPosition::kBoat, 5, 0, 0);      // another map
  tree.startPositions.Set(TLcfMapStartPosition::kAirship, 4, 99, 0);  // off this map

  TLcfMap map;
  map.SetWidth(3);
  map.SetHeight(2);
  map.events.Obtain(1).x = 1;
  map.events.Obtain(1).y = 1;  // under the player start
  map.events.Obtain(2).x = 2;
  map.events.Obtain(2).y = 1;
  map.events.Obtain(3).x = 2;
  map.events.Obtain(3).y = 1;  // later event wins
  map.events.Obtain(7).x = -1;
  map.events.Obtain(60002).x = 0;  // would read as a boat mark

  TLcfEventMap grid;
  EXPECT_EQ(grid.CellAt(0, 0), -1);
  grid.Build(tree, map);
  // Event 1 stands here too, yet the player start mark wins the cell.
  EXPECT_EQ(grid.CellAt(1, 1), TLcfEventMap::kPlayerStart);
  EXPECT_EQ(grid.CellAt(2, 0), TLcfEventMap::kPlayerStart + 2);
  EXPECT_EQ(grid.CellAt(2, 1), 3);
  // Event 7 at x -1 and event 60002 leave no trace, so the cell stays 0 (empty).
  EXPECT_EQ(grid.CellAt(0, 0), 0);
  EXPECT_EQ(grid.CellAt(3, 0), -1);
  EXPECT_EQ(TLcfEventMap::StartKindOf(grid.CellAt(2, 0)), 2);
  // StartKindOf turns a mark value back into its kind (2 for the ship) and gives -1 for an event
  // ID.
  EXPECT_EQ(TLcfEventMap::StartKindOf(3), -1);
}

TEST(StartPosMark, DrawsTheChosenMarkWithColourKey) {
  TStartPosMark marks;
  TPrismBoard board(40, 20);
  board.Clear();
  uint16_t background = board.PixelAt(0, 0);
  marks.Draw(board, 2, 2, false, 16, TStartPosMark::kPlayer);
  EXPECT_EQ(board.PixelAt(2, 2), background);                   // cut corner: colour key
  EXPECT_EQ(board.PixelAt(2 + 8, 2 + 2), Rgb565(224, 64, 64));  // the player's colour
  EXPECT_EQ(board.PixelAt(2 + 8, 2 + 8), Rgb565(255, 255, 255));
  marks.Draw(board, 20, 2, true, 16, TStartPosMark::kShip);
  EXPECT_NE(board.PixelAt(20 + 8, 2 + 2), Rgb565(64, 96, 224));  // dimmed: blended
  EXPECT_NE(board.PixelAt(20 + 8, 2 + 2), background);

  TPrismBoard untouched(8, 8);
  untouched.Clear();
  // Sizes and kinds without an image draw nothing; only sizes 16 and 4 and the shown kinds are
  // used with an effect.
  marks.Draw(untouched, 0, 0, false, 12, TStartPosMark::kPlayer);  // no such size
  marks.Draw(untouched, 0, 0, false, 4, 5);                        // no such kind
  EXPECT_EQ(untouched.PixelAt(1, 1), background);
  ASSERT_NE(marks.ImageFor(4), nullptr);
  EXPECT_EQ(marks.ImageFor(4)->Width(), 20);
}

}  // namespace
}  // namespace tessaly
