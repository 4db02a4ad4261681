// "Classes": the class page of the database window.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <array>
#include <memory>
#include <vector>

#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/MarkListBox.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {

// The battle commands a slot offers: 0 for "(None)", then every command not
// chosen in another filled slot, in ID order; nothing for a disabled slot (-1).
std::vector<int32_t> BattleCommandChoices(const TLcfJobItem& job, int slot, int32_t commandCount);

class TFormEDJob : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDJob(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfJobItem* Job() const { return static_cast<TLcfJobItem*>(CurrentRecord()); }
  void UpdateView() override;

  // Opens the battle command list dialog; an OK with a change rebuilds the slots.
  void BattleCommandSetClick();
  void BattleCommandChange(int slot);
  void ExperienceOpen();
  void ParameterOpen(int parameter);

 protected:
  void PrepareRecord() override;
  void LoadControls() override;

 private:
  int32_t CommandCount() const { return context_.database.battle.commands.Count(); }
  void BuildLayout();
  void ShowBattleCommands();
  void RankMarked(bool state, int32_t id, uint8_t rank);

  std::array<QComboBox*, TLcfPlayerBaseItem::kEditableCommandSlots> commands_{};
  std::array<std::vector<int32_t>, TLcfPlayerBaseItem::kEditableCommandSlots> commandIds_;
  std::array<TParameterGraph*, kParameterCount> graphs_{};
  TExperienceGraph* expGraph_;
  TBattlerPreview* battler_;
  QLabel* panel2_;
  TLearnedSkillList* skills_;
  std::unique_ptr<TRankLists> ranks_;
};

TFormDataBaseBase* CreateJobPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
