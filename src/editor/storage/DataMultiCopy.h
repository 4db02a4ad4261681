// "Multi-Copy": asks how many records, from the selected one on, to copy.
#pragma once

#include "editor/app/FormLcfBase.h"

class QSpinBox;

namespace tessaly {

// The number of records from the selected one to the end of a gap-free catalog
// (at least 1).
int MultiCopyLimit(int count, int selectedId);

class TFormDataMultiCopy : public TFormLcfBase {
  Q_OBJECT

 public:
  explicit TFormDataMultiCopy(QWidget* owner = nullptr);

  // Sets the edit's maximum and its value to MultiCopyLimit.
  void SetSelection(int count, int selectedId);
  // The number chosen with OK.
  int CopyCount() const { return copyCount_; }

  void ButtonOkClick();

 private:
  QSpinBox* spinEditItems_;
  int copyCount_ = 1;
};

}  // namespace tessaly
