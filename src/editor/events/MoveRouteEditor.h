// The "Move Route" editor `TFormEDMoveRoute`: the route of an event page, or
// the route, target and frequency of a Set Move Route command. Buttons insert
// move commands in front of the selected line; the list ends in a "$>" line
// that cannot be deleted; at most 200 commands.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "core/events/LD_MoveRoute.h"
#include "core/text/CodePage.h"
#include "editor/app/FormLcfBase.h"

namespace tessaly {

class IClipboard;
class TLcfDataBase;
class TLcfMap;

struct MoveRouteSetup {
  TLcfMoveRoute* route = nullptr;  // written on OK
  bool pageMode = false;           // the route of a page: the target is "This Event"
  int32_t target = 10005;          // command mode: the event reference, in and out
  int32_t frequency = 3;           // command mode: 1-8, in and out
  bool newCommand = false;         // command mode: start with the remembered target and frequency
  const TLcfMap* map = nullptr;    // the map's events as targets
  int32_t eventId = 0;             // the event being edited
  ByteString eventName;            // its current name
  TLcfDataBase* database = nullptr;
  CodePage codePage = CodePage::Cp932;
  IClipboard* clipboard = nullptr;  // null: the system clipboard
};

// The text of a list line ("$>Move Up", "$>Switch ON: 0003", ...).
QString MoveCommandText(const TLcfMoveRouteItem& command, CodePage codePage);

class TFormEDMoveRoute : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormEDMoveRoute(QWidget* owner, MoveRouteSetup& setup);

  const std::vector<TLcfMoveRouteItem>& Commands() const { return route_.commands; }
  QListWidget* List() const { return list_; }
  QPushButton* ButtonOf(int32_t code) const;
  // Presses the button that inserts `code` (the pickers of 32-35 are asked).
  bool Press(int32_t code);
  void DeleteSelected();
  void DeleteAll();
  void CutCommand();
  void CopyCommand();
  void PasteCommand();
  void ButtonOkClick();

 private:
  void CreateControls();
  void FillTargets();
  void Reload(int selectRow);
  void UpdateControls();
  bool Insert(const TLcfMoveRouteItem& command);
  bool AskSwitch(int32_t& id);
  bool AskGraphic(ByteString& name, int32_t& index);
  bool AskSound(TLcfMoveRouteItem& sound);
  int SelectedRow() const;
  IClipboard& Clip() const;

  MoveRouteSetup& setup_;
  TLcfMoveRoute route_;
  QListWidget* list_ = nullptr;
  QComboBox* comboTarget_ = nullptr;
  QButtonGroup* frequency_ = nullptr;
  QCheckBox* checkRepeat_ = nullptr;
  QCheckBox* checkSkip_ = nullptr;
  QPushButton* buttonDelete_ = nullptr;
  QPushButton* buttonDeleteAll_ = nullptr;
  std::vector<std::pair<int32_t, QPushButton*>> buttons_;
  QAction* actions_[4] = {};
};

// Runs the editor; true when closed with OK (the route, and in command mode
// the target and frequency, are written).
bool RunMoveRouteEditor(QWidget* owner, MoveRouteSetup& setup);

}  // namespace tessaly
