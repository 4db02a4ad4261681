// "Common Events": the common event page of the database window. The script
// is shown line by line, read-only, until the event editor's script list can
// be hosted here.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include "core/database/LD_CommonEvent.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageForms.h"

namespace tessaly {

class TFormEDCommonEvent : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDCommonEvent(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfCommonEventItem* Event() const { return static_cast<TLcfCommonEventItem*>(CurrentRecord()); }
  void UpdateView() override;

  void TriggerChange();
  void SwitchUsedClick();

 protected:
  void LoadControls() override;

 private:
  void BuildLayout();
  void ShowScript();

  QComboBox* trigger_;
  QCheckBox* switchUsed_;
  TSwitchBox* switchBox_;
  QListWidget* script_;
};

TFormDataBaseBase* CreateCommonEventPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
