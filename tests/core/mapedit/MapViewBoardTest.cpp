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

namespace tessaly {
namespace {

// The event layer at 32 pixels: a white square with the first page's tile over
// the tile set's colour 0; elsewhere the black grid lines.
TEST(MapCellPainter, EventPictureAndGridInTheEventLayer) {
  TLcfMap map(1);
  map.SetWidth(2);
  map.SetHeight(1);
  for (uint16_t& id : map.Lower().Tiles()) id = 5000;
  map.events.Obtain(1).pages.Obtain(1).graphicIndex = 0;  // upper tile 10000, empty in a blank tile set
  TLcfMapTree tree;
  tree.AddNode(0, 0);
  tree.AddNode(0, 1).type = TLcfMapTreeItem::kMap;
  tree.activeId = 1;
  TLcfEventMap grid;
  grid.Build(tree, map);
  ImageBitmap blank(480, 256, 8);
  blank.Colors()[0] = {0, 0, 255};
  TLcfChipSetGraphic graphic;
  graphic.SetChipSet(ChipSetSettings{});
  graphic.LoadImage("blank", blank);
  TStartPosMark marks;
  TLcfCharSetGraphic characters;
  TMapCellPainter painter{&map,    &graphic, &grid, &marks, &characters,
                          nullptr, 2,        false, 0};  // the event layer
  TPrismBoard board(64, 32);
  board.FillRect(RectXYWH(0, 0, 64, 32), 0x1234);
  map.events.Get(1).x = 0;
  painter.DrawCell(board, 0, 0, 0, 0, 32);
  painter.DrawCell(board, 32, 0, 1, 0, 32);
  const uint16_t blue = Rgb565(0, 0, 255);
  EXPECT_EQ(board.PixelAt(4, 4), 0xFFFF);  // the white square's corner
  EXPECT_EQ(board.PixelAt(26, 26), 0xFFFF);
  EXPECT_EQ(board.PixelAt(5, 5), blue);  // colour 0 under the page's tile
  EXPECT_EQ(board.PixelAt(31, 10), 0);   // grid line on the right edge
  EXPECT_EQ(board.PixelAt(40, 31), 0);   // and along the bottom of the next cell
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

TEST(MapCellPainter, ParallaxShowsThroughTransparentTilesOnlyWhenItFitsTheMap) {
  TLcfMap map(1);
  map.SetWidth(2);
  map.SetHeight(1);
  map.parallaxEnabled = true;
  TPrismSheet panorama;
  panorama.SetSize(32, 16);
  panorama.Colors()[1] = {255, 0, 0};
  panorama.RefreshColors();
  panorama.SetTransparent(false);
  for (int y = 0; y < 16; ++y) std::fill(panorama.Row(y), panorama.Row(y) + 32, uint8_t(1));
  EXPECT_TRUE(ShowsParallaxPreview(map, panorama));
  map.parallaxLoopHorizontal = true;
  EXPECT_FALSE(ShowsParallaxPreview(map, panorama));
  map.parallaxLoopHorizontal = false;
  map.SetWidth(3);
  EXPECT_FALSE(ShowsParallaxPreview(map, panorama));
  map.SetWidth(2);

  TLcfChipSetGraphic graphic;  // a blank tile set: every lower pixel is colour 0
  graphic.SetChipSet(ChipSetSettings{});
  graphic.LoadImage("blank", ImageBitmap(480, 256, 8));
  TMapCellPainter painter{&map, &graphic, nullptr, nullptr, nullptr, &panorama, 3, false, 0};
  TPrismBoard board(32, 32);
  painter.DrawCell(board, 0, 0, 1, 0, 32);
  EXPECT_EQ(board.PixelAt(10, 10), Rgb565(255, 0, 0));
  painter.panorama = nullptr;
  painter.DrawCell(board, 0, 0, 1, 0, 32);
  EXPECT_EQ(board.PixelAt(10, 10), Rgb565(0, 0, 0));  // colour 0 of the tile set shows
}

}  // namespace
}  // namespace tessaly
