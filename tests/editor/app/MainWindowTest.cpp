// The editor shell end to end: projects created, listed, renamed, reopened and
// closed through the main window and its dialogs, with the files on disk and
// the settings store checked; the close query; test play with a fake runtime.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <fstream>

#include "EditorFolderFixture.h"
#include "core/project/ProjectFiles.h"
#include "editor/app/ExtensionBinding.h"
#include "editor/app/MainUnit.h"
#include "editor/app/ProcessWait.h"
#include "editor/app/ProjNew.h"
#include "editor/app/ProjOpen.h"
#include "editor/events/ScriptListBox.h"
#include "platform/IniFile.h"
#include "platform/InstanceFolder.h"
#include "platform/NamedMutex.h"
#include "platform/Paths.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::WhenModal;

class MainWindowTest : public test::EditorFolderFixture {
 protected:
  // Each call builds a new main window over the fixture's shared data, settings store and
  // prompter.
  std::unique_ptr<TFormLcfMain> StartEditor() { return std::make_unique<TFormLcfMain>(*data_); }

  // Fills the New Project dialog and presses OK; with `thenCancel` the dialog
  // is expected to stay and is cancelled afterwards.
  void CreateThroughDialog(TFormLcfMain& main, const QString& folder, const QString& title,
                           bool thenCancel = false) {
    // The handler is armed before the trigger because the dialog runs modally inside it. A refused
    // OK must leave the dialog visible.
    WhenModal<TFormProjectNew>([=](TFormProjectNew* dialog) {
      dialog->findChild<QLineEdit*>("EditFolderName")->setText(folder);
      dialog->findChild<QLineEdit*>("EditGameTitle")->setText(title);
      dialog->findChild<QPushButton*>("ButtonOk")->click();
      if (thenCancel) {
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
      }
    });
    main.Action("Action_ProjectNew")->trigger();
  }

  // Reads a key from the HEARTH section of the project's HEARTH.ini. "<missing>" marks an absent
  // key, so it is never mistaken for an empty value.
  std::string IniValue(const fs::path& folder, std::string_view key) {
    return IniFile(folder / "HEARTH.ini").ReadString("HEARTH", key, "<missing>");
  }
};

TEST_F(MainWindowTest, NewProjectIsCreatedOpenedAndClosed) {
  // An existing Project1 makes the dialog skip that name and propose Project2.
  fs::create_directory(base_ / "Project1");
  auto main = StartEditor();
  EXPECT_TRUE(main->Action("Action_ProjectNew")->isEnabled());
  EXPECT_FALSE(main->Action("Action_ProjectClose")->isEnabled());

  QString proposed;
  WhenModal<TFormProjectNew>([&](TFormProjectNew* dialog) {
    proposed = dialog->findChild<QLineEdit*>("EditFolderName")->text();
    EXPECT_EQ(dialog->findChild<QLineEdit*>("EditGameTitle")->text(), "Untitled");
    dialog->findChild<QLineEdit*>("EditFolderName")->setText("Quest");
    dialog->findChild<QLineEdit*>("EditGameTitle")->setText("Dragon Road");
    dialog->findChild<QPushButton*>("ButtonOk")->click();
  });
  main->Action("Action_ProjectNew")->trigger();
  EXPECT_EQ(proposed, "Project2");

  const fs::path project = base_ / "Quest";
  // If the project failed to open, the first prompt text explains why.
  ASSERT_TRUE(main->ProjectManager().IsOpen())
      << (prompter_.Asked().empty() ? "" : prompter_.Asked()[0].text);
  for (std::string_view folder : kMaterialFolderNames)
    EXPECT_TRUE(fs::is_directory(project / folder)) << folder;
  EXPECT_EQ(test::ReadFile(project / "HEARTH.exe"), test::kFakeRuntime);
  EXPECT_EQ(test::ReadFile(project / "harrier.dll"), "companion library");
  EXPECT_TRUE(fs::is_regular_file(project / "HEARTH.ldb"));
  EXPECT_TRUE(fs::is_regular_file(project / "HEARTH.lmt"));
  EXPECT_TRUE(fs::is_regular_file(project / "Map0001.lmu"));
  // The new map is written into the project, not left behind in the work folder.
  EXPECT_FALSE(fs::exists(main->TempFolder() / "Map0001.lmu"));
  EXPECT_EQ(IniValue(project, "GameTitle"), "Dragon Road");
  EXPECT_EQ(Setting("OpenedProjectFolder"), "Quest");
  // Opening makes the project folder the current directory. Both sides are canonical, so symlinks
  // in the scratch path do not matter.
  EXPECT_EQ(fs::current_path(), fs::canonical(project));

  // Map 1 of 100 × 100 selected, lower layer, 1:1, pen; no conversion question on the first save.
  EXPECT_EQ(main->MapTree().activeId, 1);
  EXPECT_EQ(main->Map().Width(), 100);
  EXPECT_EQ(main->Map().Height(), 100);
  EXPECT_EQ(main->Mode(), TFormLcfMain::kLowerLayer);
  EXPECT_EQ(main->Zoom(), 32);
  EXPECT_TRUE(main->Action("Action_MapToolPen")->isChecked());
  EXPECT_TRUE(main->Action("Action_MapScale1")->isChecked());
  EXPECT_TRUE(main->Action("Action_MapModeLayer1")->isChecked());
  EXPECT_EQ(main->StatusText(1), "Edit Lower Layer");
  EXPECT_EQ(main->DataBase().system.saveGeneration, savegeneration::kCurrent);
  EXPECT_EQ(main->MapTree().FindItem(0)->name, "Dragon Road");
  // The player starts in the middle of the first map, so the project plays at once.
  const TLcfMapStartPosition& start = main->MapTree().startPositions;
  EXPECT_EQ(start.MapId(TLcfMapStartPosition::kPlayer), 1);
  EXPECT_EQ(start.X(TLcfMapStartPosition::kPlayer), 50);
  EXPECT_EQ(start.Y(TLcfMapStartPosition::kPlayer), 50);

  // With a freshly opened, unmodified map, New and Map Save are off and Test Play is on.
  main->UpdateActions();
  EXPECT_FALSE(main->Action("Action_ProjectNew")->isEnabled());
  EXPECT_TRUE(main->Action("Action_GameTestPlay")->isEnabled());
  EXPECT_FALSE(main->Action("Action_MapSave")->isEnabled());

  main->Action("Action_MapModeLayer2")->trigger();
  main->Action("Action_MapScale3")->trigger();
  main->Action("Action_ProjectClose")->trigger();
  EXPECT_FALSE(main->ProjectManager().IsOpen());
  // Closing clears the remembered folder, while ending the editor keeps it.
  EXPECT_EQ(Setting("OpenedProjectFolder"), "");
  // The stored values are one less than the numbers in the action names chosen above.
  EXPECT_EQ(IniValue(project, "MapEditMode"), "1");
  EXPECT_EQ(IniValue(project, "MapEditZoom"), "2");
  EXPECT_TRUE(main->StatusText(1).isEmpty());
  EXPECT_TRUE(prompter_.Asked().empty());
}

TEST_F(MainWindowTest, ToolActionsAreEnabledWithAProjectAndExploreOpensTheFolder) {
  auto main = StartEditor();
  const char* tools[] = {"Action_ProjectPack",     "Action_ToolDataBase", "Action_ToolMaterial",
                         "Action_ToolSelectMusic", "Action_ToolFind",     "Action_HelpContents"};
  main->UpdateActions();
  for (const char* name : tools) {
    // Without a project, Help Contents is the only one of these six that is enabled.
    EXPECT_EQ(main->Action(name)->isEnabled(), std::string(name) == "Action_HelpContents") << name;
  }
  CreateThroughDialog(*main, "Quest", "Dragon Road");
  ASSERT_TRUE(main->ProjectManager().IsOpen());
  main->UpdateActions();
  for (const char* name : tools) EXPECT_TRUE(main->Action(name)->isEnabled()) << name;

  QUrl opened;
  // openFolder is replaced by a recorder, so the test can read the URL that Show in Explorer
  // passes.
  main->openFolder = [&opened](const QUrl& folder) { opened = folder; };
  main->UpdateActions();
  ASSERT_TRUE(main->Action("Action_ShowInExplorer")->isEnabled());
  main->Action("Action_ShowInExplorer")->trigger();
  // The expected path ends with a separator. Both sides are normalized before they are compared.
  EXPECT_EQ(fs::path(opened.toLocalFile().toStdString()).lexically_normal(),
            fs::path(base_ / "Quest" / "").lexically_normal());
}

TEST_F(MainWindowTest, EveryMapToolShowsInThePaletteColumn) {
  auto main = StartEditor();
  CreateThroughDialog(*main, "Quest", "Dragon Road");
  main->show();
  // Processing events lets the shown window lay out the tool bar before each button's visibility
  // is checked.
  QApplication::processEvents();
  auto* tools = main->findChild<QToolBar*>("ToolBar2");
  ASSERT_NE(tools, nullptr);
  for (QAction* action : tools->actions()) {
    if (action->isSeparator()) continue;
    QWidget* button = tools->widgetForAction(action);
    ASSERT_NE(button, nullptr) << action->objectName().toStdString();
    EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
  }
}

// Without a project open, the test writes a truncated database and opens it twice: No gives up,
// Yes goes on with what was read.
TEST_F(MainWindowTest, DamagedDataBaseOpensWithWhatCouldBeReadOnlyWhenTheUserAgrees) {
  auto main = StartEditor();
  CreateThroughDialog(*main, "Quest", "Dragon Road");
  ASSERT_TRUE(main->ProjectManager().IsOpen());
  main->Action("Action_ProjectClose")->trigger();
  ASSERT_FALSE(main->ProjectManager().IsOpen());

  // The switches read, then the variables section is cut short.
  const fs::path file = base_ / "Quest" / "HEARTH.ldb";
  const std::string signature =
      "\x0B"
      "LcfDataBase";
  const std::string damaged = signature +
                              std::string(
                                  "\x17\x09\x01\x01\x01\x04"
                                  "Door"
                                  "\x00",
                                  11) +
                              std::string("\x18\x03\x01\x01\x01", 5);
  test::WriteFile(file, damaged);

  prompter_.Answer(msgbox::kIdNo);
  // With No, the open throws, and the question must name both the file and the section where
  // reading stopped.
  EXPECT_ANY_THROW(main->ProjectManager().OpenProject("Quest"));
  EXPECT_FALSE(main->ProjectManager().IsOpen());
  ASSERT_FALSE(prompter_.Asked().empty());
  const std::string question = prompter_.Asked().back().text;
  EXPECT_NE(question.find("HEARTH.ldb"), std::string::npos) << question;
  EXPECT_NE(question.find("section 24 (variables)"), std::string::npos) << question;

  prompter_.Answer(msgbox::kIdYes);
  main->ProjectManager().OpenProject("Quest");
  ASSERT_TRUE(main->ProjectManager().IsOpen());
  EXPECT_EQ(main->DataBase().switches.FindById(1)->name, "Door");
  // The truncated variables section still yields one entry.
  EXPECT_EQ(main->DataBase().variables.Count(), 1);
  // Opening and closing write nothing over the damaged file.
  main->Action("Action_ProjectClose")->trigger();
  // The file stays byte for byte as written, and no .damaged copy appears beside it.
  EXPECT_EQ(test::ReadFile(file), damaged);
  EXPECT_FALSE(fs::exists(base_ / "Quest" / "HEARTH.ldb.damaged"));
}

TEST_F(MainWindowTest, NewProjectDialogRefusesBadFolderNames) {
  fs::create_directory(base_ / "Taken");
  auto main = StartEditor();
  // Each bad name must keep the dialog open. "Quest?" has a forbidden character, while "Taken"
  // already exists and the empty name both give the folder-not-created text.
  CreateThroughDialog(*main, "Quest?", "T", true);
  CreateThroughDialog(*main, "Taken", "T", true);
  CreateThroughDialog(*main, "", "T", true);
  ASSERT_EQ(prompter_.Asked().size(), 3u);
  EXPECT_EQ(prompter_.Asked()[0].text, kInvalidFolderCharsText);
  EXPECT_EQ(prompter_.Asked()[1].text, kFolderNotCreatedText);
  EXPECT_EQ(prompter_.Asked()[2].text, kFolderNotCreatedText);
  EXPECT_FALSE(main->ProjectManager().IsOpen());
  EXPECT_FALSE(fs::exists(base_ / "Quest?"));
}

TEST_F(MainWindowTest, MissingTemplateFailsCreationAndRemovesTheFolder) {
  // Without the database template, creation fails, and the half-made folder must be removed.
  fs::remove(editor_ / "HEARTH.ldb.dat");
  auto main = StartEditor();
  CreateThroughDialog(*main, "Quest", "T");
  EXPECT_TRUE(Asked(kProjectCreationFailedText));
  EXPECT_FALSE(fs::exists(base_ / "Quest"));
  EXPECT_FALSE(main->ProjectManager().IsOpen());
  // The shared data must not keep the failed folder as the project folder.
  EXPECT_TRUE(data_->ProjectFolder().empty());
}

// The first editor lives in its own scope, so it is destroyed before the second start.
TEST_F(MainWindowTest, ProjectIsListedRenamedReopenedAtNextStartAndDeleted) {
  {
    auto main = StartEditor();
    CreateThroughDialog(*main, "Quest", "Dragon Road");
    main->ProjectManager().CloseProject();
  }
  // A folder without a runtime and a dot-named folder with one must both be left out of the list,
  // which keeps exactly one row.
  fs::create_directory(base_ / "NotAProject");
  fs::create_directory(base_ / ".hidden");
  test::WriteFile(base_ / ".hidden" / "HEARTH.exe", "x");

  auto main = StartEditor();
  std::vector<std::string> renamedRows;
  WhenModal<TFormProjectOpen>([&](TFormProjectOpen* dialog) {
    auto* list = dialog->findChild<QTreeWidget*>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Quest");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Dragon Road");
    // The rename handler is armed before the Rename click, which opens that dialog modally.
    WhenModal<TFormProjectRename>([](TFormProjectRename* rename) {
      rename->findChild<QLineEdit*>("EditFolderName")->setText("Saga");
      rename->findChild<QLineEdit*>("EditGameTitle")->setText("Dragon Saga");
      rename->findChild<QPushButton*>("ButtonOk")->click();
    });
    dialog->findChild<QPushButton*>("ButtonRename")->click();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      renamedRows.push_back(
          (list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1)).toStdString());
    }
    // After the rename, the list is rebuilt with the renamed project as its current row.
    EXPECT_EQ(list->currentItem()->text(0), "Saga");
    dialog->findChild<QPushButton*>("ButtonOpen")->click();
  });
  main->Action("Action_ProjectOpen")->trigger();
  EXPECT_EQ(renamedRows, std::vector<std::string>{"Saga|Dragon Saga"});
  EXPECT_FALSE(fs::exists(base_ / "Quest"));
  EXPECT_EQ(IniValue(base_ / "Saga", "GameTitle"), "Dragon Saga");
  ASSERT_TRUE(main->ProjectManager().IsOpen());
  EXPECT_EQ(main->ProjectManager().FolderName(), "Saga");
  EXPECT_EQ(Setting("OpenedProjectFolder"), "Saga");

  // Ending the editor keeps the project for the next start.
  main.reset();
  // Destroying the window, unlike Close Project, keeps the remembered folder, so the next start
  // reopens Saga.
  EXPECT_EQ(Setting("OpenedProjectFolder"), "Saga");
  main = StartEditor();
  ASSERT_TRUE(main->ProjectManager().IsOpen());
  EXPECT_EQ(main->ProjectManager().FolderName(), "Saga");
  main->ProjectManager().CloseProject();
  main->UpdateActions();

  // The Yes is queued before the open dialog appears, so the delete confirmation accepts.
  prompter_.Answer(msgbox::kIdYes);
  int rowsAfterDelete = -1;
  WhenModal<TFormProjectOpen>([&](TFormProjectOpen* dialog) {
    dialog->findChild<QPushButton*>("ButtonDelete")->click();
    rowsAfterDelete = dialog->findChild<QTreeWidget*>("ListView1")->topLevelItemCount();
    dialog->reject();
  });
  main->Action("Action_ProjectOpen")->trigger();
  EXPECT_EQ(rowsAfterDelete, 0);
  EXPECT_FALSE(fs::exists(base_ / "Saga"));
  // Only the selected project is removed; the folder without a runtime stays.
  EXPECT_TRUE(fs::exists(base_ / "NotAProject"));
  EXPECT_EQ(prompter_.Asked().back().text,
            "Project 'Saga' will be deleted.\rDeleted projects cannot be retrieved again.\rAre you sure?");
  EXPECT_EQ(prompter_.Asked().back().flags, 0x34u);
}

// The project is removed while the open dialog already lists it. Rename must fail and keep its
// dialog open, and Open must drop the row without opening anything.
TEST_F(MainWindowTest, ProjectDeletedWhileListedIsNotOpenedAndCannotBeRenamed) {
  {
    auto main = StartEditor();
    CreateThroughDialog(*main, "Quest", "T");
    main->ProjectManager().CloseProject();
  }
  auto main = StartEditor();
  WhenModal<TFormProjectOpen>([&](TFormProjectOpen* dialog) {
    fs::remove_all(base_ / "Quest");
    WhenModal<TFormProjectRename>([](TFormProjectRename* rename) {
      rename->findChild<QLineEdit*>("EditFolderName")->setText("Other");
      rename->findChild<QPushButton*>("ButtonOk")->click();
      EXPECT_TRUE(rename->isVisible());
      rename->reject();
    });
    dialog->findChild<QPushButton*>("ButtonRename")->click();
    dialog->findChild<QPushButton*>("ButtonOpen")->click();
    EXPECT_EQ(dialog->findChild<QTreeWidget*>("ListView1")->topLevelItemCount(), 0);
    dialog->reject();
  });
  main->Action("Action_ProjectOpen")->trigger();
  EXPECT_TRUE(Asked(kFolderNotRenamedText));
  EXPECT_FALSE(main->ProjectManager().IsOpen());
  EXPECT_FALSE(fs::exists(base_ / "Other"));
}

// Each case overwrites one project file with the given bytes and then tries to open the project.
class DamagedProjectTest : public MainWindowTest,
                           public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(DamagedProjectTest, IsNotOpenedAndItsFilesStayAsTheyWere) {
  const auto [file, bytes] = GetParam();
  {
    auto main = StartEditor();
    CreateThroughDialog(*main, "Quest", "T");
    main->ProjectManager().CloseProject();
  }
  const fs::path project = base_ / "Quest";
  test::WriteFile(project / file, bytes);
  const std::string database = test::ReadFile(project / "HEARTH.ldb");
  // Both files are snapshotted, so the test can prove that the failed open and the editor's end
  // rewrite neither of them.
  const std::string tree = test::ReadFile(project / "HEARTH.lmt");

  auto main = StartEditor();
  WhenModal<TFormProjectOpen>(
      [](TFormProjectOpen* dialog) { dialog->findChild<QPushButton*>("ButtonOpen")->click(); });
  main->Action("Action_ProjectOpen")->trigger();
  EXPECT_FALSE(main->ProjectManager().IsOpen());
  // Exactly one question is asked, and it is an error.
  ASSERT_EQ(prompter_.Asked().size(), 1u) << prompter_.Asked().back().text;
  EXPECT_EQ(prompter_.Asked()[0].flags, 0x10u);
  EXPECT_FALSE(main->Action("Action_MapSave")->isEnabled());
  EXPECT_EQ(main->DataBase().actors.Count(), 1);  // back to the initial state, nothing of the project kept
  main.reset();
  EXPECT_EQ(test::ReadFile(project / "HEARTH.ldb"), database);
  EXPECT_EQ(test::ReadFile(project / "HEARTH.lmt"), tree);
}

// One case damages the database and two damage the map tree.
INSTANTIATE_TEST_SUITE_P(Files, DamagedProjectTest,
                         ::testing::Values(std::pair{"HEARTH.ldb", "not a database"},
                                           std::pair{"HEARTH.lmt", "\x0aLcfMapTree\x01"},
                                           std::pair{"HEARTH.lmt", "garbage"}));

// The saved tree holds only the one map item added here and no root item, and opening must throw
// ProjectError.
TEST_F(MainWindowTest, MapTreeWithoutRootIsReportedAsCorrupted) {
  {
    auto main = StartEditor();
    CreateThroughDialog(*main, "Quest", "T");
    main->ProjectManager().CloseProject();
  }
  TLcfMapTree tree;
  tree.AddNode(0, 1).type = TLcfMapTreeItem::kMap;
  SaveMapTreeFile(base_ / "Quest" / "HEARTH.lmt", tree);
  auto main = StartEditor();
  EXPECT_THROW(main->ProjectManager().OpenProject("Quest"), ProjectError);
  EXPECT_FALSE(main->ProjectManager().IsOpen());
}

TEST_F(MainWindowTest, ProjectMadeOnWindowsWithOtherLetterCaseOpens) {
  {
    auto main = StartEditor();
    CreateThroughDialog(*main, "Quest", "T");
    main->ProjectManager().CloseProject();
  }
  const fs::path project = base_ / "Quest";
  // Every project file is renamed to a different letter case. Listing must still find the runtime,
  // and opening must still read the 100-wide map.
  fs::rename(project / "HEARTH.ldb", project / "hearth.LDB");
  fs::rename(project / "HEARTH.lmt", project / "Hearth.lmt");
  fs::rename(project / "Map0001.lmu", project / "MAP0001.LMU");
  fs::rename(project / "HEARTH.exe", project / "hearth.exe");
  auto main = StartEditor();
  EXPECT_EQ(ListProjectFolders(base_), std::vector<std::string>{"Quest"});
  main->ProjectManager().OpenProject("Quest");
  ASSERT_TRUE(main->ProjectManager().IsOpen());
  EXPECT_EQ(main->Map().Width(), 100);
}

TEST_F(MainWindowTest, CloseQueryWithModifiedMap) {
  auto main = StartEditor();
  CreateThroughDialog(*main, "Quest", "T");
  ASSERT_TRUE(main->ProjectManager().IsOpen());
  main->Action("Action_MapModeEvent")->trigger();
  main->Map().SetModified(true);

  // Cancel keeps the editor open, but the edit mode is already stored.
  prompter_.Answer(msgbox::kIdCancel);
  // Cancel refuses the close, but the Event mode has already been written to HEARTH.ini as "2".
  EXPECT_FALSE(main->FormCloseQuery());
  EXPECT_EQ(prompter_.Asked().back().text, kAskSaveText);
  EXPECT_EQ(prompter_.Asked().back().flags, 0x33u);
  EXPECT_EQ(IniValue(base_ / "Quest", "MapEditMode"), "2");
  EXPECT_TRUE(main->AudioActive());

  // Yes with a save that fails keeps the editor open.
  const fs::path work = main->TempFolder();
  // This breaks the work folder, so the save that Yes starts fails. The two steps after the check
  // restore the folder.
  fs::remove_all(work);
  test::WriteFile(work.parent_path(), "a file where the work folder was");
  prompter_.Answer(msgbox::kIdYes);
  EXPECT_FALSE(main->FormCloseQuery());
  EXPECT_TRUE(main->IsModified());
  fs::remove(work.parent_path());
  fs::create_directory(work);

  // Yes saves the map into the project and lets the window close.
  const auto before = fs::last_write_time(base_ / "Quest" / "Map0001.lmu");
  prompter_.Answer(msgbox::kIdYes);
  EXPECT_TRUE(main->FormCloseQuery());
  EXPECT_FALSE(main->IsModified());
  // The write-time check uses >= because a quick save can fall inside the clock's resolution.
  EXPECT_GE(fs::last_write_time(base_ / "Quest" / "Map0001.lmu"), before);
  // Audio stops only once the close is accepted. Cancel and the failed save both left it active.
  EXPECT_FALSE(main->AudioActive());
}

TEST_F(MainWindowTest, ProjectHandlersRunThroughThePluginHooks) {
  const fs::path plugin = fs::path(TESSALY_DIST_DIR) / "libkestrel.so";
  // The test is skipped, not failed, when the plug-in is missing.
  if (!fs::exists(plugin)) GTEST_SKIP() << "the plug-in is not built";
  TExtensionHost host(prompter_, *store_, editor_);
  TKestrelExtension extension;
  ASSERT_EQ(extension.Start(plugin, host.Table()), "");
  // The link hands the extension and host to the window, so project opening and closing go through
  // the plug-in's hooks.
  TExtensionLink link{extension, host};
  auto main = std::make_unique<TFormLcfMain>(*data_, &link);

  EXPECT_TRUE(SharedScriptListHooks().listText) << "script lists take the plug-in's texts";
  CreateThroughDialog(*main, "Quest", "T");
  ASSERT_TRUE(main->ProjectManager().IsOpen());
  EXPECT_EQ(main->Map().Width(), 100);
  // The plug-in's script list must use the code page the new project was created with.
  EXPECT_EQ(host.ScriptList().TextCodePage(), ProjectCodePage(base_ / "Quest"))
      << "the plug-in's list texts in the project's code page";
  main->Action("Action_ProjectClose")->trigger();
  EXPECT_FALSE(main->ProjectManager().IsOpen());
  // After closing, the map is emptied to width 0.
  EXPECT_EQ(main->Map().Width(), 0);

  // An error of the editor's own handler crosses the plug-in and reaches the error handler.
  fs::remove(base_ / "Quest" / "HEARTH.lmt");
  // With the map tree removed, opening fails, and the error text that comes back through the
  // plug-in must name the file.
  main->UpdateActions();
  WhenModal<TFormProjectOpen>(
      [](TFormProjectOpen* dialog) { dialog->findChild<QPushButton*>("ButtonOpen")->click(); });
  main->Action("Action_ProjectOpen")->trigger();
  EXPECT_FALSE(main->ProjectManager().IsOpen());
  ASSERT_FALSE(prompter_.Asked().empty());
  EXPECT_NE(prompter_.Asked().back().text.find("HEARTH.lmt"), std::string::npos)
      << prompter_.Asked().back().text;
  main.reset();
  // Destroying the window must clear the shared hooks that pointed into the plug-in.
  EXPECT_FALSE(SharedScriptListHooks().listText) << "no hooks into a plug-in the window no longer holds";
}

TEST_F(MainWindowTest, ProjectFolderRemovedWhileOpenDoesNotKeepTheEditorFromEnding) {
  auto main = StartEditor();
  CreateThroughDialog(*main, "Quest", "T");
  ASSERT_TRUE(main->ProjectManager().IsOpen());
  // The open project is the current directory, so the test leaves it before removing the folder.
  // The close must then succeed without asking anything.
  fs::current_path(root_.Path());
  fs::remove_all(base_ / "Quest");
  EXPECT_TRUE(main->FormCloseQuery());
  EXPECT_FALSE(fs::exists(base_ / "Quest"));
  EXPECT_TRUE(prompter_.Asked().empty());
}

TEST_F(MainWindowTest, ScratchFoldersArePrivateAndThoseOfEndedInstancesAreRemoved) {
  const fs::path base = PrivateInstanceBase();
  const fs::path ended = base / "Quillon-ended-test";
  const fs::path running = base / "Quillon-running-test";
  fs::create_directories(ended / "TARN_TEMP");
  fs::create_directories(running / "TARN_TEMP");
  // A lock file with no holder marks an ended instance, while the held mutex marks a running one.
  // Starting the editor must remove only the ended instance's folder.
  std::ofstream(base / "Quillon-ended-test.lock") << "";
  auto runningLock = NamedMutex::TryAcquire(base / "Quillon-running-test.lock");
  ASSERT_TRUE(runningLock);
  {
    auto main = StartEditor();
    const fs::path instance = main->TempFolder().parent_path().parent_path();
    EXPECT_TRUE(fs::is_directory(main->TempFolder()));
    EXPECT_EQ(main->TempFolder().parent_path().filename(), "TARN_TEMP");
    EXPECT_EQ(instance.parent_path(), base);
    // Only the owner may read, write or enter the instance folder.
    EXPECT_EQ(fs::status(instance).permissions() & fs::perms::all, fs::perms::owner_all);
    // The instance folder name must not contain the process id.
    EXPECT_EQ(instance.filename().string().find(std::to_string(QCoreApplication::applicationPid())),
              std::string::npos);
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(running / "TARN_TEMP"));
    const fs::path first = main->TempFolder();
    auto second = StartEditor();  // each editor its own folder: neither deletes the other's work copies
    EXPECT_NE(second->TempFolder(), first);
    EXPECT_TRUE(fs::is_directory(first));
  }
  // The lock is released before the running instance's folders and lock file are cleaned up.
  runningLock.reset();
  fs::remove_all(running);
  fs::remove(base / "Quillon-running-test.lock");
}

class TestPlayTest : public MainWindowTest {
 protected:
  // Starts an editor with a new project named Quest already open, for the test-play cases.
  std::unique_ptr<TFormLcfMain> StartWithProject() {
    auto main = StartEditor();
    CreateThroughDialog(*main, "Quest", "T");
    EXPECT_TRUE(main->ProjectManager().IsOpen());
    return main;
  }
  // The fake runtime writes this log in the project folder. It exists only if the runtime was
  // started.
  fs::path Log() const { return base_ / "Quest" / "testplay.log"; }
};

TEST_F(TestPlayTest, StartsTheRuntimeInTheProjectFolderAndWaitsForItsEnd) {
  auto main = StartWithProject();
  main->Action("Action_GameFullScreen")->trigger();  // on by default: now off
  main->Action("Action_GameShowTitle")->trigger();   // off by default: now on
  bool audioDuringPlay = true;
  bool stayedOpen = false;
  // While the wait dialog is up, audio must be off. close() and reject() must not dismiss it,
  // because the runtime has not ended yet.
  WhenModal<TFormProcessWait>([&](TFormProcessWait* wait) {
    audioDuringPlay = main->AudioActive();
    EXPECT_EQ(wait->windowTitle(), "Playtest");
    wait->close();
    wait->reject();
    stayedOpen = wait->isVisible();
  });
  main->Action("Action_GameTestPlay")->trigger();
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(audioDuringPlay);
  EXPECT_TRUE(main->AudioActive());
  // The first log line reflects the two toggles made above, and the second is the runtime's
  // working folder.
  EXPECT_EQ(test::ReadFile(Log()),
            "TestPlay ShowTitle Window\n" + fs::canonical(base_ / "Quest").string() + "\n");
}

// Answering No to the unsaved-changes question must start no runtime and leave the map modified.
TEST_F(TestPlayTest, UnsavedChangesAndNoStartsNothing) {
  auto main = StartWithProject();
  main->Map().SetModified(true);
  prompter_.Answer(msgbox::kIdNo);
  main->Action("Action_GameTestPlay")->trigger();
  EXPECT_EQ(prompter_.Asked().back().flags, 0x34u);
  EXPECT_FALSE(fs::exists(Log()));
  EXPECT_TRUE(main->IsModified());
}

TEST_F(TestPlayTest, MissingRuntimeIsReportedAndAudioComesBack) {
  auto main = StartWithProject();
  // Without the runtime, test play reports kTestPlayFailedText and turns audio back on.
  fs::remove(base_ / "Quest" / "HEARTH.exe");
  main->Action("Action_GameTestPlay")->trigger();
  EXPECT_EQ(prompter_.Asked().back().text, kTestPlayFailedText);
  EXPECT_TRUE(main->AudioActive());
}

}  // namespace
}  // namespace tessaly
