// The main window: the action list with its menus and toolbars, the status bar,
// the three panel areas, the project manager and its create, load and free
// handlers, the close query and test play.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <map>
#include <memory>
#include <optional>

#include "core/database/DataBaseObj.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "editor/app/ProjManager.h"
#include "editor/app/RuntimeData.h"
#include "platform/NamedMutex.h"

namespace tessaly {

class TExtensionHost;
class TKestrelExtension;
class TFormMapTree;
class TFormMapEditor;
class TFormChipSelector;
class HelpViewer;

inline constexpr std::string_view kAskSaveText = "Are you sure you want to save?";
inline constexpr std::string_view kAskRevertText = "You will lose any unsaved changes \rAre you sure?";
inline constexpr std::string_view kMapTreeCorruptedText =
    "Map Tree Data is corrupted\rThis project cannot be read.";
inline constexpr std::string_view kTestPlayFailedText = "Failed to process data\rUnable to run Playtest.";

// The bound plug-in and the services the editor gave it; the project handlers
// run through the plug-in's hooks.
struct TExtensionLink {
  TKestrelExtension& extension;
  TExtensionHost& host;
};

// Stands for the audio front end until audio playback exists: what test play
// releases and takes back.
struct TAudioFrontEnd {};

class TFormLcfMain : public QMainWindow {
  Q_OBJECT

 public:
  // Edit modes of the map editor; kNoMap while no project is open.
  enum EditMode { kLowerLayer = 0, kUpperLayer = 1, kEvents = 2, kNoMap = 3 };

  // `link` may be null: the handlers are then called directly.
  TFormLcfMain(TRuntimeData& data, TExtensionLink* link = nullptr);
  ~TFormLcfMain() override;

  // The action with this component name ("Action_MapSave"…), or null.
  QAction* Action(const QString& name) const;
  TProjectManager& ProjectManager() { return *projectManager_; }
  // Opens a project folder given by path (the editor's command-line argument):
  // its parent becomes the project base folder once it has opened. A missing
  // folder or one that does not load is reported; the editor stays usable.
  void OpenProjectFolder(const std::filesystem::path& folder);
  TLcfDataBase& DataBase() { return *database_; }
  TLcfMapTree& MapTree() { return *mapTree_; }
  TLcfMap& Map() { return *map_; }
  EditMode Mode() const { return editMode_; }
  int Zoom() const { return zoom_; }
  int Tool() const { return tool_; }
  bool FullScreenFlag() const { return fullScreen_; }
  bool ShowTitleFlag() const { return showTitle_; }
  bool AudioActive() const { return audio_ != nullptr; }
  QString StatusText(int panel) const;
  const std::filesystem::path& TempFolder() const { return data_.TempFolder(); }

  // Enables the actions for the current state (also run whenever the
  // application goes idle).
  void UpdateActions();
  // Whether the current map or the map tree has unsaved changes.
  bool IsModified() const;
  // The close query; false refuses.
  bool FormCloseQuery();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 public:
  // Opens the manual at a context number (a window's topic or a command code).
  void RequestHelp(QWidget* window, int32_t contextNumber);
  HelpViewer& Help() { return *helpViewer_; }

 private:
  void InstallHelp();
  bool SendHelp(QWidget* window, uint32_t command, uintptr_t data);
  struct ActionRow;
  static const std::vector<ActionRow>& ActionTable();

  void CreateActions();
  void CreateMenus();
  void CreateToolBars();
  void CreatePanels();
  void CreateStatusBar();
  void PrepareTempFolder();
  std::filesystem::path OwnInstanceFolder();
  void RemoveTempFolder();
  void ApplyStoredPlacement();
  void StorePlacement();
  void Execute(const ActionRow& row);

  // The handlers of the project manager, and their routing through the plug-in.
  bool CreateContentsHandler(const std::string& title);
  bool LoadHandler();
  void FreeHandler();
  TProjectManager::Callbacks ProjectCallbacks();

  // Actions.
  void Action_ProjectNewExecute();
  void Action_ProjectOpenExecute();
  void Action_ProjectCloseExecute();
  void Action_ProjectPackExecute();
  void Action_ShowInExplorerExecute();
  void Action_ExitExecute();
  void Action_MapSaveExecute();
  void Action_MapRevertExecute();
  void Action_MapModeExecute(int tag);
  void Action_MapScaleExecute(int tag);
  void Action_MapToolExecute(int tag);
  void Action_ToolDataBaseExecute();
  void Action_ToolMaterialExecute();
  void Action_ToolSelectMusicExecute();
  void Action_ToolFindExecute();
  void Action_GameTestPlayExecute();
  void Action_GameFullScreenExecute();
  void Action_GameShowTitleExecute();
  void Action_HelpContentsExecute();
  void Action_HelpAboutExecute();
  void Action_MapToolUndoExecute();

  // Saves the map and the map tree as "Save Map Data" does; errors are shown.
  void SaveMaps();
  // The question before packing and test play; false stops the command.
  bool SaveCheck();
  void WriteMapEditSettings();
  void CheckOnly(const QString& group, int tag);
  void SetStatusText(int panel, const QString& text);
  void UpdateMapStatus();
  // The map editor and tile palette: their relays, and the map they show.
  void ConnectMapPanels();
  void ShowMapInPanels();
  void EnableAndExecute(const char* actionName);
  // The map tree panel's notification: the map name, the panels and the actions follow.
  void MapTreeChanged(bool keepScroll);

  TRuntimeData& data_;
  TExtensionLink* link_;
  std::unique_ptr<TAudioFrontEnd> audio_;
  std::unique_ptr<TLcfDataBase> database_;
  std::unique_ptr<TLcfMapTree> mapTree_;
  std::unique_ptr<TLcfMap> map_;
  std::unique_ptr<TProjectManager> projectManager_;
  std::unique_ptr<HelpViewer> helpViewer_;
  std::map<QString, QAction*> actions_;
  QToolBar* toolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QWidget* panel1_ = nullptr;
  TFormMapEditor* mapEditor_ = nullptr;
  TFormChipSelector* chipSelector_ = nullptr;
  QString cursorStatus_;  // the cursor part of status panel 2
  TFormMapTree* mapTreePanel_ = nullptr;
  QLabel* statusPanels_[3] = {};
  EditMode editMode_ = kNoMap;
  int zoom_ = 32;
  int tool_ = 2;
  bool fullScreen_ = true;
  bool showTitle_ = false;
  QString mapName_;
  std::filesystem::path ownTempBase_;  // the instance folder made when the plug-in names none
  std::optional<NamedMutex> instanceLock_;
};

}  // namespace tessaly
