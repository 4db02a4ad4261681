// The battle command list dialog: names and types of the battle commands,
// edited on a copy that reaches the database only on OK.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QListWidget>

#include "core/database/LD_Battle.h"
#include "editor/dbedit/DataBaseBase.h"

namespace tessaly {

class TOverEdit;

class TFormSelBattleCMD : public QDialog {
  Q_OBJECT

 public:
  TFormSelBattleCMD(TDataBaseContext& context, QWidget* parent);

  // True after an edit of the copy.
  bool Changed() const { return changed_; }
  // Writes the copy into the database.
  void Apply();

 private:
  TLcfBattleCMDItem* Current() const;
  void ListClick();
  void NameEdited();
  void TypeChange();

  TDataBaseContext& context_;
  TLcfBattleCMD commands_;
  QListWidget* list_;
  TOverEdit* name_;
  QComboBox* type_;
  bool loading_ = false;
  bool changed_ = false;
};

// Shows the dialog modally; true when it was closed with OK after a change,
// which is then in the database.
bool RunSelBattleCMD(TDataBaseContext& context, QWidget* parent);

}  // namespace tessaly
