// "Change Maximum": asks for a new number of records of a catalog and confirms
// before records would be removed. The caller resizes the catalog on OK.
#pragma once

#include "core/services/Prompter.h"
#include "editor/app/FormLcfBase.h"

class QSpinBox;
class QPushButton;

namespace tessaly {

class TFormDataMaxChange : public TFormLcfBase {
  Q_OBJECT

 public:
  static constexpr int kMinimum = 1;
  static constexpr int kMaximum = 9999;

  explicit TFormDataMaxChange(IPrompter& prompter, QWidget* owner = nullptr);

  // The catalog's present number of records; the edit starts with it.
  void SetCurrentCount(int count);
  // The number chosen with OK (the current count until then).
  int NewCount() const { return newCount_; }

  void ButtonOkClick();

 private:
  IPrompter& prompter_;
  QSpinBox* spinEditMax_;
  int currentCount_ = kMinimum;
  int newCount_ = kMinimum;
};

}  // namespace tessaly
