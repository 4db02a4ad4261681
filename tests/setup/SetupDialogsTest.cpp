// Setup's own windows and its start: remembered options, the installation
// path rules, and game disks that Setup refuses before writing anything.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "SetupFixtures.h"
#include "platform/SettingsStore.h"
#include "setup/program/FirstDialog.h"
#include "setup/program/InstallPath.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

TEST(FirstDialogTest, StartsClearOnAFirstRunAndShowsTheLastChoiceAfterwards) {
  test::ScratchFolder folder;
  // Settings go to the scratch folder so a first run finds nothing stored; the redirect is undone
  // at the end.
  SettingsStore::RedirectTo(folder / "settings");
  auto store = SettingsStore::OpenCurrentUser();
  EditorSettings settings(*store, "");
  ScriptedPrompter prompter;
  SetupDisk disk{"MyGame", "Crystal Valley", 0};
  {
    // No stored choice: both options off and the folder is Games/ below the home folder, with a
    // trailing separator.
    TFormFirstDialog first(disk, settings, prompter, DriveInfo({}));
    EXPECT_EQ(first.findChild<QLabel*>("Label1")->text(), "Installing Crystal Valley");
    EXPECT_EQ(first.findChild<QLabel*>("Label2")->text(), "Create MyGame folder on the specified path.");
    EXPECT_FALSE(first.Choice().shortcut);
    EXPECT_FALSE(first.Choice().removal);
    EXPECT_EQ(first.Choice().installFolder, fs::path(QDir::homePath().toStdString()) / "Games/");
  }
  // Only these two settings are written; removal stays off since nothing sets it, and the stored
  // path gains a trailing separator.
  settings.Write(setting::kRegisterProgramOption, true);
  settings.Write(setting::kApplicationPath, (folder / "Quillon").string());
  TFormFirstDialog again(disk, settings, prompter, DriveInfo({}));
  EXPECT_TRUE(again.Choice().shortcut);
  EXPECT_FALSE(again.Choice().removal);
  EXPECT_EQ(again.Choice().installFolder, folder / "Quillon/");
  SettingsStore::RedirectTo({});
}

TEST(InstallPathTest, RefusesFloppiesAndCdRomsAndMakesMissingFoldersOnRequest) {
  test::ScratchFolder folder;
  const fs::path floppy = folder / "floppy", cdrom = folder / "cdrom", games = folder / "Games";
  for (const fs::path& path : {floppy, cdrom, games}) fs::create_directories(path);
  // Mount table for the test: the folders mounted from /dev/fd0 and /dev/sr0 are treated as a
  // floppy and a CD-ROM.
  DriveInfo drives(
      {{"/dev/sda1", "/", "ext4"}, {"/dev/fd0", floppy, "vfat"}, {"/dev/sr0", cdrom, "iso9660"}});
  struct Case {
    fs::path path;
    std::deque<int> answers;
    bool accepted;
    std::string lastMessage;
  };
  // An existing folder is accepted silently; the floppy mount or anything below the CD-ROM mount
  // is refused; a missing folder asks first, and No leaves it uncreated while Yes makes every
  // missing level.
  const Case cases[] = {
      {games, {}, true, ""},
      {floppy, {}, false, "Cannot be set to specified path."},
      {cdrom / "x", {}, false, "Cannot be set to specified path."},
      {folder / "new",
       {msgbox::kIdNo},
       false,
       "The Folder does not exist. Would you like to create a new folder?"},
      {folder / "made/deeper",
       {msgbox::kIdYes},
       true,
       "The Folder does not exist. Would you like to create a new folder?"},
  };
  for (const Case& c : cases) {
    ScriptedPrompter prompter(c.answers);
    // A new dialog per case, so each starts from the same default path, games.
    TFormInstallPath dialog(nullptr, prompter, games, drives);
    dialog.findChild<QLineEdit*>("EditPath")->setText(QString::fromStdString(c.path.string()));
    dialog.findChild<QPushButton*>("ButtonOk")->click();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.path;
    EXPECT_EQ(prompter.Asked().empty() ? "" : prompter.Asked().back().text, c.lastMessage) << c.path;
  }
  EXPECT_TRUE(fs::is_directory(folder / "made/deeper"));
  EXPECT_FALSE(fs::exists(folder / "new"));
  ScriptedPrompter prompter;
  TFormInstallPath dialog(nullptr, prompter, games, drives);
  // A drive-letter path leaves OK disabled, so it can't even be submitted.
  dialog.findChild<QLineEdit*>("EditPath")->setText("C:");
  EXPECT_FALSE(dialog.findChild<QPushButton*>("ButtonOk")->isEnabled());
}

TEST(SetupProgramTest, EndsSilentlyWithoutAGameAndRefusesAHostileDiskBeforeWriting) {
  test::ScratchFolder folder;
  const fs::path disk = folder / "disk";
  fs::create_directories(disk);
  // A disk with Setup and the archiver library only, no Setup.ini.
  fs::copy_file(TESSALY_SETUP_PATH, disk / "Setup.exe");
  fs::copy_file(UNLHA32_PATH, disk / "UNLHA32.DLL");
  // Inherited by each Setup run started below.
  qputenv("TESSALY_UNATTENDED", "1");
  // Without a Setup.ini, Setup ends with 0.
  EXPECT_EQ(test::RunProgram((disk / "Setup.exe").string(), {}, disk), 0);
  for (const std::string& title : {std::string("a/b"), std::string(".."), std::string(300, 'x')}) {
    test::WriteText(disk / "Setup.ini", "[Setup]\r\nProjectName=MyGame\r\nGameTitle=" + title + "\r\n");
    // A title with a separator, .. or 300 characters makes Setup exit with 1.
    EXPECT_EQ(test::RunProgram((disk / "Setup.exe").string(), {}, disk), 1) << title;
  }
  qunsetenv("TESSALY_UNATTENDED");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(disk)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Only the three files placed here remain, so no refused run wrote anything beside them.
  EXPECT_EQ(names, (std::vector<std::string>{"Setup.exe", "Setup.ini", "UNLHA32.DLL"}));
}

}  // namespace
}  // namespace tessaly
