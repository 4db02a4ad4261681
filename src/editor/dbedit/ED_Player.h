// "Actors": the actor page of the database window.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <array>
#include <memory>
#include <vector>

#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/EquipmentLists.h"
#include "editor/dbedit/MarkListBox.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {

// Actor page of the database window. It derives from TFormDataListPage and overrides
// PrepareRecord, LoadControls, FieldWritten and UpdateView.
class TFormEDPlayer : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDPlayer(TDataBaseContext& context, int tab, QWidget* owner);

  // static_cast does no runtime check, so this is only valid while the page's list holds
  // TLcfPlayerItem records; it gives null whenever CurrentRecord() does.
  TLcfPlayerItem* Actor() const { return static_cast<TLcfPlayerItem*>(CurrentRecord()); }
  void UpdateView() override;

  void Button4Click();  // the class's settings into the actor
  void Button3Click();  // "Experience Curve"
  void ParameterOpen(int parameter);
  void Button1Click();  // walking graphic
  void Button2Click();  // face

 protected:
  void PrepareRecord() override;
  void LoadControls() override;
  void FieldWritten(const FieldBinding& row) override;

 private:
  // Reads the shared system record each time, so the answer follows the current usableBy value
  // rather than one cached when the page opened.
  bool ByClass() const { return context_.database.system.usableBy != 0; }
  void BuildLayout();
  void RebuildEquipment();
  void ShowParameters();
  void ShowGraphics();
  void RankMarked(bool state, int32_t id, uint8_t rank);

  std::unique_ptr<TEquipmentLists> equipment_;
  // One entry per parameter; value-initialised to null until the layout fills them, so any use
  // before BuildLayout sees null pointers.
  std::array<TParameterGraph*, kParameterCount> graphs_{};
  QLabel* panel2_;
  TWalkingPreview* walkingFrame_;
  TFacePreview* faceFrame_;
  TBattlerPreview* battler_;
  QPushButton* button4_;
  TLearnedSkillList* skills_;
  std::unique_ptr<TRankLists> ranks_;
};

TFormDataBaseBase* CreatePlayerPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
