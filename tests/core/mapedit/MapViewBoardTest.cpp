#include <gtest/gtest.h>

#include "core/mapedit/MapViewBoard.h"

namespace tessaly {
namespace {

// Paints every pixel from its cell and its place inside the cell, so a pixel
// copied to the wrong place or a cell not redrawn shows.
void PaintByCell(TPrismBoard& board, int x, int y, int cx, int cy, int size) {
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      if (x + px < 0 || y + py < 0 || x + px >= board.Width() || y + py >= board.Height()) continue;
      board.Row(y + py)[x + px] = uint16_t((cx * 37 + cy * 101 + px * 3 + py * 7) & 0xFFFF);
    }
  }
}

TEST(MapViewBoard, ScrollingMatchesAFullRepaint) {
  struct Case {
    int size, x, y;
  };
  const Case steps[] = {{32, 32, 0}, {32, 0, 32}, {32, 13, -7}, {16, -5, 20}, {8, 300, 0}, {4, 3, 3}};
  for (const Case& step : steps) {
    int painted = 0;
    TMapViewBoard view([&](TPrismBoard& b, int x, int y, int cx, int cy, int s) {
      ++painted;
      PaintByCell(b, x, y, cx, cy, s);
    });
    view.SetMapSize(40, 30);
    view.SetViewSize(200, 120);
    view.SetCellSize(step.size);
    view.ScrollTo(40, 24);
    painted = 0;
    view.ScrollTo(40 + step.x, 24 + step.y);

    TMapViewBoard reference(PaintByCell);
    reference.SetMapSize(40, 30);
    reference.SetViewSize(200, 120);
    reference.SetCellSize(step.size);
    reference.ScrollTo(40 + step.x, 24 + step.y);
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 200; ++x) {
        ASSERT_EQ(view.Board().PixelAt(x, y), reference.Board().PixelAt(x, y))
            << "size " << step.size << " step " << step.x << "," << step.y << " at " << x << "," << y;
      }
    }
    if (step.size == 32 && step.y == 0 && step.x == 32) {
      // Map pixels 40..240 were shown, 72..272 are now: columns 7 (partly shown
      // before) and 8 are drawn, five rows each.
      EXPECT_EQ(painted, 10);
    }
  }
}

TEST(MapViewBoard, CellAndCornerUnderAPoint) {
  TMapViewBoard view(PaintByCell);
  view.SetMapSize(10, 10);
  view.SetViewSize(64, 64);
  view.SetCellSize(16);
  view.ScrollTo(8, 0);
  EXPECT_EQ(view.CellAt(0, 0), (CellPoint{0, 0}));
  EXPECT_EQ(view.CellAt(8, 15), (CellPoint{1, 0}));
  EXPECT_EQ(view.CornerAt(0, 7), (CellPoint{1, 0}));  // 8 px into cell 0 is nearer line 1
  EXPECT_EQ(view.CornerAt(15, 8), (CellPoint{1, 1}));
}

TEST(ZoomSteps, KeepTheCentreAndStepBetweenTheFourSizes) {
  EXPECT_EQ(ZoomedScroll(16, 100, 200), 16 * 300 / 32 - 200);
  EXPECT_EQ(NextCellSize(4, true), 8);
  EXPECT_EQ(NextCellSize(32, true), 32);
  EXPECT_EQ(NextCellSize(8, false), 4);
  EXPECT_EQ(NextCellSize(4, false), 4);
}

}  // namespace
}  // namespace tessaly
