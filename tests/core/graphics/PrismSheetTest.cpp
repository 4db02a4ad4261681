// Colour table arithmetic, compositing and region helpers of sheets and boards,
// with expected values worked out by hand from the colour rules.
#include <gtest/gtest.h>

#include <functional>

#include "GraphicsTestUtil.h"
#include "core/graphics/HighColorDIB.h"
#include "core/graphics/ImageFile.h"
#include "core/graphics/PrismSheet.h"

namespace tessaly {
namespace {

// Packs a 5-6-5 colour: red 0–31 in bits 11–15, green 0–63 in bits 5–10 and blue 0–31 in bits 0–4.
// Nothing is masked, so an out-of-range channel spills into its neighbour. For example, Pack(25,
// 25, 5) = 25 × 2048 + 25 × 32 + 5 = 52005.
uint16_t Pack(int r, int g, int b) {
  return uint16_t(r << 11 | g << 5 | b);
}

// A sheet whose palette entry 1 is (200, 100, 40): 5-6-5 channels (25, 25, 5).
TPrismSheet SampleSheet(int width = 4, int height = 4) {
  TPrismSheet sheet;
  sheet.SetSize(width, height);
  sheet.Colors()[1] = {200, 100, 40};
  sheet.Colors()[2] = {255, 255, 255};
  sheet.Colors()[3] = {255, 0, 0};
  // The colour table is rebuilt only by a refresh. The refresh-on-change test relies on this: a
  // palette edit alone leaves the table stale.
  sheet.RefreshColors();
  return sheet;
}

TEST(PrismSheetTest, ColourTableFollowsTheAdjustments) {
  struct Case {
    const char* name;
    std::function<void(TPrismSheet&)> adjust;
    uint16_t expected;  // entry 1
  };
  // Neutral is the plain conversion of (200, 100, 40): 200 / 8 = 25, 100 / 4 = 25, 40 / 8 = 5.
  // Brightness 50 halves each channel, and brightness 200 saturates this entry to white. Two
  // saturation-50 controls give the same grey as saturation 0. The tint moves red and blue halfway
  // to white: 25 + (31 − 25) / 2 = 28 and 5 + (31 − 5) / 2 = 18.
  const Case cases[] = {
      {"neutral", [](TPrismSheet&) {}, Pack(25, 25, 5)},
      // L = (75 + 75 + 5) / 10 = 15: grey is (15, 30, 15).
      {"saturation 0", [](TPrismSheet& s) { s.ColorControl1().SetChannels(100, 100, 100, 0); },
       Pack(15, 30, 15)},
      {"saturation 200", [](TPrismSheet& s) { s.ColorControl1().SetChannels(100, 100, 100, 200); },
       Pack(31, 15, 0)},
      {"controls combine",
       [](TPrismSheet& s) {
         s.ColorControl1().SetChannels(100, 100, 100, 50);
         s.ColorControl2().SetChannels(100, 100, 100, 50);
       },
       Pack(15, 30, 15)},
      {"red 150, green 50", [](TPrismSheet& s) { s.ColorControl1().SetChannels(150, 50, 100, 100); },
       Pack(28, 12, 5)},
      {"tint white at 16", [](TPrismSheet& s) { s.ColorControl1().SetTint(31, 31, 31, 16); },
       Pack(28, 43, 18)},
      {"brightness 50", [](TPrismSheet& s) { s.SetBrightness(50); }, Pack(12, 12, 2)},
      {"brightness 200", [](TPrismSheet& s) { s.SetBrightness(200); }, Pack(31, 63, 31)},
  };
  // Each case starts from a fresh sample sheet, so no adjustment carries into the next case.
  for (const auto& c : cases) {
    TPrismSheet sheet = SampleSheet();
    c.adjust(sheet);
    EXPECT_EQ(sheet.ColorTable()[1], c.expected) << c.name;
    // Only the brightness 50 case pins entry 2, where white (31, 63, 31) is halved to (15, 31,
    // 15).
    EXPECT_EQ(sheet.ColorTable()[2],
              c.name == std::string("brightness 50") ? Pack(15, 31, 15) : sheet.ColorTable()[2]);
  }
}

TEST(PrismSheetTest, ColourControlRefreshesOnlyOnChange) {
  TPrismSheet sheet = SampleSheet();
  // Palette entry 1 becomes black without a refresh. The table keeps (25, 25, 5) until something
  // rebuilds it, and a rebuild then shows up as 0.
  sheet.Colors()[1] = {0, 0, 0};
  sheet.ColorControl1().SetChannels(100, 100, 100, 100);  // unchanged: no refresh
  EXPECT_EQ(sheet.ColorTable()[1], Pack(25, 25, 5));
  sheet.ColorControl1().SetChannels(100, 100, 100, 99, false);  // changed, refresh not asked
  EXPECT_EQ(sheet.ColorTable()[1], Pack(25, 25, 5));
  // Reset rebuilds the table, which now picks up the black entry.
  sheet.ColorControl1().Reset();
  EXPECT_EQ(sheet.ColorTable()[1], 0);
}

TEST(PrismSheetTest, RotateHueKeepsEntryZeroAndTurnsColours) {
  TPrismSheet sheet = SampleSheet();
  sheet.Colors()[0] = {255, 0, 0};
  // A full 360 degree turn must give back exactly the same palette.
  Palette before = sheet.Colors();
  sheet.RotateHue(360);
  EXPECT_EQ(sheet.Colors(), before);
  // A 120 degree turn takes pure red to pure green and updates the table along with the palette.
  // Entry 0 stays as it was even though it is red too.
  sheet.RotateHue(120);
  EXPECT_EQ(sheet.Colors()[0], (RgbColor{255, 0, 0}));
  EXPECT_EQ(sheet.Colors()[3], (RgbColor{0, 255, 0}));
  EXPECT_EQ(sheet.ColorTable()[3], Pack(0, 63, 0));
}

class BoardTest : public ::testing::Test {
 protected:
  // Board filled with colour d = (10, 20, 30); sheet of index 0 and 1 in a 2 × 1 picture.
  void SetUp() override {
    board.SetSize(4, 2);
    board.FillRect(RectXYWH(0, 0, 4, 2), Pack(10, 20, 30));
    sheet = SampleSheet(2, 1);
    sheet.Row(0)[0] = 0;
    sheet.Row(0)[1] = 1;
  }
  TPrismBoard board;
  TPrismSheet sheet;
};

TEST_F(BoardTest, OpacityAndTransparency) {
  struct Case {
    bool transparent;
    int opacity;
    uint16_t index0, index1;
  };
  const uint16_t under = Pack(10, 20, 30), black = 0;
  // Opacity 128: e = 129, f = 128: (129 × 25 + 128 × 10) / 256 = 17, (129 × 25 + 128 × 20) / 256 = 22,
  // (129 × 5 + 128 × 30) / 256 = 17; index 0 over the board: (128 × 10) / 256 = 5, 10, 15.
  const Case cases[] = {
      {false, 255, black, Pack(25, 25, 5)},
      {false, 300, black, Pack(25, 25, 5)},
      {true, 255, under, Pack(25, 25, 5)},
      {true, 128, under, Pack(17, 22, 17)},
      {false, 128, Pack(5, 10, 15), Pack(17, 22, 17)},
      // 254: e = 255, f = 2: (255 × 25 + 2 × 10) / 256 = 24.
      {true, 254, under, Pack(24, 25, 5)},
  };
  // Opacity above 255 acts as 255. With transparency off, index 0 draws palette entry 0 (black),
  // which at opacity 128 halves the board colour.
  for (const auto& c : cases) {
    // SetUp runs again so each case draws on a fresh board with an untouched sheet; otherwise
    // earlier cases would blend into later ones.
    SetUp();
    sheet.SetTransparent(c.transparent);
    sheet.SetOpacity(c.opacity);
    board.DrawSheet(1, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.PixelAt(1, 0), c.index0) << c.opacity;
    EXPECT_EQ(board.PixelAt(2, 0), c.index1) << c.opacity;
    // The 2 × 1 sheet covers only board columns 1 and 2, so columns 0 and 3 must keep the fill.
    EXPECT_EQ(board.PixelAt(0, 0), under);
    EXPECT_EQ(board.PixelAt(3, 0), under);
  }
}

TEST_F(BoardTest, ClippingKeepsAlignment) {
  TPrismSheet big = SampleSheet(3, 3);
  for (int y = 0; y < 3; ++y) {
    // Values cycle 1, 2, 3 along the diagonals, so a misaligned clip would show a different
    // colour.
    for (int x = 0; x < 3; ++x) big.Row(y)[x] = uint8_t(1 + (x + y) % 3);
  }
  board.Clear();
  board.DrawSheet(-1, -1, big.BoundsRect(), big);  // only source (1..2, 1..2) lands, at (0..1, 0..1)
  EXPECT_EQ(board.PixelAt(0, 0), big.ColorTable()[big.Row(1)[1]]);
  EXPECT_EQ(board.PixelAt(1, 1), big.ColorTable()[big.Row(2)[2]]);
  // After the shift the 3 × 3 sheet ends at board column 1, so column 2 stays cleared.
  EXPECT_EQ(board.PixelAt(2, 0), 0);
  board.Clear();
  board.DrawSheet(3, 1, RectXYWH(-1, 0, 3, 3), big);  // source left of the sheet moves the target too
  // Source column −1 lies outside the sheet, so the target moves right to x 4, past the 4-wide
  // board, and (3, 1) stays clear.
  EXPECT_EQ(board.PixelAt(3, 1), 0);
  board.DrawSheet(10, 10, big.BoundsRect(), big);  // nothing left: no effect
}

TEST_F(BoardTest, StretchIsNearestNeighbourAndClipsInProportion) {
  board.SetSize(8, 4);
  sheet.SetTransparent(false);
  // Each source pixel becomes 4 × 2 board cells: index 0 covers x −2..1 and index 1 covers x 2..5.
  // Clipping the first two columns keeps that proportion rather than squeezing the rest.
  board.StretchSheet(RectXYWH(-2, 0, 8, 2), sheet, sheet.BoundsRect());  // 2 × 1 → 8 × 2, first 2 columns off
  const uint16_t c1 = sheet.ColorTable()[1];
  const uint16_t expected[8] = {0, 0, c1, c1, c1, c1, 0, 0};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(board.PixelAt(x, y), expected[x]) << x << "," << y;
  }
  board.Clear();
  board.DrawSheetZoomed(4, 2, 2.0, 1, 1, RectXYWH(1, 0, 1, 1), sheet);  // zoom 2: (2, 0)–(6, 4)
  EXPECT_EQ(board.PixelAt(2, 0), c1);
  EXPECT_EQ(board.PixelAt(5, 3), c1);
  // The zoomed area ends before x 6, so (6, 3) stays clear, as does (1, 0) before its start.
  EXPECT_EQ(board.PixelAt(6, 3), 0);
  EXPECT_EQ(board.PixelAt(1, 0), 0);
}

TEST_F(BoardTest, BoardBrightnessIsAppliedToTheSheet) {
  board.SetBrightness(50);
  // Drawing copies the board's brightness onto the sheet, so index 1 comes out halved, from (25,
  // 25, 5) to (12, 12, 2).
  board.DrawSheet(0, 0, RectXYWH(1, 0, 1, 1), sheet);
  EXPECT_EQ(sheet.Brightness(), 50);
  EXPECT_EQ(board.PixelAt(0, 0), Pack(12, 12, 2));
}

TEST(PrismBoardTest, RowStrideAndSizes) {
  TPrismBoard board(5, 1);
  // A one-row board reports stride 0. With two rows the stride is 5 pixels × 2 bytes = 10, with no
  // padding.
  EXPECT_EQ(board.RowStride(), 0);
  board.SetSize(5, 2);
  EXPECT_EQ(board.RowStride(), 10);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(board.Row(1)) - reinterpret_cast<uint8_t*>(board.Row(0)), 10);
  TPrismBoard other(3, 3);
  other.FillRect(RectXYWH(0, 0, 3, 3), 0x1234);
  // Of the 3 × 3 source, only column 0, rows 1–2, lands, at board column 4, rows 0–1; column 3 is
  // untouched.
  board.CopyBoard(4, -1, Rect{0, 0, 3, 3}, other);
  EXPECT_EQ(board.PixelAt(4, 0), 0x1234);
  EXPECT_EQ(board.PixelAt(3, 0), 0);
}

TEST(PrismSheetRegionTest, EmptySolidSameMirrorAndCopy) {
  TPrismSheet sheet;
  sheet.SetSize(4, 2);
  const uint8_t pixels[2][4] = {{0, 1, 2, 0}, {3, 1, 2, 0}};
  for (int y = 0; y < 2; ++y) std::copy(pixels[y], pixels[y] + 4, sheet.Row(y));
  // A region is empty when every pixel is index 0: column 3 is all zeros, while column 0 holds a
  // 3.
  EXPECT_TRUE(sheet.IsRegionEmpty(RectXYWH(3, 0, 1, 2)));
  EXPECT_FALSE(sheet.IsRegionEmpty(RectXYWH(0, 0, 1, 2)));
  // A region is solid when no pixel is index 0: columns 1–2 hold only 1s and 2s. An empty
  // rectangle counts as both solid and empty.
  EXPECT_TRUE(sheet.IsRegionSolid(RectXYWH(1, 0, 2, 2)));
  EXPECT_TRUE(sheet.IsRegionSolid(Rect{}));
  EXPECT_TRUE(sheet.IsRegionEmpty(Rect{}));
  EXPECT_TRUE(sheet.SameRegion(RectXYWH(1, 0, 1, 2), RectXYWH(1, 0, 1, 2)));
  // Regions are compared pixel by pixel. Columns 1–2 read 1, 2 in both rows, but columns 0–1 read
  // 0, 1 against 3, 1, and regions of different sizes never match.
  EXPECT_TRUE(sheet.SameRegion(RectXYWH(1, 0, 2, 1), RectXYWH(1, 1, 2, 1)));
  EXPECT_FALSE(sheet.SameRegion(RectXYWH(0, 0, 2, 1), RectXYWH(0, 1, 2, 1)));
  EXPECT_FALSE(sheet.SameRegion(RectXYWH(0, 0, 2, 1), RectXYWH(0, 0, 1, 1)));

  TPrismSheet copy;
  copy.SetSize(4, 2);
  std::fill(copy.Row(0), copy.Row(0) + 8, 9);
  sheet.SetTransparent(true);
  // Source row 0, 1, 2, 0 placed at x −1 lands 1, 2 at columns 0–1. The last 0 is transparent, so
  // column 2 keeps its 9, and column 3 lies past the source.
  copy.CopyRegion(-1, 0, RectXYWH(0, 0, 4, 1), sheet);  // source column 0 falls off the left
  EXPECT_EQ(std::vector<uint8_t>(copy.Row(0), copy.Row(0) + 4), (std::vector<uint8_t>{1, 2, 9, 9}));

  sheet.Mirror();
  // Mirroring flips each row left to right, so 3, 1, 2, 0 becomes 0, 2, 1, 3.
  EXPECT_EQ(std::vector<uint8_t>(sheet.Row(1), sheet.Row(1) + 4), (std::vector<uint8_t>{0, 2, 1, 3}));
}

TEST(PrismSheetLoadTest, LoadsEightBitImagesOnlyAndSwallowsErrorsWhenAsked) {
  TPrismSheet sheet;
  // Auto size lets a load resize the sheet to the image.
  sheet.SetAutoSize(true);
  sheet.LoadFromFile(test::GraphicsFixture("indexed.xyz"), true);
  EXPECT_EQ(sheet.Width(), test::kFixtureWidth);
  EXPECT_EQ(sheet.PixelAt(2, 1), test::FixtureIndex(2, 1));
  EXPECT_EQ(sheet.ColorTable()[15], Rgb565(255, 0, 88));

  try {
    // With the second argument true, a failed load raises GraphicError, and a 24-bit image is
    // refused.
    sheet.LoadFromFile(test::GraphicsFixture("magick_24bit.bmp"), true);
    ADD_FAILURE();
  } catch (const GraphicError& e) {
    EXPECT_STREQ(e.what(), "Invalid image format");
  }
  // With false the missing file raises nothing, and afterwards the sheet reads as all index 0.
  sheet.LoadFromFile(test::GraphicsFixture("missing.png"), false);
  EXPECT_TRUE(sheet.IsRegionEmpty(sheet.BoundsRect()));

  TPrismSheet fixed;  // auto size off: the image is clipped to the sheet
  fixed.SetSize(4, 2);
  fixed.CopyFromBitmap(LoadImageFile(test::GraphicsFixture("indexed.xyz")), 1, 2);
  // Pixels are read from image offset (1, 2), so sheet pixel (3, 1) is image pixel (4, 3).
  EXPECT_EQ(fixed.PixelAt(3, 1), test::FixtureIndex(4, 3));
}

TEST(HighColorDIBTest, LayoutAndRowRange) {
  THighColorDIB dib;
  dib.SetSize(3, 2);
  // Three 16-bit pixels take 6 bytes, rounded up to a 4-byte boundary for a stride of 8. Rows are
  // stored bottom-up, so row 0 lies 8 bytes after row 1.
  EXPECT_EQ(dib.RowStride(), 8);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(dib.Row(0)) - reinterpret_cast<uint8_t*>(dib.Row(1)), 8);  // bottom-up
  try {
    dib.Row(2);
    ADD_FAILURE();
  } catch (const InvalidGraphicOperation& e) {
    EXPECT_STREQ(e.what(), "Scanline index has exceeded the valid range.");
  }
  // A size too large to allocate throws OutOfResourcesError.
  EXPECT_THROW(dib.SetSize(100000, 100000), OutOfResourcesError);
}

}  // namespace
}  // namespace tessaly
