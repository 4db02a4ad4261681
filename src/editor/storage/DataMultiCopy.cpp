/*
 * Sets up the "Multi-Copy" dialog, whose edit is bounded by how many records lie from the selected
 * one to the catalog's end; SetSelection seeds it and OK stores the chosen count.
 */
#include "editor/storage/DataMultiCopy.h"

#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "editor/storage/CountDialogLayout.h"

namespace tessaly {

int MultiCopyLimit(int count, int selectedId) {
  // E.g. 20 records with ID 15 selected gives 6; a selection past the end gives 1.
  return std::max(count - selectedId + 1, 1);
}

TFormDataMultiCopy::TFormDataMultiCopy(QWidget* owner) : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormDataMultiCopy"));
  CountDialogParts parts = BuildCountDialog(this, QStringLiteral("Multi-Copy"),
                                            {QStringLiteral("GroupBoxItems"), QStringLiteral("Items")},
                                            QStringLiteral("SpinEditItems"));
  spinEditItems_ = parts.edit;
  spinEditItems_->setMinimum(1);
  connect(parts.buttonOk, &QPushButton::clicked, this, &TFormDataMultiCopy::ButtonOkClick);
}

void TFormDataMultiCopy::SetSelection(int count, int selectedId) {
  int limit = MultiCopyLimit(count, selectedId);
  // The maximum is set before the value so the value is not clamped by the previous maximum.
  spinEditItems_->setMaximum(limit);
  spinEditItems_->setValue(limit);
  copyCount_ = limit;
}

void TFormDataMultiCopy::ButtonOkClick() {
  spinEditItems_->interpretText();
  copyCount_ = spinEditItems_->value();
  accept();
}

}  // namespace tessaly
