/*
 * Builds and runs the editor's main window. Every QAction comes from the static ActionTable and is
 * looked up by object name when the menus, tool bars, enabling and check marks are built, so those
 * name lists have to match the table. The map, the map tree and the database are owned here and
 * lent by pointer to the chip selector, the map tree panel and the map editor, which report back
 * through signals. Creating, opening and freeing a project go through TProjectManager, whose
 * callbacks reach CreateContentsHandler, LoadHandler and FreeHandler directly, or by way of the
 * plug-in when one is linked. Enabling is recomputed after each action and whenever the event loop
 * goes idle.
 */
#include "editor/app/MainUnit.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include "core/database/LD_ChipSet.h"
#include "core/graphics/RecordAdapters.h"
#include "core/maps/NewProjectMap.h"
#include "core/project/ProjectFiles.h"
#include "core/project/TestPlayCommand.h"
#include "core/storage/FileIo.h"
#include "editor/app/Application.h"
#include "editor/app/ExtensionBinding.h"
#include "editor/app/FormLcfBase.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/ProcessWait.h"
#include "editor/app/ProjNew.h"
#include "editor/app/ProjOpen.h"
#include "editor/app/ProjPack.h"
#include "editor/app/SplashAbout.h"
#include "editor/dbedit/BattleTest.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/DataBasePickers.h"
#include "editor/evcmd/EvCmdModel.h"
#include "editor/events/EventManager.h"
#include "editor/events/FindResult.h"
#include "editor/events/ScriptListBox.h"
#include "editor/help/HelpViewer.h"
#include "editor/mapedit/ChipSelector.h"
#include "editor/mapedit/MapEditor.h"
#include "editor/mapedit/MapTileSource.h"
#include "editor/mapedit/MapTreeView.h"
#include "editor/materials/MaterialBase.h"
#include "editor/materials/MaterialPickers.h"
#include "editor/resources/EditorPictures.h"
#include "platform/FileUtils.h"
#include "platform/IniFile.h"
#include "platform/InstanceFolder.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/gui/MessageBoxPrompter.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// The starting height of the map tree pane, below the chip selector in the left column.
constexpr int kMapTreeHeight = 164;
// The minimum widths of status panels 0 to 2; panel 2 also takes the rest of the bar's width.
constexpr int kStatusWidths[3] = {320, 144, 50};
// The cell size for each scale action's tag. Tags 1 to 4 give 32, 16, 8 and 4.
constexpr int kZoomOfTag[5] = {32, 32, 16, 8, 4};
// The name prefix passed to InstanceFolder::Create for this editor's per-instance folders.
const std::string kInstanceFolderPrefix = "Quillon-";
// Indexed by editMode_, which Action_MapModeExecute sets to tag - 1, so the values run from 0 to
// 2.
const char* const kModeTexts[3] = {"Edit Lower Layer", "Edit Upper Layer", "Event Layer"};

// A shortcut as the class library stores it: the virtual key in the low byte,
// 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
QKeySequence KeyFromShortCut(int code) {
  // 0 means the action has no shortcut.
  if (code == 0) return {};
  int key = code & 0xFF;
  // Virtual keys 0x70 to 0x7B become F1 to F12; for example, 116 = 0x74 gives F5. Other keys pass
  // through unchanged, so 0x53 stays Qt::Key_S.
  int qtKey = (key >= 0x70 && key <= 0x7B) ? Qt::Key_F1 + (key - 0x70) : key;  // F1..F12, else letters
  int modifiers = 0;
  // For example, 32883 = 0x8000 + 0x73 gives Alt+F4, and 16467 = 0x4000 + 0x53 gives Ctrl+S.
  if (code & 0x2000) modifiers |= Qt::SHIFT;
  if (code & 0x4000) modifiers |= Qt::CTRL;
  if (code & 0x8000) modifiers |= Qt::ALT;
  return QKeySequence(qtKey | modifiers);
}

// The floor tile of tile set `id` in the database a new project was just given;
// -1 when the database cannot be read.
int TemplateFloorTile(const fs::path& project, int32_t id) {
  // Any std::exception while loading or looking up the tile set turns into -1.
  try {
    TLcfDataBase database;
    database.LoadDataBase(project);
    return FirstOpenFloorTile(database.tileSets.FindById(id));
  } catch (const std::exception&) {
    return -1;
  }
}

// The inverse of kZoomOfTag: 32 gives 0, 16 gives 1, 8 gives 2 and 4 gives 3, and any other size
// gives 0. LoadHandler reads the same index back as MapEditZoom.
int ZoomIndex(int zoom) {
  for (int tag = 1; tag <= 4; ++tag) {
    if (kZoomOfTag[tag] == zoom) return tag - 1;
  }
  return 0;
}

}  // namespace

// One row of the action list.
struct TFormLcfMain::ActionRow {
  // UpdateActions turns each value into enabled or disabled from the open state, the modified
  // flag, the undo count and the edit mode.
  enum class Enable { kNotOpen, kOpen, kOpenModified, kAlways, kOpenUndo, kOpenLayerMode };
  const char* name;
  const char* caption;
  // Encoded as KeyFromShortCut reads it; 0 means no shortcut.
  int shortCut;
  // Stored as the action's data and passed to executeTag. Within a group it says which action to
  // check.
  int tag;
  const char* hint;  // tooltip|status text
  Enable enable;
  const char* group;  // actions of a group share a handler and one check mark
  // In every row exactly one of execute and executeTag is set; rows with a group use executeTag.
  void (TFormLcfMain::*execute)();
  void (TFormLcfMain::*executeTag)(int);
};

const std::vector<TFormLcfMain::ActionRow>& TFormLcfMain::ActionTable() {
  using E = ActionRow::Enable;
  using M = TFormLcfMain;
  // The rows are static, so pointers and references to them stay valid for the whole program;
  // CreateActions relies on this.
  static const std::vector<ActionRow> rows = {
      {"Action_ProjectNew", "&New Project", 0, 0, "New project|Create a new game project", E::kNotOpen,
       nullptr, &M::Action_ProjectNewExecute, nullptr},
      {"Action_ProjectOpen", "&Open Project", 0, 0, "Open project|Open an existing project", E::kNotOpen,
       nullptr, &M::Action_ProjectOpenExecute, nullptr},
      {"Action_ProjectClose", "&Close Project", 0, 0, "Close project|Close the current project", E::kOpen,
       nullptr, &M::Action_ProjectCloseExecute, nullptr},
      {"Action_ProjectPack", "Create &Game Installer", 0, 0, "Create Installer|Create setup disk", E::kOpen,
       nullptr, &M::Action_ProjectPackExecute, nullptr},
      {"Action_ShowInExplorer", "&Explore Project Folder", 0, 0,
       "Explore Project Folder|Open project folder in Windows Explorer", E::kOpen, nullptr,
       &M::Action_ShowInExplorerExecute, nullptr},
      {"Action_Exit", "E&xit", 32883, 0, "Exit|Quit Tessaly", E::kAlways, nullptr, &M::Action_ExitExecute,
       nullptr},
      {"Action_MapSave", "&Save Map Data", 16467, 0, "Save map data|Save edited map data", E::kOpenModified,
       nullptr, &M::Action_MapSaveExecute, nullptr},
      {"Action_MapRevert", "&Revert to Last Save", 16466, 0, "Revert to last save|Reload saved map data",
       E::kOpenModified, nullptr, &M::Action_MapRevertExecute, nullptr},
      {"Action_MapModeLayer1", "&Lower Layer", 116, 1,
       "Edit mode for lower layer tiles|Switch to edit mode for lower layer tiles", E::kOpen, "mode", nullptr,
       &M::Action_MapModeExecute},
      {"Action_MapModeLayer2", "&Upper Layer", 117, 2,
       "Edit mode for upper layer tiles|Switch to edit mode for upper layer tiles", E::kOpen, "mode", nullptr,
       &M::Action_MapModeExecute},
      {"Action_MapModeEvent", "&Event", 118, 3, "Event editing mode|Switch to event editing mode", E::kOpen,
       "mode", nullptr, &M::Action_MapModeExecute},
      {"Action_MapScale1", "&1:1", 0, 1, "Zoom 1/1|Show map at 1/1 times actual size", E::kOpen, "scale",
       nullptr, &M::Action_MapScaleExecute},
      {"Action_MapScale2", "1:&2 ", 0, 2, "Zoom 1/2|Show map at 1/2 times actual size", E::kOpen, "scale",
       nullptr, &M::Action_MapScaleExecute},
      {"Action_MapScale3", "1:&4 ", 0, 3, "Zoom 1/4|Show map at 1/4 times actual size", E::kOpen, "scale",
       nullptr, &M::Action_MapScaleExecute},
      {"Action_MapScale4", "1:&8 ", 0, 4, "Zoom 1/8|Show map at 1/8 times actual size", E::kOpen, "scale",
       nullptr, &M::Action_MapScaleExecute},
      {"Action_ToolDataBase", "&Database...", 119, 0, "Database|Open the database", E::kOpen, nullptr,
       &M::Action_ToolDataBaseExecute, nullptr},
      {"Action_ToolMaterial", "Resource &Manager...", 0, 0, "Resource manager|Open the Resource Manager",
       E::kOpen, nullptr, &M::Action_ToolMaterialExecute, nullptr},
      {"Action_ToolSelectMusic", "&BGM Test...", 0, 0, "BGM Test|Open the BGM window", E::kOpen, nullptr,
       &M::Action_ToolSelectMusicExecute, nullptr},
      {"Action_ToolFind", "&Search...", 0, 0, "Search|Find usages of switches, variables or events", E::kOpen,
       nullptr, &M::Action_ToolFindExecute, nullptr},
      {"Action_GameTestPlay", "&Begin Playtest", 120, 0, "Begin Playtest |Start a playtest of this game",
       E::kOpen, nullptr, &M::Action_GameTestPlayExecute, nullptr},
      {"Action_GameFullScreen", "&Fullscreen", 0, 0, "Fullscreen|Set whether or not to use fullscreen mode",
       E::kOpen, nullptr, &M::Action_GameFullScreenExecute, nullptr},
      {"Action_GameShowTitle", "Display &Title Screen", 0, 0,
       "Display title screen|Show/hide title screen during testplay", E::kOpen, nullptr,
       &M::Action_GameShowTitleExecute, nullptr},
      {"Action_HelpContents", "&Contents", 112, 0, "Contents|Show help", E::kAlways, nullptr,
       &M::Action_HelpContentsExecute, nullptr},
      {"Action_HelpAbout", "Version Inform&ation...", 0, 0,
       "Version information|Displays version information", E::kAlways, nullptr, &M::Action_HelpAboutExecute,
       nullptr},
      {"Action_MapToolUndo", "Undo", 0, 0, "Undo|Undo the last action", E::kOpenUndo, nullptr,
       &M::Action_MapToolUndoExecute, nullptr},
      {"Action_MapToolSelect", "Select Area", 0, 1, "Select area|Choose a rectangular area of the map",
       E::kOpenLayerMode, "tool", nullptr, &M::Action_MapToolExecute},
      {"Action_MapToolZoom", "Zoom", 0, 2, "Zoom|Enlarge map with left button, shrink with right button",
       E::kOpenLayerMode, "tool", nullptr, &M::Action_MapToolExecute},
      {"Action_MapToolPen", "Pen", 0, 3, "Pen|Draw tiles freehand.", E::kOpenLayerMode, "tool", nullptr,
       &M::Action_MapToolExecute},
      {"Action_MapToolRect", "Rectangle", 0, 4, "Rectangle|Draws a rectangle", E::kOpenLayerMode, "tool",
       nullptr, &M::Action_MapToolExecute},
      {"Action_MapToolEllipse", "Oval", 0, 5, "Oval|Draw an ellipse", E::kOpenLayerMode, "tool", nullptr,
       &M::Action_MapToolExecute},
      {"Action_MapToolSeedFill", "Fill area", 0, 6, "Fill area|Fill the region with the current tile",
       E::kOpenLayerMode, "tool", nullptr, &M::Action_MapToolExecute},
  };
  return rows;
}

// The construction order matters. Actions must exist before the menus and tool bars look them up.
// toolBar2_ must exist before CreatePanels puts it in the column. The panels must exist before
// UpdateActions reads mapEditor_ and before a reopened project loads into them.
TFormLcfMain::TFormLcfMain(TRuntimeData& data, TExtensionLink* link)
    : QMainWindow(nullptr), data_(data), link_(link) {
  setObjectName(QStringLiteral("FormLcfMain"));
  // Message boxes with no owner of their own are parented to this window.
  MessageBoxPrompter::SetFallbackOwner(this);
  setWindowTitle(
      QString::fromUtf8(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size())));
  setWindowIcon(ProgramIcon());
  setFont(LcfBaseFont());
  setMinimumSize(720, 573);
  // openFolder is a replaceable member; Action_ShowInExplorerExecute does nothing while it is
  // empty.
  openFolder = [](const QUrl& folder) { QDesktopServices::openUrl(folder); };

  audio_ = std::make_unique<TAudioFrontEnd>();
  InstallHelp();
  database_ = std::make_unique<TLcfDataBase>();
  // The temporary folder is set up before any project can be opened, because map work copies go
  // into it.
  PrepareTempFolder();
  mapTree_ = std::make_unique<TLcfMapTree>();
  map_ = std::make_unique<TLcfMap>();
  map_->Clear();
  // The lambda reads the project folder at each call, so the pickers always use the code page of
  // the project open at that moment.
  InstallDatabasePickers(PickerServices::Shared(), data_.Prompter(),
                         [this] { return ProjectCodePage(data_.ProjectFolder()); });
  EvCmdServices::Shared().runtime = &data_;  // command dialogs: position picker, code page
  // With a plug-in, its script list hooks become the shared ones for script lists; the destructor
  // clears them again.
  if (link_) SharedScriptListHooks() = ScriptListHooksOf(link_->extension);

  CreateActions();
  CreateMenus();
  CreateToolBars();
  CreatePanels();
  CreateStatusBar();

  fullScreen_ = data_.Settings().Read(setting::kFullScreenFlag);
  showTitle_ = data_.Settings().Read(setting::kShowTitleFlag);
  // The check marks are set from the stored flags without triggering, so the handlers do not run
  // here.
  Action(QStringLiteral("Action_GameFullScreen"))->setChecked(fullScreen_);
  Action(QStringLiteral("Action_GameShowTitle"))->setChecked(showTitle_);

  // The size is the default when no placement is stored, or when the stored one has no area.
  resize(800, 600);
  ApplyStoredPlacement();

  projectManager_ = std::make_unique<TProjectManager>(data_, ProjectCallbacks());
  // Opening the last project here runs LoadHandler, which needs the panels built above.
  projectManager_->ReopenLastProject();

  // Actions follow the state whenever the event loop goes idle.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          &TFormLcfMain::UpdateActions);
  // The aboutToBlock connection fires only once the event loop runs, so enabling is set once here
  // as well.
  UpdateActions();
}

TFormLcfMain::~TFormLcfMain() {
  // The shared pointer is cleared only if it still points at this window's data.
  if (EvCmdServices::Shared().runtime == &data_) EvCmdServices::Shared().runtime = nullptr;
  audio_.reset();
  // Releasing the manager before the plug-in's handlers and the temporary folder go means nothing
  // is freed or saved after them.
  projectManager_.reset();  // without closing: the project reopens at the next start
  // The plug-in's handlers capture this window, so they are removed before its members are
  // destroyed.
  if (link_) link_->host.SetProjectHandlers({});
  if (link_) link_->host.SetHelpViewer({});
  if (link_) SharedScriptListHooks() = {};
  PickerServices::Shared().showHelp = nullptr;
  RemoveTempFolder();
  map_.reset();
  mapTree_.reset();
  database_.reset();
  // The placement and the flags are written last, after the project objects are gone; they only
  // need the window and the settings.
  StorePlacement();
  data_.Settings().Write(setting::kFullScreenFlag, fullScreen_);
  data_.Settings().Write(setting::kShowTitleFlag, showTitle_);
}

QAction* TFormLcfMain::Action(const QString& name) const {
  auto found = actions_.find(name);
  // An unknown name gives nullptr. The callers here use the result directly, so every name they
  // pass has to be in ActionTable.
  return found == actions_.end() ? nullptr : found->second;
}

void TFormLcfMain::PrepareTempFolder() {
  fs::path base;
  // The plug-in's temporary path is preferred; an empty one falls back to a folder owned by this
  // instance.
  if (link_) base = link_->extension.TempPath();
  if (base.empty()) base = OwnInstanceFolder();
  const fs::path temp = tessaly::TempFolder(AddTrailingDelimiter(base));
  // Leftovers from an earlier run are deleted first. The parent is passed as the root that the
  // deletion must not reach.
  DeleteFolderTree(data_.Prompter(), temp, temp.parent_path());
  EnsureFolder(temp);
  // Stored with a trailing separator; RemoveTempFolder depends on this when it takes parent_path.
  data_.SetTempFolder(AddTrailingDelimiter(temp));
}

fs::path TFormLcfMain::OwnInstanceFolder() {
  // Without a working folder of the plug-in, each instance still needs its own,
  // or a second editor would delete the first one's work copies. It is private
  // to the user and its name cannot be guessed; folders of instances that
  // ended are removed.
  ownInstance_ = InstanceFolder::Create(PrivateInstanceBase(), kInstanceFolderPrefix);
  // If the private base cannot be used, the system temporary folder is tried. If both fail, the
  // path is empty.
  if (!ownInstance_) ownInstance_ = InstanceFolder::Create(SystemTempFolder(), kInstanceFolderPrefix);
  return ownInstance_ ? ownInstance_->Path() : fs::path();
}

void TFormLcfMain::RemoveTempFolder() {
  // For example, "/x/Temp/" gives "/x/Temp", which is deleted with "/x" as the guarded root. An
  // unset folder gives an empty path, and nothing is deleted.
  const fs::path temp = data_.TempFolder().parent_path();  // without the trailing separator
  if (!temp.empty()) DeleteFolderTree(data_.Prompter(), temp, temp.parent_path());
  // Removed after its contents are gone, then released, so a second call finds nothing to remove.
  if (ownInstance_) ownInstance_->Remove();
  ownInstance_.reset();
  data_.SetTempFolder({});
}

void TFormLcfMain::CreateActions() {
  for (const ActionRow& row : ActionTable()) {
    auto* action = new QAction(QString::fromUtf8(row.caption), this);
    const QString name = QString::fromUtf8(row.name);
    action->setObjectName(name);
    action->setShortcut(KeyFromShortCut(row.shortCut));
    action->setData(row.tag);
    const QString hint = QString::fromUtf8(row.hint);
    // The hint is split at the first '|'. For example, "Undo|Undo the last action" gives the
    // tooltip "Undo" and the status text "Undo the last action". A hint without '|' gives an empty
    // status text.
    action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    action->setStatusTip(hint.section(QLatin1Char('|'), 1));
    action->setIcon(ActionPicture(name));
    // Group members carry check marks, and so do the two play-test flags that
    // Action_GameFullScreenExecute and Action_GameShowTitleExecute read from their actions.
    action->setCheckable(row.group != nullptr || name == "Action_GameFullScreen" ||
                         name == "Action_GameShowTitle");
    // row is captured by reference; this is valid only because it lives in ActionTable's static
    // vector.
    connect(action, &QAction::triggered, this, [this, &row] { Execute(row); });
    addAction(action);
    // actions_ maps each name to its action for Action; the window owns the QAction.
    actions_[name] = action;
  }
}

void TFormLcfMain::Execute(const ActionRow& row) {
  // Whatever the action changes (mode, zoom, tool, map, project), a drag in the
  // map editor ends first, on the state it started in.
  mapEditor_->EndInteraction();
  // The handler and the check mark run in one lambda under RunReportingErrors, so CheckOnly is
  // skipped when the handler throws.
  RunReportingErrors(data_.Prompter(), [&] {
    if (row.executeTag) {
      (this->*row.executeTag)(row.tag);
      CheckOnly(QString::fromUtf8(row.group), row.tag);
    } else {
      (this->*row.execute)();
    }
  });
  // Enabling is refreshed after every action, even one that failed, because the handler may have
  // changed the project or the map before it failed.
  UpdateActions();
}

// Triggering a checkable action toggles it, so clicking the already checked member would uncheck
// it. Setting every member of the group from its tag leaves exactly the one with the matching tag
// checked.
void TFormLcfMain::CheckOnly(const QString& group, int tag) {
  for (const ActionRow& row : ActionTable()) {
    if (row.group && group == QString::fromUtf8(row.group)) {
      Action(QString::fromUtf8(row.name))->setChecked(row.tag == tag);
    }
  }
}

void TFormLcfMain::CreateMenus() {
  struct MenuRow {
    const char* title;
    std::vector<const char*> entries;  // "-" separator, ">Title" starts a submenu of the group after it
  };
  const MenuRow menus[] = {
      {"&Project",
       {"Action_ProjectNew", "Action_ProjectOpen", "Action_ProjectClose", "-", "Action_ProjectPack", "-",
        "Action_ShowInExplorer", "-", "Action_Exit"}},
      {"&Map",
       {"Action_MapSave", "Action_MapRevert", "-", ">&Edit Mode", "Action_MapModeLayer1",
        "Action_MapModeLayer2", "Action_MapModeEvent", ">&Scale", "Action_MapScale1", "Action_MapScale2",
        "Action_MapScale3", "Action_MapScale4"}},
      {"&Tools", {"Action_ToolDataBase", "Action_ToolMaterial", "Action_ToolSelectMusic", "Action_ToolFind"}},
      {"&Game", {"Action_GameTestPlay", "-", "Action_GameFullScreen", "Action_GameShowTitle"}},
      {"&Help", {"Action_HelpContents", "-", "Action_HelpAbout"}},
  };
  for (const MenuRow& row : menus) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(row.title));
    QMenu* target = menu;
    for (const char* entry : row.entries) {
      // A "-" adds a separator to whichever menu is the current target.
      if (entry[0] == '-') {
        target->addSeparator();
      } else if (entry[0] == '>') {
        // Each ">" submenu hangs on the top menu, not on the current target, so submenus are
        // siblings. Every later entry of the row goes into the newest submenu: in Map, Save and
        // Revert stay in the menu, the three modes go under Edit Mode and the four scales go under
        // Scale.
        target = menu->addMenu(QString::fromUtf8(entry + 1));
      } else {
        target->addAction(Action(QString::fromUtf8(entry)));
      }
    }
  }
}

// The map tools' buttons are narrower than the main tool bar's, so that all of
// them fit in the palette column without an overflow menu.
constexpr int kToolButtonWidth = 24;

void TFormLcfMain::CreateToolBars() {
  // Tool bars are fixed in place, icons only, with buttons forced to buttonWidth by 22 pixels;
  // entries starting with '|' become separators.
  auto fill = [this](QToolBar* bar, std::initializer_list<const char*> entries, int buttonWidth = 28) {
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
    for (const char* entry : entries) {
      if (entry[0] == '|') {
        bar->addSeparator();
        continue;
      }
      bar->addAction(Action(QString::fromUtf8(entry)));
      // widgetForAction returns the button created for the action; without one, the size is left
      // alone.
      if (QWidget* button = bar->widgetForAction(Action(QString::fromUtf8(entry))))
        button->setFixedSize(buttonWidth, 22);
    }
  };
  toolBar1_ = new QToolBar(QStringLiteral("ToolBar1"), this);
  toolBar1_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar1_->setFixedHeight(30);
  fill(toolBar1_, {"Action_ProjectNew",
                   "Action_ProjectOpen",
                   "Action_ProjectClose",
                   "|",
                   "Action_ProjectPack",
                   "|",
                   "Action_MapSave",
                   "Action_MapRevert",
                   "|",
                   "Action_MapModeLayer1",
                   "Action_MapModeLayer2",
                   "Action_MapModeEvent",
                   "|",
                   "Action_MapScale1",
                   "Action_MapScale2",
                   "Action_MapScale3",
                   "Action_MapScale4",
                   "|",
                   "Action_ToolDataBase",
                   "Action_ToolMaterial",
                   "Action_ToolSelectMusic",
                   "Action_ToolFind",
                   "|",
                   "Action_GameTestPlay",
                   "|",
                   "Action_GameFullScreen",
                   "Action_GameShowTitle",
                   "|",
                   "Action_HelpContents"});
  // Only the main tool bar is docked in the window; toolBar2_ is placed in the left column by
  // CreatePanels.
  addToolBar(Qt::TopToolBarArea, toolBar1_);

  // Created without a parent; it is parented when CreatePanels adds it to the column's layout.
  toolBar2_ = new QToolBar(QStringLiteral("ToolBar2"));
  toolBar2_->setObjectName(QStringLiteral("ToolBar2"));
  fill(toolBar2_,
       {"Action_MapToolUndo", "|", "Action_MapToolSelect", "Action_MapToolZoom", "Action_MapToolPen",
        "Action_MapToolRect", "Action_MapToolEllipse", "Action_MapToolSeedFill"},
       kToolButtonWidth);
}

void TFormLcfMain::CreatePanels() {
  panel1_ = new QWidget;
  panel1_->setObjectName(QStringLiteral("Panel1"));
  auto* column = new QVBoxLayout(panel1_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(toolBar2_);

  auto* splitter2 = new QSplitter(Qt::Vertical);
  splitter2->setObjectName(QStringLiteral("Splitter2"));
  splitter2->setHandleWidth(3);
  splitter2->setChildrenCollapsible(false);
  auto* panel3 = new QFrame;
  panel3->setObjectName(QStringLiteral("Panel3"));
  chipSelector_ = new TFormChipSelector;
  chipSelector_->setObjectName(QStringLiteral("FormChipSelector"));
  (new QVBoxLayout(panel3))->addWidget(chipSelector_);
  panel3->layout()->setContentsMargins(0, 0, 0, 0);
  auto* panel2 = new QFrame;
  panel2->setObjectName(QStringLiteral("Panel2"));
  mapTreePanel_ = new TFormMapTree;
  // The map tree panel works on the same tree, map and database objects this window owns.
  mapTreePanel_->Bind(*mapTree_, *map_, data_, database_.get());
  (new QVBoxLayout(panel2))->addWidget(mapTreePanel_);
  panel2->layout()->setContentsMargins(0, 0, 0, 0);
  // Changed from the map tree panel runs MapTreeChanged, which refreshes the panels, the status
  // text and the enabling.
  connect(mapTreePanel_, &TFormMapTree::Changed, this, &TFormLcfMain::MapTreeChanged);
  panel3->setMinimumHeight(52);
  panel2->setMinimumHeight(52);
  splitter2->addWidget(panel3);
  splitter2->addWidget(panel2);
  // The chip selector takes any extra height; the map tree keeps its size unless the handle is
  // dragged.
  splitter2->setStretchFactor(0, 1);
  splitter2->setSizes({400, kMapTreeHeight});
  column->addWidget(splitter2, 1);

  mapEditor_ = new TFormMapEditor;
  mapEditor_->setObjectName(QStringLiteral("MapEditorView"));
  // The lambda is only called later, so mapEditor_ created below exists by then.
  mapTreePanel_->SetViewSizeSource([this] { return mapEditor_->viewport()->size(); });
  // ConnectMapPanels needs both the chip selector and the map editor, so it runs after both are
  // created.
  ConnectMapPanels();

  auto* splitter1 = new QSplitter(Qt::Horizontal);
  splitter1->setObjectName(QStringLiteral("Splitter1"));
  // The column is exactly as wide as the palette (six cells, its scroll bar and
  // frame), and the splitter gives it no more than that.
  panel1_->setFixedWidth(chipSelector_->minimumWidth());
  splitter1->addWidget(panel1_);
  splitter1->addWidget(mapEditor_);
  splitter1->setStretchFactor(0, 0);
  splitter1->setStretchFactor(1, 1);
  // The editor's large requested size makes the splitter give it everything beyond the column's
  // fixed width.
  splitter1->setSizes({panel1_->width(), QWIDGETSIZE_MAX / 2});
  splitter1->handle(1)->setEnabled(false);  // the column keeps the palette's width
  setCentralWidget(splitter1);
}

void TFormLcfMain::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  // Panel 0 shows action hints, panel 1 the edit mode and panel 2 the map name with the cursor
  // position; only panel 2 stretches.
  for (int i = 0; i < 3; ++i) {
    statusPanels_[i] = new QLabel;
    statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    statusPanels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusPanels_[i]->setMinimumWidth(kStatusWidths[i]);
    bar->addWidget(statusPanels_[i], i == 2 ? 1 : 0);
  }
}

QString TFormLcfMain::StatusText(int panel) const {
  // panel must be 0, 1 or 2.
  return statusPanels_[panel]->text();
}

void TFormLcfMain::SetStatusText(int panel, const QString& text) {
  statusPanels_[panel]->setText(text);
}

bool TFormLcfMain::event(QEvent* event) {
  // Status tips are caught here so they land in panel 0 instead of the status bar's own message
  // line. Empty tips, sent when the pointer leaves an action, clear the panel.
  if (event->type() == QEvent::StatusTip) {
    // The long part of the hint goes to panel 0, except while a window holds the mouse.
    if (!QWidget::mouseGrabber()) SetStatusText(0, static_cast<QStatusTipEvent*>(event)->tip());
    // The event counts as handled even while a grab blocks the text, so the default handling never
    // shows it.
    return true;
  }
  return QMainWindow::event(event);
}

void TFormLcfMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  UpdateActions();
  // Only a normal window is moved, so a stored placement that now lies off screen is pulled back.
  // Maximized or minimized states are left alone.
  if (windowState() == Qt::WindowNoState) KeepOnScreen(this);
}

void TFormLcfMain::ApplyStoredPlacement() {
  std::optional<WindowPlacement> placement = data_.Settings().ReadPlacement("FormLcfMain");
  if (!placement) return;
  const WindowPlacement::Rect& r = placement->normalPosition;
  // The stored rectangle keeps right and bottom edges. For example, {100, 50, 900, 650} becomes
  // 800 by 600 at (100, 50). A rectangle with zero or negative size is ignored.
  QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (rect.width() > 0 && rect.height() > 0) setGeometry(rect);
}

void TFormLcfMain::StorePlacement() {
  WindowPlacement placement;
  // normalGeometry gives the restored size while the window is maximized; before any such state it
  // can be invalid, and the current geometry is used then.
  QRect rect = normalGeometry().isValid() ? normalGeometry() : geometry();
  // 3 is written when the window is maximized, otherwise 1.
  placement.showCmd = isMaximized() ? 3 : 1;
  placement.normalPosition = {rect.left(), rect.top(), rect.left() + rect.width(),
                              rect.top() + rect.height()};
  data_.Settings().WritePlacement("FormLcfMain", placement);
}

bool TFormLcfMain::IsModified() const {
  return map_->Modified() || mapTree_->AnyModified();
}

void TFormLcfMain::UpdateActions() {
  using E = ActionRow::Enable;
  // projectManager_ does not exist yet during the first calls from the constructor, which then
  // count as no project open.
  const bool open = projectManager_ && projectManager_->IsOpen();
  const bool layerMode = editMode_ == kLowerLayer || editMode_ == kUpperLayer;
  // mapEditor_ is dereferenced here, so this may only run after CreatePanels.
  const bool undoAvailable = mapEditor_->UndoCount() > 0;
  for (const ActionRow& row : ActionTable()) {
    bool enabled = false;
    switch (row.enable) {
      case E::kNotOpen:
        enabled = !open;
        break;
      case E::kOpen:
        enabled = open;
        break;
      case E::kOpenModified:
        enabled = open && IsModified();
        break;
      case E::kAlways:
        enabled = true;
        break;
      case E::kOpenUndo:
        enabled = open && undoAvailable;
        break;
      case E::kOpenLayerMode:
        enabled = open && layerMode;
        break;
    }
    Action(QString::fromUtf8(row.name))->setEnabled(enabled);
  }
}

// ---- Project handlers ----

TProjectManager::Callbacks TFormLcfMain::ProjectCallbacks() {
  if (!link_) {
    // Without a plug-in, the manager calls the handlers itself.
    return {[this](TProjectManager&, const std::string& title) { return CreateContentsHandler(title); },
            [this](TProjectManager&) { return LoadHandler(); }, [this](TProjectManager&) { FreeHandler(); }};
  }
  // With a plug-in, the handlers are registered on the host for the plug-in to call. The manager's
  // callbacks go to the plug-in's project events instead.
  link_->host.SetProjectHandlers(
      {[this](const std::string&, const std::string& title) { return CreateContentsHandler(title); },
       [this](const std::string&) { return LoadHandler(); }, [this] { FreeHandler(); }});
  // The folder is read at call time, so it is the folder the manager has just set.
  auto folder = [this] { return data_.ProjectFolder().string(); };
  return {[this, folder](TProjectManager&, const std::string& title) {
            bool ok = link_->extension.OnCreateProject(folder(), title);
            // Each plug-in call is followed by host.RethrowPending before its result is returned
            // to the manager.
            link_->host.RethrowPending();
            return ok;
          },
          [this, folder](TProjectManager&) {
            bool ok = link_->extension.OnLoadProject(folder());
            link_->host.RethrowPending();
            return ok;
          },
          [this](TProjectManager&) {
            link_->extension.OnFreeProject();
            link_->host.RethrowPending();
          }};
}

bool TFormLcfMain::CreateContentsHandler(const std::string& title) {
  // The window is painted before the long file work begins.
  repaint();
  const fs::path project = data_.ProjectFolder();
  const fs::path temp = data_.TempFolder();
  // A non-empty result from CreateProjectFiles ends project creation with false.
  if (!CreateProjectFiles(data_.EditorFolder(), project).empty()) return false;
  WriteGameTitle(project, title);

  TLcfMapTree& tree = *mapTree_;
  tree.Clear();
  tree.startPositions.ResetFields();
  // Node 0 is the root and carries the game title; the tree is saved once with it active.
  TLcfMapTreeItem& root = tree.AddNode(0, 0);
  root.type = TLcfMapTreeItem::kRoot;
  root.name = title;
  tree.activeId = 0;
  tree.Save(project, temp);
  // Node 1 is the first map, under the root, marked modified and given 25 encounter steps.
  TLcfMapTreeItem& first = tree.AddNode(0, 1);
  first.type = TLcfMapTreeItem::kMap;
  first.name = "MAP0001";
  first.musicMode = 1;
  first.battleBackgroundMode = 1;
  first.teleport = 1;
  first.escape = 1;
  first.save = 1;
  first.encounterSteps = 25;
  first.modified = true;

  map_->ResetFields();
  map_->SetWidth(100);
  map_->SetHeight(100);
  // The new map is 100 by 100. The start position goes onto map 1, using the floor tile of the
  // map's tile set, or -1 when the template database cannot be read.
  PrepareNewProjectStart(*map_, 1, tree.startPositions, TemplateFloorTile(project, map_->tileSetId));
  map_->SaveToWork(temp, 1);
  tree.activeId = 1;
  tree.Save(project, temp);
  // Script list text from the plug-in is then decoded with this project's code page.
  if (link_) link_->host.ScriptList().SetCodePage(ProjectCodePage(project));
  return true;
}

bool TFormLcfMain::LoadHandler() {
  repaint();
  const fs::path project = data_.ProjectFolder();
  try {
    AdoptUsualFileNames(project);
    LoadDataBaseOfferingRecovery(project);
    try {
      mapTreePanel_->LoadTree();
    } catch (const MapTreeCorruptedError&) {
      throw ProjectError(std::string(kMapTreeCorruptedText));
    }
  } catch (...) {
    // Nothing of a project that did not open stays behind to be saved over it.
    FreeHandler();
    throw;
  }
  IniFile ini(FindEntryIgnoringCase(project, kGameIniFileName));
  int mode = ini.ReadInteger(kGameIniSection, "MapEditMode", 0);
  int zoom = ini.ReadInteger(kGameIniSection, "MapEditZoom", 0);
  const char* modeActions[] = {"Action_MapModeLayer1", "Action_MapModeLayer2", "Action_MapModeEvent"};
  const char* scaleActions[] = {"Action_MapScale1", "Action_MapScale2", "Action_MapScale3",
                                "Action_MapScale4"};
  // The mode is stored as editMode_: 1 selects the upper layer, 2 the event layer, and any other
  // value the lower layer.
  EnableAndExecute(modeActions[(mode == 1 || mode == 2) ? mode : 0]);
  // The zoom is stored as ZoomIndex gives it: 1 to 3 pick scale actions 2 to 4, and any other
  // value picks 1:1. For example, 2 triggers Action_MapScale3, which sets a cell size of 8.
  EnableAndExecute(scaleActions[(zoom >= 1 && zoom <= 3) ? zoom : 0]);
  EnableAndExecute("Action_MapToolPen");  // the pen is the tool after every load
  // The script list code page follows the loaded project's.
  if (link_) link_->host.ScriptList().SetCodePage(ProjectCodePage(project));
  return true;
}

void TFormLcfMain::LoadDataBaseOfferingRecovery(const fs::path& project) {
  try {
    // Only ReadError leads to the recovery offer; any other exception goes straight to
    // LoadHandler.
    database_->LoadDataBase(project);
  } catch (const ReadError& damage) {
    // Recovery is offered only for a database of which something can be read;
    // nothing is written here, the damaged file stays until the first save.
    const fs::path file = project / kDataBaseFileName;
    try {
      TLcfDataBase probe;
      // The probe loads into a separate database, so a failed attempt leaves database_ untouched.
      probe.LoadFileRecovering(file);
    } catch (const std::exception&) {
      // If even the recovering load fails, the original ReadError is thrown, not the probe's
      // error.
      throw damage;
    }
    // Declining rethrows the ReadError, and LoadHandler then frees the project.
    if (!AskYesNo(data_.Prompter(), DataBaseRecoveryQuestion(damage.what()))) throw;
    database_->LoadFileRecovering(file);
  }
}

void TFormLcfMain::EnableAndExecute(const char* actionName) {
  // Each execution re-evaluates the enabling, which still sees no open project.
  QAction* action = Action(QString::fromUtf8(actionName));
  action->setEnabled(true);
  // Triggering goes through Execute, which runs the handler, moves the group's check mark and then
  // refreshes the enabling again.
  action->trigger();
}

void TFormLcfMain::FreeHandler() {
  database_->Reset();
  mapTree_->Clear();
  mapTreePanel_->Clear();
  mapTree_->startPositions.ResetFields();
  map_->Clear();
  // kNoMap takes the map editor and the chip selector out of any layer and stops
  // WriteMapEditSettings from storing a mode.
  editMode_ = kNoMap;
  mapName_.clear();
  mapEditor_->SetLayer(kNoMap);
  chipSelector_->SetMode(kNoMap);
  ShowMapInPanels();
  // Panels 1 and 2 are cleared; panel 0 keeps the last hint.
  SetStatusText(1, {});
  SetStatusText(2, {});
}

void TFormLcfMain::MapTreeChanged(bool keepScroll) {
  // The selected node's name for a map, its map's for an area, none for the root.
  const TLcfMapTreeItem* active = mapTree_->ActiveItem();
  // An area node shows its parent map's name. A root or missing node gives an empty name.
  const TLcfMapTreeItem* mapNode = active && active->IsArea() ? mapTree_->FindItem(active->parentId) : active;
  mapName_ = mapNode && mapNode->IsMap() ? ProjectText(mapNode->name, ProjectCodePage(data_.ProjectFolder()))
                                         : QString();
  // Keeping the scroll lasts for this one refresh only and is reset right after.
  mapEditor_->SetKeepScroll(keepScroll);  // after a change of the map's properties
  ShowMapInPanels();
  mapEditor_->SetKeepScroll(false);
  UpdateMapStatus();
  UpdateActions();
}

void TFormLcfMain::UpdateMapStatus() {
  // With no map loaded (width 0), panel 2 shows the project folder instead of a map name.
  QString text = map_->Width() == 0 ? PathText(data_.ProjectFolder()) : mapName_;
  SetStatusText(2, text + cursorStatus_);
}

void TFormLcfMain::ConnectMapPanels() {
  mapEditor_->SetMapObjects(mapTree_.get(), map_.get());
  mapEditor_->SetTileSetSource(TileSetLookupOf(database_.get()), ProjectMaterialResolver(data_));
  chipSelector_->SetMap(map_.get());
  chipSelector_->SetGraphic(&mapEditor_->Graphic());
  connect(chipSelector_, &TFormChipSelector::SelectionChanged, this, [this] {
    // A selection with left < 0 means nothing is selected, as LayerToggled sets it; in that case,
    // or with no layer, the editor is not told.
    if (chipSelector_->Selection().left < 0 || chipSelector_->Mode() == kNoMap) return;
    mapEditor_->ChipChanged(chipSelector_->Mode(), chipSelector_->SelectedChip());
  });
  connect(mapEditor_, &TFormMapEditor::ChipPicked, this,
          [this] { chipSelector_->ShowChip(mapEditor_->CurrentChip()); });
  // Switching layers from inside the editor runs the same action as the menu, so the mode, the
  // status text and the check mark follow. The chip selection is then cleared.
  connect(mapEditor_, &TFormMapEditor::LayerToggled, this, [this](int layer) {
    EnableAndExecute(layer == kLowerLayer ? "Action_MapModeLayer1" : "Action_MapModeLayer2");
    chipSelector_->SetSelection({-1, -1, 0, 0});
  });
  connect(mapEditor_, &TFormMapEditor::ZoomChanged, this, [this](int cellSize) {
    zoom_ = cellSize;
    // A cell size that matches no tag is kept in zoom_, but no scale check mark changes.
    for (int tag = 1; tag <= 4; ++tag) {
      if (kZoomOfTag[tag] == cellSize) CheckOnly(QStringLiteral("scale"), tag);
    }
  });
  connect(mapEditor_, &TFormMapEditor::StatusChanged, this, [this](int x, int y) {
    cursorStatus_.clear();
    // x < 0 means the cursor is off the map, and only the map name is shown. Coordinates are
    // zero-padded to three digits: (5, 12) shows " (005, 012)".
    if (x >= 0) {
      cursorStatus_ =
          QStringLiteral(" (%1, %2)").arg(x, 3, 10, QLatin1Char('0')).arg(y, 3, 10, QLatin1Char('0'));
      // In event mode, the name at the cursor cell follows the coordinates, decoded with the
      // project's code page.
      if (editMode_ == kEvents) {
        cursorStatus_ += QLatin1Char(' ') +
                         ProjectText(mapEditor_->MarkNameAt({x, y}), ProjectCodePage(data_.ProjectFolder()));
      }
    }
    UpdateMapStatus();
  });
  connect(mapEditor_, &TFormMapEditor::Changed, this, [this] { UpdateActions(); });
  // eventManager_ keeps the event manager, which the find window uses to open found events.
  eventManager_ =
      ConnectEventManager(*mapEditor_, *map_, *mapTree_, *database_, data_, [this] { UpdateActions(); });
}

void TFormLcfMain::ShowMapInPanels() {
  // The cursor suffix is cleared because the position it showed belongs to the previous map.
  cursorStatus_.clear();
  mapEditor_->MapChanged();
  chipSelector_->Refresh();
}

// ---- Close query ----

bool TFormLcfMain::FormCloseQuery() {
  // With no project open, the window may always close.
  if (!projectManager_->IsOpen()) return true;
  std::error_code ec;
  if (!fs::is_directory(data_.ProjectFolder(), ec)) {
    // The folder is gone: nothing can be saved there, and refusing would keep the editor from ending.
    audio_.reset();
    return true;
  }
  bool mayClose = true;
  // Yes saves and allows closing only if nothing is left modified. No closes without saving.
  // Cancel keeps the window open.
  if (IsModified()) {
    int answer =
        ShowMessageBox(data_.Prompter(), kAskSaveText, msgbox::kIconExclamation | msgbox::kYesNoCancel);
    if (answer == msgbox::kIdYes) {
      SaveMaps();
      mayClose = !IsModified();
    } else if (answer == msgbox::kIdCancel) {
      mayClose = false;
    }
  } else {
    // When nothing is modified, the tree is still saved so that the selected map is kept.
    mapTree_->Save(data_.ProjectFolder(), data_.TempFolder());  // it also keeps the selected map
  }
  // The edit mode and zoom are written even when closing is cancelled.
  WriteMapEditSettings();
  // Audio is released only when the window will really close; Action_ProjectCloseExecute creates
  // it again afterwards.
  if (mayClose) audio_.reset();
  return mayClose;
}

void TFormLcfMain::WriteMapEditSettings() {
  IniFile ini(FindEntryIgnoringCase(data_.ProjectFolder(), kGameIniFileName));
  std::error_code ec;
  // Checked before writing, because the write itself may create the file.
  const bool existed = fs::exists(ini.Path(), ec);
  try {
    ini.WriteInteger(kGameIniSection, "MapEditMode", editMode_ == kNoMap ? 0 : editMode_);
    ini.WriteInteger(kGameIniSection, "MapEditZoom", ZoomIndex(zoom_));
  } catch (const FileError&) {
    // Without this, a project with no ini file that could not be created would block closing.
    if (existed) throw;  // only a file that cannot be created is let go
  }
}

void TFormLcfMain::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  // If the query throws, mayClose stays false and the window stays open.
  RunReportingErrors(data_.Prompter(), [&] { mayClose = FormCloseQuery(); });
  if (mayClose) {
    event->accept();
  } else {
    event->ignore();
  }
}

// ---- Actions ----

void TFormLcfMain::Action_ProjectNewExecute() {
  TFormProjectNew dialog(this, data_);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // The title typed in the dialog is stored in code page 932 bytes.
  std::string title = ProjectBytes(dialog.GameTitle(), CodePage::Cp932);
  projectManager_->CreateProject(dialog.FolderName(), title);
  // Set after CreateProject, which has loaded the new project's database by then.
  database_->system.saveGeneration = savegeneration::kCurrent;
}

void TFormLcfMain::OpenProjectFolder(const fs::path& given) {
  std::error_code ec;
  // For example, "/a/b/" normalizes to "/a/b/" with an empty file name, so its parent "/a/b" is
  // used.
  fs::path folder = fs::absolute(given, ec).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();
  if (ec || !fs::is_directory(folder, ec)) {
    ErrorBox(data_.Prompter(), "The project folder \"" + folder.string() + "\" does not exist.");
    return;
  }
  // The current project is closed before the base path changes, so it is freed under its own base.
  if (projectManager_->IsOpen()) projectManager_->CloseProject();
  const fs::path previousBase = data_.ProjectBasePath();
  data_.SetProjectBasePath(folder.parent_path());
  RunReportingErrors(data_.Prompter(), [&] { projectManager_->OpenProject(folder.filename().string()); });
  // If the open fails, the earlier base path is restored, so a later open does not look in the
  // wrong place.
  if (!projectManager_->IsOpen()) data_.SetProjectBasePath(previousBase);
}

void TFormLcfMain::Action_ProjectOpenExecute() {
  RenameNotice notice;
  if (link_) {
    // With a plug-in, renames done in the open dialog are passed on to it.
    notice = [this](const std::string& oldFolder, const std::string& newFolder) {
      link_->extension.OnRenameProject(oldFolder, newFolder);
    };
  }
  TFormProjectOpen dialog(this, data_, notice);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  projectManager_->OpenProject(dialog.FolderName());
}

void TFormLcfMain::Action_ProjectCloseExecute() {
  if (FormCloseQuery()) {
    projectManager_->CloseProject();
    audio_ = std::make_unique<TAudioFrontEnd>();  // the close query released it for a window that stays
  }
}

void TFormLcfMain::Action_ProjectPackExecute() {
  // Packing runs only after the maps are saved, or when nothing was modified.
  if (!SaveCheck()) return;
  ShowProjectPack(this, data_);
}

void TFormLcfMain::Action_ShowInExplorerExecute() {
  // Opening the folder is the job: the desktop's file manager is asked through a
  // file URL, never through a command line built from the path.
  if (openFolder) openFolder(QUrl::fromLocalFile(PathText(data_.ProjectFolder())));
}

void TFormLcfMain::Action_ExitExecute() {
  close();
}

void TFormLcfMain::SaveMaps() {
  // The wait cursor lasts until saving ends; errors are reported, not thrown, so callers check
  // IsModified afterwards.
  TWaitCursor wait;
  RunReportingErrors(data_.Prompter(), [&] { mapTreePanel_->SaveAll(); });
}

void TFormLcfMain::Action_MapSaveExecute() {
  SaveMaps();
}

void TFormLcfMain::Action_MapRevertExecute() {
  if (!AskYesNo(data_.Prompter(), kAskRevertText)) return;
  TWaitCursor wait;
  // Only when the user confirms with Yes.
  mapTreePanel_->LoadTree();  // reloads the active map and tells the panels
}

void TFormLcfMain::Action_MapModeExecute(int tag) {
  TWaitCursor wait;
  // Tags 1 to 3 give edit modes 0 to 2, which index kModeTexts.
  editMode_ = static_cast<EditMode>(tag - 1);
  SetStatusText(1, QString::fromUtf8(kModeTexts[editMode_]));
  mapEditor_->SetLayer(editMode_);
  chipSelector_->SetMode(editMode_);
}

void TFormLcfMain::Action_MapScaleExecute(int tag) {
  TWaitCursor wait;
  // For example, tag 3 gives a cell size of 8.
  zoom_ = kZoomOfTag[tag];
  mapEditor_->SetCellSize(zoom_);
}

void TFormLcfMain::Action_MapToolExecute(int tag) {
  // Tags 1 to 6 give tools 0 to 5, in the table's order from Select Area to Fill area.
  tool_ = tag - 1;
  mapEditor_->SetTool(tool_);
}

void TFormLcfMain::Action_ToolDataBaseExecute() {
  // The current full-screen flag is saved first. The battle test reads it live through the hook,
  // which is removed when the window closes.
  data_.Settings().Write(setting::kFullScreenFlag, fullScreen_);
  BattleTestEnvironment::Shared().fullScreen = [this] { return fullScreen_; };
  std::function<bool()> confirmExpertSettings;
  // Only with a plug-in is the expert-settings confirmation handed on; otherwise it stays empty.
  if (link_)
    confirmExpertSettings = [extension = &link_->extension] { return extension->ExpertSettingsClick(); };
  RunDatabaseWindow(this, data_, *database_, mapTree_.get(), map_.get(), std::move(confirmExpertSettings));
  BattleTestEnvironment::Shared().fullScreen = nullptr;
  // The database window may have changed tile sets or pictures, so the map panels are redrawn.
  ShowMapInPanels();
  update();
}

void TFormLcfMain::Action_ToolMaterialExecute() {
  OpenResourceManager(this, data_);
  ShowMapInPanels();  // imported or deleted pictures may change what the map shows
}

void TFormLcfMain::Action_ToolSelectMusicExecute() {
  OpenBgmTest(this, data_);
}

void TFormLcfMain::Action_ToolFindExecute() {
  // The find window is created once and then kept, so later calls only show and raise it.
  if (!findWindow_) {
    findWindow_ = CreateFindWindow(this, *mapTree_, *database_, data_,
                                   [this] { mapTreePanel_->Operations().WriteBackOpenMap(); });
    // A found map event opens through the map tree panel and the event manager.
    findWindow_->openEvent = [this](int32_t mapId, int32_t eventId) {
      OpenFoundEvent(*mapTreePanel_, *map_, *eventManager_, mapId, eventId);
    };
    findWindow_->openCommonEvent = [this](int32_t commonEventId) {
      // A common event is opened only if the database can be set to open at it next; the database
      // window then opens there.
      if (OpenDataBaseNextAt(kCommonEventsTab, commonEventId)) Action_ToolDataBaseExecute();
    };
  }
  findWindow_->show();
  findWindow_->raise();
}

bool TFormLcfMain::SaveCheck() {
  if (IsModified()) {
    // Unlike closing, this asks only Yes or No; anything but Yes cancels the caller.
    int answer = ShowMessageBox(data_.Prompter(), kAskSaveText, msgbox::kIconExclamation | msgbox::kYesNo);
    if (answer != msgbox::kIdYes) return false;
    SaveMaps();
    // A save that left something modified also cancels the caller.
    if (IsModified()) return false;
  }
  UpdateActions();
  return true;
}

void TFormLcfMain::Action_GameTestPlayExecute() {
  if (!SaveCheck()) return;
  audio_.reset();  // the runtime opens the sound devices itself
  struct AudioBack {
    TFormLcfMain* window;
    // The destructor recreates the audio on every way out: after a failed start, after the wait
    // dialog, or on an exception.
    ~AudioBack() { window->audio_ = std::make_unique<TAudioFrontEnd>(); }
  } audioBack{this};

  const fs::path project = data_.ProjectFolder();
  ChildProcess runtime;
  try {
    // The runtime file is found in the project folder regardless of case. It gets the full-screen
    // and title flags and starts in the project folder.
    runtime.Start({FindEntryIgnoringCase(project, kRuntimeFileName),
                   TestPlayArguments({fullScreen_, showTitle_}), project});
  } catch (const ProcessError&) {
    ErrorBox(data_.Prompter(), kTestPlayFailedText);
    return;
  }
  TFormProcessWait wait(this, runtime);
  CenterOverOwner(&wait);
  // The wait dialog is modal, so the editor stays blocked while the dialog is open.
  wait.exec();
}

void TFormLcfMain::Action_GameFullScreenExecute() {
  // Triggering has already toggled the check, so the flag simply copies it.
  fullScreen_ = Action(QStringLiteral("Action_GameFullScreen"))->isChecked();
}

void TFormLcfMain::Action_GameShowTitleExecute() {
  showTitle_ = Action(QStringLiteral("Action_GameShowTitle"))->isChecked();
}

void TFormLcfMain::InstallHelp() {
  helpViewer_ = std::make_unique<HelpViewer>(ManualFolder(data_.EditorFolder()));
  if (link_) {
    // With a plug-in, its help requests go to this window's help viewer.
    link_->host.SetHelpViewer(
        [this](uint32_t command, uintptr_t data) { return helpViewer_->HtmlHelp(command, data); });
  }
  // Pickers ask for help through RequestHelp, so they use the same plug-in-first path.
  PickerServices::Shared().showHelp = [this](QWidget* window, int32_t context) {
    RequestHelp(window, context);
  };
}

// Help goes through the plug-in's help hook, which hands it back to the help
// viewer; without the plug-in the viewer is asked directly.
bool TFormLcfMain::SendHelp(QWidget* window, uint32_t command, uintptr_t data) {
  const fs::path helpFile = fs::path(data_.EditorFolder()) / "Quillon.hlp";
  // Returns false without a plug-in, when it is not bound, or when its WinHelp call returns false;
  // the callers then use the viewer directly.
  return link_ && link_->extension.IsBound() &&
         link_->extension.WinHelp(window, helpFile.string(), command, data);
}

void TFormLcfMain::RequestHelp(QWidget* window, int32_t contextNumber) {
  // A context number that the plug-in does not take is shown by the viewer as an HTML help
  // context.
  if (!SendHelp(window, winhelp::kContext, static_cast<uintptr_t>(contextNumber))) {
    helpViewer_->HtmlHelp(htmlhelp::kHelpContext, static_cast<uintptr_t>(contextNumber));
  }
}

void TFormLcfMain::Action_HelpContentsExecute() {
  // The contents go the same way: the plug-in's finder first, then the viewer's table of contents.
  if (!SendHelp(this, winhelp::kFinder, 0)) helpViewer_->HtmlHelp(htmlhelp::kTableOfContents, 0);
}

void TFormLcfMain::Action_HelpAboutExecute() {
  TFormAboutBox about(this, SplashPicture());
  CenterOverOwner(&about);
  about.exec();
}

void TFormLcfMain::Action_MapToolUndoExecute() {
  // The action is enabled only while the editor's undo count is above 0.
  mapEditor_->Undo();
}

}  // namespace tessaly
