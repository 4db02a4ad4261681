/*
 * Edits the battle commands on a private copy. The constructor copies the database list into
 * commands_. Each edit in the name box or the type combo changes the copy's current item and sets
 * changed_. ListClick loads the selected command into both controls with loading_ raised, which
 * the edit handlers check, and disables the controls when no command is selected. Apply copies
 * commands_ back into the database. RunSelBattleCMD calls it only when the dialog closes with OK
 * after a change, so Cancel discards every edit.
 */
#include "editor/dbedit/SelBattleCMD.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "editor/app/RuntimeData.h"
#include "editor/dbedit/ED_Battle.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/FieldText.h"

namespace tessaly {

TFormSelBattleCMD::TFormSelBattleCMD(TDataBaseContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName(QStringLiteral("FormSelBattleCMD"));
  setWindowTitle(QStringLiteral("Battle Commands"));
  // Edits go to this copy. The database is touched only by Apply.
  commands_.Assign(context.database.battle.commands);

  auto* column = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListCommands"));
  for (int i = 0; i < commands_.Count(); ++i) list_->addItem(RecordListLine(commands_, i, context_.codePage));
  name_ = new TOverEdit(this);
  name_->setObjectName(QStringLiteral("OverEdit1"));
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("ComboBox1"));
  for (const char* type : BattleCommandTypeNames()) type_->addItem(QString::fromLatin1(type));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
  column->addWidget(list_, 1);
  column->addWidget(new QLabel(QStringLiteral("Name"), this));
  column->addWidget(name_);
  column->addWidget(new QLabel(QStringLiteral("Type"), this));
  column->addWidget(type_);
  column->addWidget(buttons);
  connect(list_, &QListWidget::currentRowChanged, this, &TFormSelBattleCMD::ListClick);
  connect(name_, &QLineEdit::textEdited, this, &TFormSelBattleCMD::NameEdited);
  connect(type_, &QComboBox::activated, this, &TFormSelBattleCMD::TypeChange);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // With no commands the row stays -1 and no signal fires, so the direct ListClick call is what
  // clears and disables the controls.
  list_->setCurrentRow(list_->count() > 0 ? 0 : -1);
  ListClick();
}

void TFormSelBattleCMD::Apply() {
  context_.database.battle.commands.Assign(commands_);
}

TLcfBattleCMDItem* TFormSelBattleCMD::Current() const {
  const int row = list_->currentRow();
  return row < 0 ? nullptr : commands_.ItemAt(row);
}

void TFormSelBattleCMD::ListClick() {
  const TLcfBattleCMDItem* command = Current();
  loading_ = true;
  name_->SetText(command ? ProjectText(command->name, context_.codePage) : QString());
  // A type outside the combo's entries shows no selection instead of a wrong entry.
  type_->setCurrentIndex(command && command->type >= 0 && command->type < type_->count() ? command->type
                                                                                         : -1);
  name_->setEnabled(command != nullptr);
  type_->setEnabled(command != nullptr);
  loading_ = false;
}

void TFormSelBattleCMD::NameEdited() {
  TLcfBattleCMDItem* command = Current();
  if (loading_ || !command) return;
  // When StoreEditedText returns false, the list line and changed_ stay as they were.
  if (!StoreEditedText(context_.prompter, name_, command->name, std::numeric_limits<size_t>::max(),
                       context_.codePage))
    return;
  // Rebuilds the row's text from the copy so the list shows the new name.
  list_->currentItem()->setText(RecordListLine(commands_, list_->currentRow(), context_.codePage));
  changed_ = true;
}

void TFormSelBattleCMD::TypeChange() {
  TLcfBattleCMDItem* command = Current();
  // An index of -1 means nothing is selected, and it is never stored as a type.
  if (loading_ || !command || type_->currentIndex() < 0) return;
  command->type = type_->currentIndex();
  changed_ = true;
}

bool RunSelBattleCMD(TDataBaseContext& context, QWidget* parent) {
  TFormSelBattleCMD dialog(context, parent);
  // OK without any edit also returns false, and Apply is skipped.
  if (dialog.exec() != QDialog::Accepted || !dialog.Changed()) return false;
  dialog.Apply();
  return true;
}

}  // namespace tessaly
