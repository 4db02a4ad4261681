// The main window's commands as the user meets them: captions, keys, hints in
// the tooltip and the status bar, menus and toolbars, and which commands are
// available without a project; the window placement kept between runs.
#include <QMenuBar>
#include <QToolBar>

#include "EditorFolderFixture.h"
#include "editor/app/MainUnit.h"

namespace tessaly {
namespace {

// One expected row per action: the object name used for the lookup, the caption with its &
// mnemonic marker, the shortcut (an empty QKeySequence where the action has none), and the tooltip
// and status-bar hint.
struct ActionCase {
  const char* name;
  const char* caption;
  QKeySequence key;
  const char* toolTip;
  const char* statusTip;
};

// Every field is compared exactly, so trailing spaces, as in "1:&2 " and "Begin Playtest ", are
// part of what the window must show.
const ActionCase kActionCases[] = {
    {"Action_ProjectNew", "&New Project", {}, "New project", "Create a new game project"},
    {"Action_Exit", "E&xit", QKeySequence(Qt::ALT | Qt::Key_F4), "Exit", "Quit Tessaly"},
    {"Action_MapSave", "&Save Map Data", QKeySequence(Qt::CTRL | Qt::Key_S), "Save map data",
     "Save edited map data"},
    {"Action_MapRevert", "&Revert to Last Save", QKeySequence(Qt::CTRL | Qt::Key_R), "Revert to last save",
     "Reload saved map data"},
    {"Action_MapModeEvent", "&Event", QKeySequence(Qt::Key_F7), "Event editing mode",
     "Switch to event editing mode"},
    {"Action_MapScale2", "1:&2 ", {}, "Zoom 1/2", "Show map at 1/2 times actual size"},
    {"Action_ToolDataBase", "&Database...", QKeySequence(Qt::Key_F8), "Database", "Open the database"},
    {"Action_GameTestPlay", "&Begin Playtest", QKeySequence(Qt::Key_F9), "Begin Playtest ",
     "Start a playtest of this game"},
    {"Action_HelpContents", "&Contents", QKeySequence(Qt::Key_F1), "Contents", "Show help"},
    {"Action_MapToolSeedFill", "Fill area", {}, "Fill area", "Fill the region with the current tile"},
};

// Each test gets a fresh EditorFolderFixture, so the window reads and writes settings redirected
// into its own scratch folder.
class ActionTableTest : public test::EditorFolderFixture {};

TEST_F(ActionTableTest, CaptionsKeysAndHints) {
  TFormLcfMain main(*data_);
  for (const ActionCase& c : kActionCases) {
    QAction* action = main.Action(c.name);
    // ASSERT ends the test at the first missing action, because the later checks would dereference
    // a null pointer; streaming c.name tells which row failed.
    ASSERT_NE(action, nullptr) << c.name;
    EXPECT_EQ(action->text(), c.caption) << c.name;
    EXPECT_EQ(action->shortcut(), c.key) << c.name;
    EXPECT_EQ(action->toolTip(), c.toolTip) << c.name;
    EXPECT_EQ(action->statusTip(), c.statusTip) << c.name;
  }
}

TEST_F(ActionTableTest, WithoutProjectOnlyNewOpenExitAndHelpAreAvailable) {
  TFormLcfMain main(*data_);
  std::vector<std::string> enabled;
  for (QAction* action : main.findChildren<QAction*>()) {
    // Only objects whose names start with "Action_" count, so any other QAction among the window's
    // children is ignored.
    if (action->objectName().startsWith("Action_") && action->isEnabled()) {
      enabled.push_back(action->objectName().toStdString());
    }
  }
  // Sorting makes the comparison independent of the order in which findChildren returns the
  // actions.
  std::sort(enabled.begin(), enabled.end());
  EXPECT_EQ(enabled, (std::vector<std::string>{"Action_Exit", "Action_HelpAbout", "Action_HelpContents",
                                               "Action_ProjectNew", "Action_ProjectOpen"}));
}

TEST_F(ActionTableTest, MenusAndToolbarsInOrder) {
  TFormLcfMain main(*data_);
  QStringList menus;
  for (QAction* menu : main.menuBar()->actions()) menus << menu->text();
  // Menu titles keep their & markers and are listed in the menu bar's left-to-right order.
  EXPECT_EQ(menus, QStringList({"&Project", "&Map", "&Tools", "&Game", "&Help"}));

  // Turns a toolbar into one space-joined string of object names, with "|" for each separator, and
  // checks along the way that every non-separator action carries an icon.
  auto names = [](QToolBar* bar) {
    QStringList list;
    for (QAction* action : bar->actions()) {
      list << (action->isSeparator() ? "|" : action->objectName());
      EXPECT_TRUE(action->isSeparator() || !action->icon().isNull()) << action->objectName().toStdString();
    }
    return list.join(' ');
  };
  EXPECT_EQ(
      names(main.findChild<QToolBar*>("ToolBar2")),
      "Action_MapToolUndo | Action_MapToolSelect Action_MapToolZoom Action_MapToolPen Action_MapToolRect "
      "Action_MapToolEllipse Action_MapToolSeedFill");
  // Only the beginning of ToolBar1 is fixed, so actions after its second separator can change
  // without failing this check.
  EXPECT_TRUE(
      names(main.findChild<QToolBar*>("ToolBar1"))
          .startsWith("Action_ProjectNew Action_ProjectOpen Action_ProjectClose | Action_ProjectPack |"));
}

TEST_F(ActionTableTest, HintGoesToTheFirstStatusPanel) {
  TFormLcfMain main(*data_);
  // showStatusText sends the action's status tip to the given widget; StatusText(0) reads the
  // leftmost panel of the status bar.
  main.Action("Action_ToolFind")->showStatusText(&main);
  EXPECT_EQ(main.StatusText(0), "Find usages of switches, variables or events");
}

TEST_F(ActionTableTest, PlacementIsKeptBetweenRuns) {
  {
    // This first window is destroyed at the end of the block, and that is when its geometry must
    // be stored. The second window, built on the same data, must restore it.
    TFormLcfMain main(*data_);
    main.setGeometry(40, 50, 900, 650);
  }
  TFormLcfMain main(*data_);
  EXPECT_EQ(main.geometry(), QRect(40, 50, 900, 650));
  // Neither flag is set in this test, so these are the values the window holds after reading back
  // settings from the fresh scratch folder.
  EXPECT_TRUE(main.FullScreenFlag());
  EXPECT_FALSE(main.ShowTitleFlag());
}

}  // namespace
}  // namespace tessaly
