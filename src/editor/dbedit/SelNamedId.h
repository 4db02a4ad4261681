// The dialog shared by the switch and the variable picker: groups of 20 IDs,
// the IDs of the chosen group with their names, name editing, "Maximum
// Number", and Apply, all on a working copy of the names until applied.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/services/Prompter.h"
#include "core/storage/Catalog.h"
#include "core/text/CodePage.h"
#include "editor/app/FormLcfBase.h"
#include "editor/dbedit/DataBaseMemory.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/SelNamedIdModel.h"

class QAction;

namespace tessaly {

class TFormSelNamedId : public TFormLcfBase {
  Q_OBJECT

 public:
  static constexpr int kNameLength = 20;

  struct Kind {
    const char* caption;
    int32_t TDataBaseMemory::*rememberedId;
  };

  TFormSelNamedId(const Kind& kind, TCatalog& catalog, CodePage codePage, IPrompter& prompter,
                  QWidget* owner = nullptr);

  // Selects the ID when it exists; the ID last confirmed in this kind of picker
  // is selected otherwise.
  void SetCurrentId(int32_t id);
  int32_t CurrentId() const { return currentId_; }
  // Whether Apply (or OK while Apply was enabled) wrote names into the catalog.
  bool NamesChanged() const { return namesChanged_; }
  const TNamedIdWorkList& WorkList() const { return work_; }

  void GroupListClick();
  void DataListClick();
  void OverEdit1Change(const QString& text);
  void ButtonMaxClick();
  void ButtonApplyClick();
  void ButtonOkClick();
  void Menu_DataCopyClick();
  void Menu_DataPasteClick();
  void Menu_DataClearClick();
  // F4 and F5.
  void SelectPrevRecord();
  void SelectNextRecord();

 private:
  void Select(GroupLine at);
  void RebuildGroups();
  void FillDataList();
  QString DataLine(int32_t id) const;
  void StoreName(const QString& text);

  Kind kind_;
  TCatalog& catalog_;
  CodePage codePage_;
  IPrompter& prompter_;
  TNamedIdWorkList work_;
  int32_t currentId_ = 0;
  bool namesChanged_ = false;
  bool loading_ = false;

  QListWidget* groupList_;
  TSmartListBox* dataList_;
  QLabel* label1_;
  TOverEdit* overEdit1_;
  QPushButton* buttonApply_;
  QAction* menuPaste_;
};

}  // namespace tessaly
