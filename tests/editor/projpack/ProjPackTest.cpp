// The "Create Game Installer" dialog and its target path dialog.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "../app/EditorFolderFixture.h"
#include "editor/app/ProjDiskPath.h"
#include "editor/app/ProjPack.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

class ProjPackTest : public test::EditorFolderFixture {
 protected:
  // Builds an editor folder with the archiver and setup files, plus a project Moss with its
  // runtime, an ini and a CharSet picture, and one RTP picture. The floppy and target folders
  // exist from the start; the CD-ROM folder exists only where a case creates it.
  void SetUp() override {
    EditorFolderFixture::SetUp();
    fs::copy_file(fs::path(TESSALY_DIST_DIR) / "UNLHA32.DLL", editor_ / "UNLHA32.DLL");
    WriteFile(editor_ / "UNLHA32.TXT", "archiver notes");
    WriteFile(editor_ / "Setup.exe.dat", "setup program");
    fs::create_directories(project_ / "CharSet");
    WriteFile(project_ / "HEARTH.exe", "runtime");
    WriteFile(project_ / "HEARTH.ini", "[HEARTH]\r\nGameTitle=Moss\r\n");
    WriteFile(project_ / "CharSet/Hero.png", "hero");
    WriteFile(editor_ / "RTP/CharSet/Villager.png", "villager");
    fs::create_directories(floppy_);
    fs::create_directories(target_);
    data_->SetProjectFolder(AddTrailingDelimiter(project_));
    data_->SetTempFolder(AddTrailingDelimiter(root_ / "tmp/TARN_TEMP"));
  }

  // A fixed mount table, handed to the dialogs as their drive list: the root as ext4, floppy_ as
  // vfat and cdrom_ as iso9660.
  DriveInfo Drives() const {
    return DriveInfo(
        {{"/dev/sda1", "/", "ext4"}, {"/dev/fd0", floppy_, "vfat"}, {"/dev/sr0", cdrom_, "iso9660"}});
  }

  fs::path project_ = base_ / "Moss";
  fs::path floppy_ = root_ / "floppy";
  fs::path cdrom_ = root_ / "cdrom";
  fs::path target_ = root_ / "disk";
};

TEST_F(ProjPackTest, StartsOnTheFloppyOrTheHomeFolderWithTheRememberedOption) {
  // The remembered option ticks the box. With the vfat drive present, the target starts on its
  // folder; with only the root drive, it falls back to the home folder, each with a trailing
  // separator.
  data_->Settings().Write(setting::kIncludeRtpOption, true);
  TFormProjectPack withFloppy(nullptr, *data_, Drives());
  EXPECT_EQ(withFloppy.TargetFolder(), AddTrailingDelimiter(floppy_));
  EXPECT_TRUE(withFloppy.findChild<QCheckBox*>("CheckBoxIncludeRtp")->isChecked());
  TFormProjectPack without(nullptr, *data_, DriveInfo({{"/dev/sda1", "/", "ext4"}}));
  EXPECT_EQ(without.TargetFolder(), AddTrailingDelimiter(PathFromText(QDir::homePath())));
}

TEST_F(ProjPackTest, CreateWritesTheGameDiskAndRemembersTheOption) {
  TFormProjectPack dialog(nullptr, *data_, Drives());
  dialog.SetTargetFolder(target_);
  dialog.findChild<QCheckBox*>("CheckBoxIncludeRtp")->setChecked(true);
  dialog.findChild<QPushButton*>("ButtonCreate")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(Asked("Game disk creation is complete."));
  for (const char* name : {"Setup.ini", "Setup.exe", "UNLHA32.DLL", "UNLHA32.TXT", "Moss.lzh"}) {
    EXPECT_TRUE(fs::exists(target_ / name)) << name;
  }
  // The option is saved as 1, the temporary GameDisk folder is gone afterwards, and the project's
  // HEARTH.ini is byte for byte as written, CRLFs included.
  EXPECT_EQ(Setting("IncludeRtpOption"), "1");
  EXPECT_FALSE(fs::exists(root_ / "tmp/TARN_TEMP/GameDisk"));
  EXPECT_EQ(ReadFile(project_ / "HEARTH.ini"), "[HEARTH]\r\nGameTitle=Moss\r\n");
}

TEST_F(ProjPackTest, ArchiverFailureClosesWithCancelAndSaysInterrupted) {
  // The injected archiver returns 0x8013 for every command. The dialog then closes as Rejected,
  // reports the interruption and leaves the target folder empty.
  TFormProjectPack dialog(nullptr, *data_, Drives(), [](const std::string&) { return 0x8013; });
  dialog.SetTargetFolder(target_);
  dialog.findChild<QPushButton*>("ButtonCreate")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(Asked("Game disk creation was interrupted."));
  EXPECT_TRUE(fs::is_empty(target_));
}

TEST_F(ProjPackTest, DiskPathTakesAFloppyOnlyAtItsRootAndNeverACdRom) {
  fs::create_directories(floppy_ / "Games");
  fs::create_directories(cdrom_);
  struct Case {
    fs::path path;
    // answers are the prompter's scripted replies to the create-folder question; an empty message
    // means no error is expected.
    std::deque<int> answers;
    bool accepted;
    const char* message;  // the error shown, or empty
  };
  const Case cases[] = {
      {floppy_, {}, true, ""},
      {floppy_ / "Games", {}, false, "The specified path cannot be set."},
      {cdrom_, {}, false, "The specified path cannot be set."},
      {target_, {}, true, ""},
      {root_ / "new/folder", {msgbox::kIdNo}, false, ""},
      {root_ / "made/folder", {msgbox::kIdYes}, true, ""},
  };
  for (const Case& c : cases) {
    ScriptedPrompter prompter(c.answers);
    TFormProjectDiskPath dialog(nullptr, prompter, target_, Drives());
    dialog.findChild<QLineEdit*>("EditPath")->setText(PathText(c.path));
    dialog.findChild<QPushButton*>("ButtonOk")->click();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.path;
    if (c.accepted) {
      EXPECT_EQ(dialog.Path(), AddTrailingDelimiter(c.path));
    }
    // Because || binds tighter than ?:, the shown text is empty whenever nothing was asked or
    // answers were scripted, so only the errors of unscripted cases are compared.
    std::string shown = prompter.Asked().empty() || c.answers.size() ? "" : prompter.Asked().back().text;
    EXPECT_EQ(shown, c.message) << c.path;
  }
  // Yes created the missing folder; No created nothing, not even the parent new.
  EXPECT_TRUE(fs::is_directory(root_ / "made/folder"));
  EXPECT_FALSE(fs::exists(root_ / "new"));
}

TEST(ProjDiskPathTest, OkNeedsAnAbsolutePath) {
  // Only an absolute path is acceptable; a relative name and the empty text are not.
  EXPECT_TRUE(TFormProjectDiskPath::IsAcceptableText("/media/usb"));
  EXPECT_FALSE(TFormProjectDiskPath::IsAcceptableText("games"));
  EXPECT_FALSE(TFormProjectDiskPath::IsAcceptableText(""));
}

}  // namespace
}  // namespace tessaly
