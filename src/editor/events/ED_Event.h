// The modal "Event Editor" of one map event: its name, its pages as tabs with
// their conditions, graphic, movement, trigger and priority, and each page's
// script. It works on a copy of the event; OK and Apply hand the copy to the
// store callback, Cancel drops it. Every change can be undone (Ctrl+Z) and
// redone (Ctrl+Y) until the window closes.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/graphics/GR_CharSet.h"
#include "core/services/Prompter.h"
#include "core/text/CodePage.h"
#include "editor/app/FormLcfBase.h"
#include "editor/events/ScriptListBox.h"

namespace tessaly {

class IClipboard;
class TLcfDataBase;
class TLcfMap;
class TLcfMapTree;

// The text of the paste warning asked when pasted lines do not belong to the
// script's place.
extern const char* const kScriptPasteWarningText;

struct EventEditorSetup {
  int32_t eventId = 0;
  const TLcfEventItem* event = nullptr;  // copied; never changed by the editor
  TLcfMap* map = nullptr;
  TLcfMapTree* mapTree = nullptr;
  TLcfDataBase* database = nullptr;
  CodePage codePage = CodePage::Cp932;
  bool isNew = false;  // "&Apply" starts enabled
  IPrompter* prompter = nullptr;
  IClipboard* clipboard = nullptr;  // null: the system clipboard
  MaterialResolver resolver;        // character sheets of the preview
  // The picture of an upper-layer tile of the map's tile set, for pages
  // without a character graphic; empty shows nothing.
  std::function<QImage(int32_t tileId)> tileImage;
  // OK and Apply store the event through this.
  std::function<void(const TLcfEventItem&)> store;
};

class TFormEDEvent : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormEDEvent(QWidget* owner, EventEditorSetup setup);
  ~TFormEDEvent() override;

  // The working copy.
  TLcfEventItem& Event() { return *event_; }
  int CurrentPage() const { return page_; }
  void SelectPage(int page);
  TLcfEventPageItem& Page();
  TScriptListBox* ScriptList() const { return scriptList_; }
  bool IsChanged() const { return changed_; }

  void NewPage();
  void CopyPage();
  void PastePage();
  void DeletePage();
  void ClearCurrentPage();
  bool Undo();
  bool Redo();
  int UndoCount() const { return static_cast<int>(undo_.size()); }

  void ButtonOkClick();
  void ButtonApplyClick();
  // What the button states would be now.
  void UpdateControls();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Snapshot {
    Bytes event;
    int page = 1;
    ScriptSelection selection;
  };

  void CreateControls();
  QWidget* CreateConditionGroup();
  QWidget* CreateGraphicGroup();
  QWidget* CreateSettingsGroup();
  void LoadPage();
  void LoadTabs();
  void FillDatabaseLists();
  // After every edit of the working copy: an undo step, the changed flag and
  // "&Apply".
  void Edited();
  Snapshot Take() const;
  void Restore(const Snapshot& snapshot);
  void SetChanged(bool changed);
  void PickSwitch(int which);
  void PickVariable();
  void PickGraphic();
  void OpenMoveRoute();
  void UpdatePreview();
  void PreviewTick();
  QString SwitchText(int32_t id) const;
  QString VariableText(int32_t id) const;
  IClipboard& Clip() const;

  EventEditorSetup setup_;
  std::unique_ptr<TLcfEventItem> event_;
  int page_ = 1;
  bool changed_ = false;
  bool loading_ = false;
  std::vector<Snapshot> undo_;
  std::vector<Snapshot> redo_;
  Snapshot current_;

  QLineEdit* editName_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QPushButton* buttonNewPage_ = nullptr;
  QPushButton* buttonCopyPage_ = nullptr;
  QPushButton* buttonPastePage_ = nullptr;
  QPushButton* buttonDeletePage_ = nullptr;
  QPushButton* buttonClearPage_ = nullptr;
  QCheckBox* conditionChecks_[7] = {};
  QPushButton* buttonSwitchA_ = nullptr;
  QPushButton* buttonSwitchB_ = nullptr;
  QPushButton* buttonVariable_ = nullptr;
  QSpinBox* spinVariableValue_ = nullptr;
  QComboBox* comboVariableCompare_ = nullptr;
  QComboBox* comboItem_ = nullptr;
  QComboBox* comboActor_ = nullptr;
  QSpinBox* spinTimer_[4] = {};  // timer 1 min, sec, timer 2 min, sec
  QWidget* preview_ = nullptr;
  QPushButton* buttonSetGraphic_ = nullptr;
  QPushButton* buttonMoveRoute_ = nullptr;
  QCheckBox* checkOverlap_ = nullptr;
  std::vector<std::pair<QComboBox*, int>> pageCombos_;  // combo, row of the choice table
  TScriptListBox* scriptList_ = nullptr;
  QPushButton* buttonApply_ = nullptr;
  QPushButton* buttonHelp_ = nullptr;

  std::unique_ptr<TLcfCharSetGraphic> characters_;
  QTimer previewTimer_;
  int previewStep_ = 0;
  QImage previewImage_;
  bool previewScaled_ = true;  // character frames are shown at twice their size
  friend class TEventPreview;
};

}  // namespace tessaly
