// "Conditions": edits a copy of one battle event page's start condition.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <array>
#include <memory>

#include "core/database/DataBaseObj.h"
#include "editor/app/FormLcfBase.h"
#include "editor/dbedit/PageBinding.h"

namespace tessaly {

class TFormEDMonGroupBattleEventTrigger : public TFormLcfBase {
 public:
  TFormEDMonGroupBattleEventTrigger(QWidget* owner, TLcfDataBase& database, const TLcfMonGroupItem& troop,
                                    const TLcfBattleEventTrigger& trigger, CodePage codePage,
                                    IPrompter& prompter);
  ~TFormEDMonGroupBattleEventTrigger() override;

  // The edited copy; the caller assigns it to the page after OK.
  const TLcfBattleEventTrigger& Trigger() const { return trigger_; }
  // Whether the switch or variable pickers renamed entries of the database
  // (the page is changed then even after "Cancel").
  bool NamesChanged() const { return namesChanged_; }

  void accept() override;

 private:
  void BuildLayout();
  void FillLists();
  void LoadValues();
  void UpdateEnabled();
  void PickSwitch(bool second);
  void PickVariable();
  void RefreshPickerButtons();

  TLcfDataBase& database_;
  const TLcfMonGroupItem& troop_;
  CodePage codePage_;
  IPrompter& prompter_;
  TLcfBattleEventTrigger trigger_;
  bool namesChanged_ = false;
  bool loading_ = false;
  std::unique_ptr<TFieldBinder> binder_;
  std::array<QCheckBox*, 10> checks_{};
  QPushButton* buttonSwitchA_ = nullptr;
  QPushButton* buttonSwitchB_ = nullptr;
  QPushButton* buttonVariable_ = nullptr;
};

}  // namespace tessaly
