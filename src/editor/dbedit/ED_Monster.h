// "Enemies": the enemy page of the database window, with its attack patterns.
#pragma once

#include <QTreeWidget>
#include <memory>

#include "core/database/LD_Monster.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/MarkListBox.h"
#include "editor/dbedit/PageForms.h"
#include "editor/dbedit/PlayerPageParts.h"

namespace tessaly {

class TFormEDMonster : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDMonster(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfMonsterItem* Monster() const { return static_cast<TLcfMonsterItem*>(CurrentRecord()); }
  void UpdateView() override;
  // Edits the action of the selected line on a copy; the empty last line adds one.
  void EditAction();

 protected:
  void PrepareRecord() override;
  void LoadControls() override;
  void FieldWritten(const FieldBinding& row) override;

 private:
  void BuildLayout();
  // Opens the enemy graphic picker; true after a choice.
  bool PickGraphic(QWidget* parent);
  void FillActions();
  void RankMarked(bool state, int32_t id, uint8_t rank);

  TPickBox* graphic_;
  std::unique_ptr<TRankLists> ranks_;
  QTreeWidget* actions_;
};

TFormDataBaseBase* CreateMonsterPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
