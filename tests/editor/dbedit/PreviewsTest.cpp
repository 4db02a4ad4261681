/*
 * Tests for the picture helpers behind the player pages' previews, called directly without any
 * widget: the walking frame shown at each tick, cutting a cell from a paletted sheet into an
 * image, and listing the frames of a battler's poses.
 */
#include <gtest/gtest.h>

#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {
namespace {

TEST(WalkingPreview, StepsMiddleLeftMiddleRightAndTurnsEvery16Ticks) {
  struct Case {
    int tick;
    WalkingFrame frame;
  } cases[] = {{0, {1, 2}},  {1, {0, 2}},  {2, {1, 2}},  {3, {2, 2}},  {4, {1, 2}},
               {15, {2, 2}}, {16, {1, 3}}, {32, {1, 0}}, {48, {1, 1}}, {64, {1, 2}}};
  // The first value steps 1, 0, 1, 2 on successive ticks; the second starts at 2 and moves to 3, 0
  // and 1 every 16 ticks, so tick 64 shows the same frame as tick 0.
  for (const Case& c : cases) EXPECT_EQ(WalkingFrameAt(c.tick), c.frame) << c.tick;
}

// A 4 × 2 sheet: index 0 (transparent) on the left, 1 (red) and 2 (blue) on the right.
TPrismSheet SmallSheet() {
  TPrismSheet sheet;
  sheet.SetSize(4, 2);
  sheet.Colors()[1] = {255, 0, 0};
  sheet.Colors()[2] = {0, 0, 255};
  for (int y = 0; y < 2; ++y) {
    sheet.Row(y)[2] = 1;
    sheet.Row(y)[3] = 2;
  }
  return sheet;
}

TEST(SheetCell, IndexZeroIsTransparentAndTranslucentHalves) {
  TPrismSheet sheet = SmallSheet();
  // The cell starts at sheet column 1, so its left pixel is index 0 and fully transparent, while
  // the next two are red and blue.
  QImage cell = SheetCell(sheet, RectXYWH(1, 0, 3, 2), false);
  ASSERT_EQ(cell.size(), QSize(3, 2));
  EXPECT_EQ(qAlpha(cell.pixel(0, 0)), 0);
  EXPECT_EQ(cell.pixel(1, 1), qRgba(255, 0, 0, 255));
  EXPECT_EQ(cell.pixel(2, 0), qRgba(0, 0, 255, 255));
  // Translucent drawing halves alpha to 128, and a pixel past the sheet's right edge stays
  // transparent.
  QImage translucent = SheetCell(sheet, RectXYWH(2, 0, 4, 2), true);  // reaches past the sheet
  EXPECT_EQ(qAlpha(translucent.pixel(0, 0)), 128);
  EXPECT_EQ(qAlpha(translucent.pixel(3, 1)), 0);
}

TEST(BattlerPreview, ShowsThreeFramesOfEverySheetPose) {
  TLcfAnimation2Item animation;
  auto& idle = *animation.poses.FindById(1);
  idle.graphic = "Hero";
  idle.position = 2;
  auto& fromAnimation = *animation.poses.FindById(2);  // a battle animation: nothing to draw
  fromAnimation.graphic = "Hero";
  fromAnimation.kind = TLcfBattleMyCharacterItem::kBattleAnimation;
  auto& outside = *animation.poses.FindById(3);  // no such row
  outside.graphic = "Hero";
  outside.position = 8;
  auto& last = *animation.poses.FindById(32);
  last.graphic = "Mage";
  // Pose 1 at position 2 takes the row at y = 2 × 48 = 96, and pose 32 at position 0 the row at y
  // = 0, each as three 48-wide frames at x 0, 48 and 96; the battle animation pose and the row-8
  // pose add nothing.
  std::vector<BattlerFrame> expected = {
      {"Hero", RectXYWH(0, 96, 48, 48)},  {"Hero", RectXYWH(48, 96, 48, 48)},
      {"Hero", RectXYWH(96, 96, 48, 48)}, {"Mage", RectXYWH(0, 0, 48, 48)},
      {"Mage", RectXYWH(48, 0, 48, 48)},  {"Mage", RectXYWH(96, 0, 48, 48)},
  };
  EXPECT_EQ(BattlerFrames(animation), expected);
  EXPECT_TRUE(BattlerFrames(TLcfAnimation2Item()).empty());
}

}  // namespace
}  // namespace tessaly
