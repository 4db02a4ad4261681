/*
 * Builds the "Change Maximum" dialog from the shared count layout and accepts it only after the
 * chosen maximum is checked against the current count. SetCurrentCount seeds both the edit and the
 * result before the dialog is shown.
 */
#include "editor/storage/DataMaxChg.h"

#include <QPushButton>
#include <QSpinBox>

#include "editor/app/HelperUtils.h"
#include "editor/storage/CountDialogLayout.h"

namespace tessaly {

namespace {
constexpr std::string_view kConfirmRemovalText = "Removed data will be deleted.\rAre you sure?";
}

TFormDataMaxChange::TFormDataMaxChange(IPrompter& prompter, QWidget* owner)
    : TFormLcfBase(owner), prompter_(prompter) {
  setObjectName(QStringLiteral("FormDataMaxChange"));
  CountDialogParts parts =
      BuildCountDialog(this, QStringLiteral("Change Maximum"),
                       {QStringLiteral("GroupBoxMax"), QStringLiteral("Max")}, QStringLiteral("SpinEditMax"));
  spinEditMax_ = parts.edit;
  spinEditMax_->setRange(kMinimum, kMaximum);
  connect(parts.buttonOk, &QPushButton::clicked, this, &TFormDataMaxChange::ButtonOkClick);
}

void TFormDataMaxChange::SetCurrentCount(int count) {
  currentCount_ = count;
  newCount_ = count;
  spinEditMax_->setValue(count);
}

void TFormDataMaxChange::ButtonOkClick() {
  // Commits text still being typed so value() sees it; otherwise an edit not yet confirmed would
  // be lost.
  spinEditMax_->interpretText();
  int value = spinEditMax_->value();
  // Shrinking, e.g. from 50 records to 40, asks first; any answer but Yes keeps the dialog open
  // and NewCount unchanged.
  if (value < currentCount_ && ShowMessageBox(prompter_, kConfirmRemovalText,
                                              msgbox::kIconExclamation | msgbox::kYesNo) != msgbox::kIdYes) {
    return;
  }
  newCount_ = value;
  accept();
}

}  // namespace tessaly
