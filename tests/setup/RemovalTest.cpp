// Removing an installed game: the folder, the menu entry with its empty
// folders and the removal entry go after one question; whatever is not
// plainly an installation of ours is left alone.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <functional>

#include "SetupFixtures.h"
#include "platform/IniFile.h"
#include "platform/SettingsStore.h"
#include "setup/install/GameRemoval.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::WriteText;

// The removal entry key that both HEARTH.ind and the settings store name in every test.
const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessaly MyGame";

class RemovalTest : public ::testing::Test {
 protected:
  // Lays out an installed game by hand before each test: runtime, a map and a picture in the game
  // folder, a HEARTH.ind naming title, key and menu entry, the menu entry file, and a removal
  // entry whose UninstallString points at this very HEARTH.ind.
  void SetUp() override {
    SettingsStore::RedirectTo(scratch_ / "settings");
    WriteText(game_ / "HEARTH.exe", "runtime");
    WriteText(game_ / "Map0001.lmu", "map");
    WriteText(game_ / "CharSet/Hero.png", "hero");
    WriteText(game_ / ".keep/note", "a folder beginning with a period stays");
    fs::remove_all(game_ / ".keep");
    WriteText(ind_, "[Install Data]\r\nTitle=Crystal Valley\r\nUninstallKeyName=" + kKey +
                        "\r\nShortcutName=Tessaly/ゲーム/Crystal Valley.desktop\r\n");
    WriteText(shortcut_, "[Desktop Entry]\n");
    auto machine = SettingsStore::OpenLocalMachine();
    machine->WriteString(kKey + "\\DisplayName", "Tessaly - Crystal Valley");
    // The forged entry case changes only this path and removal then refuses, so the entry must
    // name the file removal was given.
    machine->WriteString(kKey + "\\UninstallString", "\"/x/unplacer.exe\" \"" + ind_.string() + "\"");
  }
  void TearDown() override {
    SettingsStore::RedirectTo({});
    std::error_code ec;
    // Gives the owner full rights on CharSet back; ec swallows the error when the folder is
    // already gone.
    fs::permissions(game_ / "CharSet", fs::perms::owner_all, fs::perm_options::add, ec);
  }

  // Runs removal with one scripted answer and records how many questions came; any question shown
  // must be the confirmation with this text and caption.
  bool Remove(int answer) {
    ScriptedPrompter prompter({answer});
    bool removed = RemoveInstalledGame(ind_, places_, prompter);
    asked_ = prompter.Asked().size();
    if (asked_) {
      EXPECT_EQ(prompter.Asked()[0].text, "Crystal Valley をアンインストールしますか？");
      EXPECT_EQ(prompter.Asked()[0].caption, "アンインストールの確認");
    }
    return removed;
  }

  // DisplayName stands for the whole removal entry.
  bool EntryExists() { return SettingsStore::OpenLocalMachine()->HasValue(kKey + "\\DisplayName"); }

  void ExpectNothingDeleted() {
    EXPECT_TRUE(fs::exists(game_ / "Map0001.lmu"));
    EXPECT_TRUE(fs::exists(shortcut_));
    EXPECT_TRUE(EntryExists());
  }

  test::ScratchFolder scratch_;
  fs::path game_ = scratch_ / "Games/MyGame";
  fs::path ind_ = game_ / "HEARTH.ind";
  InstallPlaces places_{scratch_ / "Windows", scratch_ / "applications", scratch_ / "tmp"};
  fs::path shortcut_ = places_.applicationsFolder / "Tessaly/ゲーム/Crystal Valley.desktop";
  size_t asked_ = 0;
};

TEST_F(RemovalTest, NoDeletesNothing) {
  EXPECT_FALSE(Remove(msgbox::kIdNo));
  EXPECT_EQ(asked_, 1u);
  ExpectNothingDeleted();
}

TEST_F(RemovalTest, YesRemovesTheGameTheMenuEntryItsEmptyFoldersAndTheRemovalEntry) {
  // A sibling game in the same parent folder must survive.
  WriteText(scratch_ / "Games/Other/HEARTH.exe", "another game");
  ASSERT_TRUE(Remove(msgbox::kIdYes));
  EXPECT_FALSE(fs::exists(game_));
  // The emptied Tessaly menu folders go, but applicationsFolder itself stays.
  EXPECT_FALSE(fs::exists(places_.applicationsFolder / "Tessaly"));
  EXPECT_TRUE(fs::exists(places_.applicationsFolder));
  EXPECT_FALSE(EntryExists());
  EXPECT_TRUE(fs::exists(scratch_ / "Games/Other/HEARTH.exe"));
}

TEST_F(RemovalTest, ASharedProductFolderAndReadOnlyFilesStay) {
  // Another entry keeps the product menu folder non-empty, so only this game's entry goes.
  WriteText(places_.applicationsFolder / "Tessaly/ゲーム/Other Game.desktop", "[Desktop Entry]\n");
  WriteText(game_ / "CharSet/Locked.png", "read-only");
  // The read-only file stays while its siblings go, and removal still reports success.
  fs::permissions(game_ / "CharSet/Locked.png", fs::perms::owner_read);
  ASSERT_TRUE(Remove(msgbox::kIdYes));
  EXPECT_FALSE(fs::exists(shortcut_));
  EXPECT_TRUE(fs::exists(places_.applicationsFolder / "Tessaly/ゲーム/Other Game.desktop"));
  EXPECT_TRUE(fs::exists(game_ / "CharSet/Locked.png"));
  EXPECT_FALSE(fs::exists(game_ / "CharSet/Hero.png"));
  EXPECT_FALSE(fs::exists(game_ / "Map0001.lmu"));
  EXPECT_FALSE(fs::exists(ind_));
  EXPECT_FALSE(EntryExists());
}

TEST_F(RemovalTest, RefusesWhatIsNotPlainlyOurInstallationAndDeletesNothing) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // Each change must make removal refuse before its question: runtime missing, an UninstallString
  // naming another HEARTH.ind, a different UninstallKeyName, a shortcut leaving the menu folder or
  // not ending in .desktop, and HOME set to the game folder.
  const Case cases[] = {
      {"no runtime", [&] { fs::rename(game_ / "HEARTH.exe", game_ / "HEARTH.bak"); }},
      {"forged entry",
       [&] {
         SettingsStore::OpenLocalMachine()->WriteString(kKey + "\\UninstallString",
                                                        "\"/x/unplacer.exe\" \"/other/HEARTH.ind\"");
       }},
      {"foreign key",
       [&] { IniFile(ind_).WriteString("Install Data", "UninstallKeyName", "Software\\Haldmoor\\Quillon"); }},
      {"shortcut outside",
       [&] { IniFile(ind_).WriteString("Install Data", "ShortcutName", "../../Games/MyGame/Map0001.lmu"); }},
      {"shortcut not a menu entry",
       [&] {
         IniFile(ind_).WriteString("Install Data", "ShortcutName", "Tessaly/ゲーム/Crystal Valley.png");
       }},
      {"home folder", [&] { qputenv("HOME", QByteArray::fromStdString(game_.string())); }},
  };
  // HOME is saved to be put back after each case.
  const QByteArray home = qgetenv("HOME");
  const std::string ind = test::ReadText(ind_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_FALSE(Remove(msgbox::kIdYes));
    EXPECT_EQ(asked_, 0u);
    EXPECT_TRUE(fs::exists(game_ / "Map0001.lmu"));
    EXPECT_TRUE(fs::exists(shortcut_));
    EXPECT_TRUE(fs::exists(ind_));
    // SetUp rewrites HEARTH.ind and the settings entry, HOME comes back and a renamed runtime is
    // renamed back, so the next case starts from an intact installation.
    SetUp();
    qputenv("HOME", home);
    if (fs::exists(game_ / "HEARTH.bak")) fs::rename(game_ / "HEARTH.bak", game_ / "HEARTH.exe");
  }
}

TEST_F(RemovalTest, AGameFolderReachedThroughALinkIsNotRemoved) {
  // The same game reached through a symbolic link is refused even with Yes scripted.
  fs::create_symlink(game_, scratch_ / "Shortcut");
  ScriptedPrompter prompter({msgbox::kIdYes});
  EXPECT_FALSE(RemoveInstalledGame(scratch_ / "Shortcut/HEARTH.ind", places_, prompter));
  ExpectNothingDeleted();
}

TEST_F(RemovalTest, AFileWithoutTitleDoesNothing) {
  // An empty title ends removal before any question.
  IniFile(ind_).WriteString("Install Data", "Title", "");
  EXPECT_FALSE(Remove(msgbox::kIdYes));
  EXPECT_EQ(asked_, 0u);
  ScriptedPrompter prompter({msgbox::kIdYes});
  // A HEARTH.ind that doesn't exist is refused the same way.
  EXPECT_FALSE(RemoveInstalledGame(scratch_ / "missing/HEARTH.ind", places_, prompter));
  ExpectNothingDeleted();
}

}  // namespace
}  // namespace tessaly
