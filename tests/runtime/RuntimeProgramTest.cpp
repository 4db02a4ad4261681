// The runtime program itself, run without a screen: it saves its window's
// picture and closes when HEARTH_SCREENSHOT names a file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QProcess>

#include "TestGame.h"
#include "core/graphics/ImageFile.h"
#include "core/graphics/PrismSheet.h"
#include "core/maps/TileId.h"

namespace tessaly::runtime {
namespace {

namespace fs = std::filesystem;
using testing::TestGame;

// The program lies in the dist folder with a .dat suffix. One test copies it into a game as
// HEARTH.exe.
const fs::path kProgram = fs::path(TESSALY_DIST_DIR) / "HEARTH.exe.dat";

struct ProgramRun {
  int exitCode = -1;
  std::string errors;
};

// Runs the program on Qt's offscreen platform, in the game folder, with the screenshot and
// run-time package paths passed through the environment. After 60 seconds the process is killed
// and the default result is returned: exit code -1 and no error text. A crash also yields -1, but
// with its standard error text.
ProgramRun RunProgram(const fs::path& folder, const QStringList& words, const fs::path& screenshot,
                      const fs::path& rtp, const fs::path& program = kProgram) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("HEARTH_SCREENSHOT", QString::fromStdString(screenshot.string()));
  environment.insert("HEARTH_RTP_PATH", QString::fromStdString(rtp.string()));
  // Keeps the editor settings of whoever runs the tests out of it.
  environment.insert("TESSALY_SETTINGS_DIR",
                     QString::fromStdString((folder.parent_path() / "settings").string()));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QString::fromStdString(folder.string()));
  process.start(QString::fromStdString(program.string()), words);
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardError().toStdString()};
}

// Reduces a picture colour to 5-6-5 form so it can be compared with the colour::k*565 constants;
// for example, (0, 200, 0) is listed as 50 << 5.
uint16_t ScreenPixel(const ImageBitmap& shot, int x, int y) {
  const RgbColor colour = shot.ColorAt(x, y);
  return Rgb565(colour.red, colour.green, colour.blue);
}

TEST(RuntimeProgram, TestPlayShowsTheStartMapAtTwiceTheSize) {
  TestGame game;
  const fs::path shot = game.Folder().parent_path() / "shot.png";
  const ProgramRun run = RunProgram(game.Folder(), {"TestPlay", "HideTitle", "Window"}, shot, game.Rtp());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const ImageBitmap picture = LoadImageFile(shot);
  // Twice the 320 × 240 screen.
  ASSERT_EQ(picture.Width(), 640);
  ASSERT_EQ(picture.Height(), 480);
  // The hero's frame covers screen pixels (28, 32) to (51, 63), doubled.
  EXPECT_EQ(ScreenPixel(picture, 2 * 28, 2 * 32), testing::colour::kHero565);
  // Each screen pixel covers a 2 × 2 block, so the hero's bottom-right screen pixel (51, 63) ends
  // at (103, 127).
  EXPECT_EQ(ScreenPixel(picture, 2 * 51 + 1, 2 * 63 + 1), testing::colour::kHero565);
  // The picture pixel just left of the hero's frame must show the tile colour, which bounds the
  // frame on that side.
  EXPECT_EQ(ScreenPixel(picture, 2 * 28 - 1, 2 * 32), testing::colour::kTiles565);
  EXPECT_EQ(ScreenPixel(picture, 639, 479), testing::colour::kTiles565);
}

TEST(RuntimeProgram, ADamagedGameOrAWrongCommandLineEndsWithAMessage) {
  TestGame game;
  const fs::path shot = game.Folder().parent_path() / "shot.png";
  // An unknown display word makes the program stop with exit code 1 and the parser's message on
  // standard error.
  ProgramRun run = RunProgram(game.Folder(), {"TestPlay", "Sideways"}, shot, game.Rtp());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, ::testing::HasSubstr("Unknown word \"Sideways\""));

  // With the map tree gone, even a valid command line fails. The screenshot check after it covers
  // both failed runs.
  fs::remove(game.Folder() / "HEARTH.lmt");
  run = RunProgram(game.Folder(), {"TestPlay", "ShowTitle", "Window"}, shot, game.Rtp());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, ::testing::HasSubstr("The file HEARTH.lmt is missing"));
  EXPECT_FALSE(fs::exists(shot));
}

TEST(RuntimeProgram, CopiedIntoAGameItLoadsHarrierDllFromBesideItself) {
  TestGame game;
  const fs::path shot = game.Folder().parent_path() / "shot.png";
  const fs::path program = game.Folder() / "HEARTH.exe";
  fs::copy_file(kProgram, program);
  const char* missing = "harrier.dll is missing";
  // Passes no words, which means normal play. Without harrier.dll beside the copied program, it
  // still exits with 0 but reports the missing library on standard error.
  ProgramRun run = RunProgram(game.Folder(), {}, shot, game.Rtp(), program);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.errors, ::testing::HasSubstr(missing));

  // Once the library sits beside the program, the message is gone and a screenshot is written.
  fs::copy_file(fs::path(TESSALY_DIST_DIR) / "harrier.dll.dat", game.Folder() / "harrier.dll");
  run = RunProgram(game.Folder(), {}, shot, game.Rtp(), program);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.errors, ::testing::Not(::testing::HasSubstr(missing)));
  EXPECT_TRUE(fs::exists(shot));
}

// A game on the editor's own default database and run-time package: a
// meadow with a pond, trees, a dirt path and a villager. With TESSALY_RUNTIME_DEMO_DIR set,
// the game and the screenshots stay in that folder for looking at.
class RtpDemo : public ::testing::Test {
 protected:
  // Skips the test when the run-time package or the default database has not been built. The demo
  // folder is cleared first, so runs into a kept folder always start fresh.
  void SetUp() override {
    rtp_ = fs::path(TESSALY_DIST_DIR) / "RTP";
    const fs::path database = fs::path(TESSALY_DIST_DIR) / "HEARTH.ldb.dat";
    if (!fs::exists(rtp_ / "ChipSet") || !fs::exists(database))
      GTEST_SKIP() << "the run-time package is not built";
    const char* keep = std::getenv("TESSALY_RUNTIME_DEMO_DIR");
    // The root is kept only when the variable is set and not empty. Otherwise a temporary folder
    // named with the process ID is used.
    root_ = keep && *keep ? fs::path(keep)
                          : fs::temp_directory_path() / ("tessaly_runtime_demo_" + std::to_string(getpid()));
    keep_ = keep && *keep;
    folder_ = root_ / "Demo";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(database, folder_ / "HEARTH.ldb");
    WriteMeadow();
  }
  void TearDown() override {
    // root_ stays empty if SetUp skipped the test before setting it, and the guard keeps the call
    // to remove_all away from an empty path.
    if (!keep_ && !root_.empty()) fs::remove_all(root_);
  }

  // Node 0 is the tree's root and node 1 is map 1, where the player starts at (12, 9). The 30 × 22
  // lower layer uses tile 5012 wherever (x + y) % 7 == 0, for example at (3, 4), and 5000
  // elsewhere. Column 14 holds the path.
  void WriteMeadow() {
    TLcfMapTree tree;
    tree.AddNode(0, 0).name = "Demo";
    TLcfMapTreeItem& node = tree.AddNode(0, 1);
    node.type = TLcfMapTreeItem::kMap;
    tree.startPositions.Set(TLcfMapStartPosition::kPlayer, 1, 12, 9);
    SaveMapTreeFile(folder_ / "HEARTH.lmt", tree);

    TLcfMap map(1);
    map.tileSetId = 1;
    map.SetWidth(30);
    map.SetHeight(22);
    TLcfMapLayer& lower = map.Lower();
    for (int y = 0; y < map.Height(); ++y) {
      for (int x = 0; x < map.Width(); ++x) lower.SetTileAt(x, y, (x + y) % 7 == 0 ? 5012 : 5000);
    }
    for (int y = 0; y < map.Height(); ++y) lower.SetTileAt(14, y, 5002);  // the path
    for (int pass = 0; pass < 2; ++pass) {  // the second pass settles the pond's borders
      for (int y = 11; y < 15; ++y)
        for (int x = 5; x < 11; ++x) lower.PutTile(x, y, tile::mask::kAll, tile::kWaterA);
    }
    // Each tree puts its top at (x, y) and its trunk at (x, y + 1). Every y here leaves the trunk
    // inside the map's 22 rows.
    for (auto [x, y] : {std::pair{3, 4}, {8, 3}, {18, 5}, {20, 12}, {17, 15}}) {
      map.Upper().SetTileAt(x, y, 10006);      // tree top
      map.Upper().SetTileAt(x, y + 1, 10012);  // trunk
    }
    map.Upper().SetTileAt(11, 7, 10001);  // a bush
    // The villager stands at (15, 9), just right of the path, with a single page whose graphic
    // comes from the run-time package.
    TLcfEventItem& villager = map.events.Obtain(1);
    villager.x = 15;
    villager.y = 9;
    TLcfEventPageItem& page = villager.pages.Obtain(1);
    page.graphicName = "Actor2";
    page.direction = 3;
    page.priority = 1;
    map.SaveToFile(folder_ / MapUnitFileName(1));
  }

  fs::path rtp_, root_, folder_;
  bool keep_ = false;
};

// Runs the title screen, the start map and a battle test against troop 1 on terrain 1. Each run
// must exit with 0 and leave a 640-pixel-wide screenshot under root_.
TEST_F(RtpDemo, TitleScreenStartMapAndBattleTestRun) {
  const std::pair<QStringList, const char*> runs[] = {
      {{"TestPlay", "ShowTitle", "Window"}, "title.png"},
      {{"TestPlay", "HideTitle", "Window"}, "map.png"},
      {{"BattleTest", "HideTitle", "Window", "1", "0", "0", "1"}, "battle.png"},
  };
  for (const auto& [words, name] : runs) {
    SCOPED_TRACE(name);
    const ProgramRun run = RunProgram(folder_, words, root_ / name, rtp_);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(LoadImageFile(root_ / name).Width(), 640);
  }
}

}  // namespace
}  // namespace tessaly::runtime
