// The widget-free rules of the "Animations" page: the grid, hit tests, cell
// slots and priority, paste positions, the shifts of scope and Y-position,
// the timing list, the menus and the schedule of Play.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "editor/dbedit/AnimationRules.h"

namespace tessaly {
namespace {

struct CellSpec {
  int x, y;
  bool visible = true;
  int zoom = 100;
};

// A frame holding the cells; cell n (from 1) shows pattern n to tell the
// cells apart after moves.
struct TestFrame : TLcfAnimationPatternItem {
  TestFrame(std::initializer_list<CellSpec> cells) : TLcfAnimationPatternItem(1) {
    for (const CellSpec& spec : cells) {
      TLcfAnimationCellItem& cell = this->cells.Append();
      cell.x = spec.x;
      cell.y = spec.y;
      cell.visible = spec.visible;
      cell.zoom = spec.zoom;
      cell.pattern = this->cells.Count();
    }
  }
};

std::vector<int> Patterns(const TLcfAnimationPatternItem& frame) {
  std::vector<int> patterns;
  for (const TLcfAnimationCellItem& cell : frame.cells) patterns.push_back(cell.visible ? cell.pattern : -1);
  return patterns;
}

TEST(AnimationRules, SnapRoundsToTheGridAndKeepsTheReach) {
  const struct {
    int value;
    bool grid;
    int expected;
  } cases[] = {
      {13, true, 16},     {12, true, 8},   {0, true, 0},        {-3, true, 0},
      {-4, true, -8},     {-5, true, -8},  {319, true, 320},    {325, true, 320},
      {-323, true, -320}, {13, false, 13}, {-400, false, -320}, {321, false, 320},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SnapCoordinate(c.value, c.grid), c.expected) << c.value << (c.grid ? " grid" : "");

  // Positions from a damaged file move without wrapping around.
  TestFrame far({{INT32_MAX, INT32_MIN}});
  MoveCells(far, 8, -8, true);
  EXPECT_EQ((CellOffset{far.cells.ItemAt(0)->x, far.cells.ItemAt(0)->y}), (CellOffset{320, -320}));
}

TEST(AnimationRules, CellBoxesFollowZoomAndSheetSize) {
  TLcfAnimationCellItem cell;
  EXPECT_EQ(AnimationCellBox(cell, false), (CellBox{-48, -48, 48, 48}));
  EXPECT_EQ(AnimationCellBox(cell, true), (CellBox{-64, -64, 64, 64}));
  cell.x = 1;
  cell.y = -10;
  cell.zoom = 33;  // half extent 15.84
  EXPECT_EQ(AnimationCellBox(cell, false), (CellBox{-15, -26, 17, 6}));
}

TEST(AnimationRules, HitTestTakesTheTopmostVisibleCellAndCtrlTheNextLower) {
  const TestFrame frame({{0, 0}, {20, 0}, {0, 0, false}});
  const struct {
    CellOffset point;
    bool ctrl;
    int expected;
  } cases[] = {
      {{10, 0}, false, 1},                       // cell 3 is invisible
      {{10, 0}, true, 0},                        // the next lower one under the point
      {{60, 0}, false, 1},  {{60, 0}, true, 1},  // nothing lower: the topmost stays
      {{-40, 0}, false, 0}, {{100, 0}, false, -1}, {{48, 0}, false, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HitCell(frame, c.point, false, c.ctrl), c.expected) << c.point.x << (c.ctrl ? " ctrl" : "");
}

TEST(AnimationRules, EightCellsAtMostAndDeletedSlotsAreReused) {
  TestFrame frame(std::initializer_list<CellSpec>{});
  for (int i = 0; i < 8; ++i) EXPECT_EQ(PlaceCell(frame, i, {i, i}), i);
  EXPECT_EQ(PlaceCell(frame, 9, {0, 0}), -1);
  EXPECT_EQ(FreeCellSlot(frame), -1);

  EXPECT_EQ(DeleteCell(frame, 2), 7);  // the selection goes to the last remaining index
  EXPECT_EQ(frame.cells.Count(), 8);
  EXPECT_FALSE(frame.cells.ItemAt(2)->visible);
  frame.cells.ItemAt(2)->zoom = 300;
  EXPECT_EQ(PlaceCell(frame, 24, {-8, 16}), 2);
  const TLcfAnimationCellItem& reused = *frame.cells.ItemAt(2);
  EXPECT_TRUE(reused.visible);
  EXPECT_EQ(reused.pattern, 24);
  EXPECT_EQ(reused.zoom, 100);  // back to the defaults
  EXPECT_EQ((CellOffset{reused.x, reused.y}), (CellOffset{-8, 16}));
}

TEST(AnimationRules, PriorityMovesTheCellAndDeletingTrimsTheTail) {
  TestFrame frame({{0, 0}, {1, 1}, {2, 2}});
  EXPECT_EQ(RaiseCell(frame, 2), 3);  // the last: an invisible slot goes below it
  EXPECT_EQ(Patterns(frame), (std::vector<int>{1, 2, -1, 3}));
  EXPECT_EQ(LowerCell(frame, 1), 0);
  EXPECT_EQ(Patterns(frame), (std::vector<int>{2, 1, -1, 3}));
  EXPECT_EQ(LowerCell(frame, 0), -1);
  EXPECT_EQ(DeleteCell(frame, 3), 1);  // trailing invisible slots go with it
  EXPECT_EQ(Patterns(frame), (std::vector<int>{2, 1}));
  EXPECT_EQ(DeleteCell(frame, 0), 1);  // a hole in the middle stays
  EXPECT_EQ(Patterns(frame), (std::vector<int>{-1, 1}));
  EXPECT_EQ(DeleteCell(frame, 1), -1);
  EXPECT_EQ(frame.cells.Count(), 0);

  TestFrame full({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
  EXPECT_EQ(RaiseCell(full, 7), -1);
  EXPECT_EQ(RaiseCell(full, 6), 7);
}

TEST(AnimationRules, PastedCellsStepAwayFromEqualCells) {
  const TestFrame frame({{0, 0}, {8, 8}, {16, 16, false}, {40, 40, true, 50}});
  const struct {
    CellOffset at;
    int zoom;
    bool grid;
    CellOffset expected;
  } cases[] = {
      {{2, 3}, 100, true, {16, 16}},  // (0,0) and (8,8) are taken; the invisible cell does not count
      {{2, 3}, 100, false, {2, 3}},   // free without the grid
      {{0, 0}, 100, false, {16, 16}}, {{40, 40}, 100, true, {40, 40}},  // same place, other zoom
      {{40, 40}, 50, true, {48, 48}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PastePosition(frame, c.zoom, c.at, c.grid), c.expected) << c.at.x << "," << c.at.y;

  // In the corner of the reach the copy cannot step away: it lands on the cell.
  const TestFrame corner({{320, 320}, {312, 312}});
  EXPECT_EQ(PastePosition(corner, 100, {320, 320}, true), (CellOffset{320, 320}));
  EXPECT_EQ(PastePosition(corner, 100, {312, 312}, true), (CellOffset{320, 320}));
}

TEST(AnimationRules, DraggingStepsTowardThePointerWithinTheReach) {
  const struct {
    DragAxis from;
    int pointer, step;
    DragAxis expected;
  } cases[] = {
      {{0, 0}, 4, 8, {0, 0}},  // half a step is not enough
      {{0, 0}, 5, 8, {8, 8}},         {{0, 0}, 19, 8, {16, 16}},
      {{0, 0}, 21, 8, {24, 24}},     // nearer to 24
      {{100, 30}, 90, 1, {90, 20}},  // the cell follows the tracked point
      {{0, 316}, 50, 8, {8, 324}},   // a step right only while below 320
      {{0, 320}, 50, 8, {0, 320}},    {{0, -319}, -50, 1, {-1, -320}},
      {{0, -320}, -50, 1, {0, -320}},
  };
  for (const auto& c : cases) {
    const DragAxis moved = StepDragAxis(c.from, c.pointer, c.step);
    EXPECT_EQ(moved.tracked, c.expected.tracked) << c.pointer;
    EXPECT_EQ(moved.coordinate, c.expected.coordinate) << c.pointer;
  }
}

TEST(AnimationRules, ADragMovesTheCellOrAllAndCancelPutsThemBack) {
  TestFrame frame({{0, 0}, {-200, -200}});
  TCellDrag drag;
  drag.Start(frame, 0, {2, 1}, false);
  EXPECT_FALSE(drag.Move({5, 4}, false, true));  // less than half a grid step
  EXPECT_TRUE(drag.Move({21, -4}, true, true));
  EXPECT_EQ((CellOffset{frame.cells.ItemAt(0)->x, frame.cells.ItemAt(0)->y}), (CellOffset{16, -8}));
  EXPECT_EQ((CellOffset{frame.cells.ItemAt(1)->x, frame.cells.ItemAt(1)->y}), (CellOffset{-184, -208}));
  EXPECT_TRUE(drag.Move({30, -4}, false, false));  // without the grid, one pixel steps; the others stay
  EXPECT_EQ(frame.cells.ItemAt(0)->x, 28);
  EXPECT_EQ(frame.cells.ItemAt(1)->x, -184);
  EXPECT_TRUE(drag.Move({900, -4}, false, false));
  EXPECT_EQ(frame.cells.ItemAt(0)->x, 320);  // kept within the reach
  EXPECT_FALSE(drag.Cancel());
  EXPECT_EQ(Patterns(frame), (std::vector<int>{1, 2}));
  EXPECT_EQ((CellOffset{frame.cells.ItemAt(0)->x, frame.cells.ItemAt(1)->x}), (CellOffset{0, -200}));
  EXPECT_FALSE(drag.Active());

  drag.Start(frame, 1, {0, 0}, true);  // the press placed the cell: a change even without moving
  EXPECT_TRUE(drag.End());
  drag.Start(frame, -1, {0, 0}, false);  // a press beside every cell drags nothing
  EXPECT_FALSE(drag.Move({100, 100}, true, false));
  EXPECT_FALSE(drag.End());
}

TEST(AnimationRules, ScopeAndYPositionShiftsKeepCellsOnTheTarget) {
  using A = TLcfAnimationItem;
  EXPECT_EQ(YPositionShift(A::kFeet, A::kHead, 100), 100);
  EXPECT_EQ(YPositionShift(A::kHead, A::kFeet, 100), -100);
  EXPECT_EQ(YPositionShift(A::kCenter, A::kFeet, 101), -50);  // truncated toward zero
  EXPECT_EQ(YPositionShift(A::kFeet, A::kCenter, 101), 50);
  EXPECT_EQ(ScopeShift(A::kSingle, A::kScreen, A::kFeet, 100), 50);
  EXPECT_EQ(ScopeShift(A::kSingle, A::kScreen, A::kHead, 100), -50);
  EXPECT_EQ(ScopeShift(A::kScreen, A::kSingle, A::kFeet, 100), -50);
  EXPECT_EQ(ScopeShift(A::kScreen, A::kSingle, A::kCenter, 100), 0);
  EXPECT_EQ(ScopeShift(A::kSingle, A::kSingle, A::kFeet, 100), 0);

  A animation(1);
  animation.SetFrameCount(2);
  animation.Frame(1)->cells.Append().y = 10;
  animation.Frame(2)->cells.Append().y = -300;
  ShiftAllCells(animation, YPositionShift(A::kFeet, A::kHead, 100));
  EXPECT_EQ(animation.Frame(1)->cells.ItemAt(0)->y, 110);
  EXPECT_EQ(animation.Frame(2)->cells.ItemAt(0)->y, -200);
}

TEST(AnimationRules, TimingLinesAndFrameLines) {
  EXPECT_EQ(FrameLine(7), "<  7>");
  EXPECT_EQ(FrameLine(500), "<500>");
  TLcfAnimationTimingItem timing(1);
  timing.frame = 3;
  EXPECT_EQ(TimingColumns(timing), (std::array<ByteString, 4>{"< 3>", "", "", ""}));
  timing.frame = 12;
  timing.sound.fileName = "Blow";
  timing.flashScope = TLcfAnimationTimingItem::kTarget;
  std::tie(timing.flashRed, timing.flashGreen, timing.flashBlue, timing.flashStrength) =
      std::tuple(31, 0, 5, 20);
  timing.shakeScope = TLcfAnimationTimingItem::kScreen;
  EXPECT_EQ(TimingColumns(timing),
            (std::array<ByteString, 4>{"<12>", "Blow", "Target(R31,G00,B05,V20)", "Screen"}));
  timing.flashScope = TLcfAnimationTimingItem::kScreen;
  timing.shakeScope = TLcfAnimationTimingItem::kTarget;
  EXPECT_EQ(TimingColumns(timing)[2], "Screen(R31,G00,B05,V20)");
  EXPECT_EQ(TimingColumns(timing)[3], "Target");
}

TEST(AnimationRules, TimingMenuHonoursTheFiveHundredLimit) {
  const struct {
    int line, count;
    bool clip;
    bool edit, cut, paste;
  } cases[] = {
      {-1, 3, true, false, false, false},                                      // nothing selected
      {1, 3, false, true, true, false},                                        // a timing line
      {1, 3, true, true, true, true},        {3, 3, true, true, false, true},  // the empty line adds
      {499, 500, true, true, true, false},  // full: a timing can be edited, nothing added
      {500, 500, true, false, false, false}, {0, 0, true, true, false, true},
  };
  for (const auto& c : cases) {
    const TimingMenuState state = TimingMenu(c.line, c.count, c.clip);
    EXPECT_EQ(state.edit, c.edit) << c.line << "/" << c.count;
    EXPECT_EQ(state.cut, c.cut) << c.line << "/" << c.count;
    EXPECT_EQ(state.copy, c.cut) << c.line << "/" << c.count;
    EXPECT_EQ(state.remove, c.cut) << c.line << "/" << c.count;
    EXPECT_EQ(state.paste, c.paste) << c.line << "/" << c.count;
  }
}

TEST(AnimationRules, CellMenuFollowsSelectionRoomAndPosition) {
  const TestFrame three({{0, 0}, {1, 1}, {2, 2}});
  const TestFrame eight({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
  CellMenuState none = CellMenu(&three, -1, true);
  EXPECT_FALSE(none.properties || none.cut || none.copy || none.remove || none.increase || none.decrease);
  EXPECT_TRUE(none.paste);
  EXPECT_FALSE(CellMenu(&three, -1, false).paste);
  CellMenuState first = CellMenu(&three, 0, false);
  EXPECT_TRUE(first.properties && first.increase);
  EXPECT_FALSE(first.decrease);
  CellMenuState last = CellMenu(&eight, 7, true);
  EXPECT_FALSE(last.increase);
  EXPECT_TRUE(last.decrease);
  EXPECT_FALSE(last.paste);  // no room
}

// A clock that moves only when slept.
class FakeClock : public IPlayClock {
 public:
  int64_t NowMs() override { return now; }
  void SleepMs(int ms) override {
    now += ms;
    ++sleeps;
  }
  int64_t now = 5000;
  int sleeps = 0;
};

TEST(AnimationRules, PlayShowsEachPictureOnItsDeadline) {
  FakeClock clock;
  std::vector<std::pair<int, int64_t>> shown;
  std::vector<int> drawn, sounded;
  PlaySteps steps;
  steps.draw = [&](int i) { drawn.push_back(i); };
  steps.sounds = [&](int frame) { sounded.push_back(frame); };
  steps.show = [&](int i) { shown.emplace_back(i, clock.now - 5000); };
  RunAnimationPlay(3, clock, steps);
  ASSERT_EQ(shown.size(), 23u);  // ten empty pictures before and after the three frames
  for (size_t k = 0; k < shown.size(); ++k) {
    const int i = int(k) - 10;
    EXPECT_EQ(shown[k].first, i);
    EXPECT_EQ(shown[k].second, 330 + 33 * i) << i;
  }
  EXPECT_EQ(drawn.front(), -10);
  EXPECT_EQ(drawn.back(), 12);
  EXPECT_EQ(sounded, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(clock.sleeps, 330 + 33 * 12);  // one millisecond at a time
}

}  // namespace
}  // namespace tessaly
