// Character sheet cache, battle animation frames and effects, the battle
// window preview, whole-map rendering and the record adapters.
#include <gtest/gtest.h>

#include "GraphicsTestUtil.h"
#include "core/database/LD_Animation.h"
#include "core/database/LD_ChipSet.h"
#include "core/graphics/GR_Animation.h"
#include "core/graphics/GR_CharSet.h"
#include "core/graphics/ImageFile.h"
#include "core/graphics/MapRender.h"
#include "core/graphics/RecordAdapters.h"
#include "core/graphics/TinyGameWindows.h"

namespace tessaly {
namespace {

// Palette entry i maps to a 5-6-5 colour that gives i back (see ChipSetTest).
RgbColor DistinctColor(int i) {
  // Puts the two 4-bit halves of i at the top of red and green: i = 0x5A gives red 80, green 160,
  // blue 0.
  return {uint8_t((i >> 4) << 4), uint8_t((i & 15) << 4), 0};
}
int IndexOf565(uint16_t c) {
  // Takes the high nibble from the 5-bit red field halved and the low one from the 6-bit green
  // field quartered. For red 10 and green 40 that is (10 / 2) << 4 | 40 / 4 = 0x5A.
  return ((c >> 11) / 2) << 4 | ((c >> 5) & 63) / 4;
}

ImageBitmap IndexedImage(int width, int height, const std::function<int(int, int)>& index) {
  // An 8-bit image with the DistinctColor palette, holding index(x, y) at every pixel.
  ImageBitmap image(width, height, 8);
  for (int i = 0; i < 256; ++i) image.Colors()[i] = DistinctColor(i);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.Row(y)[x] = uint8_t(index(x, y));
  }
  return image;
}

// A per-process scratch folder, created in the constructor and removed with its contents in the
// destructor.
class TempFolder {
 public:
  TempFolder()
      : path_(std::filesystem::temp_directory_path() / ("tessaly_preview_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(CharSetGraphicTest, FrameGeometryLoadingAndRefreshKeepsTwentyAtLeast) {
  EXPECT_EQ(TLcfCharSetGraphic::FrameRect(5, 2, 3), RectXYWH(120, 224, 24, 32));

  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "CharSet");
  // The 288 × 256 sheet is cut into 72 × 128 blocks, each filled with block column + 4 × block row
  // + 1. Pixel (150, 200) lies in column 2, row 1, giving 2 + 4 + 1 = 7.
  SaveImageFile(IndexedImage(288, 256, [](int x, int y) { return (x / 72 + y / 128 * 4) + 1; }),
                folder.Path() / "CharSet" / "Hero.png");
  TLcfCharSetGraphic cache(FolderMaterialResolver({folder.Path()}));
  int hero = cache.Use("Hero");
  EXPECT_EQ(cache.SheetAt(hero).PixelAt(150, 200), 7);  // character 6
  // Using a loaded name again returns its existing index rather than adding a second entry.
  EXPECT_EQ(cache.Use("Hero"), hero);

  cache.Clear();
  for (int i = 0; i < 25; ++i) cache.Use("Missing" + std::to_string(i));  // missing files load empty
  EXPECT_EQ(cache.Count(), 25);
  // Only Missing0 to Missing2 are used in this refresh. The counts expected after it show they
  // keep indices 0 to 2, the six entries Missing3 to Missing8 are dropped, and the rest move down
  // by six: Missing9 from 9 to 3, Missing24 from 24 to 18, 25 − 6 = 19 entries.
  cache.BeginRefresh();
  for (int i : {0, 1, 2}) cache.Use("Missing" + std::to_string(i));
  cache.EndRefresh();
  ASSERT_EQ(cache.Count(), 19);
  EXPECT_EQ(cache.IndexOf("Missing2"), 2);
  EXPECT_EQ(cache.IndexOf("Missing8"), -1);
  EXPECT_EQ(cache.IndexOf("Missing9"), 3);
  EXPECT_EQ(cache.IndexOf("Missing24"), 18);

  cache.BeginRefresh();  // nothing in use, under 20 kept: nothing dropped
  cache.EndRefresh();
  EXPECT_EQ(cache.Count(), 19);
}

// A 480 × 96 battle sheet of five cells: cell n holds n + 1 at its left column
// and n + 50 elsewhere.
ImageBitmap BattleSheet() {
  // Cell n spans x = 96n to 96n + 95. x = 96 is cell 1's left column (index 2), and x = 191 its
  // right edge (index 51).
  return IndexedImage(480, 96, [](int x, int) { return x % 96 == 0 ? x / 96 + 1 : x / 96 + 50; });
}

TEST(AnimationGraphicTest, TimingsSpreadFadingFlashesAndShakesOverSixFrames) {
  AnimationData data;
  data.frames.resize(3);
  AnimationTimingData first;
  first.frame = 1, first.flashScope = 1, first.flashStrength = 30, first.flashRed = 5, first.shakeScope = 2;
  AnimationTimingData later = first;
  later.frame = 4, later.flashScope = 2, later.flashStrength = 12, later.shakeScope = 1;
  data.timings = {first, later};

  TLcfAnimationGraphic graphic;
  graphic.SetAnimation(data, 0, false);
  // Expected target flash strength for 0-based frames 0 to 6; frames past the listed ones are not
  // checked here.
  const int targetStrengths[] = {31, 30, 25, 20, 15, 10, 0};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(graphic.TargetFlash(j).strength, targetStrengths[j]) << j;
  EXPECT_EQ(graphic.TargetFlash(0).red, 5);
  // The later timing is the one with flashScope 2, and it is the only one ScreenFlash reports,
  // with strength 12 at frame 4.
  EXPECT_EQ(graphic.ScreenFlash(2).strength, 0);
  EXPECT_EQ(graphic.ScreenFlash(4).strength, 12);  // frame 4 starts at 0-based 3 with 7/6
  EXPECT_EQ(graphic.Shake(2), 2);
  EXPECT_EQ(graphic.Shake(3), 1);  // the later timing wins
  EXPECT_EQ(graphic.Shake(8), 1);
  EXPECT_EQ(graphic.Shake(9), 0);
  EXPECT_EQ(graphic.Shake(13), 0);  // outside frame count + 10

  TPrismSheet sheet;
  // The tint applied to a sheet follows TargetFlash: 30 for frame 1, and 0 for frame 99, where no
  // flash is active.
  graphic.ApplyTargetFlash(sheet, 1);
  EXPECT_EQ(sheet.ColorControl1().TintStrength(), 30);
  graphic.ApplyTargetFlash(sheet, 99);
  EXPECT_EQ(sheet.ColorControl1().TintStrength(), 0);

  graphic.SetAnimation(data, 0, true);
  EXPECT_EQ(graphic.TargetFlash(0).strength, 0);
}

TEST(AnimationGraphicTest, ScreenFlashStrengthOfTheEarlierFrames) {
  AnimationData data;
  data.frames.resize(1);
  AnimationTimingData t;
  t.frame = 4, t.flashScope = 2, t.flashStrength = 12;
  data.timings = {t};
  TLcfAnimationGraphic graphic;
  graphic.SetAnimation(data, 0, false);
  EXPECT_EQ(graphic.ScreenFlash(3).strength, 14);
  EXPECT_EQ(graphic.ScreenFlash(8).strength, 4);
}

TEST(AnimationGraphicTest, MirroredCellsAreFlippedInPlaceAndDrawnOnTheOtherSide) {
  AnimationData data;
  data.frames = {{AnimationCellData{true, 1, 10, 5, 100, 100, 100, 100, 100, 50}}};
  AnimationTimingData sound;
  sound.frame = 1, sound.soundName = "Bang";
  AnimationTimingData silent;
  silent.frame = 1;
  data.timings = {sound, silent};

  TLcfAnimationGraphic graphic;
  graphic.SetAnimation(data, 0, true);
  graphic.LoadImage(BattleSheet());
  EXPECT_EQ(graphic.MirroredSheet().PixelAt(96, 0), 51);  // cell 1 mirrored: its left column now n + 50
  // The right edge of mirrored cell 1 now holds 2, the value of its former left column.
  EXPECT_EQ(graphic.MirroredSheet().PixelAt(191, 0), 2);
  // x = 0 holds 50, so cell 0's left column holds its n + 50 value rather than 1.
  EXPECT_EQ(graphic.MirroredSheet().PixelAt(0, 0), 50);

  for (int mirror : {0, 1}) {
    graphic.SetAnimation(data, mirror, true);
    TPrismBoard board(400, 300);
    graphic.DrawFrame(board, 200, false, 0, 150);
    // The 96-wide cell is centred on x = 200 shifted by the cell's 10, negated when mirrored: 200
    // + 10 − 48 = 162, or 200 − 10 − 48 = 142.
    const int left = mirror ? 200 - 10 - 48 : 200 + 10 - 48;
    EXPECT_EQ(graphic.CurrentSheet().Opacity(), 127);
    // Opacity 127 over black: e = 128, so each channel halves. The left column
    // shows index 2, or 51 (the cell's other side) when mirrored.
    const uint16_t full = Rgb565(DistinctColor(mirror ? 51 : 2).red, DistinctColor(mirror ? 51 : 2).green, 0);
    // Halves the 5-bit red and 6-bit green fields; blue is zero in both.
    const uint16_t half = uint16_t((full >> 11) / 2 << 11 | ((full >> 5) & 63) / 2 << 5);
    // Row 107 = 150 + the cell's 5 − 48: the top row of the 96-high cell centred on y = 150.
    EXPECT_EQ(board.PixelAt(left, 107), half) << mirror;
    EXPECT_NE(board.PixelAt(left + 1, 107), 0) << mirror;
    // The column just left of the cell must stay black, which pins the cell's exact left edge.
    EXPECT_EQ(board.PixelAt(left - 1, 107), 0) << mirror;
  }
  // Both timings are on frame 1, but only the one with a sound name is returned.
  ASSERT_EQ(graphic.FrameSounds(0).size(), 1u);
  EXPECT_EQ(graphic.FrameSounds(0)[0].soundName, "Bang");
  EXPECT_TRUE(graphic.FrameSounds(1).empty());
}

TEST(TinyWindowTest, BackgroundStretchedOrTiledAndFrameFromPieces) {
  // System graphic: background area index 1 + x / 8 + 4 * (y / 8); frame area
  // pieces carry 100 + piece column + 10 × piece row.
  ImageBitmap system = IndexedImage(160, 80, [](int x, int y) {
    if (x < 32 && y < 32) return 1 + x / 8 + 4 * (y / 8);
    if (x < 64 && y < 32) return 100 + (x - 32) / 8 + 10 * (y / 8);
    return 250;
  });
  TLcfTinySystemGraphic graphic;
  // The second image is all index 3; it is later drawn as the face through System2.
  graphic.Load(system, IndexedImage(80, 96, [](int, int) { return 3; }));

  TPrismSheet target;
  graphic.ComposeBackground(target, 64, 16, true);  // column j from j × 32 / 64, row i from i × 32 / 16
  // Pixel (63, 15) samples source (31, 30), so the index is 1 + 31 / 8 + 4 × (30 / 8) = 16.
  EXPECT_EQ(target.PixelAt(63, 15), 1 + 3 + 4 * 3);
  // Pixel (16, 4) samples source (8, 8), so the index is 1 + 1 + 4 = 6.
  EXPECT_EQ(target.PixelAt(16, 4), 1 + 1 + 4 * 1);
  graphic.ComposeBackground(target, 64, 16, false);
  // Without stretching, (40, 9) must give index 6, the value of source (8, 9).
  EXPECT_EQ(target.PixelAt(40, 9), 1 + 1 + 4 * 1);
  EXPECT_EQ(target.Colors()[250], DistinctColor(250));

  graphic.ComposeFrame(target, 40, 32);
  // Expected pieces for a 40 × 32 frame. The corners are piece columns 0 and 3 with rows 0 and 3.
  // The edges repeat piece columns 1 and 2 (or rows 1 and 2), and the inside at (8, 8) stays 0.
  const struct {
    int x, y, index;
  } pieces[] = {{0, 0, 100},  {32, 0, 103},  {0, 24, 130}, {32, 24, 133}, {8, 0, 101},
                {16, 0, 102}, {24, 0, 101},  {8, 24, 131}, {0, 8, 110},   {0, 16, 120},
                {32, 8, 113}, {32, 16, 123}, {8, 8, 0}};
  for (const auto& p : pieces) EXPECT_EQ(target.PixelAt(p.x, p.y), p.index) << p.x << "," << p.y;
  // A 7-pixel-wide frame must leave the whole target empty.
  graphic.ComposeFrame(target, 7, 32);
  EXPECT_TRUE(target.IsRegionEmpty(target.BoundsRect()));

  TLcfTinyWindow window(graphic);
  window.Build(false, 1, true, true);
  TPrismBoard board(320, 240);
  window.Draw(board, 0);
  // The window's frame begins at row 172; the row above must stay black.
  EXPECT_EQ(board.PixelAt(0, 171), 0);
  EXPECT_EQ(IndexOf565(board.PixelAt(0, 172)), 100);                            // frame corner, opaque
  EXPECT_NE(board.PixelAt(20, 190), graphic.System().ColorTable()[1 + 2 + 4]);  // background blended at 160
  window.Build(true, 2, true, false);
  board.Clear();
  TPrismSheet& face = graphic.System2();
  window.Draw(board, 10, &face, RectXYWH(0, 0, 48, 48));
  EXPECT_EQ(board.PixelAt(10, 160), 0);
  // The face comes from System2, which is all index 3, and must appear at (10, 184).
  EXPECT_EQ(IndexOf565(board.PixelAt(10, 184)), 3);
}

TEST(MapRenderTest, WholeMapEqualsTileByTileDrawingAndRejectsBadInput) {
  // The formula never yields 0, so only the areas cleared below are transparent.
  ImageBitmap tiles = IndexedImage(480, 256, [](int x, int y) { return (x / 16 + y / 16 * 3) % 200 + 1; });
  for (int y = 128; y < 144; ++y) std::fill(tiles.Row(y) + 288, tiles.Row(y) + 304, 0);  // upper tile 0 empty
  for (int y = 144; y < 152; ++y)
    std::fill(tiles.Row(y) + 288, tiles.Row(y) + 296, 0);  // upper tile 6 half empty
  TLcfChipSetGraphic graphic;
  graphic.LoadImage("t", tiles);
  const std::vector<uint16_t> lower{5000, 4046, 1, 3000}, upper{10000, 10006, 10006, 10000};
  const MapTiles map{2, 2, lower, upper};
  // For each cell size the whole-map render must match drawing every cell's lower tile opaque,
  // then its upper tile with transparency, in the same order.
  for (int cell : {4, 8, 16, 32}) {
    TPrismBoard rendered = RenderMapBoard(map, graphic, cell);
    TPrismBoard expected(2 * cell, 2 * cell);
    for (int i = 0; i < 4; ++i) {
      graphic.SetTransparent(false);
      graphic.DrawTile(expected, i % 2 * cell, i / 2 * cell, 0, lower[size_t(i)], false, cell);
      graphic.SetTransparent(true);
      graphic.DrawTile(expected, i % 2 * cell, i / 2 * cell, 0, upper[size_t(i)], false, cell);
    }
    for (int y = 0; y < 2 * cell; ++y) {
      for (int x = 0; x < 2 * cell; ++x) ASSERT_EQ(rendered.PixelAt(x, y), expected.PixelAt(x, y)) << cell;
    }
  }
  // Cell size 12 is expected to be refused. A 3 × 2 map needs six entries per layer but gets four,
  // and 500 × 500 cells of 32 pixels would make a 16000-pixel-square board.
  EXPECT_THROW(RenderMapBoard(map, graphic, 12), GraphicError);
  EXPECT_THROW(RenderMapBoard(MapTiles{3, 2, lower, upper}, graphic, 16), GraphicError);
  std::vector<uint16_t> huge(500 * 500, 5000);
  EXPECT_THROW(RenderMapBoard(MapTiles{500, 500, huge, huge}, graphic, 32), GraphicError);

  TempFolder folder;
  // A chip set graphic that the resolver cannot find must make RenderMapImage throw.
  EXPECT_THROW(RenderMapImage(map, ChipSetSettings{"Nowhere"}, FolderMaterialResolver({folder.Path()}), 16),
               std::exception);
  std::filesystem::create_directories(folder.Path() / "ChipSet");
  SaveImageFile(tiles, folder.Path() / "ChipSet" / "World.xyz");
  ImageBitmap image =
      RenderMapImage(map, ChipSetSettings{"World"}, FolderMaterialResolver({folder.Path()}), 16);
  EXPECT_EQ(image.BitsPerPixel(), 8);                        // one tile set: at most 256 colours
  const RgbColor tile0 = tiles.Colors()[tiles.Row(0)[192]];  // lower tile 0 at (0, 0), through 5-6-5
  // The expected colour goes through Rgb565 and back, because drawing is done on a 5-6-5 board.
  EXPECT_EQ(image.ColorAt(0, 0), ColorOf565(Rgb565(tile0.red, tile0.green, tile0.blue)));
}

TEST(MapRenderTest, BoardsOfUpTo256ColoursBecomeIndexedWithTheSameColours) {
  for (int colours : {1, 256, 257}) {
    SCOPED_TRACE(colours);
    TPrismBoard board(40, 10);
    // (i % colours) × 97 gives exactly `colours` distinct values. The largest, 256 × 97 = 24832,
    // still fits in 16 bits, so 257 really exceeds an 8-bit palette.
    for (int i = 0; i < 400; ++i) board.Row(i / 40)[i % 40] = uint16_t((i % colours) * 97);
    // ToIndexedBitmap must fail for more than 256 colours and otherwise match ToBitmap's colour at
    // every pixel.
    std::optional<ImageBitmap> indexed = board.ToIndexedBitmap();
    ASSERT_EQ(indexed.has_value(), colours <= 256);
    if (!indexed) continue;
    EXPECT_EQ(indexed->BitsPerPixel(), 8);
    const ImageBitmap truecolour = board.ToBitmap();
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(indexed->ColorAt(x, y), truecolour.ColorAt(x, y)) << x << "," << y;
    }
  }
}

TEST(RecordAdapterTest, TakesTheValuesDrawingNeeds) {
  TLcfChipSetItem chipSet(1);
  chipSet.graphic = "World";
  chipSet.autotileSequence = 1;
  chipSet.autotileSpeed = 1;
  ChipSetSettings settings = ChipSetSettingsOf(chipSet);
  EXPECT_EQ(settings.graphicName, "World");
  EXPECT_EQ(settings.animationSequence, 1);
  EXPECT_EQ(settings.animationSpeed, 1);

  TLcfAnimationItem animation(1);
  animation.ResetFields();
  animation.graphic = "Slash";
  animation.largeGraphic = true;
  TLcfAnimationCellItem& cell = animation.frames.ItemAt(1)->cells.Append();
  cell.pattern = 7;
  cell.zoom = 150;
  TLcfAnimationTimingItem& timing = animation.timings.Append();
  timing.frame = 3;
  timing.flashScope = 2;
  timing.sound.fileName = "Bang";
  // The adapter must keep all 20 frames, including empty ones, with the appended cell in frame 1.
  // The timing's sound file name must become soundName.
  AnimationData data = AnimationDataOf(animation);
  EXPECT_EQ(data.graphic, "Slash");
  EXPECT_TRUE(data.large);
  ASSERT_EQ(data.frames.size(), 20u);
  ASSERT_EQ(data.frames[1].size(), 1u);
  EXPECT_EQ(data.frames[1][0].pattern, 7);
  EXPECT_EQ(data.frames[1][0].zoom, 150);
  ASSERT_EQ(data.timings.size(), 1u);
  EXPECT_EQ(data.timings[0].flashScope, 2);
  EXPECT_EQ(data.timings[0].soundName, "Bang");
}

}  // namespace
}  // namespace tessaly
