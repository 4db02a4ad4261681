/*
 * Edits a private copy of a troop battle-event trigger in a dialog with one grid line per
 * condition: a check box that switches the condition on or off, followed by that condition's
 * controls. The ConditionRows table drives layout, enabling and loading of the check boxes, while
 * TriggerFields gives the field binder the named controls and their ranges. The binder reads and
 * writes trigger_ through the accessors passed in the constructor, and loading_ keeps control
 * signals from writing back while values are being loaded. Switches and variables are chosen
 * through the shared picker services, and accept refuses to close while the HP ranges are invalid.
 */
#include "editor/dbedit/ED_MonGroupTrigger.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/events/LD_Event.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/TroopRules.h"

namespace tessaly {

namespace {

using R = TLcfBattleEventTrigger;
using C = TLcfBattleEventTrigger::Condition;

// Ties a condition to its check box's object name and caption, and to the binder controls on the
// same grid line, which UpdateEnabled enables and disables together with the check box.
struct ConditionRow {
  C condition;
  const char* checkName;
  const char* caption;
  std::vector<const char*> controls;  // the binder's controls of the row
};

// Built once on first call. The order of rows sets the order of grid lines, and the switch rows
// list no controls because their picker buttons are added in BuildLayout.
const std::vector<ConditionRow>& ConditionRows() {
  static const std::vector<ConditionRow> rows = {
      {C::kSwitchA, "CheckBoxSwitchA", "Switch", {}},
      {C::kSwitchB, "CheckBoxSwitchB", "Switch", {}},
      {C::kVariable, "CheckBoxVariable", "Variable", {"EditVariableValue"}},
      {C::kTurn, "CheckBoxTurn", "Turn No.", {"EditTurnA", "EditTurnB"}},
      {C::kPartyHp, "CheckBoxPartyHp", "Party HP", {"EditPartyHpFrom", "EditPartyHpTo"}},
      {C::kEnemyHp, "CheckBoxEnemyHp", "Enemy", {"ComboEnemy", "EditEnemyHpFrom", "EditEnemyHpTo"}},
      {C::kActorHp, "CheckBoxActorHp", "Actors", {"ComboActor", "EditActorHpFrom", "EditActorHpTo"}},
      {C::kEnemyTurn, "CheckBoxEnemyTurn", "Enemies", {"ComboTurnEnemy", "EditEnemyTurnA", "EditEnemyTurnB"}},
      {C::kActorTurn, "CheckBoxActorTurn", "Actors", {"ComboTurnActor", "EditActorTurnA", "EditActorTurnB"}},
      {C::kBattleCommand, "CheckBoxCommand", "Battle Command", {"ComboCommandActor", "ComboCommand"}},
  };
  return rows;
}

// Each control name must match a name in ConditionRows, because BuildLayout and UpdateEnabled look
// controls up by these names. Dial ranges limit the values, for example 0 to 100 for turns and
// percentages and -999999 to 999999 for the variable value.
std::vector<FieldBinding> TriggerFields() {
  return {
      DialRow<R>("EditVariableValue", "or above", &R::variableValue, -999999, 999999),
      DialRow<R>("EditTurnA", "", &R::turnA, 0, 100),
      DialRow<R>("EditTurnB", "x +", &R::turnB, 0, 100),
      DialRow<R>("EditPartyHpFrom", "", &R::partyHpFrom, 0, 100),
      DialRow<R>("EditPartyHpTo", "% -", &R::partyHpTo, 0, 100),
      ComboRow<R>("ComboEnemy", "", &R::enemy, 0),
      DialRow<R>("EditEnemyHpFrom", "HP", &R::enemyHpFrom, 0, 100),
      DialRow<R>("EditEnemyHpTo", "% -", &R::enemyHpTo, 0, 100),
      ComboRow<R>("ComboActor", "", &R::actor, 1),
      DialRow<R>("EditActorHpFrom", "HP", &R::actorHpFrom, 0, 100),
      DialRow<R>("EditActorHpTo", "% -", &R::actorHpTo, 0, 100),
      ComboRow<R>("ComboTurnEnemy", "", &R::turnEnemy, 0),
      DialRow<R>("EditEnemyTurnA", "Turn", &R::enemyTurnA, 0, 100),
      DialRow<R>("EditEnemyTurnB", "x +", &R::enemyTurnB, 0, 100),
      ComboRow<R>("ComboTurnActor", "", &R::turnActor, 1),
      DialRow<R>("EditActorTurnA", "Turn", &R::actorTurnA, 0, 100),
      DialRow<R>("EditActorTurnB", "x +", &R::actorTurnB, 0, 100),
      ComboRow<R>("ComboCommandActor", "", &R::commandActor, 1),
      ComboRow<R>("ComboCommand", "uses", &R::command, 1),
  };
}

}  // namespace

TFormEDMonGroupBattleEventTrigger::TFormEDMonGroupBattleEventTrigger(QWidget* owner, TLcfDataBase& database,
                                                                     const TLcfMonGroupItem& troop,
                                                                     const TLcfBattleEventTrigger& trigger,
                                                                     CodePage codePage, IPrompter& prompter)
    : TFormLcfBase(owner), database_(database), troop_(troop), codePage_(codePage), prompter_(prompter) {
  setWindowTitle(QStringLiteral("Conditions"));
  // Edits go to this copy and not to the caller's trigger.
  trigger_.Assign(trigger);
  // Values that point past the lists fall back to the first entry.
  for (int32_t* member : {&trigger_.enemy, &trigger_.turnEnemy}) {
    if (*member < 0 || *member >= troop_.members.Count()) *member = 0;
  }
  // Actor references run from 1 to the actor count. With 4 actors, a stored 0 or 7 becomes 1.
  for (int32_t* actor : {&trigger_.actor, &trigger_.turnActor, &trigger_.commandActor}) {
    if (*actor < 1 || *actor > database_.actors.Count()) *actor = 1;
  }
  binder_ = std::make_unique<TFieldBinder>(TriggerFields(), codePage_, prompter_);
  // The accessors give the binder the record it edits and the loading flag, and the change
  // callback does nothing.
  binder_->Build(this,
                 {[this] { return &trigger_; }, [this] { return loading_; }, [](const FieldBinding&) {}});
  // The layout places binder controls, so the binder must exist first. The combo boxes are filled
  // before LoadValues sets their values.
  BuildLayout();
  FillLists();
  LoadValues();
}

TFormEDMonGroupBattleEventTrigger::~TFormEDMonGroupBattleEventTrigger() = default;

void TFormEDMonGroupBattleEventTrigger::BuildLayout() {
  auto* grid = new QGridLayout;
  buttonSwitchA_ = new QPushButton(this);
  buttonSwitchA_->setObjectName(QStringLiteral("ButtonSwitchA"));
  buttonSwitchB_ = new QPushButton(this);
  buttonSwitchB_->setObjectName(QStringLiteral("ButtonSwitchB"));
  buttonVariable_ = new QPushButton(this);
  buttonVariable_->setObjectName(QStringLiteral("ButtonVariable"));
  connect(buttonSwitchA_, &QPushButton::clicked, this, [this] { PickSwitch(false); });
  // true selects switchB and false selects switchA.
  connect(buttonSwitchB_, &QPushButton::clicked, this, [this] { PickSwitch(true); });
  connect(buttonVariable_, &QPushButton::clicked, this, [this] { PickVariable(); });

  int line = 0;
  for (const ConditionRow& row : ConditionRows()) {
    auto* check = new QCheckBox(QString::fromUtf8(row.caption), this);
    check->setObjectName(QString::fromLatin1(row.checkName));
    // checks_ is indexed by the condition's numeric value, which LoadValues relies on.
    checks_[size_t(row.condition)] = check;
    connect(check, &QCheckBox::toggled, this, [this, condition = row.condition](bool on) {
      // Without this, setChecked in LoadValues would write back into trigger_ and rerun
      // UpdateEnabled for every row.
      if (loading_) return;
      trigger_.Set(condition, on);
      UpdateEnabled();
    });
    grid->addWidget(check, line, 0);
    auto* cells = new QHBoxLayout;
    // Only the switch and variable rows have a picker button, placed first on the line.
    if (row.condition == C::kSwitchA) cells->addWidget(buttonSwitchA_);
    if (row.condition == C::kSwitchB) cells->addWidget(buttonSwitchB_);
    if (row.condition == C::kVariable) cells->addWidget(buttonVariable_);
    for (const char* name : row.controls) {
      // Where the binder made a caption label, it goes before its control, for example "x +"
      // before EditTurnB.
      if (QLabel* label = binder_->Label(name)) cells->addWidget(label);
      cells->addWidget(binder_->Control(name));
    }
    if (row.condition == C::kSwitchA || row.condition == C::kSwitchB)
      cells->addWidget(new QLabel("is ON", this));
    if (row.condition == C::kPartyHp || row.condition == C::kEnemyHp || row.condition == C::kActorHp) {
      cells->addWidget(new QLabel("%", this));
    }
    cells->addStretch();
    grid->addLayout(cells, line, 1);
    ++line;
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

void TFormEDMonGroupBattleEventTrigger::FillLists() {
  QStringList members;
  // Entries read "index+1:name", so the first member shows as "1:". A member whose enemy id is not
  // found shows an empty name.
  for (int i = 0; i < troop_.members.Count(); ++i) {
    const TLcfMonGroupMonsterItem* member = troop_.members.ItemAt(i);
    const TCatalogItem* enemy = database_.enemies.FindById(member->enemy);
    members << ProjectText(std::to_string(i + 1) + ":" + (enemy ? enemy->name : ByteString()), codePage_);
  }
  QStringList actors;
  for (const auto& actor : database_.actors)
    actors << ProjectText(FormatListEntry(actor.Id(), actor.name), codePage_);
  QStringList commands;
  for (const auto& command : database_.battle.commands) {
    commands << ProjectText(FormatListEntry(command.Id(), command.name), codePage_);
  }
  // Both enemy combo boxes share one member list, and the three actor combo boxes share one actor
  // list.
  for (const char* name : {"ComboEnemy", "ComboTurnEnemy"}) binder_->As<QComboBox>(name)->addItems(members);
  for (const char* name : {"ComboActor", "ComboTurnActor", "ComboCommandActor"}) {
    binder_->As<QComboBox>(name)->addItems(actors);
  }
  binder_->As<QComboBox>("ComboCommand")->addItems(commands);
}

void TFormEDMonGroupBattleEventTrigger::LoadValues() {
  // The flag covers only binder loading and check-box setting. The button texts and enabled states
  // are refreshed after it is cleared.
  loading_ = true;
  binder_->Load(trigger_);
  for (const ConditionRow& row : ConditionRows())
    checks_[size_t(row.condition)]->setChecked(trigger_.Has(row.condition));
  loading_ = false;
  RefreshPickerButtons();
  UpdateEnabled();
}

void TFormEDMonGroupBattleEventTrigger::RefreshPickerButtons() {
  // An id missing from the catalog gets an empty name in its label.
  auto label = [this](const TCatalog& catalog, int32_t id) {
    const TCatalogItem* item = catalog.FindById(id);
    return ProjectText(FormatIdLabel(id, item ? std::string_view(item->name) : std::string_view()),
                       codePage_);
  };
  buttonSwitchA_->setText(label(database_.switches, trigger_.switchA));
  buttonSwitchB_->setText(label(database_.switches, trigger_.switchB));
  buttonVariable_->setText(label(database_.variables, trigger_.variable));
}

void TFormEDMonGroupBattleEventTrigger::UpdateEnabled() {
  const PickerServices& pickers = PickerServices::Shared();
  for (const ConditionRow& row : ConditionRows()) {
    const bool on = trigger_.Has(row.condition);
    for (const char* name : row.controls) {
      binder_->Control(name)->setEnabled(on);
      if (QLabel* label = binder_->Label(name)) label->setEnabled(on);
    }
  }
  // A picker button is enabled only when its condition is on and a picker service is registered.
  buttonSwitchA_->setEnabled(trigger_.Has(C::kSwitchA) && bool(pickers.pickSwitch));
  buttonSwitchB_->setEnabled(trigger_.Has(C::kSwitchB) && bool(pickers.pickSwitch));
  buttonVariable_->setEnabled(trigger_.Has(C::kVariable) && bool(pickers.pickVariable));
}

void TFormEDMonGroupBattleEventTrigger::PickSwitch(bool second) {
  PickerServices& pickers = PickerServices::Shared();
  if (!pickers.pickSwitch) return;
  int32_t& id = second ? trigger_.switchB : trigger_.switchA;
  // The picker works on a local copy, so the trigger changes only when the picker reports a
  // choice.
  int32_t chosen = id;
  bool renamed = false;
  const bool picked = pickers.pickSwitch(this, database_, chosen, renamed);
  // Once a rename has been reported, namesChanged_ stays true even if a later pick is cancelled.
  namesChanged_ = namesChanged_ || renamed;
  if (picked) id = chosen;
  RefreshPickerButtons();
}

void TFormEDMonGroupBattleEventTrigger::PickVariable() {
  PickerServices& pickers = PickerServices::Shared();
  if (!pickers.pickVariable) return;
  int32_t chosen = trigger_.variable;
  bool renamed = false;
  const bool picked = pickers.pickVariable(this, database_, chosen, renamed);
  namesChanged_ = namesChanged_ || renamed;
  if (picked) trigger_.variable = chosen;
  RefreshPickerButtons();
}

void TFormEDMonGroupBattleEventTrigger::accept() {
  // While HpRangesValid fails, an error box is shown and the dialog stays open.
  if (!trigger_.HpRangesValid()) {
    ErrorBox(prompter_, kConditionRangeInvalidText);
    return;
  }
  TFormLcfBase::accept();
}

}  // namespace tessaly
