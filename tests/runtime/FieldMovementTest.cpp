/*
 * Tests TFieldPassability and TFieldWalker on the 3 × 3 map built by the SmallMap fixture. The
 * passability tests cover which steps lower and upper tile flags allow, how map edges and
 * horizontal looping act, and how tile IDs outside the plain lower range find their chip-set
 * entry. The walker tests cover a step moving cell by cell over eight frames and strides that
 * alternate. The fixture's passability object is built once over its map and chip set, and the
 * tests change both afterwards and expect later checks to see those changes.
 */
#include "runtime/game/FieldMovement.h"

#include <gtest/gtest.h>

namespace tessaly::runtime {
namespace {

using namespace passability;

// A 3 × 3 map: lower tile n (ID 5000 + n, palette index 18 + n) in cell n.
class SmallMap : public ::testing::Test {
 protected:
  SmallMap() {
    map_.SetWidth(3);
    map_.SetHeight(3);
    // Cell i lies at column i % 3 and row i / 3, so cell 4 is the centre (1, 1) and cell 5 is its
    // right neighbour (2, 1).
    for (int i = 0; i < 9; ++i) map_.Lower().SetTileAt(i % 3, i / 3, 5000 + i);
  }
  void SetLower(int cell, uint8_t flags) { chipSet_.SetLowerPassability(18 + cell, flags); }
  void PutUpper(int cell, int upperTile, uint8_t flags) {
    // Upper tile IDs are 10000 plus the index passed, and the same index keys that tile's
    // passability in the chip set.
    map_.Upper().SetTileAt(cell % 3, cell / 3, 10000 + upperTile);
    chipSet_.SetUpperPassability(upperTile, flags);
  }

  TLcfMap map_;
  TLcfChipSetItem chipSet_{1};
  // Declared after map_ and chipSet_, so both already exist when it is built from them.
  TFieldPassability passability_{map_, chipSet_};
};

TEST_F(SmallMap, AStepNeedsTheWayOutAndTheWayIn) {
  struct Case {
    const char* what;
    uint8_t centre, right;
    bool canMoveRight;
  };
  const Case cases[] = {
      {"both open", kAllDirections, kAllDirections, true},
      {"centre lets nobody out to the right", kAllDirections & ~kRight, kAllDirections, false},
      {"right lets nobody in from the left", kAllDirections, kAllDirections & ~kLeft, false},
      {"one-way: out to the right, in from the left", kRight, kLeft, true},
      {"right cell closed entirely", kAllDirections, 0, false},
      {"star and square do not open a closed tile", kAllDirections, kStar | kSquare, false},
  };
  // Every case overwrites the flags of both cells 4 and 5 first, so nothing carries over from the
  // case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLower(4, c.centre);
    SetLower(5, c.right);
    EXPECT_EQ(passability_.CanMove(1, 1, Direction::Right), c.canMoveRight);
  }
}

TEST_F(SmallMap, AnUpperTileDecidesUnlessItIsMarkedWithTheStar) {
  SetLower(5, 0);
  PutUpper(5, 3, kAllDirections | kStar);  // a star tile over a closed floor: still closed
  EXPECT_FALSE(passability_.CanMove(1, 1, Direction::Right));
  EXPECT_TRUE(passability_.AboveCharacters(1, 2, 1));

  SetLower(5, kAllDirections);
  PutUpper(5, 3, 0);  // a closed upper tile (a rock) over an open floor
  EXPECT_FALSE(passability_.CanMove(1, 1, Direction::Right));
  EXPECT_FALSE(passability_.AboveCharacters(1, 2, 1));

  PutUpper(5, 4, kAllDirections);  // a bridge over a closed floor opens it
  SetLower(5, 0);
  EXPECT_TRUE(passability_.CanMove(1, 1, Direction::Right));

  map_.Upper().SetTileAt(2, 1, 10000);  // the empty upper tile leaves the floor to decide
  EXPECT_FALSE(passability_.CanMove(1, 1, Direction::Right));
  EXPECT_FALSE(passability_.AboveCharacters(1, 2, 1));
}

TEST_F(SmallMap, TheEdgeStopsUnlessTheMapLoops) {
  // Without looping, both the left edge and the bottom edge stop a step.
  EXPECT_FALSE(passability_.CanMove(0, 0, Direction::Left));
  EXPECT_FALSE(passability_.CanMove(2, 2, Direction::Down));
  map_.SetScrollType(2);  // horizontal loop
  EXPECT_TRUE(passability_.CanMove(0, 0, Direction::Left));
  // Looping wraps column −1 round to column 2 on the same row; the loop is horizontal only, so the
  // bottom edge still stops a step.
  EXPECT_EQ(passability_.Neighbour(0, 0, Direction::Left), (std::pair{2, 0}));
  EXPECT_FALSE(passability_.CanMove(2, 2, Direction::Down));
}

TEST_F(SmallMap, WaterAutotilesAndUnknownIdsUseTheirGroup) {
  chipSet_.SetLowerPassability(0, 0);               // water A
  chipSet_.SetLowerPassability(7, kAllDirections);  // autotile 2
  map_.Lower().SetTileAt(2, 1, 35);                 // water A with a border pattern
  EXPECT_FALSE(passability_.CanMove(1, 1, Direction::Right));
  map_.Lower().SetTileAt(2, 1, 4050 + 12);  // autotile 2, some pattern
  EXPECT_TRUE(passability_.CanMove(1, 1, Direction::Right));
  map_.Lower().SetTileAt(2, 1, 4700);  // between the ranges: never walkable
  EXPECT_FALSE(passability_.CanMove(1, 1, Direction::Right));
}

TEST_F(SmallMap, AStepTakesEightFramesAndAClosedWayOnlyTurns) {
  TFieldWalker walker(passability_, 1, 1);
  walker.Walk(Direction::Right);
  EXPECT_EQ(walker.X(), 2);
  EXPECT_EQ(walker.Facing(), Direction::Right);
  // The walker starts at pixel 16 (column 1 × 16) and each frame adds 2, reaching 32, which is
  // column 2, on the eighth frame.
  const int pixels[] = {16 + 2, 16 + 4, 16 + 6, 16 + 8, 16 + 10, 16 + 12, 16 + 14, 32};
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_TRUE(walker.Moving());
    walker.Walk(Direction::Down);  // ignored while stepping
    walker.Tick();
    EXPECT_EQ(walker.PixelX(), pixels[frame]) << frame;
  }
  EXPECT_FALSE(walker.Moving());
  // After a whole step the pattern rests at 1.
  EXPECT_EQ(walker.Pattern(), 1);
  EXPECT_EQ(walker.Y(), 1);

  walker.Walk(Direction::Right);  // the edge of the map
  EXPECT_FALSE(walker.Moving());
  EXPECT_EQ(walker.X(), 2);
  // Cell 2 is (2, 0), directly above the walker at (2, 1).
  SetLower(2, 0);
  walker.Walk(Direction::Up);  // a closed cell: turns, stays
  EXPECT_EQ(walker.Facing(), Direction::Up);
  EXPECT_EQ(walker.Y(), 1);
  EXPECT_FALSE(walker.Moving());
}

TEST_F(SmallMap, StridesAlternateFromStepToStep) {
  // Starting at column 0 leaves room for two steps to the right on the 3-wide map.
  TFieldWalker walker(passability_, 0, 1);
  walker.Walk(Direction::Right);
  walker.Tick();
  const int first = walker.Pattern();
  // Seven more ticks finish the eight-frame step, so the next Walk is accepted.
  for (int i = 0; i < 7; ++i) walker.Tick();
  walker.Walk(Direction::Right);
  walker.Tick();
  EXPECT_NE(first, 1);
  // The second step must use the opposite stride: a first stride of 0 makes the second 2, and a
  // first of 2 makes it 0.
  EXPECT_EQ(walker.Pattern(), 2 - first);
}

}  // namespace
}  // namespace tessaly::runtime
