// The modeless "Search" window `TFormFindResult`: where a variable or a switch
// is referred to by event commands, or where events of a name stand, in the
// selected map, the common events or every map. Its two private pickers
// `TFormSelFindVariable` and `TFormSelFindSwitch` choose the ID to look for
// from a copy of the names, so they never rename anything.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/text/CodePage.h"
#include "editor/app/FormLcfBase.h"

namespace tessaly {

class TLcfDataBase;
class TLcfMapTree;

// What the search window reads. Everything is looked up when a search runs.
struct FindSources {
  TLcfMapTree* mapTree = nullptr;
  TLcfDataBase* database = nullptr;
  std::function<std::filesystem::path()> projectFolder;
  std::function<std::filesystem::path()> workFolder;
  std::function<CodePage()> codePage;
  // Writes the open map to its work copy when it is modified.
  std::function<void()> writeBackOpenMap;
};

// The ID pickers of the search window: groups of 20 IDs, the names of the
// group, the chosen ID with its name. Names are a copy; editing them changes
// nothing outside the dialog.
class TFormSelFindBase : public TFormLcfBase {
  Q_OBJECT

 public:
  int32_t ChosenId() const { return chosen_; }
  void Choose(int32_t id);
  // The copy of the names (bytes of the project's code page).
  const std::vector<std::string>& Names() const { return names_; }
  void CopyName();
  void PasteName();
  void ClearName();
  void MoveGroup(int delta);

 protected:
  TFormSelFindBase(QWidget* owner, const QString& caption, std::vector<std::string> names, int32_t remembered,
                   CodePage codePage);
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillGroups();
  void FillNames();
  void ShowChosen();

  std::vector<std::string> names_;
  CodePage codePage_;
  int32_t chosen_ = 1;
  QListWidget* groups_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* idLabel_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
};

class TFormSelFindVariable : public TFormSelFindBase {
  Q_OBJECT

 public:
  TFormSelFindVariable(QWidget* owner, const TLcfDataBase& database, CodePage codePage);
};

class TFormSelFindSwitch : public TFormSelFindBase {
  Q_OBJECT

 public:
  TFormSelFindSwitch(QWidget* owner, const TLcfDataBase& database, CodePage codePage);
};

class TFormFindResult : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormFindResult(QWidget* owner, FindSources sources);

  void UpdateControls();
  void Search();
  QListWidget* ResultList(int page) const { return results_[page]; }
  // The pickers, as their boxes open them; `run` answers the modal run (tests).
  std::function<int(QDialog&)> run = [](QDialog& dialog) { return dialog.exec(); };
  void PickVariable();
  void PickSwitch();

  // Where a result line was found: a map event, a common event, or nothing
  // (the not-found line).
  struct Place {
    int32_t mapId = 0;
    int32_t eventId = 0;
    int32_t commonEventId = 0;  // a line found in a common event
  };
  Place PlaceOf(int page, int row) const;
  // A double click on a result found in a map event asks for it to be opened.
  std::function<void(int32_t mapId, int32_t eventId)> openEvent;
  // The same for a result found in a common event; unset, such lines open nothing.
  std::function<void(int32_t commonEventId)> openCommonEvent;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void StoreSettings();
  QString IdText(bool variable) const;
  CodePage Codes() const;

  FindSources sources_;
  bool updating_ = false;
  QButtonGroup* keyword_ = nullptr;
  QButtonGroup* range_ = nullptr;
  QPushButton* variableBox_ = nullptr;
  QPushButton* switchBox_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QPushButton* buttonSearch_ = nullptr;
  QTabWidget* resultTabs_ = nullptr;
  QListWidget* results_[3] = {};
  std::vector<Place> places_[3];
};

}  // namespace tessaly

namespace tessaly {

class TRuntimeData;

// The editor's search window over the shared map tree and database, created
// hidden; `writeBackOpenMap` saves the open map's work copy before a search.
TFormFindResult* CreateFindWindow(QWidget* owner, TLcfMapTree& mapTree, TLcfDataBase& database,
                                  TRuntimeData& data, std::function<void()> writeBackOpenMap);

class TFormMapTree;
class TLcfEventManager;
class TLcfMap;

// Opens a found event: its map becomes the selected node of the tree panel,
// then the event opens in the event editor.
void OpenFoundEvent(TFormMapTree& treePanel, TLcfMap& map, TLcfEventManager& events, int32_t mapId,
                    int32_t eventId);

}  // namespace tessaly
