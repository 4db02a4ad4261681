#include <gtest/gtest.h>

#include "core/maps/MapEditUtils.h"

namespace tessaly {
namespace {

TEST(UndoRing, KeepsTheLastThreeSteps) {
  TLcfMap map;
  TLcfMapEditUndoManager undo;
  undo.Resize(map.Width(), map.Height());
  for (int step = 1; step <= 4; ++step) {
    map.Lower().SetTileAt(0, 0, 5000 + step);
    map.Upper().SetTileAt(1, 1, 10000 + step);
    undo.Push(map);
  }
  map.Lower().SetTileAt(0, 0, 5099);
  EXPECT_EQ(undo.Count(), 3);
  for (int expected : {4, 3, 2}) {
    undo.Pop(map);
    EXPECT_EQ(map.Lower().TileAt(0, 0), 5000 + expected);
    EXPECT_EQ(map.Upper().TileAt(1, 1), 10000 + expected);
  }
  EXPECT_EQ(undo.Count(), 0);
  undo.Pop(map);  // step 1 was pushed out of the ring
  EXPECT_EQ(map.Lower().TileAt(0, 0), 5002);
}

TEST(UndoRing, PushLayersStoresTheGivenBackup) {
  TLcfMap map;
  TLcfMapLayer backupLower(map.Lower()), backupUpper(map.Upper());
  map.Lower().SetTileAt(3, 3, 5005);
  TLcfMapEditUndoManager undo;
  undo.PushLayers(map, backupLower, backupUpper);
  undo.Pop(map);
  EXPECT_EQ(map.Lower().TileAt(3, 3), 0);
}

TEST(UndoRing, AResizedMapNeverReadsPastASlot) {
  TLcfMap map;
  TLcfMapEditUndoManager undo;
  undo.Resize(2, 2);  // the ring was not resized after the map grew
  map.SetWidth(40);
  map.Lower().SetTileAt(39, 14, 5001);
  undo.Push(map);
  map.Lower().SetTileAt(39, 14, 5002);
  undo.Pop(map);
  EXPECT_EQ(map.Lower().TileAt(39, 14), 5001);
  map.SetWidth(10);  // and shrank again before the undo
  map.Lower().SetTileAt(9, 14, 5003);
  undo.Push(map);
  map.SetWidth(40);
  map.Lower().SetTileAt(9, 14, 5004);
  map.Lower().SetTileAt(39, 14, 5005);
  undo.Pop(map);
  EXPECT_EQ(map.Lower().TileAt(9, 14), 5003);   // inside the smaller step: restored
  EXPECT_EQ(map.Lower().TileAt(39, 14), 5005);  // beyond it: nothing to restore, left alone
}

}  // namespace
}  // namespace tessaly
