// "Skills": the skill page of the database window.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <array>

#include "core/database/LD_Skill.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageForms.h"
#include "editor/dbedit/Slider.h"

namespace tessaly {

class TAnimationPreview;

// What a skill's type, cost mode and scope show and how the effect groups read.
struct SkillViewRules {
  bool fixedCost;       // the "Set:" edit is open
  bool percentageCost;  // the "Percentage:" edit is open
  bool effectGroups;    // the normal effect groups and the animation
  bool sound;           // the sound effect (teleport, escape, switch)
  bool switchGroup;     // "Occasion" and "Toggle ON/OFF"
  const char* parameterTitle;
  const char* elementTitle;
  const char* reduceResistance;
  // The state choice's two lines and the stored effect of each.
  std::array<const char*, 2> stateLines;
  std::array<int32_t, 2> stateEffects;
};

SkillViewRules SkillRules(const TLcfSkillItem& skill);

class TFormEDSkill : public TFormDataListPage {
  Q_OBJECT

 public:
  TFormEDSkill(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfSkillItem* Skill() const { return static_cast<TLcfSkillItem*>(CurrentRecord()); }
  void UpdateView() override;
  void StateEffectChange();
  void RateChange(int rate);

 protected:
  void PrepareRecord() override;
  void LoadControls() override;
  void FieldWritten(const FieldBinding& row) override;

 private:
  void BuildLayout();
  // Opens the weapon settings dialog on the skill's per-actor battler settings.
  void BattlerSettingsClick();
  void ShowStateEffect();
  // Shows the chosen battle animation in the preview box.
  void ShowAnimation();

  std::array<TSlider*, 3> rates_{};
  std::array<QLabel*, 3> rateLabels_{};
  QComboBox* stateEffect_;
  TFlagList* states_;
  TFlagList* elements_;
  TSoundBox* sound_;
  TSwitchBox* switch_;
  TAnimationPreview* animation_;
  QGroupBox* parameters_;
  QGroupBox* elementGroup_;
  std::vector<QWidget*> effectWidgets_;
  QGroupBox* soundGroup_;
  QGroupBox* switchGroup_;
};

TFormDataBaseBase* CreateSkillPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
