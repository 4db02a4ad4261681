// The run-time package folder, the game title in HEARTH.ini, and the Project
// Base Path dialog's checks.
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <optional>
#include <utility>

#include "EditorFolderFixture.h"
#include "editor/app/ProjBasePath.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Adds nothing to the shared editor-folder fixture. It names the suite and is the base of the
// parameterised drive test below.
class SettingsAndPathsTest : public test::EditorFolderFixture {};

TEST_F(SettingsAndPathsTest, RtpFolderBesideTheEditorIsFoundAndStored) {
  // Nothing is stored before the first resolve; Setting reports an absent value as "<missing>".
  EXPECT_EQ(Setting("RuntimePackagePath"), "<missing>");
  EXPECT_EQ(data_->ResolveRtpFolder(), editor_ / "RTP/");
  // The returned folder carries a trailing delimiter, but the stored setting is written without
  // one.
  EXPECT_EQ(Setting("RuntimePackagePath"), (editor_ / "RTP").string());

  // A stored path takes precedence over the RTP folder beside the editor and comes back with a
  // trailing delimiter.
  store_->WriteString("RuntimePackagePath", (root_ / "elsewhere").string());
  EXPECT_EQ(data_->ResolveRtpFolder(), root_ / "elsewhere/");
  store_->DeleteValue("RuntimePackagePath");
  // With neither a stored value nor an RTP folder beside the editor, the result is an empty path.
  fs::remove_all(editor_ / "RTP");
  EXPECT_EQ(data_->ResolveRtpFolder(), fs::path());
}

TEST_F(SettingsAndPathsTest, MaterialsOfTheOpenProjectAndTheRtp) {
  const fs::path project = base_ / "Quest";
  fs::create_directories(project / "CharSet");
  test::WriteFile(project / "CharSet" / "Hero.png", "x");
  test::WriteFile(editor_ / "RTP" / "CharSet" / "Guard.png", "x");
  data_->SetProjectFolder(project);
  // Names are listed without extensions: the project's own come first, then the RTP's with "
  // <RTP>" appended.
  EXPECT_EQ(data_->ListMaterials("CharSet", kPictureExtensionList),
            (std::vector<std::string>{"Hero", "Guard <RTP>"}));
  // A name the project lacks falls back to the RTP file, returned with its extension.
  EXPECT_EQ(data_->FindMaterialFile("Guard", "CharSet", kPictureExtensionList),
            editor_ / "RTP" / "CharSet" / "Guard.png");
}

TEST_F(SettingsAndPathsTest, GameTitleAndFullPackageFlag) {
  const fs::path project = base_ / "Quest";
  fs::create_directories(project);
  // A project folder without HEARTH.ini reads as "Untitled".
  EXPECT_EQ(ReadGameTitle(project), "Untitled");
  WriteGameTitle(project, "Crystal Valley");
  EXPECT_EQ(ReadGameTitle(project), "Crystal Valley");
  SetFullPackageFlag(project, true);
  EXPECT_EQ(IniFile(project / "HEARTH.ini").ReadString("HEARTH", "FullPackageFlag", ""), "1");
  // Clearing the flag removes the key rather than writing "0".
  SetFullPackageFlag(project, false);
  EXPECT_FALSE(IniFile(project / "HEARTH.ini").ValueExists("HEARTH", "FullPackageFlag"));
  // Writing a title into a folder that does not exist throws.
  EXPECT_THROW(WriteGameTitle(base_ / "Missing", "T"), std::exception);
}

TEST_F(SettingsAndPathsTest, ProjectBaseIsNeverTheProgramFolder) {
  // The documents folder of a home folder of our own.
  const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
  // HOME and XDG_CONFIG_HOME both point into the scratch root, so the documents folder resolves
  // there. The user's real folder settings cannot redirect it.
  qputenv("HOME", QByteArray::fromStdString((root_ / "home").string()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root_ / "home" / ".config").string()));
  // The empty last component gives the expected path a trailing delimiter.
  const fs::path documents = root_ / "home" / "Documents" / "Tessaly" / "";
  EXPECT_EQ(DefaultProjectBasePath(), documents);

  const struct {
    const char* name;
    std::optional<fs::path> stored;  // none: never set
    fs::path expected;
  } cases[] = {
      {"never set", std::nullopt, documents},
      {"the editor folder", editor_, documents},
      {"inside the editor folder", editor_ / "RTP", documents},
      {"a folder of the user's", base_, base_ / ""},
      {"a sibling whose name starts like the editor's", root_ / "editor2", root_ / "editor2" / ""},
  };
  // A stored path equal to or inside the editor folder falls back to the default. editor2 is kept,
  // so containment is decided by whole path components and not by a string prefix.
  for (const auto& c : cases) {
    if (c.stored) {
      data_->SetProjectBasePath(*c.stored);
    } else {
      store_->DeleteValue("ProjectBasePath");
    }
    // The case name is streamed out so a failing line tells which case it was.
    EXPECT_EQ(data_->ProjectBasePath(), c.expected) << c.name;
  }
  // Reading the default leaves the documents folder created on disk.
  EXPECT_TRUE(fs::is_directory(documents));
  for (auto [name, value] : {std::pair{"HOME", home}, std::pair{"XDG_CONFIG_HOME", config}}) {
    // qgetenv returns a null array for an unset variable, so those variables are unset again
    // instead of being set to empty.
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
}

TEST_F(SettingsAndPathsTest, BasePathTreeOpensScrolledToTheCurrentFolder) {
  // Enough folders before it that the current one starts out of sight.
  for (int i = 0; i < 60; ++i) fs::create_directories(root_ / ("a" + std::to_string(100 + i)));
  const fs::path current = root_ / "zz" / "games";
  fs::create_directories(current);
  TFormProjectBasePath dialog(nullptr, prompter_, current, DriveInfo({}));
  dialog.show();
  auto* tree = dialog.findChild<QTreeView*>("TreeViewFolders");
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  auto shown = [&] {
    const QModelIndex index = tree->currentIndex();
    return index.isValid() && fs::path(model->filePath(index).toStdString()) == current &&
           tree->viewport()->rect().contains(tree->visualRect(index));
  };
  // QFileSystemModel fills in on a background thread, so events are pumped in 50 ms slices for up
  // to 10 s. The loop stops once the current index is the folder and its rectangle lies inside the
  // viewport.
  QElapsedTimer clock;
  clock.start();
  while (!shown() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(shown());
}

struct BasePathCase {
  const char* name;
  const char* fileSystem;  // of the mount that holds the folder; null: no mount holds it
  const char* device;
  std::string_view message;  // empty: accepted
};

class BasePathDialogTest : public SettingsAndPathsTest, public ::testing::WithParamInterface<BasePathCase> {};

TEST_P(BasePathDialogTest, DriveKindDecides) {
  const BasePathCase& c = GetParam();
  std::vector<MountEntry> mounts;
  // The only mount sits at root_ with the case's file system. The NotReady case lists no mounts,
  // so no mount holds the folder.
  if (c.fileSystem) mounts.push_back({c.device, root_.Path(), c.fileSystem});
  TFormProjectBasePath dialog(nullptr, prompter_, base_, DriveInfo(mounts));
  auto* ok = dialog.findChild<QPushButton*>("ButtonOk");
  // OK starts enabled because base_ is an existing absolute folder; the drive check happens on
  // click.
  ASSERT_TRUE(ok->isEnabled());
  ok->click();
  if (c.message.empty()) {
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An accepted folder is returned with a trailing delimiter and without any message to the
    // user.
    EXPECT_EQ(dialog.Folder(), AddTrailingDelimiter(base_));
    EXPECT_TRUE(prompter_.Asked().empty());
  } else {
    // A refused drive produces exactly one message, with the case's text and flags.
    ASSERT_EQ(prompter_.Asked().size(), 1u);
    EXPECT_EQ(prompter_.Asked()[0].text, c.message);
    EXPECT_EQ(prompter_.Asked()[0].flags, 0x10u);
  }
}

INSTANTIATE_TEST_SUITE_P(Drives, BasePathDialogTest,
                         ::testing::Values(BasePathCase{"Fixed", "ext4", "/dev/sda1", ""},
                                           BasePathCase{"CdRom", "iso9660", "/dev/sr0", kPathCannotBeSetText},
                                           BasePathCase{"Floppy", "vfat", "/dev/fd0", kPathCannotBeSetText},
                                           BasePathCase{"NotReady", nullptr, "", kDeviceNotPreparedText}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SettingsAndPathsTest, BasePathDialogAcceptsOnlyExistingAbsoluteFolders) {
  EXPECT_TRUE(TFormProjectBasePath::IsAcceptableText(QString::fromStdString(base_.string())));
  EXPECT_FALSE(TFormProjectBasePath::IsAcceptableText(QString::fromStdString((base_ / "missing").string())));
  EXPECT_FALSE(TFormProjectBasePath::IsAcceptableText("projects"));
  // The file-system root is refused even though it exists and is absolute.
  EXPECT_FALSE(TFormProjectBasePath::IsAcceptableText("/"));
  TFormProjectBasePath dialog(nullptr, prompter_, base_, DriveInfo({}));
  // Typing a relative path disables OK while the dialog is open.
  dialog.findChild<QLineEdit*>("EditPath")->setText("relative");
  EXPECT_FALSE(dialog.findChild<QPushButton*>("ButtonOk")->isEnabled());
}

}  // namespace
}  // namespace tessaly
