// "Battle Screen": the battle layout page of the database window, with the
// battle command list.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <span>
#include <vector>

#include "core/database/LD_Battle.h"
#include "editor/dbedit/DataBaseBase.h"

namespace tessaly {

// The command code whose dialog edits the transfer after death.
inline constexpr int32_t kTransferCommandCode = 10810;

// Which of the death handler's controls are open.
struct DeathHandlerRules {
  bool commonEvent;
  bool transfer;  // "Transfer player after death"
  bool transferSet;
};
DeathHandlerRules DeathRules(const TLcfBattle& battle);

// The names of the battle command types, in the order of their stored values.
std::span<const char* const> BattleCommandTypeNames();

class TFormEDBattle : public TFormDataBaseBase {
  Q_OBJECT

 public:
  TFormEDBattle(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfBattle& Battle() const { return context_.database.battle; }
  void UpdateView() override;
  void TransferSetClick();
  void CommandListClick();
  void CommandNameEdited();
  void CommandTypeChange();

 private:
  void BuildLayout();
  void Load();
  void FillCommandList();
  TLcfBattleCMDItem* CurrentCommand() const;

  bool loading_ = false;
  std::vector<QComboBox*> combos_;
  std::vector<QCheckBox*> checks_;
  QComboBox* commonEvent_;
  QPushButton* transferSet_;
  QListWidget* commands_;
  TOverEdit* commandName_;
  QComboBox* commandType_;
};

TFormDataBaseBase* CreateBattlePage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
