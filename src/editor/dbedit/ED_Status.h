// "States": the state page of the database window.
#pragma once

#include <QGroupBox>
#include <vector>

#include "core/database/LD_Status.h"
#include "editor/dbedit/DataBaseBase.h"

namespace tessaly {

// Which of a state's controls are open and how its HP and MP groups read.
struct StatusViewRules {
  bool specialGroups;   // every group but name, rates, colour and removal
  bool parameterBoxes;  // "Attack" … "Agility"
  bool attackLimit;
  bool mindLimit;
  bool hpEdits;
  bool mpEdits;
  const char* hpTurnTitle;
  const char* hpMapTitle;
  const char* mpTurnTitle;
  const char* mpMapTitle;
};

StatusViewRules StatusRules(const TLcfStatusItem& state);

class TFormEDStatus : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDStatus(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfStatusItem* State() const { return static_cast<TLcfStatusItem*>(CurrentRecord()); }
  void UpdateView() override;

 protected:
  void FieldWritten(const FieldBinding& row) override;

 private:
  void BuildLayout();

  std::vector<QGroupBox*> specialGroups_;
  QGroupBox* hpTurn_ = nullptr;
  QGroupBox* hpMap_ = nullptr;
  QGroupBox* mpTurn_ = nullptr;
  QGroupBox* mpMap_ = nullptr;
};

TFormDataBaseBase* CreateStatusPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
