// "Battle Test": the test party, the battle formation and the field depth kept
// in the system record, and the start of a battle test against one troop.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "editor/app/FormLcfBase.h"
#include "editor/dbedit/BattleTestRun.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/EquipmentLists.h"
#include "editor/dbedit/TroopRules.h"

namespace tessaly {

class TDialEdit;

// The lowest actor ID not used by another member (`others`), or 0 when every
// actor is taken.
int32_t LowestFreeActor(const std::vector<int32_t>& others, int32_t actorCount);

// Where the editor keeps the display mode for runs of the game; the main window
// sets it (windowed until then).
struct BattleTestEnvironment {
  std::function<bool()> fullScreen;
  static BattleTestEnvironment& Shared() {
    static BattleTestEnvironment environment;
    return environment;
  }
};

class TFormEDMonGroupBattleTest : public TFormLcfBase {
 public:
  TFormEDMonGroupBattleTest(QWidget* owner, TDataBaseContext& context, int32_t troopId);

  int PartySize() const { return partySize_; }
  void SetPartySize(int size);
  void SelectMember(int index);
  int CurrentMember() const { return member_; }
  // The "Actor Stats" value shown for the parameter (0 … 5).
  QString StatText(int parameter) const;
  // Writes the settings into the system record.
  void WriteBack();
  // What "Start Test   " runs after writing back; by default the real run.
  std::function<void()> startTest;

  void accept() override;

 private:
  struct Member {
    int32_t actor = 1;
    int32_t level = 1;
    EquipmentSlots equipment{};
  };
  void BuildLayout();
  QLayout* BuildMemberArea();
  QWidget* BuildStatsBox();
  void LoadSettings();
  void ShowMember();
  void ShowStats();
  void ShowFormationState();
  void ResetMember(Member& member);
  std::vector<int32_t> ActorChoices(int index) const;
  void RunTest();
  bool ManualLayout() const { return context_.database.battle.placement == 0; }

  TDataBaseContext& context_;
  int32_t troopId_;
  int partySize_ = 0;
  int member_ = 0;
  bool loading_ = false;
  std::array<Member, 4> members_{};
  std::vector<int32_t> actorIds_;
  int32_t formation_ = 0;
  int32_t fieldDepth_ = 0;
  int32_t terrain_ = 1;

  QComboBox* partyCombo_ = nullptr;
  QTabBar* memberTabs_ = nullptr;
  QComboBox* actorCombo_ = nullptr;
  TDialEdit* levelDial_ = nullptr;
  std::unique_ptr<TEquipmentLists> equipment_;
  QWidget* statsBox_ = nullptr;
  std::array<QLabel*, kParameterCount> stats_{};
  QComboBox* formationCombo_ = nullptr;
  QButtonGroup* depthGroup_ = nullptr;
  QWidget* depthBox_ = nullptr;
  QComboBox* terrainCombo_ = nullptr;
  QPushButton* startButton_ = nullptr;
};

// The page's run of a battle test: the runtime of the project folder in a
// working folder under the editor's scratch folder, the waiting window, and
// the audio given up meanwhile.
BattleTestResult RunTroopBattleTest(QWidget* owner, TDataBaseContext& context,
                                    const BattleTestRequest& request);

}  // namespace tessaly
