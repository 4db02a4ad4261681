/*
 * Tests the material pickers. First come the helpers for list rows, slider mapping and the
 * selection frame, then the face, walking graphic, event graphic, graphic, music and system
 * pickers, built as dialogs over the Project1 folder. PickerTest resets the shared
 * TMaterialsMemory around each test, because the music pickers read and write its remembered
 * music. Widgets are driven with synthetic mouse and key events, and their Rendered() images are
 * checked pixel by pixel. The installed picker services open modal dialogs, which are driven by
 * the callbacks given to test::WhenModal.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "../app/EditorFolderFixture.h"
#include "core/graphics/ImageFile.h"
#include "editor/materials/MaterialPickers.h"
#include "editor/materials/SelFace.h"
#include "editor/materials/SelGraphic.h"
#include "editor/materials/SelMusic.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

class PickerTest : public test::EditorFolderFixture {
 protected:
  void SetUp() override {
    EditorFolderFixture::SetUp();
    fs::create_directories(project_);
    // The trailing "" adds a separator to the folder path.
    data_->SetProjectFolder(project_ / "");
    // A setting left by an earlier test would otherwise decide which line a music picker opens on
    // and whether ShowsPlaying is true.
    TMaterialsMemory::Shared().Reset();
  }
  void TearDown() override {
    TMaterialsMemory::Shared().Reset();
    EditorFolderFixture::TearDown();
  }

  // An 8-bit picture whose pixels come from `index(x, y)`; palette entry i is (i, 2i, 3i).
  void WritePicture(const fs::path& file, int width, int height,
                    const std::function<uint8_t(int, int)>& index) {
    fs::create_directories(file.parent_path());
    ImageBitmap image(width, height, 8);
    // Palette entry i is (i, 2i, 3i), cut to bytes by uint8_t, so every index has a distinct
    // colour that PaletteColour can predict.
    for (int i = 0; i < 256; ++i) image.Colors()[size_t(i)] = {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) image.Row(y)[x] = index(x, y);
    }
    SaveImageFile(image, file);
  }
  // Masks the same way uint8_t truncates: i = 100 gives (100, 200, 44).
  static QRgb PaletteColour(int i) { return qRgb(i, (2 * i) & 255, (3 * i) & 255); }

  // A one-byte file is enough for the lists, which are built from file names.
  void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    test::WriteFile(file, "x");
  }

  // Only a press is sent, plus a double-click event when `twice` is set, with no release events.
  // The pickers must therefore act on the press alone.
  static void Click(QWidget* widget, QPoint at, bool twice = false) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    if (!twice) return;
    QMouseEvent again(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &again);
  }

  fs::path project_ = base_ / "Project1";
};

// An exact name gives its row, a bare name matches its " <RTP>" line, an unknown name falls back
// to row 0, and an empty list gives −1.
TEST(PickerRows, TheOpeningLineFallsBackToTheRtpLineThenToTheFirst) {
  const QStringList lines = {"(OFF)", "Town", "Castle <RTP>"};
  EXPECT_EQ(PickerRowFor(lines, "Town"), 1);
  EXPECT_EQ(PickerRowFor(lines, "Castle"), 2);
  EXPECT_EQ(PickerRowFor(lines, "Missing"), 0);
  EXPECT_EQ(PickerRowFor({}, "Town"), -1);
  EXPECT_EQ(PickerNameOf("Castle <RTP>"), "Castle");
}

// Tempo is 50 + 10 per step, fade-in is 1000 ms per step, and volume and balance are 10 per step.
// Values outside a slider's range clamp: tempo 20 gives position 0, and a 60000 ms fade gives
// position 10.
TEST(PickerSliders, PositionsMapToPlaySettingsAndBack) {
  const struct {
    PlaySlider slider;
    int position, value;
  } cases[] = {{kTempoSlider, 0, 50},  {kTempoSlider, 10, 150}, {kFadeInSlider, 10, 10000},
               {kVolumeSlider, 7, 70}, {kBalanceSlider, 5, 50}, {kFadeInSlider, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.slider.Value(c.position), c.value) << c.slider.objectName;
    EXPECT_EQ(c.slider.Position(c.value), c.position) << c.slider.objectName;
  }
  EXPECT_EQ(kTempoSlider.Position(20), 0);
  EXPECT_EQ(kFadeInSlider.Position(60000), 10);
}

TEST(SelectionFrame, FourRectanglesBlackWhiteWhiteBlackFromTheEdgeInwards) {
  // The frame covers x and y 48 to 95. From each edge inwards the rings are black, white, white
  // and black, the fifth pixel stays grey, and the pixels just outside (47 and 96) stay grey too.
  QImage image(144, 144, QImage::Format_RGB32);
  const QRgb grey = qRgb(128, 128, 128);
  image.fill(grey);
  DrawSelectionFrame(image, QRect(48, 48, 48, 48));
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  const QRgb expected[] = {black, white, white, black, grey};
  for (int inset = 0; inset < 5; ++inset) {
    EXPECT_EQ(image.pixel(48 + inset, 70), expected[inset]) << "left " << inset;
    EXPECT_EQ(image.pixel(95 - inset, 70), expected[inset]) << "right " << inset;
    EXPECT_EQ(image.pixel(70, 48 + inset), expected[inset]) << "top " << inset;
    EXPECT_EQ(image.pixel(70, 95 - inset), expected[inset]) << "bottom " << inset;
  }
  EXPECT_EQ(image.pixel(47, 70), grey);
  EXPECT_EQ(image.pixel(96, 70), grey);
}

TEST_F(PickerTest, FacePickerFramesTheStoredFaceAndClicksSelectTheFaceUnderThePointer) {
  // A 4×4 sheet of 48-pixel faces in which face n has colour 1 + n. Face 13 is row 3, column 1, at
  // (48, 144), and its own colour 14 shows inside the frame.
  WritePicture(project_ / "FaceSet" / "Hero.png", 192, 192,
               [](int x, int y) { return uint8_t(1 + y / 48 * 4 + x / 48); });
  TFormSelFace picker(nullptr, *data_);
  picker.SelectName("Hero");
  picker.SetIndex(13);
  const QImage shown = picker.Preview()->Rendered();
  EXPECT_EQ(picker.Preview()->CellRect(13), QRect(48, 144, 48, 48));
  EXPECT_EQ(shown.pixel(48, 160), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(49, 160), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(60, 160), PaletteColour(14));  // the sheet shows through inside the frame

  // (100, 60) falls in column 2, row 1, which is face 6.
  Click(picker.Preview(), QPoint(100, 60));
  EXPECT_EQ(picker.Index(), 6);
}

TEST_F(PickerTest, WalkingGraphicPreviewShowsEachCharacterFacingDownInTheMiddleColumnTwiceAsLarge) {
  // Only the frame (pattern 1, direction 2) of each character carries colour 1 + character.
  WritePicture(project_ / "CharSet" / "People.png", 288, 256, [](int x, int y) {
    // The sheet holds 4 characters of 72 pixels across and 2 of 128 down. Each character has 3
    // patterns 24 wide and 4 directions 32 high, and only pattern 1 of direction 2 is coloured.
    const int character = (y / 128) * 4 + x / 72;
    const bool middle = (x % 72) / 24 == 1, down = (y % 128) / 32 == 2;
    return uint8_t(middle && down ? 1 + character : 0);
  });
  TFormSelChar picker(nullptr, *data_);
  picker.SelectName("People");
  const QImage shown = picker.Preview()->Rendered();
  // Preview cells are 48×64, the 24×32 frame doubled, so both the corner at +10 and the one at
  // +47/+63 fall inside the scaled frame.
  for (int character = 1; character < 8; ++character) {  // character 0 wears the frame
    const QPoint cell((character % 4) * 48, (character / 4) * 64);
    EXPECT_EQ(shown.pixel(cell + QPoint(10, 10)), PaletteColour(1 + character)) << character;
    EXPECT_EQ(shown.pixel(cell + QPoint(47, 63)), PaletteColour(1 + character)) << character;
  }
  // (150, 100) is cell column 3, row 1, which is character 4 + 3 = 7.
  Click(picker.Preview(), QPoint(150, 100));
  EXPECT_EQ(picker.Index(), 7);
}

// A sheet's transparent colour (palette index 0, magenta here) shows the
// neutral backdrop in both character pickers, and choosing sheets leaves the
// walking graphic picker's size as it opened.
TEST_F(PickerTest, CharacterPreviewsShowTheBackdropThroughTheTransparentColour) {
  // Index 0 is magenta and index 1 is green; the left 12 columns of each 24-pixel frame are green.
  const auto magentaZero = [this](const fs::path& file) {
    fs::create_directories(file.parent_path());
    ImageBitmap image(288, 256, 8);
    image.Colors()[0] = {255, 0, 255};
    image.Colors()[1] = {0, 128, 0};
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 288; ++x) image.Row(y)[x] = (x % 24 < 12) ? 1 : 0;  // left half of each frame
    SaveImageFile(image, file);
  };
  magentaZero(project_ / "CharSet" / "People.png");
  magentaZero(project_ / "CharSet" / "Crowd.png");
  const QRgb backdrop = kSheetBackdrop.rgb(), green = qRgb(0, 128, 0);

  TFormSelChar walking(nullptr, *data_);
  walking.show();
  QApplication::processEvents();
  // The size is read after show and processEvents, once the layout has settled; later sheet or
  // tile line changes must not resize the dialog.
  const QSize opened = walking.size();
  for (const char* name : {"People", "Crowd", "People"}) {
    walking.SelectName(QString::fromLatin1(name));
    QApplication::processEvents();
    EXPECT_EQ(walking.size(), opened) << name;
  }
  TFormSelEvChar event(nullptr, *data_, [] { return std::string("World"); });
  event.SelectName(QStringLiteral("*Tileset 1"));
  event.show();
  QApplication::processEvents();
  const QSize eventOpened = event.size();
  for (const char* name : {"People", "*Tileset 2", "Crowd", "People"}) {
    event.SelectName(QString::fromLatin1(name));
    QApplication::processEvents();
    EXPECT_EQ(event.size(), eventOpened) << name;
  }
  // The second character's cell starts at x = 48, and the doubled green half covers its first 24
  // pixels. So +10 is green and +40 falls in the transparent half, which shows the backdrop.
  for (const QImage& shown : {walking.Preview()->Rendered(), event.CharacterPanel()->Rendered()}) {
    const QPoint secondCharacter(48, 0);
    EXPECT_EQ(shown.pixel(secondCharacter + QPoint(10, 20)), green);
    EXPECT_EQ(shown.pixel(secondCharacter + QPoint(40, 20)), backdrop);
  }
}

// The tile panel draws upper tiles over the same backdrop as the character
// sheets: a tile set's transparent colour (index 0) shows it, not black.
TEST_F(PickerTest, EventGraphicTilesShowTheBackdropThroughTheTransparentColour) {
  // Tiles are 16 pixels wide with index 0 in their left 8 columns. The panel shows them doubled,
  // so the second row's second tile starts at (32, 32).
  WritePicture(project_ / "ChipSet" / "World.png", 480, 256,
               [](int x, int) { return uint8_t(x % 16 < 8 ? 0 : 9); });  // left half of each tile transparent
  TFormSelEvChar picker(nullptr, *data_, [] { return std::string("World"); });
  picker.SelectName(QStringLiteral("*Tileset 2"));
  const QImage shown = picker.TilePanel()->Rendered();
  const QPoint secondRowSecondTile(32, 32);
  EXPECT_EQ(shown.pixel(secondRowSecondTile + QPoint(8, 16)), kSheetBackdrop.rgb());
  EXPECT_EQ(shown.pixel(secondRowSecondTile + QPoint(24, 16)), PaletteColour(9));
}

TEST_F(PickerTest, EventGraphicTileLinesGiveTheTileIndexOfLineRowAndColumn) {
  WritePicture(project_ / "ChipSet" / "World.png", 480, 256, [](int, int) { return uint8_t(9); });
  WritePicture(project_ / "CharSet" / "People.png", 288, 256, [](int, int) { return uint8_t(1); });
  TFormSelEvChar picker(nullptr, *data_, [] { return std::string("World"); });
  // A named graphic opens on the character sheet with the tile panel hidden, while the tile set
  // lines still head the list.
  picker.SetGraphic({QStringLiteral("People"), 3, 1, 0, 0});
  EXPECT_EQ(picker.List()->item(0)->text(), "*Tileset 1");
  EXPECT_FALSE(picker.TilePanel()->isVisibleTo(&picker));

  picker.List()->setCurrentRow(1);
  Click(picker.TilePanel(), QPoint(4 * 32 + 5, 3 * 32 + 5));
  TFormSelEvChar::Graphic graphic = picker.Value();
  EXPECT_TRUE(graphic.name.isEmpty());
  EXPECT_EQ(graphic.tileIndex, 70);
  EXPECT_TRUE(picker.TilePanel()->isVisibleTo(&picker));
  EXPECT_EQ(picker.TilePanel()->Rendered().pixel(10, 10), PaletteColour(9));

  picker.List()->setCurrentRow(2);  // another line keeps the place on the page
  EXPECT_EQ(picker.Value().tileIndex, 2 * 48 + 22);

  TFormSelEvChar reopened(nullptr, *data_, [] { return std::string("World"); });
  reopened.SetGraphic({QString(), 0, 2, 1, 100});
  EXPECT_EQ(reopened.List()->currentRow(), 2);
  EXPECT_EQ(reopened.Value().tileIndex, 100);

  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(reopened.findChild<QRadioButton*>("RadioDirection1"), &twice);
  EXPECT_EQ(reopened.result(), QDialog::Accepted);  // a double click on a direction is OK
  EXPECT_EQ(reopened.Value().direction, 1);

  // Without a tile set name function, no tile set lines are listed and the sheet names come first.
  TFormSelEvChar withoutTiles(nullptr, *data_, {});
  withoutTiles.SetGraphic({QStringLiteral("People"), 5, 3, 2, 0});
  EXPECT_EQ(withoutTiles.List()->item(0)->text(), "People");
  graphic = withoutTiles.Value();
  EXPECT_EQ(graphic.name, "People");
  EXPECT_EQ(graphic.index, 5);
  EXPECT_EQ(graphic.direction, 3);
  EXPECT_EQ(graphic.pattern, 2);
}

TEST_F(PickerTest, MusicSlidersReachTheRememberedSettingOnlyFromThePickerOfThePlayingMusic) {
  Touch(project_ / "Music" / "Battle.mid");
  Touch(project_ / "Music" / "Town.mid");
  TMaterialsMemory& memory = TMaterialsMemory::Shared();
  // PlayedMusic holds name, fade-in, volume, tempo and balance; sliders 0 to 3 follow the last
  // four in that order.
  memory.music = {"Town", 0, 100, 100, 50};

  TFormSelMusic playing(nullptr, *data_, memory);
  playing.SetMusic({"Town", 0, 100, 100, 50});
  ASSERT_TRUE(playing.ShowsPlaying());
  // Only the picker showing the playing music passes its slider moves on to the remembered
  // setting: position 3 gives volume 30.
  playing.Slider(1)->setValue(3);
  EXPECT_EQ(memory.music.volume, 30);

  TFormSelMusic other(nullptr, *data_, memory);
  other.SetMusic({"Battle", 0, 100, 100, 50});
  EXPECT_FALSE(other.ShowsPlaying());
  // Another picker changes only its own setting, so the remembered one keeps volume 30.
  other.Slider(2)->setValue(10);
  EXPECT_EQ(other.Music().tempo, 150);
  EXPECT_EQ(memory.music, (PlayedMusic{"Town", 0, 30, 100, 50}));

  // Stop(true) keeps the remembered setting, and Stop(false) clears it to the default PlayedMusic.
  other.Stop(true);  // Shift: fade out, the setting stays
  EXPECT_EQ(memory.music.name, "Town");
  other.Stop(false);
  EXPECT_EQ(memory.music, PlayedMusic());
}

TEST_F(PickerTest, MusicPickerOpensOnTheRememberedSettingAndPlayMakesItsOwnTheRememberedOne) {
  Touch(editor_ / "RTP" / "Music" / "Theme.mid");
  TMaterialsMemory& memory = TMaterialsMemory::Shared();
  memory.music = {"Theme", 2000, 60, 80, 20};
  TFormSelMusic picker(nullptr, *data_, memory);
  // A name found only in the RTP folder shows with its mark, and the sliders open at the
  // remembered 2000 ms fade (position 2) and tempo 80 (position 3).
  EXPECT_EQ(picker.List()->currentItem()->text(), "Theme <RTP>");
  EXPECT_EQ(picker.Slider(0)->value(), 2);
  EXPECT_EQ(picker.Slider(2)->value(), 3);

  picker.List()->setCurrentRow(0);
  EXPECT_EQ(picker.Music().name, "(OFF)");
  picker.List()->setCurrentRow(1);
  picker.Slider(3)->setValue(10);
  memory.music = PlayedMusic();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(picker.List(), &enter);  // Enter on the list plays
  // Playing copies the picker's whole setting into memory, including balance 100 from slider
  // position 10. The dialog is not accepted.
  EXPECT_EQ(memory.music, (PlayedMusic{"Theme", 2000, 60, 80, 100}));
  EXPECT_TRUE(picker.ShowsPlaying());
  EXPECT_NE(picker.result(), QDialog::Accepted);
}

// Forty pictures and forty movies, so both lists must scroll to show Pic20.
TEST_F(PickerTest, ListsScrollSoThatTheSelectedLineStandsSixLinesBelowTheTop) {
  for (int i = 1; i <= 40; ++i) {
    Touch(project_ / "Picture" / ("Pic" + std::to_string(i) + ".png"));
    Touch(project_ / "Movie" / ("Pic" + std::to_string(i) + ".avi"));
  }
  const struct {
    const char* folder;
    int linesAbove;
  } rows[] = {{"Picture", 6}, {"Movie", 4}};
  for (const auto& row : rows) {
    TFormSelGraphic picker(nullptr, *data_, *GraphicPickerRowOf(row.folder));
    picker.resize(400, 200);
    picker.show();
    picker.SelectName("Pic20");
    EXPECT_EQ(picker.List()->currentRow(), 19) << row.folder;
    // After SelectName, the scroll bar's top row sits linesAbove rows above the selected row: 6
    // for Picture and 4 for Movie.
    EXPECT_EQ(picker.List()->verticalScrollBar()->value(), 19 - row.linesAbove) << row.folder;
  }
}

TEST_F(PickerTest, TitlePreviewStartsAtTheTopLeftAndPicturePreviewIsShrunkAndCentred) {
  // A 640×240 picture whose left half has colour 1 and right half colour 2.
  WritePicture(project_ / "Title" / "Big.png", 640, 240, [](int x, int) { return uint8_t(x < 320 ? 1 : 2); });
  const QImage title =
      GraphicPreview(LoadMaterialImage(*data_, "Big", "Title"), {320, 240}, PreviewPlacement::kTopLeft);
  // kTopLeft crops the picture to 320×240 from the top-left corner, so the last shown pixel still
  // comes from the left half.
  EXPECT_EQ(title.pixel(319, 239), PaletteColour(1));
  const QImage picture =
      GraphicPreview(LoadMaterialImage(*data_, "Big", "Title"), {320, 240}, PreviewPlacement::kFitCentred);
  EXPECT_EQ(picture.pixel(10, 50), qRgb(0, 0, 0));  // above the 320 × 120 picture
  EXPECT_EQ(picture.pixel(10, 70), PaletteColour(1));
  EXPECT_EQ(picture.pixel(300, 170), PaletteColour(2));
  // A name that climbs out of the folder loads nothing.
  EXPECT_TRUE(LoadMaterialImage(*data_, "../Title/Big", "Title").isNull());
}

TEST_F(PickerTest, InstalledMusicPickerReturnsAnEmptyNameForOffAndTheNameBytesOtherwise) {
  Touch(project_ / "Music" / "Town.mid");
  PickerServices services;
  InstallMaterialPickers(services, *data_);
  MusicChoice choice{"Missing", 0, 100, 100, 50};
  // The callback drives the dialog that pickMusic opens. Choosing Town and volume step 4 gives a
  // result of "Town" and volume 40.
  test::WhenModal<TFormSelMusic>([](TFormSelMusic* picker) {
    EXPECT_EQ(picker->List()->currentRow(), 0);  // a missing name selects the first line
    picker->List()->setCurrentRow(1);
    picker->Slider(1)->setValue(4);
    picker->findChild<QPushButton*>("ButtonOk")->click();
  });
  ASSERT_TRUE(services.pickMusic(nullptr, choice));
  EXPECT_EQ(choice.name, "Town");
  EXPECT_EQ(choice.volume, 40);

  test::WhenModal<TFormSelMusic>([](TFormSelMusic* picker) {
    picker->List()->setCurrentRow(0);
    picker->findChild<QPushButton*>("ButtonOk")->click();
  });
  ASSERT_TRUE(services.pickMusic(nullptr, choice));
  // The "(OFF)" line comes back as an empty name.
  EXPECT_EQ(choice.name, "");

  test::WhenModal<TFormSelMusic>([](TFormSelMusic* picker) { picker->reject(); });
  choice.name = "Town";
  // Cancelling returns false and leaves the choice as it was.
  EXPECT_FALSE(services.pickMusic(nullptr, choice));
  EXPECT_EQ(choice.name, "Town");
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

TEST_F(PickerTest, BgmTestPlaysAnRtpSongAndShiftStopFadesItKeepingTheSetting) {
  Touch(editor_ / "RTP" / "Music" / "Theme.mid");
  // Opened by testMusic, the music picker hides OK and turns Cancel into "&Close"; Play with
  // volume step 8 stores Theme at volume 80.
  test::WhenModal<TFormSelMusic>([](TFormSelMusic* picker) {
    EXPECT_TRUE(picker->findChild<QPushButton*>("ButtonOk")->isHidden());
    EXPECT_EQ(picker->findChild<QPushButton*>("ButtonCancel")->text(), "&Close");
    picker->List()->setCurrentRow(1);
    picker->Slider(1)->setValue(8);
    picker->findChild<QPushButton*>("ButtonPlay")->click();
    EXPECT_EQ(TMaterialsMemory::Shared().music, (PlayedMusic{"Theme", 0, 80, 100, 50}));
    picker->Stop(true);
    EXPECT_EQ(TMaterialsMemory::Shared().music.name, "Theme");
    picker->findChild<QPushButton*>("ButtonCancel")->click();
  });
  PickerServices services;
  InstallMaterialPickers(services, *data_);
  services.testMusic(nullptr);
  EXPECT_EQ(TMaterialsMemory::Shared().music.name, "Theme");  // closing does not stop the music
}

TEST_F(PickerTest, SystemPickerReturnsTheWindowBackgroundAndFontAndSystem2HasNeither) {
  Touch(project_ / "System" / "Blue.png");
  Touch(project_ / "System2" / "Cursor.png");
  PickerServices services;
  InstallMaterialPickers(services, *data_);
  // SystemChoice holds name, window background, font and whether the System2 picker is wanted. The
  // picker opens on font 1, and clicking RadioBackground1 returns background 1.
  SystemChoice choice{"Blue", 0, 1, false};
  test::WhenModal<TFormSelSystem>([](TFormSelSystem* picker) {
    EXPECT_EQ(picker->windowTitle(), "Change System Graphic");
    EXPECT_EQ(picker->Font(), 1);
    picker->findChild<QRadioButton*>("RadioBackground1")->click();
    picker->findChild<QPushButton*>("ButtonOk")->click();
  });
  ASSERT_TRUE(services.pickSystem(nullptr, choice));
  EXPECT_EQ(choice.windowBackground, 1);
  EXPECT_EQ(choice.font, 1);

  // The System2 picker has no background buttons, and OK returns Cursor, the only file in its
  // folder.
  SystemChoice second{"", 0, 0, true};
  test::WhenModal<TFormSelSystem>([](TFormSelSystem* picker) {
    EXPECT_EQ(picker->windowTitle(), "System2 Graphics");
    EXPECT_EQ(picker->findChild<QRadioButton*>("RadioBackground0"), nullptr);
    picker->findChild<QPushButton*>("ButtonOk")->click();
  });
  ASSERT_TRUE(services.pickSystem(nullptr, second));
  EXPECT_EQ(second.name, "Cursor");
}

// A long name with the RTP mark shows whole in the lists of the pickers, also
// beside the walking graphic picker's wide sheet preview.
TEST_F(PickerTest, ListShowsALongNameWithItsRtpMarkWhole) {
  // Long RTP names in both pickers, so each list must hold exactly one line ending in "<RTP>".
  Touch(editor_ / "RTP" / "Music" / "Harbour_town_at_dusk_02.mid");
  Touch(editor_ / "RTP" / "CharSet" / "Harbour_townsfolk_of_the_old_quarter_02.png");
  TMaterialsMemory& memory = TMaterialsMemory::Shared();
  TFormSelMusic music(nullptr, *data_, memory);
  TFormSelChar walking(nullptr, *data_);
  for (QWidget* picker : {static_cast<QWidget*>(&music), static_cast<QWidget*>(&walking)}) {
    picker->show();
    QApplication::processEvents();
    auto* list = picker->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->findItems(QStringLiteral("<RTP>"), Qt::MatchEndsWith).size(), 1);
    // The viewport must be at least as wide as the widest line's size hint, so the mark is not cut
    // off.
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << picker->windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace tessaly
