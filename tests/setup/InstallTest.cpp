// Installing a packed game: one archive or parts from several disks, the game
// extracted byte for byte, HEARTH.ind, the removal entry and the menu entry;
// hostile or broken game disks stop before anything is written.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <deque>
#include <functional>

#include "SetupFixtures.h"
#include "core/project/GameDisk.h"
#include "platform/IniFile.h"
#include "platform/SettingsStore.h"
#include "setup/install/ArchiverLibrary.h"
#include "setup/install/GameDiskHost.h"
#include "setup/install/GameInstall.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::WriteText;

// Bytes handed to every installer made by Installer as the removal program; tests compare
// unplacer.exe with them to tell whether Install wrote the file or left an existing one.
constexpr std::string_view kUnplacerStandIn = "removal program";

// Answers from a script and runs an action when a question with a given text comes.
class DiskChangingPrompter : public ScriptedPrompter {
 public:
  using ScriptedPrompter::ScriptedPrompter;
  // Takes the scripted answer first, then runs and drops the front action queued under exactly
  // this text, so the first showing of a question runs the first action and the second showing the
  // second; with no entry or an empty queue it only answers.
  int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) override {
    int answer = ScriptedPrompter::ShowMessageBox(text, caption, flags);
    auto found = onQuestion.find(std::string(text));
    if (found != onQuestion.end() && !found->second.empty()) {
      found->second.front()();
      found->second.pop_front();
    }
    return answer;
  }
  // Actions by full message text, each queue used front to back, one action per showing.
  std::map<std::string, std::deque<std::function<void()>>> onQuestion;
};

class InstallTest : public ::testing::Test {
 protected:
  // Packs a real game disk before every test: settings go to the scratch folder, the archiver
  // library loads from the editor folder, and CreateGameDisk writes the small project and RTP into
  // disk_ with no question answered. packed_ then holds the archive as the archiver alone extracts
  // it, the reference each installation is compared with.
  void SetUp() override {
    SettingsStore::RedirectTo(scratch_ / "settings");
    ASSERT_EQ(archiver_.Load(editor_ / "UNLHA32.DLL"), ArchiverLibrary::LoadResult::kLoaded);
    fs::create_directories(disk_);
    fs::create_directories(places_.tempBase);
    PlatformGameDiskHost host([this](const std::string& line) { return archiver_.Run(line); },
                              scratch_ / "packing");
    GameDiskRequest request{project_, rtp_, editor_, disk_, scratch_ / "packing/GameDisk", false, "Quillon"};
    ScriptedPrompter quiet;
    ASSERT_TRUE(CreateGameDisk(request, host, quiet));
    packed_ = test::FilesBelow(ExtractedPackedGame());
  }
  void TearDown() override { SettingsStore::RedirectTo({}); }

  // What the archive holds, extracted by the archiver on its own.
  fs::path ExtractedPackedGame() {
    fs::path out = scratch_ / "expected/";
    // A nonzero result from the extraction fails the test, but the folder is returned anyway.
    EXPECT_EQ(archiver_.Run("x -+ \"" + (disk_ / "MyGame.lzh").string() + "\" \"" + out.string() + "\""), 0);
    return out;
  }

  // Setup.ini is read again on every call, so edits a test makes to the disk, such as a new
  // DiskNumber or split parts, reach the next installer; ReadSetupIni must report the file usable.
  GameInstaller Installer(IPrompter& prompter) {
    SetupDisk disk;
    EXPECT_EQ(ReadSetupIni(disk_ / "Setup.ini", disk), SetupIniState::kUsable);
    return GameInstaller(
        disk, disk_, places_, [this](const std::string& line) { return archiver_.Run(line); }, prompter,
        [] {
          return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(kUnplacerStandIn.data()),
                                          kUnplacerStandIn.size());
        });
  }

  // HEARTH.ind is written by Install and isn't in the archive, so it is dropped before comparing
  // with packed_.
  std::map<std::string, std::string> InstalledGame() {
    auto files = test::FilesBelow(install_ / "MyGame");
    files.erase("HEARTH.ind");
    return files;
  }

  test::ScratchFolder scratch_;
  // Members initialize in declaration order, so scratch_ exists before these folders are built,
  // all before SetUp runs.
  fs::path project_ = test::MakeSmallProject(scratch_ / "games/MyGame");
  fs::path rtp_ = test::MakeSmallRtp(scratch_ / "RTP");
  fs::path editor_ = test::MakeEditorFolder(scratch_ / "editor");
  fs::path disk_ = scratch_ / "disk";
  fs::path install_ = scratch_ / "Program Files/Games";
  // tempBase must be empty after every install, whether it succeeds or fails.
  InstallPlaces places_{scratch_ / "home/.local/share/Haldmoor/Windows",
                        scratch_ / "home/.local/share/applications", scratch_ / "tmp"};
  ArchiverLibrary archiver_;
  std::map<std::string, std::string> packed_;
};

TEST_F(InstallTest, OneArchiveInstallsTheGameWithItsRemovalAndMenuEntries) {
  ScriptedPrompter prompter;
  // Both options on: besides the game, HEARTH.ind, the removal entry with unplacer.exe and the
  // menu entry are expected.
  ASSERT_TRUE(Installer(prompter).Install({install_, true, true}));
  EXPECT_EQ(prompter.Asked().back().text, "Installation Complete.");
  EXPECT_EQ(InstalledGame(), packed_);
  // Hero.png exists in both the project and the RTP; the installed copy must be the project's.
  EXPECT_EQ(InstalledGame()["CharSet/Hero.png"], "the project's own hero");
  EXPECT_TRUE(fs::is_empty(places_.tempBase)) << "the work folder is removed";

  const fs::path game = install_ / "MyGame";
  IniFile ind(game / "HEARTH.ind");
  const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessaly MyGame";
  EXPECT_EQ(ind.ReadString("Install Data", "Title", ""), "Crystal Valley");
  EXPECT_EQ(ind.ReadString("Install Data", "UninstallKeyName", ""), key);
  // ShortcutName is relative to applicationsFolder, the same path checked further down.
  EXPECT_EQ(ind.ReadString("Install Data", "ShortcutName", ""), "Tessaly/ゲーム/Crystal Valley.desktop");

  auto machine = SettingsStore::OpenLocalMachine();
  const fs::path unplacer = places_.windowsFolder / "unplacer.exe";
  EXPECT_EQ(machine->ReadString(key + "\\DisplayName"), "Tessaly - Crystal Valley");
  EXPECT_EQ(machine->ReadString(key + "\\DisplayIcon"), (game / "HEARTH.exe").string());
  // Both paths are quoted because the install folder's path holds a space.
  EXPECT_EQ(machine->ReadString(key + "\\UninstallString"),
            "\"" + unplacer.string() + "\" \"" + (game / "HEARTH.ind").string() + "\"");
  EXPECT_EQ(ReadText(unplacer), kUnplacerStandIn);

  const fs::path entry = places_.applicationsFolder / "Tessaly/ゲーム/Crystal Valley.desktop";
  ASSERT_TRUE(fs::exists(entry));
  EXPECT_NE(ReadText(entry).find("Exec=\"" + (game / "HEARTH.exe").string() + "\"\n"), std::string::npos);
  // Validated only where the tool is on PATH, so the test still runs without it.
  if (test::HaveProgram("desktop-file-validate")) {
    EXPECT_EQ(test::RunProgram("desktop-file-validate", {entry.string()}), 0);
  }
}

TEST_F(InstallTest, AnUnplacerAsNewAsSetupIsKeptAnOlderOneReplaced) {
  const fs::path unplacer = places_.windowsFolder / "unplacer.exe";
  // The running test program's own write time is what unplacer.exe is compared with.
  const auto setupTime = fs::last_write_time(QCoreApplication::applicationFilePath().toStdString());
  struct Case {
    std::chrono::hours age;
    std::string expected;
  };
  // Age 0 means the same time and -24h a day newer, both kept; 24h is a day older, so the file is
  // replaced by kUnplacerStandIn.
  const Case cases[] = {{std::chrono::hours(0), "kept"},
                        {std::chrono::hours(-24), "kept"},
                        {std::chrono::hours(24), std::string(kUnplacerStandIn)}};
  for (const Case& c : cases) {
    WriteText(unplacer, "kept");
    fs::last_write_time(unplacer, setupTime - c.age);
    ScriptedPrompter prompter;
    ASSERT_TRUE(Installer(prompter).Install({install_, false, true}));
    EXPECT_EQ(ReadText(unplacer), c.expected) << c.age.count();
  }
}

TEST_F(InstallTest, WithoutOptionsOnlyTheGameIsWritten) {
  ScriptedPrompter prompter;
  ASSERT_TRUE(Installer(prompter).Install({install_, false, false}));
  EXPECT_EQ(InstalledGame(), packed_);
  EXPECT_FALSE(fs::exists(install_ / "MyGame/HEARTH.ind"));
  EXPECT_FALSE(fs::exists(places_.applicationsFolder));
  EXPECT_FALSE(fs::exists(places_.windowsFolder));
}

TEST_F(InstallTest, PartsFromThreeDisksAreAskedForAgainUntilTheRightDiskIsThere) {
  // Cut the archive into three parts; parts 2 and 3 come with their "disks".
  fs::path parts = scratch_ / "parts";
  fs::create_directories(parts);
  const uintmax_t size = fs::file_size(disk_ / "MyGame.lzh");
  // The archive must come out as exactly three parts, MyGame.001 to MyGame.003 in parts.
  ASSERT_EQ(SplitFile(disk_ / "MyGame.lzh", parts, size / 3, size / 3 + 1), 3);
  // The disk now holds only part one and, next, a Setup.ini asking for three disks; parts two and
  // three appear only when the prompter copies them in.
  fs::remove(disk_ / "MyGame.lzh");
  fs::copy_file(parts / "MyGame.001", disk_ / "MyGame.001");
  IniFile(disk_ / "Setup.ini").WriteString("Setup", "DiskNumber", "3");

  // One OK for each disk question, three in all.
  DiskChangingPrompter prompter({msgbox::kIdOk, msgbox::kIdOk, msgbox::kIdOk});
  // name is captured by value and parts by reference; the copy happens only when the prompter runs
  // the action.
  auto insert = [&](const char* name) { return [&, name] { fs::copy_file(parts / name, disk_ / name); }; };
  // The first showing copies nothing, as if the wrong disk were in, so the installer must ask for
  // disk 2 a second time.
  prompter.onQuestion["Insert 2 for Game Disk Creation."] = {[] {},
                                                             insert("MyGame.002")};  // the wrong disk first
  prompter.onQuestion["Insert 3 for Game Disk Creation."] = {insert("MyGame.003")};
  ASSERT_TRUE(Installer(prompter).Install({install_, false, false}));
  std::vector<std::string> asked;
  for (const auto& q : prompter.Asked()) asked.push_back(q.text);
  // Disk 2 twice, disk 3 once, then completion: a missing part is asked for again rather than
  // failing.
  EXPECT_EQ(asked,
            (std::vector<std::string>{"Insert 2 for Game Disk Creation.", "Insert 2 for Game Disk Creation.",
                                      "Insert 3 for Game Disk Creation.", "Installation Complete."}));
  EXPECT_EQ(InstalledGame(), packed_);
}

TEST_F(InstallTest, FailuresAbortAndLeaveNoWorkFolder) {
  struct Case {
    const char* name;
    std::function<void()> breakDisk;
    std::deque<int> answers;
    std::vector<std::string> messages;
  };
  const std::string firstPart = (disk_ / "MyGame.001").string();
  // first part missing: DiskNumber 2 with only MyGame.lzh on the disk; disk prompt cancelled: the
  // archive split into parts on the disk itself, part two removed and Cancel answered; damaged
  // archive: pattern bytes in place of the archive, so only the abort message comes.
  const Case cases[] = {
      {"first part missing",
       [&] { IniFile(disk_ / "Setup.ini").WriteString("Setup", "DiskNumber", "2"); },
       {},
       {"Cannot open " + firstPart + " file", "Installation has been aborted."}},
      {"disk prompt cancelled",
       [&] {
         IniFile(disk_ / "Setup.ini").WriteString("Setup", "DiskNumber", "2");
         SplitFile(disk_ / "MyGame.lzh", disk_, 100, 100000000);
         fs::remove(disk_ / "MyGame.002");
       },
       {msgbox::kIdCancel},
       {"Insert 2 for Game Disk Creation.", "Installation has been aborted."}},
      {"damaged archive",
       [&] { WriteText(disk_ / "MyGame.lzh", test::PatternBytes(5000)); },
       {},
       {"Installation has been aborted."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept so each case can put the disk back afterwards.
    const std::string archive = ReadText(disk_ / "MyGame.lzh");
    c.breakDisk();
    ScriptedPrompter prompter(c.answers);
    // All options on, so the checks below also show that no removal entry folder was made before
    // the failure.
    EXPECT_FALSE(Installer(prompter).Install({install_, true, true}));
    std::vector<std::string> asked;
    for (const auto& q : prompter.Asked()) asked.push_back(q.text);
    EXPECT_EQ(asked, c.messages);
    EXPECT_TRUE(fs::is_empty(places_.tempBase));
    EXPECT_FALSE(fs::exists(places_.windowsFolder));
    // Restores a single-archive disk for the next case: the archive bytes, DiskNumber 0 and no
    // first part.
    WriteText(disk_ / "MyGame.lzh", archive);
    IniFile(disk_ / "Setup.ini").WriteString("Setup", "DiskNumber", "0");
    fs::remove(disk_ / "MyGame.001");
  }
}

TEST(SetupIniTest, HostileOrIncompleteDisksAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string ini;
    SetupIniState state;
  };
  // Usable when both keys are present, even with a title in non-ASCII bytes; incomplete when
  // either key or the whole file is missing; unsafe for a separator or .. in either name, a
  // 300-character title or a control character.
  const Case cases[] = {
      {"[Setup]\r\nProjectName=MyGame\r\nGameTitle=Crystal Valley\r\nDiskNumber=0\r\n",
       SetupIniState::kUsable},
      {"[Setup]\r\nProjectName=MyGame\r\nGameTitle=\x83\x51\x81\x5B\x83\x80\r\n", SetupIniState::kUsable},
      {"[Setup]\r\nProjectName=MyGame\r\n", SetupIniState::kIncomplete},
      {"[Setup]\r\nGameTitle=Crystal Valley\r\n", SetupIniState::kIncomplete},
      {"", SetupIniState::kIncomplete},
      {"[Setup]\r\nProjectName=MyGame\r\nGameTitle=../../.bashrc\r\n", SetupIniState::kUnsafe},
      {"[Setup]\r\nProjectName=..\r\nGameTitle=Crystal Valley\r\n", SetupIniState::kUnsafe},
      {"[Setup]\r\nProjectName=a/b\r\nGameTitle=Crystal Valley\r\n", SetupIniState::kUnsafe},
      {"[Setup]\r\nProjectName=MyGame\r\nGameTitle=" + std::string(300, 'x') + "\r\n",
       SetupIniState::kUnsafe},
      {"[Setup]\r\nProjectName=MyGame\r\nGameTitle=x\x01y\r\n", SetupIniState::kUnsafe},
  };
  test::ScratchFolder folder;
  for (const Case& c : cases) {
    WriteText(folder / "Setup.ini", c.ini);
    SetupDisk disk;
    EXPECT_EQ(ReadSetupIni(folder / "Setup.ini", disk), c.state) << c.ini;
  }
  SetupDisk disk;
  // The second case again: its title must read back as the text compared below, not as its raw
  // bytes.
  WriteText(folder / "Setup.ini", cases[1].ini);
  ReadSetupIni(folder / "Setup.ini", disk);
  EXPECT_EQ(disk.gameTitle, "ゲーム");
}

TEST(DesktopEntryTest, ExecArgumentsAreQuotedAndEscaped) {
  // A path with a space is only wrapped in double quotes.
  EXPECT_EQ(QuoteDesktopExecArgument("/games/My Game/HEARTH.exe"), "\"/games/My Game/HEARTH.exe\"");
  // Quote, dollar and backquote each become two backslashes and the character, one backslash
  // becomes four and percent becomes two percents, all inside double quotes.
  EXPECT_EQ(QuoteDesktopExecArgument("/a\"b$c`d\\e%f"), "\"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f\"");
}

}  // namespace
}  // namespace tessaly
