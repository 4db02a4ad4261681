// "Common Events": the common event page of the database window. The script
// is edited in place with the event editor's script list.
#pragma once

#include <QCheckBox>
#include <QComboBox>

#include "core/database/LD_CommonEvent.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageForms.h"
#include "editor/events/ScriptListBox.h"

namespace tessaly {

class TFormEDCommonEvent : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDCommonEvent(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfCommonEventItem* Event() const { return static_cast<TLcfCommonEventItem*>(CurrentRecord()); }
  void UpdateView() override;

  void TriggerChange();
  void SwitchUsedClick();
  TScriptListBox* ScriptList() const { return script_; }

 protected:
  void LoadControls() override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void BuildScriptList(QWidget* parent);
  void ShowScript();
  EvCmdContext CommandContext() const;

  QComboBox* trigger_;
  QCheckBox* switchUsed_;
  TSwitchBox* switchBox_;
  TScriptListBox* script_;
  const TLcfMapTree* shownTree_ = nullptr;  // the map tree the list's texts name maps from
};

TFormDataBaseBase* CreateCommonEventPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
