// The whole way of a game: packed by tessaly-cli, installed by the real Setup
// program, removed by the unplacer that Setup wrote out; afterwards nothing of
// the game remains and nothing else has changed.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QtGlobal>
#include <set>
#include <tuple>

#include "SetupFixtures.h"
#include "TestGame.h"
#include "platform/IniFile.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for the programs a test starts, and restores them.
class ScopedEnvironment {
 public:
  // Keeps the name, its current value and whether it was set at all before overwriting it, so the
  // destructor can put back exactly what was there; the name pointer is stored as given, so it
  // must live as long as this object (string literals do).
  void Set(const char* name, const fs::path& value) {
    saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
    qputenv(name, QByteArray::fromStdString(value.string()));
  }
  // Restores in reverse order so that a variable set twice ends at its value from before the first
  // Set: HOME set to A and then B is put back to A and then to the original.
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      // The flag tells an absent variable from an empty one, which qgetenv cannot; a variable that
      // was absent is unset, not left as an empty string.
      if (std::get<2>(*it)) {
        qputenv(std::get<0>(*it), std::get<1>(*it));
      } else {
        qunsetenv(std::get<0>(*it));
      }
    }
  }

 private:
  // Name, previous value, and whether the variable existed before.
  std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

// Every file and folder below folder, relative to it with forward slashes:
// home/Games/Game/HEARTH.exe gives "Games/Game/HEARTH.exe". The folder must exist, because
// recursive_directory_iterator throws otherwise.
std::set<std::string> Tree(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(fs::relative(entry.path(), folder).generic_string());
  }
  return names;
}

// Points every per-user and temporary place at folders under scratch and home, so the programs
// started afterwards write nowhere else. It also creates those folders and writes the current
// user's settings for the install folder and the two options.
void SetPlayerEnvironment(ScopedEnvironment& environment, const fs::path& scratch, const fs::path& home) {
  environment.Set("HOME", home);
  environment.Set("XDG_DATA_HOME", home / ".local/share");
  environment.Set("XDG_CONFIG_HOME", home / ".config");
  environment.Set("TMPDIR", scratch / "tmp");
  environment.Set("XDG_RUNTIME_DIR", scratch / "runtime");
  environment.Set("TESSALY_SETTINGS_DIR", home / "settings");
  environment.Set("TESSALY_UNATTENDED", "1");
  environment.Set("QT_QPA_PLATFORM", "offscreen");
  fs::create_directories(home / ".local/share");
  fs::create_directories(scratch / "tmp");
  fs::create_directories(scratch / "runtime");
  // The XDG base directory rules require the runtime folder to be accessible only by its owner
  // (0700).
  fs::permissions(scratch / "runtime", fs::perms::owner_all);
  // Must come before OpenCurrentUser so the writes below land in home/settings; each test undoes
  // it with RedirectTo({}) at its end.
  SettingsStore::RedirectTo(home / "settings");
  auto user = SettingsStore::OpenCurrentUser();
  // With home/Games here, a game named Game is expected at home/Games/Game.
  user->WriteString("ApplicationPath", (home / "Games").string());
  user->WriteBool("RegisterProgramOption", true);
  user->WriteBool("PrepareUninstallOption", true);
}

// A playable game made with our own data writers and the runtime from the
// editor folder: packed with the RTP, installed, started from its installed
// folder without the RTP, and removed again.
TEST(WholeWayTest, TheInstalledGamePlaysAndIsRemovedAgain) {
  runtime::testing::TestGame game;
  const fs::path dist = TESSALY_DIST_DIR;
  // The runtime is shipped as .dat files and copied into the game folder under its real names.
  if (!fs::exists(dist / "HEARTH.exe.dat")) GTEST_SKIP() << "the runtime is not built";
  fs::copy_file(dist / "HEARTH.exe.dat", game.Folder() / "HEARTH.exe");
  fs::copy_file(dist / "harrier.dll.dat", game.Folder() / "harrier.dll");
  // home and disk are made beside the game folder, inside the same scratch folder.
  const fs::path scratch = game.Folder().parent_path();
  const fs::path home = scratch / "home";
  const fs::path disk = scratch / "disk";
  ASSERT_EQ(test::RunProgram((dist / "tessaly-cli").string(),
                             {"pack", "--rtp", game.Rtp().string(), game.Folder().string(), disk.string()}),
            0);
  ScopedEnvironment environment;
  SetPlayerEnvironment(environment, scratch, home);
  environment.Set("HEARTH_SCREENSHOT", scratch / "shot.png");
  // This folder is never created, so the installed game can only use what Setup placed in its own
  // folder.
  environment.Set("HEARTH_RTP_PATH", scratch / "no-rtp");
  // Taken after SetPlayerEnvironment, so the folders and settings it made count as already there.
  const std::set<std::string> before = Tree(home);

  ASSERT_EQ(test::RunProgram((disk / "Setup.exe").string(), {}, disk), 0);
  const fs::path installed = home / "Games/Game";
  ASSERT_TRUE(fs::exists(installed / "ChipSet/Tiles.png")) << "the RTP's tile set came with the game";
  EXPECT_EQ(
      test::RunProgram((installed / "HEARTH.exe").string(), {"TestPlay", "HideTitle", "Window"}, installed),
      0);
  // The screenshot written to HEARTH_SCREENSHOT shows that the game started and drew.
  EXPECT_TRUE(fs::exists(scratch / "shot.png"));

  const fs::path unplacer = home / ".local/share/Haldmoor/Windows/unplacer.exe";
  ASSERT_EQ(test::RunProgram(unplacer.string(), {(installed / "HEARTH.ind").string()}), 0);
  EXPECT_FALSE(fs::exists(installed));
  // Any other name left behind by the install, or anything removed from before, makes the two sets
  // differ; the kept list is the same as in the next test.
  std::set<std::string> after = Tree(home);
  for (const char* kept : {".local/share/Haldmoor", ".local/share/Haldmoor/Windows",
                           ".local/share/Haldmoor/Windows/unplacer.exe", ".local/share/applications", "Games",
                           "settings/Haldmoor/LocalMachine.conf"}) {
    after.erase(kept);
  }
  EXPECT_EQ(after, before);
  SettingsStore::RedirectTo({});
}

// This test needs no built runtime: the project and RTP come from the test helpers. Besides the
// files, it checks the menu entry, the uninstall entry and the cleanup of Setup's work folder.
TEST(WholeWayTest, PackInstallAndRemoveLeaveNothingOfTheGame) {
  test::ScratchFolder scratch;
  const fs::path home = scratch / "home";
  const fs::path data = home / ".local/share";
  // A file of the player's that is in before and must still be there after removal.
  test::WriteText(home / "notes.txt", "the player's own file");
  const fs::path project = test::MakeSmallProject(scratch / "projects/MyGame");
  const fs::path rtp = test::MakeSmallRtp(scratch / "RTP");

  const fs::path dist = TESSALY_DIST_DIR;
  const fs::path disk = scratch / "disk";
  ASSERT_EQ(test::RunProgram((dist / "tessaly-cli").string(),
                             {"pack", "--rtp", rtp.string(), project.string(), disk.string()}),
            0);
  ASSERT_TRUE(fs::exists(disk / "Setup.exe"));

  ScopedEnvironment environment;
  SetPlayerEnvironment(environment, scratch.Path(), home);
  const std::set<std::string> before = Tree(home);

  ASSERT_EQ(test::RunProgram((disk / "Setup.exe").string(), {}, disk), 0);
  const fs::path game = home / "Games/MyGame";
  // Checked by content, so a different file with the same name would fail here.
  EXPECT_EQ(test::ReadText(game / "CharSet/Hero.png"), "the project's own hero");
  EXPECT_EQ(test::ReadText(game / "Map0001.lmu"), test::ReadText(project / "Map0001.lmu"));
  // The entry's path includes a non-ASCII folder name, so the test also covers how such a name is
  // written to disk.
  const fs::path entry = data / "applications/Tessaly/ゲーム/Crystal Valley.desktop";
  ASSERT_TRUE(fs::exists(entry));
  // The validator runs only where it is installed; otherwise only the file's presence is checked.
  if (test::HaveProgram("desktop-file-validate")) {
    EXPECT_EQ(test::RunProgram("desktop-file-validate", {entry.string()}), 0);
  }
  auto machine = SettingsStore::OpenLocalMachine();
  // The key uses the Windows uninstall registry path; each value name follows its last backslash.
  const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessaly MyGame";
  // A missing value becomes an empty string, so the ASSERT below reports the mismatch instead of
  // throwing.
  const std::string command = machine->ReadString(key + "\\UninstallString").value_or("");
  const fs::path unplacer = data / "Haldmoor/Windows/unplacer.exe";
  // Both the program and the index file are quoted and separated by one space.
  ASSERT_EQ(command, "\"" + unplacer.string() + "\" \"" + (game / "HEARTH.ind").string() + "\"");
  // scratch/tmp is TMPDIR, set by SetPlayerEnvironment.
  EXPECT_TRUE(fs::is_empty(scratch / "tmp")) << "Setup removes its work folder";

  ASSERT_EQ(test::RunProgram(unplacer.string(), {(game / "HEARTH.ind").string()}), 0);
  EXPECT_FALSE(fs::exists(game));
  EXPECT_FALSE(fs::exists(data / "applications/Tessaly"));
  EXPECT_FALSE(SettingsStore::OpenLocalMachine()->HasValue(key + "\\DisplayName"));
  std::set<std::string> after = Tree(home);
  // What stays by design: the shared removal program, the emptied install
  // folder and the stores that held the entries.
  for (const char* kept : {".local/share/Haldmoor", ".local/share/Haldmoor/Windows",
                           ".local/share/Haldmoor/Windows/unplacer.exe", ".local/share/applications", "Games",
                           "settings/Haldmoor/LocalMachine.conf"}) {
    after.erase(kept);
  }
  EXPECT_EQ(after, before);
  SettingsStore::RedirectTo({});
}

}  // namespace
}  // namespace tessaly
