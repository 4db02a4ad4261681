// "Terrain": the terrain page of the database window.
#pragma once

#include <QCheckBox>
#include <array>

#include "core/database/LD_Ground.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageForms.h"

namespace tessaly {

// Terrain page; Ground() is null while no record is current, and edits write straight into the
// record it returns.
class TFormEDGround : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDGround(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfGroundItem* Ground() const { return static_cast<TLcfGroundItem*>(CurrentRecord()); }
  void UpdateView() override;
  // bit is an index from 0 to 3 into the page's special battle arrays, not the mask value itself.
  void SpecialBattleClick(int bit);

 protected:
  void LoadControls() override;
  void FieldWritten(const FieldBinding& row) override;

 private:
  void BuildLayout();

  TMaterialBox* battleBackground_;
  TMaterialBox* backGraphic_;
  TMaterialBox* frontGraphic_;
  TSoundBox* footsteps_;
  // Null until BuildLayout creates the four check boxes.
  std::array<QCheckBox*, 4> specialBattles_{};
};

TFormDataBaseBase* CreateGroundPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
