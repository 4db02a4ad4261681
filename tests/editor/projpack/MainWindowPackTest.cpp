// "Create Game Installer" from the main window on a project made in the editor.
#include <QLineEdit>
#include <QPushButton>

#include "../app/EditorFolderFixture.h"
#include "editor/app/MainUnit.h"
#include "editor/app/ProjNew.h"
#include "editor/app/ProjPack.h"
#include "platform/IniFile.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::WhenModal;

class MainWindowPackTest : public test::EditorFolderFixture {};

TEST_F(MainWindowPackTest, ANewProjectIsPackedThroughTheMenuCommand) {
  // The packer needs the archiver library and the setup files in the editor folder; the library is
  // copied from the build's distribution folder.
  fs::copy_file(fs::path(TESSALY_DIST_DIR) / "UNLHA32.DLL", editor_ / "UNLHA32.DLL");
  test::WriteFile(editor_ / "UNLHA32.TXT", "archiver notes");
  test::WriteFile(editor_ / "Setup.exe.dat", "setup program");
  const fs::path target = root_ / "disk";
  fs::create_directories(target);

  TFormLcfMain main(*data_);
  WhenModal<TFormProjectNew>([](TFormProjectNew* dialog) {
    dialog->findChild<QLineEdit*>("EditFolderName")->setText("Quest");
    dialog->findChild<QLineEdit*>("EditGameTitle")->setText("Dragon Road");
    dialog->findChild<QPushButton*>("ButtonOk")->click();
  });
  // The WhenModal callback fills in and confirms the New Project dialog. UpdateActions is then
  // called so the pack command reflects the open project.
  main.Action("Action_ProjectNew")->trigger();
  ASSERT_TRUE(main.ProjectManager().IsOpen());
  main.UpdateActions();
  ASSERT_TRUE(main.Action("Action_ProjectPack")->isEnabled());

  WhenModal<TFormProjectPack>([&](TFormProjectPack* dialog) {
    dialog->SetTargetFolder(target);
    dialog->findChild<QPushButton*>("ButtonCreate")->click();
  });
  // The archive takes the folder name Quest, and Setup.ini carries the game title typed into the
  // new-project dialog rather than the folder name.
  main.Action("Action_ProjectPack")->trigger();
  EXPECT_TRUE(Asked("Game disk creation is complete."));
  for (const char* name : {"Setup.ini", "Setup.exe", "UNLHA32.DLL", "UNLHA32.TXT", "Quest.lzh"}) {
    EXPECT_TRUE(fs::exists(target / name)) << name;
  }
  EXPECT_EQ(IniFile(target / "Setup.ini").ReadString("Setup", "GameTitle", ""), "Dragon Road");
}

}  // namespace
}  // namespace tessaly
