/*
 * Checks the chip set editor's passability and terrain rules as plain functions, then the
 * TChipSetPalette widget that applies them to a TLcfChipSetItem on clicks, and then the chip set
 * page. Palette clicks are pixel points in 32-pixel cells, turned into tile numbers and, in
 * four-direction mode, into the triangle hit within the cell. The picture test writes indexed
 * bitmaps into the fixture folder and resolves them through FolderMaterialResolver, so the
 * palettes draw real sheets. Page tests open TFormEDChipSet on the fixture database and read its
 * record and modified_ count.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include "PageDriving.h"
#include "core/graphics/GR_ChipSet.h"
#include "core/graphics/MaterialSource.h"
#include "editor/dbedit/ED_ChipSet.h"

namespace tessaly {
namespace {

using test::Find;
namespace pass = passability;

// The passability bytes stored for each mark, compared directly with the results below.
constexpr uint8_t kCircle = 15, kCross = 0, kStar = 31, kSquare = 48;

// Forward, the marks go circle, cross, star and back to circle; the square stage, allowed only
// when withSquare is true, comes between star and circle, and backwards runs the same ring the
// other way.
TEST(ChipSetRules, PassabilityCycles) {
  struct Case {
    bool withSquare;
    bool backwards;
    std::vector<uint8_t> sequence;  // from a circle, one click each
  } cases[] = {
      {false, false, {kCross, kStar, kCircle}},
      {true, false, {kCross, kStar, kSquare, kCircle}},
      {false, true, {kStar, kCross, kCircle}},
      {true, true, {kSquare, kStar, kCross, kCircle}},
  };
  for (const Case& c : cases) {
    // Each case restarts at a circle and feeds every result into the next call.
    uint8_t flags = kCircle;
    for (uint8_t expected : c.sequence) {
      flags = CyclePassability(flags, c.withSquare, c.backwards);
      EXPECT_EQ(flags, expected) << c.withSquare << c.backwards;
    }
  }
  // Some directions count as a circle; the counter bit stays.
  EXPECT_EQ(CyclePassability(pass::kUp | pass::kCounter, false, false), pass::kCounter);
  // The four checks pin both edges of the lower tiles that get the square stage: 5 and 18 fall
  // outside it, and 6 and 17 fall inside.
  EXPECT_FALSE(LowerTileHasSquare(5));
  EXPECT_TRUE(LowerTileHasSquare(6));
  EXPECT_TRUE(LowerTileHasSquare(17));
  EXPECT_FALSE(LowerTileHasSquare(18));
}

TEST(ChipSetRules, TrianglesAndTiles) {
  struct Case {
    int x, y;
    uint8_t bit;
  } cases[] = {{16, 2, pass::kUp},    {30, 16, pass::kRight}, {2, 16, pass::kLeft},
               {16, 30, pass::kDown}, {20, 10, pass::kUp},    {25, 10, pass::kRight}};
  // Points lie in a 32-pixel cell: (20, 10) is 10 from the top and 12 from the right and gives up,
  // while (25, 10), 7 from the right, gives right.
  for (const Case& c : cases) EXPECT_EQ(TriangleDirection(c.x, c.y), c.bit) << c.x << "," << c.y;
  // The results fit 32-pixel cells, six to a row: (191, 31) is column 5 of row 0, tile 5, and (40,
  // 70) is column 1 of row 2, tile 2 * 6 + 1 = 13.
  EXPECT_EQ(PaletteTileAt(0, 0), 0);
  EXPECT_EQ(PaletteTileAt(191, 31), 5);
  EXPECT_EQ(PaletteTileAt(40, 70), 13);
}

class ChipSetPageTest : public test::PageFixture {
 protected:
  // Two tile sets and three terrains, so terrain id 3 exists for the painting and global terrain
  // tests.
  void SetUp() override {
    database_.tileSets.Resize(2);
    database_.terrain.Resize(3);
  }
};

TEST_F(ChipSetPageTest, PalettesEditTheTileSet) {
  TLcfChipSetItem chipSet(1);
  TLcfChipSetGraphic graphic;
  // The palettes are built alone, share one empty graphic, and edit a chip set held by the test
  // rather than by a page.
  TChipSetPalette lower(false, graphic, nullptr);
  TChipSetPalette upper(true, graphic, nullptr);
  int changes = 0;
  QObject::connect(&upper, &TChipSetPalette::Changed, [&] { ++changes; });
  // The last argument is the value terrain mode paints, as the terrain case below shows with 3.
  upper.Show(&chipSet, PaletteMode::kPassability, 1);
  // x 40 lies in the second cell of the first row, which is upper tile 1.
  const QPoint secondTile(40, 10);
  for (uint8_t expected : {kCross, kStar, kCircle}) {
    upper.Click(secondTile, false);
    EXPECT_EQ(chipSet.UpperPassability(1), expected);
  }
  // One Changed for each click that edits.
  EXPECT_EQ(changes, 3);
  // Kept so the refused click on tile 0 can be shown to leave the tile as it was.
  const uint8_t empty = chipSet.UpperPassability(0);
  EXPECT_FALSE(upper.Click({5, 5}, false));  // the empty tile cannot be edited
  EXPECT_EQ(chipSet.UpperPassability(0), empty);
  // Counter mode adds kCounter to the circle left by the third click.
  upper.Show(&chipSet, PaletteMode::kCounter, 1);
  upper.Click(secondTile, false);
  EXPECT_EQ(chipSet.UpperPassability(1), kCircle | pass::kCounter);
  upper.Show(&chipSet, PaletteMode::kFourDirections, 1);
  // x 48 is 16 into the second cell and y 2 is at its top, so kUp is cleared while kCounter stays.
  upper.Click({32 + 16, 2}, false);  // the top triangle
  EXPECT_EQ(chipSet.UpperPassability(1), (kCircle & ~pass::kUp) | pass::kCounter);

  lower.Show(&chipSet, PaletteMode::kPassability, 1);
  // Tile 6 has the square stage, so its cycle takes four clicks.
  for (uint8_t expected : {kCross, kStar, kSquare, kCircle}) {
    lower.Click({5, 32 + 5}, false);  // second palette row
    EXPECT_EQ(chipSet.LowerPassability(6), expected);
  }
  lower.Show(&chipSet, PaletteMode::kTerrain, 3);
  // x 70 is column 2 of row 0, lower tile 2, painted with terrain 3.
  lower.Click({70, 5}, false);
  EXPECT_EQ(chipSet.Terrain(2), 3);
  int picked = 0;
  QObject::connect(&lower, &TChipSetPalette::TerrainPicked, [&](int id) { picked = id; });
  // With the second argument true, the click reports the tile's terrain through TerrainPicked and
  // paints nothing.
  lower.Click({70, 5}, true);
  EXPECT_EQ(picked, 3);
  EXPECT_EQ(chipSet.Terrain(2), 3);
}

// The palettes draw the chosen tile set picture under the marks: a lower
// tile's pixel as the sheet has it, an upper tile's transparent colour as the
// palette backdrop, not magenta. Another picture is drawn once chosen.
TEST_F(ChipSetPageTest, PalettesShowTheTileSetPicture) {
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), magenta = qRgb(255, 0, 255);
  auto write = [&](const char* name, QRgb tileColor) {
    std::filesystem::create_directories(folder_ / "ChipSet");
    QImage sheet(TLcfChipSetGraphic::kSheetWidth, TLcfChipSetGraphic::kSheetHeight, QImage::Format_Indexed8);
    QList<QRgb> palette(256, qRgb(0, 0, 0));  // a full palette keeps the file at 8 bits a pixel
    palette[0] = magenta;
    palette[1] = tileColor;
    sheet.setColorTable(palette);
    // Index 0 is magenta, so every pixel not painted below holds the transparent colour.
    sheet.fill(0);
    // The first plain lower tile (palette cell 0, 3) and the left half of the
    // second upper tile (palette cell 1, 0).
    const PiecePos lower = GroupBasePixels(18), upper = UpperTilePixels(1);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) sheet.setPixel(lower.x + x, lower.y + y, 1);
      for (int x = 0; x < 8; ++x) sheet.setPixel(upper.x + x, upper.y + y, 1);
    }
    ASSERT_TRUE(
        sheet.save(QString::fromStdString((folder_ / "ChipSet" / (std::string(name) + ".bmp")).string())));
  };
  write("Plains", red);
  write("Caves", blue);
  // Graphic names now resolve to files under folder_, such as ChipSet/Plains.bmp.
  context_.resolver = FolderMaterialResolver({folder_.Path()});
  database_.tileSets.FindById(1)->graphic = "Plains";
  auto page = Open<TFormEDChipSet>();
  auto* lower = Find<TChipSetPalette>(*page, "PaletteLower");
  auto* upper = Find<TChipSetPalette>(*page, "PaletteUpper");
  // Points near a cell's corner, clear of the grid line and the centred mark.
  const QPoint lowerTile(6, 3 * 32 + 6), upperLeftHalf(32 + 6, 6), upperRightHalf(32 + 26, 6);
  EXPECT_EQ(lower->Picture().pixel(lowerTile), red);
  EXPECT_EQ(upper->Picture().pixel(upperLeftHalf), red);
  // The right half of upper tile 1 was left at index 0, so the palette must draw its backdrop
  // there; it is compared by grey level with the empty tile 0 at (6, 6).
  EXPECT_NE(upper->Picture().pixel(upperRightHalf), magenta);
  EXPECT_EQ(qGray(upper->Picture().pixel(upperRightHalf)), qGray(upper->Picture().pixel(6, 6)))
      << "the empty upper tile shows the same backdrop";

  // The page redraws from its record's graphic name once DoModified is called, here switching to
  // the blue sheet.
  page->ChipSet()->graphic = "Caves";
  page->DoModified();
  EXPECT_EQ(lower->Picture().pixel(lowerTile), blue);
}

TEST_F(ChipSetPageTest, GlobalTerrainSetsEveryLowerTile) {
  auto page = Open<TFormEDChipSet>();
  Find<QListWidget>(*page, "ListTerrain")->setCurrentRow(1);
  // The first function handles the modal dialog that the second one opens by clicking the button.
  test::AnswerNextModal(
      [](QWidget* dialog) {
        EXPECT_EQ(Find<QComboBox>(*dialog, "ComboBox1")->currentIndex(), 1);  // preset to the chosen terrain
        test::Choose(Find<QWidget>(*dialog, "ComboBox1"), 2);
        Find<QPushButton>(*dialog, "ButtonOk")->click();
      },
      [&] { Find<QPushButton>(*page, "ButtonGroundAll")->click(); });
  // ASSERT stops at the first wrong tile instead of reporting every one.
  for (int tile = 0; tile < TLcfChipSetItem::kLowerTiles; ++tile)
    ASSERT_EQ(page->ChipSet()->Terrain(tile), 3);
  // The whole fill counts as a single edit.
  EXPECT_EQ(modified_, 1);
}

TEST_F(ChipSetPageTest, TileSetControlsWriteTheirFields) {
  auto page = Open<TFormEDChipSet>();
  using T = TLcfChipSetItem;
  // Each case names a control, sets it, and tests the record field it must write.
  std::vector<test::FieldCase<T>> cases = {
      {"OverEdit1", [](QWidget* w) { test::TypeText(w, "Forest"); },
       [](const T& t) { return t.name == "Forest"; }},
      {"ComboBox1", [](QWidget* w) { test::Choose(w, 1); },
       [](const T& t) { return t.autotileSequence == 1; }},
      {"ComboBox2", [](QWidget* w) { test::Choose(w, 1); }, [](const T& t) { return t.autotileSpeed == 1; }},
  };
  CheckFields<T>(*page, cases);
}

}  // namespace
}  // namespace tessaly
