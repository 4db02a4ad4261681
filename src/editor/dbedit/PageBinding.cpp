/*
 * Turns a page's binding rows into live controls and keeps them in step with a record. Build
 * creates one control per row through Create, stores it by object name, and connects its change
 * signal to Write, or to Pick for pick rows. Load then copies record fields into those controls,
 * so Build must run first. Write and Pick ask the hooks on every change: they do nothing while the
 * page is loading or when no record is shown, and they report each stored change through the
 * written hook.
 */
#include "editor/dbedit/PageBinding.h"

#include <QCheckBox>
#include <QComboBox>

#include "editor/app/DialogParts.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/FieldText.h"

namespace tessaly {

// prompter_ is kept as a reference, so the prompter must outlive the binder.
TFieldBinder::TFieldBinder(std::vector<FieldBinding> rows, CodePage codePage, IPrompter& prompter)
    : rows_(std::move(rows)), codePage_(codePage), prompter_(prompter) {}

QWidget* TFieldBinder::Control(const char* objectName) const {
  auto found = controls_.find(objectName);
  return found == controls_.end() ? nullptr : found->second;
}

QLabel* TFieldBinder::Label(const char* objectName) const {
  auto found = labels_.find(objectName);
  return found == labels_.end() ? nullptr : found->second;
}

// Rows that share an object name overwrite each other's map entries, so the last one wins in
// Control and Label. Check rows carry their label as the check box's own text, and an empty label
// creates no QLabel.
void TFieldBinder::Build(QWidget* parent, Hooks hooks) {
  hooks_ = std::move(hooks);
  for (const FieldBinding& row : rows_) {
    QWidget* control = Create(row, parent);
    control->setObjectName(QString::fromLatin1(row.objectName));
    controls_[row.objectName] = control;
    if (row.kind != BindKind::kCheck && *row.label) {
      auto* label = new QLabel(QString::fromUtf8(row.label), parent);
      label->setBuddy(control);
      labels_[row.objectName] = label;
    }
  }
}

// Each lambda holds a reference to its row inside rows_, which relies on rows_ never changing
// after construction. Each connection uses the control itself as its context, so it ends when the
// control is destroyed.
QWidget* TFieldBinder::Create(const FieldBinding& row, QWidget* parent) {
  switch (row.kind) {
    case BindKind::kDial: {
      auto* dial = new TDialEdit(parent);
      dial->SetRange(row.min, row.max);
      dial->SetIncrement(row.increment);
      QObject::connect(dial, &TDialEdit::Changed, dial, [this, &row, dial] { Write(row, dial); });
      return dial;
    }
    case BindKind::kText: {
      auto* edit = new TOverEdit(parent);
      LimitTextBytes(edit, row.max, codePage_);
      // textEdited reports only user edits, so setting the text during Load does not come back
      // through Write.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [this, &row, edit] { Write(row, edit); });
      return edit;
    }
    case BindKind::kCheck: {
      auto* check = new QCheckBox(QString::fromUtf8(row.label), parent);
      QObject::connect(check, &QCheckBox::toggled, check, [this, &row, check] { Write(row, check); });
      return check;
    }
    case BindKind::kCombo: {
      auto* combo = new QComboBox(parent);
      // Sizing to the contents would measure every one of thousands of lines.
      combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      combo->setMinimumContentsLength(12);
      // activated is emitted only for a user's choice, so the setCurrentIndex calls in Load do not
      // write back.
      QObject::connect(combo, &QComboBox::activated, combo, [this, &row, combo] { Write(row, combo); });
      return combo;
    }
    case BindKind::kPick: {
      auto* box = new TDashBox(parent);
      QObject::connect(box, &TDashBox::Clicked, box, [this, &row, box] { Pick(row, box); });
      return box;
    }
  }
  return nullptr;
}

void TFieldBinder::Load(TCatalogBaseItem& record) {
  for (const FieldBinding& row : rows_) {
    QWidget* control = Control(row.objectName);
    switch (row.kind) {
      case BindKind::kDial:
        static_cast<TDialEdit*>(control)->SetValue(*row.intField(record));
        break;
      case BindKind::kText:
        static_cast<TOverEdit*>(control)->SetText(ProjectText(*row.textField(record), codePage_));
        break;
      case BindKind::kCheck:
        static_cast<QCheckBox*>(control)->setChecked(*row.boolField(record));
        break;
      case BindKind::kCombo: {
        auto* combo = static_cast<QComboBox*>(control);
        int line = (row.byteField ? *row.byteField(record) : *row.intField(record)) - row.min;
        combo->setCurrentIndex(line >= 0 && line < combo->count() ? line : -1);
        break;
      }
      case BindKind::kPick:
        static_cast<TDashBox*>(control)->SetText(row.picker.text(*row.intField(record)));
        break;
    }
  }
}

// Called for user changes of non-pick controls. A rejected text store or an unselected combo
// returns before written, so written runs only after a value really reached the record.
void TFieldBinder::Write(const FieldBinding& row, QWidget* control) {
  if (hooks_.loading()) return;
  TCatalogBaseItem* record = hooks_.record();
  if (!record) return;
  switch (row.kind) {
    case BindKind::kDial:
      *row.intField(*record) = static_cast<TDialEdit*>(control)->Value();
      break;
    case BindKind::kText:
      if (!StoreEditedText(prompter_, static_cast<QLineEdit*>(control), *row.textField(*record),
                           static_cast<size_t>(row.max), codePage_))
        return;
      break;
    case BindKind::kCheck:
      *row.boolField(*record) = static_cast<QCheckBox*>(control)->isChecked();
      break;
    case BindKind::kCombo: {
      int line = static_cast<QComboBox*>(control)->currentIndex();
      if (line < 0) return;
      // The byte cast keeps only the low eight bits of line + min.
      if (row.byteField) {
        *row.byteField(*record) = static_cast<uint8_t>(line + row.min);
      } else {
        *row.intField(*record) = line + row.min;
      }
      break;
    }
    case BindKind::kPick:
      return;  // picked through Pick
  }
  hooks_.written(row);
}

void TFieldBinder::Pick(const FieldBinding& row, TDashBox* box) {
  if (hooks_.loading()) return;
  TCatalogBaseItem* record = hooks_.record();
  if (!record) return;
  // The picker works on a copy of the stored ID, so a cancelled pick leaves the record alone. A
  // pick that returns the same ID neither refreshes the box nor calls written.
  int32_t& stored = *row.intField(*record);
  int32_t chosen = stored;
  if (!row.picker.pick(box->window(), chosen) || chosen == stored) return;
  stored = chosen;
  box->SetText(row.picker.text(stored));
  hooks_.written(row);
}

}  // namespace tessaly
