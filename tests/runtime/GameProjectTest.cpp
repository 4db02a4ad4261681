/*
 * Tests how a game is loaded from its folder: reading HEARTH.ini, choosing the project and RTP
 * folders, finding material files in the game or the RTP, refusing damaged games with specific
 * messages, and writing nothing into the game while it is played. Each test builds its own
 * TestGame, which supplies a game folder and an RTP folder. The tests change or damage these
 * before calling ReadGameIni, GameProject::Load or TGameSession::Start. The damage table gives
 * each case a fresh game and expects Start to throw a GameProjectError whose message contains the
 * listed text.
 */
#include "runtime/game/GameProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "TestGame.h"
#include "core/storage/FileIo.h"
#include "runtime/game/GameSession.h"

namespace tessaly::runtime {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::TestGame;

TEST(GameIni, ReadsTitleAndFullPackageFlagWithDefaults) {
  TestGame game;
  // The title comes from the INI file; the full-package flag stays off until FullPackageFlag is
  // written as 1.
  EXPECT_EQ(ReadGameIni(game.Folder()).gameTitle, "Test Game");
  EXPECT_FALSE(ReadGameIni(game.Folder()).fullPackage);
  game.WriteIni("FullPackageFlag", "1");
  EXPECT_TRUE(ReadGameIni(game.Folder()).fullPackage);

  // Once the INI file is removed, every setting falls back to its default: the title "Untitled"
  // and no full package.
  fs::remove(game.Folder() / "HEARTH.ini");
  const GameIniSettings defaults = ReadGameIni(game.Folder());
  EXPECT_EQ(defaults.gameTitle, "Untitled");
  EXPECT_FALSE(defaults.fullPackage);
}

TEST(GameProject, FolderIsTheCurrentOneWhenItHoldsTheDatabase) {
  TestGame game;
  const fs::path elsewhere = game.Rtp();
  // In either argument order, the folder that holds the database is chosen.
  EXPECT_EQ(ChooseProjectFolder(game.Folder(), elsewhere), game.Folder());
  EXPECT_EQ(ChooseProjectFolder(elsewhere, game.Folder()), game.Folder());
}

TEST(GameProject, RtpFolderIsTheFirstExistingCandidate) {
  TestGame game;
  const std::string rtp = game.Rtp().string(), missing = (game.Rtp() / "none").string();
  // The third candidate is a folder that contains RTP, so the result for it is that folder with
  // "RTP" appended.
  const std::string editor = game.Rtp().parent_path().string();  // holds the folder "RTP"
  // Candidates are tried in order, skipping empty ones and paths that do not exist; when none is
  // left the result is an empty path. For example, {missing, rtp, ""} yields rtp.
  const std::pair<RtpCandidates, fs::path> cases[] = {
      {{rtp, missing, ""}, game.Rtp()},
      {{missing, rtp, ""}, game.Rtp()},
      {{"", "", editor}, fs::path(editor) / "RTP"},
      {{missing, missing, missing}, fs::path()},
      {{"", "", ""}, fs::path()},
  };
  for (const auto& [candidates, expected] : cases) {
    EXPECT_EQ(ResolveRuntimeRtpFolder(candidates), expected);
  }
}

TEST(GameProject, MaterialsComeFromTheGameThenTheRtpUnlessTheGameCarriesThemAll) {
  TestGame game;
  auto project = GameProject::Load(game.Folder(), game.Rtp(), GameProject::Parts::DatabaseAndMaps);
  EXPECT_EQ(project->Title(), "Test Game");
  // The game folder has no chip set, so it is taken from the RTP, while the hero graphic is found
  // in the game's own folder.
  EXPECT_EQ(project->RequireMaterial("ChipSet", "Tiles"), game.Rtp() / "ChipSet" / "Tiles.png");
  EXPECT_EQ(project->RequireMaterial("CharSet", "Hero"), game.Folder() / "CharSet" / "Hero.png");
  // DatabaseAndMaps loads the map tree as well, so the start positions can be read from it.
  EXPECT_EQ(project->MapTree().startPositions.MapId(TLcfMapStartPosition::kPlayer), 1);

  game.WriteIni("FullPackageFlag", "1");
  project = GameProject::Load(game.Folder(), game.Rtp(), GameProject::Parts::DatabaseAndMaps);
  // A full-package game drops the RTP folder it was given, so a material that exists only in the
  // RTP cannot be found.
  EXPECT_TRUE(project->RtpFolder().empty());
  EXPECT_THROW(project->RequireMaterial("ChipSet", "Tiles"), GameProjectError);
}

TEST(GameProject, AMaterialNameCannotLeaveItsFolder) {
  TestGame game;
  auto project = GameProject::Load(game.Folder(), game.Rtp(), GameProject::Parts::DatabaseOnly);
  // A name containing .. must be refused, not resolved to a file outside CharSet.
  EXPECT_THROW(project->RequireMaterial("CharSet", "../Title/Opening"), GameProjectError);
}

// Names, sizes and times of every file below a folder.
std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
  // Directories are recorded with size 0 because file_size applies only to regular files; their
  // times still count, and any entry added or removed also changes the map.
  std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    files[entry.path()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
  }
  return files;
}

TEST(GameProject, PlayingWritesNothingIntoTheGame) {
  TestGame game;
  const auto before = Snapshot(game.Folder());
  // Both modes run against the same folder, and a write by either one would change the snapshot.
  for (const char* mode : {"TestPlay", "BattleTest"}) {
    RuntimeOptions options;
    options.mode = std::string(mode) == "TestPlay" ? RuntimeMode::TestPlay : RuntimeMode::BattleTest;
    options.showTitle = true;
    options.battle = {1, 0, 0, 1};
    auto session = TGameSession::Start(game.Folder(), game.Rtp(), options);
    // Each key press is followed by a tick and a rendered frame, so the scenes actually run.
    for (GameKey key : {GameKey::Confirm, GameKey::Right, GameKey::Down}) {
      session->KeyPressed(key);
      session->Tick(Direction::Down);
      session->Render();
    }
  }
  EXPECT_EQ(Snapshot(game.Folder()), before);
}

// One way to damage the test game and the start of the message it must give.
struct Damage {
  const char* what;
  std::function<void(TestGame&)> apply;
  // Only the start of the error text; the check uses HasSubstr, not equality.
  const char* message;
  // Most damage shows up in a test play; a damaged troop or enemy graphic needs
  // RuntimeMode::BattleTest.
  RuntimeMode mode = RuntimeMode::TestPlay;
};

void Overwrite(const fs::path& path, const std::string& bytes) {
  // Replaces the contents of the file under its own name, so the loader meets bad content rather
  // than a missing file.
  WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

TEST(GameProject, ADamagedGameGivesAClearMessage) {
  const Damage damages[] = {
      {"no database", [](TestGame& g) { fs::remove(g.Folder() / "HEARTH.ldb"); },
       "The file HEARTH.ldb is missing from the game folder"},
      {"garbage database",
       [](TestGame& g) { Overwrite(g.Folder() / "HEARTH.ldb", "\x0bLcfDataBase\x14\xff\xff"); },
       "The database HEARTH.ldb cannot be read"},
      {"not a database", [](TestGame& g) { Overwrite(g.Folder() / "HEARTH.ldb", "hello"); },
       "The database HEARTH.ldb cannot be read"},
      {"database unreadable",
       [](TestGame& g) {
         fs::remove(g.Folder() / "HEARTH.ldb");
         // A directory now carries the database's name, so opening it as a file fails, and the
         // message must include the system's error text.
         fs::create_directory(g.Folder() / "HEARTH.ldb");
       },
       "HEARTH.ldb: Is a directory"},
      {"no map tree", [](TestGame& g) { fs::remove(g.Folder() / "HEARTH.lmt"); },
       "The file HEARTH.lmt is missing"},
      {"wrong map tree signature",
       [](TestGame& g) { Overwrite(g.Folder() / "HEARTH.lmt", "\x0aLcfMapTreX\x00"); },
       "The map tree HEARTH.lmt cannot be read: Invalid signature."},
      {"map tree without root", [](TestGame& g) { g.WriteMapTree([](TLcfMapTree& t) { t.Remove(0); }); },
       "has no root node"},
      {"no start position",
       [](TestGame& g) { g.WriteMapTree([](TLcfMapTree& t) { t.startPositions.Set(0, 0, 0, 0); }); },
       "The player's start position is not set."},
      {"start map not in the tree",
       [](TestGame& g) { g.WriteMapTree([](TLcfMapTree& t) { t.startPositions.Set(0, 7, 1, 1); }); },
       "The player starts on map 7, which the map tree does not hold."},
      {"start map file missing", [](TestGame& g) { fs::remove(g.Folder() / "Map0001.lmu"); },
       "The file Map0001.lmu is missing"},
      {"start map file damaged",
       [](TestGame& g) { Overwrite(g.Folder() / "Map0001.lmu", "\x0aLcfMapUnit\x02\x05\xff"); },
       "The map Map0001.lmu cannot be read"},
      {"start position off the map",
       [](TestGame& g) { g.WriteMapTree([](TLcfMapTree& t) { t.startPositions.Set(0, 1, 20, 3); }); },
       "The player's start position (20, 3) lies outside map 1 (20 x 15)."},
      {"tile set missing", [](TestGame& g) { g.WriteMap([](TLcfMap& m) { m.tileSetId = 9; }); },
       "Map 1 uses tile set 9, which the database does not hold."},
      {"tile set without graphic",
       [](TestGame& g) { g.WriteDatabase([](TLcfDataBase& d) { d.tileSets.Obtain(1).graphic.clear(); }); },
       "Tile set 1 has no tile set graphic."},
      {"tile set graphic missing", [](TestGame& g) { fs::remove(g.Rtp() / "ChipSet" / "Tiles.png"); },
       "The graphic \"Tiles\" cannot be found in the folder \"ChipSet\""},
      {"tile set graphic damaged",
       [](TestGame& g) { Overwrite(g.Rtp() / "ChipSet" / "Tiles.png", "\x89PNG nonsense"); },
       "The tile set graphic \"Tiles\" cannot be read"},
      {"hero graphic missing", [](TestGame& g) { fs::remove(g.Folder() / "CharSet" / "Hero.png"); },
       "The graphic \"Hero\" cannot be found in the folder \"CharSet\""},
      {"troop missing", [](TestGame& g) { g.WriteDatabase([](TLcfDataBase& d) { d.troops.Remove(1); }); },
       "Troop 1 does not exist in the database.", RuntimeMode::BattleTest},
      {"enemy graphic damaged", [](TestGame& g) { Overwrite(g.Folder() / "Monster" / "Slime.png", "BM"); },
       "The graphic \"Slime\" in the folder \"Monster\" cannot be read", RuntimeMode::BattleTest},
  };
  // Each case gets a fresh TestGame, so every damage is tested on its own.
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    TestGame game;
    damage.apply(game);
    RuntimeOptions options;
    options.mode = damage.mode;
    options.battle = {1, 0, 0, 1};
    try {
      TGameSession::Start(game.Folder(), game.Rtp(), options);
      // Reached only if Start returned; an exception of any other type leaves the loop and fails
      // the test.
      ADD_FAILURE() << "started";
    } catch (const GameProjectError& error) {
      EXPECT_THAT(error.what(), HasSubstr(damage.message));
    }
  }
}

TEST(GameProject, ABattleTestNeedsNoMaps) {
  TestGame game;
  // A test play cannot start without the map tree, but a battle test reads no maps.
  fs::remove(game.Folder() / "HEARTH.lmt");
  RuntimeOptions options;
  options.mode = RuntimeMode::BattleTest;
  EXPECT_NO_THROW(TGameSession::Start(game.Folder(), game.Rtp(), options));
}

TEST(GameProject, MapFilesOfAWindowsGameAreFoundWhateverTheirCase) {
  TestGame game;
  // The test expects the loader to find these files whatever the case of their names.
  fs::rename(game.Folder() / "Map0001.lmu", game.Folder() / "MAP0001.LMU");
  fs::rename(game.Folder() / "HEARTH.lmt", game.Folder() / "hearth.lmt");
  auto project = GameProject::Load(game.Folder(), game.Rtp(), GameProject::Parts::DatabaseAndMaps);
  EXPECT_EQ(LoadStartLocation(*project).map->Id(), 1);
}

}  // namespace
}  // namespace tessaly::runtime
