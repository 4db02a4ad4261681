/*
 * Skill page of the database window. SkillFields binds most controls to TLcfSkillItem members
 * through the page's field binder, and BuildLayout arranges them next to controls built by hand:
 * rate sliders, an animation preview, sound and switch boxes, and state and element flag lists.
 * SkillRules works out from a skill's type, cost mode and scope which controls are enabled or
 * shown and which captions apply; UpdateView applies those rules after every bound write. Controls
 * built by hand write to the record themselves and call DoModified.
 */
#include "editor/dbedit/ED_Skill.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/dbedit/AnimationPreview.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/dbedit/SelAnimation.h"
#include "editor/dbedit/SelCBASkill.h"

namespace tessaly {

namespace {

using K = TLcfSkillItem;

// Parallel arrays indexed by slider number 0 to 2; the member pointers let LoadControls and
// RateChange read and write the same field for a given slider.
constexpr const char* kRateCaptions[] = {"Physical Rate", "Magical Rate", "Variance"};
constexpr int32_t K::*kRateFields[] = {&K::physicalRate, &K::magicalRate, &K::variance};
constexpr int kRateMax = 10;

// Object names here are the keys that BuildLayout, UpdateView and FieldWritten look up, so
// renaming a row means changing those lookups too.
std::vector<FieldBinding> SkillFields(TDataBaseContext& context) {
  return {
      TextRow<K>("OverEdit1", "Name", &K::name, 20, true),
      TextRow<K>("OverEdit2", "Description", &K::description, 50),
      ByteComboRow<K>("ComboBox1", "Skill Type", &K::type, K::kNormal),
      ComboRow<K>("ComboBox2", "MP Cost", &K::costMode, K::kFixedCost),
      DialRow<K>("DialEdit1", "Set:", &K::mpCost, 0, 999),
      DialRow<K>("DialEdit2", "Percentage:", &K::costPercentage, 1, 100),
      ByteComboRow<K>("ComboBox3", "Scope", &K::scope, K::kSingleEnemy),
      DialRow<K>("DialEdit3", "Base Value", &K::baseValue, 0, 9999),
      DialRow<K>("DialEdit4", "Success Rate (%)", &K::successRate, 0, 100),
      CheckRow<K>("CheckBox1", "HP", &K::affectsHp),
      CheckRow<K>("CheckBox2", "MP", &K::affectsMp),
      CheckRow<K>("CheckBox3", "Attack", &K::affectsAttack),
      CheckRow<K>("CheckBox4", "Defense", &K::affectsDefense),
      CheckRow<K>("CheckBox5", "Mind", &K::affectsMind),
      CheckRow<K>("CheckBox6", "Agility", &K::affectsAgility),
      CheckRow<K>("CheckBox7", "Absorb", &K::absorb),
      CheckRow<K>("CheckBox8", "Ignore Defense", &K::ignoreDefense),
      CheckRow<K>("CheckBox9", "Reduce Resistance", &K::reduceResistance),
      PickRow<K>("ComboBox4", "Animation", &K::battleAnimation, AnimationPicker(context)),
      CheckRow<K>("CheckBox10", "Field", &K::usableInField),
      CheckRow<K>("CheckBox11", "Battle", &K::usableInBattle),
  };
}

// Only these three scopes count as the user's side; both enemy scopes and any other value take the
// offensive captions.
bool OnUsersSide(uint8_t scope) {
  return scope == K::kUser || scope == K::kOneAlly || scope == K::kAllAllies;
}

}  // namespace

// Teleport, Escape and Switch are special: they hide the effect groups and show the sound group,
// and only Switch shows the switch group. The cost dials follow the cost mode. Example: an Escape
// skill with percentage cost enables only the percentage dial, hides the effect groups and shows
// sound but not the switch.
SkillViewRules SkillRules(const TLcfSkillItem& skill) {
  const bool special = skill.type == K::kTeleport || skill.type == K::kEscape || skill.type == K::kSwitch;
  const bool percentage = skill.costMode == K::kPercentageCost;
  SkillViewRules rules{!percentage, percentage, !special, special, skill.type == K::kSwitch,
                       "",          "",         "",       {},      {}};
  if (OnUsersSide(skill.scope)) {
    rules.parameterTitle = "Stat Increase";
    rules.elementTitle = "Elemental Defense";
    rules.reduceResistance = "Elemental Defense Up";
    // Line i of the state combo stands for stateEffects[i]; on the user's side the first line
    // heals, on the enemy side it inflicts.
    rules.stateLines = {"Heal", "Inflict"};
    rules.stateEffects = {K::kRemove, K::kInflict};
  } else {
    rules.parameterTitle = "Stat Decrease";
    rules.elementTitle = "Attack Element";
    rules.reduceResistance = "Reduce Resistance";
    rules.stateLines = {"Inflict", "Heal"};
    rules.stateEffects = {K::kInflict, K::kRemove};
  }
  return rules;
}

TFormEDSkill::TFormEDSkill(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Skills", clipformat::kSkills}, context.database.skills, owner) {
  setObjectName(QStringLiteral("FormEDSkill"));
  // Bind must run first: the combo fills, BuildLayout and Start all look up controls it created.
  TFieldBinder& b = Bind(SkillFields(context));
  FillComboLines(b.As<QComboBox>("ComboBox1"), {"Normal", "Teleport", "Escape", "Switch"});
  FillComboLines(b.As<QComboBox>("ComboBox2"), {"Set:", "Percentage:"});
  FillComboLines(b.As<QComboBox>("ComboBox3"),
                 {"Single Enemy", "All Enemies", "The User", "One Ally", "All Allies"});
  BuildLayout();
  Start();
}

void TFormEDSkill::BuildLayout() {
  const TFieldBinder& b = *Binder();
  QWidget* body = Body();
  auto* left = new QVBoxLayout;
  left->addWidget(BoundGroup(
      b, body, QString(),
      {"OverEdit1", "OverEdit2", "ComboBox1", "ComboBox2", "DialEdit1", "DialEdit2", "ComboBox3"}));
  auto* effect = new QGroupBox(QStringLiteral("Effect Rating"), body);
  auto* effectGrid = new QGridLayout(effect);
  for (int r = 0; r < 3; ++r) {
    rates_[r] = new TSlider(effect);
    rates_[r]->setObjectName(QStringLiteral("Slider%1").arg(r + 1));
    rates_[r]->SetRange(0, kRateMax);
    rateLabels_[r] = new QLabel(effect);
    rateLabels_[r]->setObjectName(QStringLiteral("LabelRate%1").arg(r + 1));
    effectGrid->addWidget(new QLabel(QString::fromLatin1(kRateCaptions[r]), effect), r, 0);
    effectGrid->addWidget(rates_[r], r, 1);
    effectGrid->addWidget(rateLabels_[r], r, 2);
    // r is captured by value so each slider reports its own index.
    connect(rates_[r], &TSlider::Changed, this, [this, r] { RateChange(r); });
  }
  QGroupBox* values = BoundGroup(b, body, QString(), {"DialEdit3", "DialEdit4", "ComboBox4"});
  animation_ = NewPageAnimationPreview(context_, values);
  // The preview sits in column 2 spanning three rows beside the bound value rows; the cast relies
  // on BoundGroup giving the group a grid layout.
  static_cast<QGridLayout*>(values->layout())
      ->addWidget(animation_, 0, 2, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
  left->addWidget(effect);
  left->addWidget(values);
  soundGroup_ = new QGroupBox(QStringLiteral("Sound Effect"), body);
  // The getter returns null when no record is selected, so the sound box has nothing to edit then.
  sound_ = new TSoundBox(
      context_.codePage, [this]() -> TLcfSound* { return Skill() ? &Skill()->sound : nullptr; },
      [this] { DoModified(); }, soundGroup_);
  sound_->setObjectName(QStringLiteral("DashBox1"));
  (new QVBoxLayout(soundGroup_))->addWidget(sound_);
  left->addWidget(soundGroup_);
  switchGroup_ = BoundGroup(b, body, QStringLiteral("Occasion"), {"CheckBox10", "CheckBox11"});
  switch_ = new TSwitchBox(
      context_.database, context_.codePage,
      [this]() -> int32_t* { return Skill() ? &Skill()->switchId : nullptr; }, [this] { DoModified(); },
      switchGroup_);
  switch_->setObjectName(QStringLiteral("DashBox2"));
  auto* switchGrid = static_cast<QGridLayout*>(switchGroup_->layout());
  switchGrid->addWidget(new QLabel(QStringLiteral("Toggle ON/OFF"), switchGroup_), 2, 0);
  switchGrid->addWidget(switch_, 2, 1);
  left->addWidget(switchGroup_);
  auto* battlerSettings = new QPushButton(QStringLiteral("Battler Animation Settings..."), body);
  battlerSettings->setObjectName(QStringLiteral("ButtonCBA"));
  connect(battlerSettings, &QPushButton::clicked, this, &TFormEDSkill::BattlerSettingsClick);
  left->addWidget(battlerSettings);
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  parameters_ = BoundGroup(b, body, QString(),
                           {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6",
                            "CheckBox7", "CheckBox8"});
  right->addWidget(parameters_);
  auto* statesGroup = new QGroupBox(QStringLiteral("States"), body);
  auto* statesColumn = new QVBoxLayout(statesGroup);
  stateEffect_ = new QComboBox(statesGroup);
  stateEffect_->setObjectName(QStringLiteral("ComboBoxStateEffect"));
  connect(stateEffect_, &QComboBox::activated, this, &TFormEDSkill::StateEffectChange);
  states_ = new TFlagList(
      context_.database.states, context_.codePage, [this](int32_t id) { return Skill()->StateFlag(id); },
      [this](int32_t id, uint8_t flag) {
        if (Skill()) Skill()->SetStateFlag(id, flag);
      },
      statesGroup);
  states_->setObjectName(QStringLiteral("ListStates"));
  connect(states_, &TFlagList::Changed, this, [this] { DoModified(); });
  statesColumn->addWidget(stateEffect_);
  statesColumn->addWidget(states_);
  right->addWidget(statesGroup, 1);
  elementGroup_ = new QGroupBox(body);
  auto* elementColumn = new QVBoxLayout(elementGroup_);
  elements_ = new TFlagList(
      context_.database.attributes, context_.codePage,
      [this](int32_t id) { return Skill()->AttributeFlag(id); },
      [this](int32_t id, uint8_t flag) {
        if (Skill()) Skill()->SetAttributeFlag(id, flag);
      },
      elementGroup_);
  elements_->setObjectName(QStringLiteral("ListElements"));
  connect(elements_, &TFlagList::Changed, this, [this] { DoModified(); });
  // The Reduce Resistance check is moved out of the binder's placement into the element group,
  // whose meaning it shares; UpdateView renames it together with the group.
  QWidget* reduce = b.Control("CheckBox9");
  reduce->setParent(elementGroup_);
  elementColumn->addWidget(elements_);
  elementColumn->addWidget(reduce);
  right->addWidget(elementGroup_, 1);
  // Shown and hidden together by UpdateView according to the rules' effect-group flag.
  effectWidgets_ = {effect, values, parameters_, statesGroup, elementGroup_};

  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left, 3);
  columns->addLayout(right, 2);
}

void TFormEDSkill::PrepareRecord() {
  Skill()->PrepareForEditing(context_.database.actors.Count());
  PrepareEffectFlags(*Skill(), context_.database);
}

void TFormEDSkill::LoadControls() {
  const TLcfSkillItem* skill = Skill();
  for (int r = 0; r < 3; ++r) {
    // Blocking signals stops SetPosition from calling RateChange, so loading neither writes back
    // nor marks the record modified.
    QSignalBlocker block(rates_[r]);
    rates_[r]->SetPosition(skill->*kRateFields[r]);
    rateLabels_[r]->setText(QString::number(skill->*kRateFields[r]));
  }
  states_->Refresh();
  elements_->Refresh();
  sound_->Refresh();
  switch_->Refresh();
  ShowAnimation();
}

void TFormEDSkill::ShowAnimation() {
  animation_->ShowAnimation(context_.database.animations.FindById(Skill()->battleAnimation));
}

void TFormEDSkill::FieldWritten(const FieldBinding& row) {
  // ComboBox4 is the animation picker, so the preview follows it. UpdateView runs after the base
  // write so a change of type, cost mode or scope updates visibility and captions at once.
  if (std::string_view(row.objectName) == "ComboBox4") ShowAnimation();
  TFormDataListPage::FieldWritten(row);
  UpdateView();
}

void TFormEDSkill::UpdateView() {
  const TLcfSkillItem* skill = Skill();
  if (!skill) return;
  const SkillViewRules rules = SkillRules(*skill);
  const TFieldBinder& b = *Binder();
  b.Control("DialEdit1")->setEnabled(rules.fixedCost);
  b.Control("DialEdit2")->setEnabled(rules.percentageCost);
  for (QWidget* widget : effectWidgets_) widget->setVisible(rules.effectGroups);
  soundGroup_->setVisible(rules.sound);
  switchGroup_->setVisible(rules.switchGroup);
  parameters_->setTitle(QString::fromLatin1(rules.parameterTitle));
  elementGroup_->setTitle(QString::fromLatin1(rules.elementTitle));
  static_cast<QCheckBox*>(b.Control("CheckBox9"))->setText(QString::fromLatin1(rules.reduceResistance));
  ShowStateEffect();
}

void TFormEDSkill::ShowStateEffect() {
  const SkillViewRules rules = SkillRules(*Skill());
  QSignalBlocker block(stateEffect_);
  stateEffect_->clear();
  for (const char* line : rules.stateLines) stateEffect_->addItem(QString::fromLatin1(line));
  stateEffect_->setCurrentIndex(Skill()->stateEffect == rules.stateEffects[1] ? 1 : 0);
}

void TFormEDSkill::StateEffectChange() {
  if (Loading() || !Skill() || stateEffect_->currentIndex() < 0) return;
  // The line is mapped through the same rules, so the stored effect does not depend on which of
  // the two orders is on screen.
  Skill()->stateEffect = SkillRules(*Skill()).stateEffects[static_cast<size_t>(stateEffect_->currentIndex())];
  DoModified();
}

void TFormEDSkill::RateChange(int rate) {
  if (Loading() || !Skill()) return;
  Skill()->*kRateFields[rate] = rates_[rate]->Position();
  rateLabels_[rate]->setText(QString::number(rates_[rate]->Position()));
  DoModified();
}

void TFormEDSkill::BattlerSettingsClick() {
  TLcfSkillItem* skill = Skill();
  // The record is marked modified only when RunSelCBASkill reports true.
  if (!skill || !RunSelCBASkill(context_, skill->battlerSettings, skill->previewActor, this)) return;
  DoModified();
}

TFormDataBaseBase* CreateSkillPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDSkill(context, tab, owner);
}

}  // namespace tessaly
