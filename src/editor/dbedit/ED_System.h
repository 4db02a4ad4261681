// "System": the system page of the database window: vehicles, title and game
// over graphics, the initial party, music, sound effects, the window graphic
// and the screen transitions.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <array>
#include <vector>

#include "core/database/LD_System.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageForms.h"

namespace tessaly {

inline constexpr int kPartySlots = 4;

class TFormEDSystem : public TFormDataBaseBase {
  Q_OBJECT

 public:
  TFormEDSystem(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfSystem& System() const { return context_.database.system; }
  void UpdateView() override;
  void PartyChange(int slot);

 private:
  void BuildLayout();
  void Load();
  void ShowParty();
  QWidget* BuildGraphics();
  QWidget* BuildAudio();
  QWidget* BuildTransitions();

  bool loading_ = false;
  std::vector<TPickBox*> boxes_;
  std::vector<TSoundBox*> sounds_;
  std::array<QComboBox*, kPartySlots> party_{};
  std::array<QComboBox*, TLcfSystem::kTransitionCount> transitions_{};
  QCheckBox* useTitle_;
  QCheckBox* transparent_;
};

TFormDataBaseBase* CreateSystemPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
