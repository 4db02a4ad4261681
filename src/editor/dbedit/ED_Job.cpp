/*
 * Builds the class page of the database window: bound name, option and battler animation controls,
 * parameter and experience graphs, one combo per editable battle command slot, a battler preview
 * and a learned skill and rank column. The constructor binds the fields, fills the animation combo
 * and lays out the page before Start. PrepareRecord settles the record's battle commands against
 * the current command count, then LoadControls shows them. A command chosen in one slot drops out
 * of the other slots' choices, so any slot change rebuilds every slot. Each edit to the record
 * ends in DoModified.
 */
#include "editor/dbedit/ED_Job.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/SelBattleCMD.h"

namespace tessaly {

namespace {

using J = TLcfJobItem;

// The control names here are the keys that BuildLayout and the constructor later use to fetch the
// bound widgets.
std::vector<FieldBinding> JobFields() {
  return {
      TextRow<J>("OverEdit1", "Name", &J::name, 12, true),
      CheckRow<J>("CheckBox1", "Dual Wield", &J::dualWield),
      CheckRow<J>("CheckBox2", "Fixed Equip", &J::fixedEquipment),
      CheckRow<J>("CheckBox3", "Auto Battle", &J::automaticBattle),
      CheckRow<J>("CheckBox4", "Mighty Guard", &J::strongGuard),
      ComboRow<J>("ComboBox7", "", &J::battlerAnimation, 1),
  };
}

}  // namespace

std::vector<int32_t> BattleCommandChoices(const TLcfJobItem& job, int slot, int32_t commandCount) {
  // A negative command marks a disabled slot, which offers no choice at all.
  if (job.BattleCommand(slot) < 0) return {};
  std::vector<int32_t> ids{0};
  // Example: with 4 commands and slots holding 2, 3, 0 and -1, slot 0 offers 0, 1, 2 and 4. Its
  // own 2 stays because only other slots are checked.
  for (int32_t id = 1; id <= commandCount; ++id) {
    bool chosenElsewhere = false;
    for (int other = 0; other < TLcfPlayerBaseItem::kEditableCommandSlots; ++other) {
      if (other != slot && job.BattleCommand(other) == id) chosenElsewhere = true;
    }
    if (!chosenElsewhere) ids.push_back(id);
  }
  return ids;
}

TFormEDJob::TFormEDJob(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Classes", clipformat::kClasses}, context.database.classes, owner) {
  setObjectName(QStringLiteral("FormEDJob"));
  // Binding comes first because BuildLayout fetches the bound labels and controls by name from
  // Binder().
  TFieldBinder& binder = Bind(JobFields());
  FillNameCombo(binder.As<QComboBox>("ComboBox7"), context.database.battlerAnimations, context.codePage,
                false);
  BuildLayout();
  Start();
}

void TFormEDJob::BuildLayout() {
  TFieldBinder& b = *Binder();
  QWidget* body = Body();
  auto* left = new QVBoxLayout;
  left->addWidget(b.Label("OverEdit1"));
  left->addWidget(b.Control("OverEdit1"));
  auto* options = new QGroupBox(QStringLiteral("Options"), body);
  auto* optionGrid = new QGridLayout(options);
  // Lays the four check boxes out two per row: i = 3 goes to row 1, column 1.
  for (int i = 0; i < 4; ++i)
    optionGrid->addWidget(b.Control(("CheckBox" + std::to_string(i + 1)).c_str()), i / 2, i % 2);
  left->addWidget(options);
  left->addWidget(ParameterGraphGroup(body, graphs_, [this](int parameter) { ParameterOpen(parameter); }));
  auto* experience = new QGroupBox(QStringLiteral("Experience Curve"), body);
  auto* experienceColumn = new QVBoxLayout(experience);
  expGraph_ = new TExperienceGraph(experience);
  expGraph_->setObjectName(QStringLiteral("ExpGraph"));
  panel2_ = new QLabel(experience);
  panel2_->setObjectName(QStringLiteral("Panel2"));
  experienceColumn->addWidget(expGraph_);
  experienceColumn->addWidget(panel2_);
  connect(expGraph_, &TExperienceGraph::Open, this, &TFormEDJob::ExperienceOpen);
  left->addWidget(experience);
  left->addStretch(1);

  auto* middle = new QVBoxLayout;
  auto* commandsBox = new QGroupBox(QStringLiteral("Battle Commands"), body);
  auto* commandColumn = new QVBoxLayout(commandsBox);
  for (int slot = 0; slot < TLcfPlayerBaseItem::kEditableCommandSlots; ++slot) {
    commands_[slot] = new QComboBox(commandsBox);
    LimitComboWidth(commands_[slot]);
    commands_[slot]->setObjectName(QStringLiteral("ComboBox%1").arg(slot + 1));
    commandColumn->addWidget(commands_[slot]);
    // activated fires only on a user choice, not when ShowBattleCommands sets the index. So
    // refilling the combos does not write back into the record.
    connect(commands_[slot], &QComboBox::activated, this, [this, slot] { BattleCommandChange(slot); });
  }
  auto* button1 = new QPushButton(QStringLiteral("&Set"), commandsBox);
  button1->setObjectName(QStringLiteral("Button1"));
  connect(button1, &QPushButton::clicked, this, &TFormEDJob::BattleCommandSetClick);
  commandColumn->addWidget(button1);
  middle->addWidget(commandsBox);
  auto* animations = new QGroupBox(QStringLiteral("Animations"), body);
  auto* animationColumn = new QVBoxLayout(animations);
  animationColumn->addWidget(b.Control("ComboBox7"));
  battler_ = new TBattlerPreview(context_.resolver, animations);
  battler_->setObjectName(QStringLiteral("PaintBox1"));
  animationColumn->addWidget(battler_, 0, Qt::AlignHCenter);
  middle->addWidget(animations);
  middle->addStretch(1);

  // The column object is local. Only its skill list, its rank lists (moved out) and its layout are
  // kept.
  TSkillRankColumn right(
      body, context_, QStringLiteral("Element Rate"), [this] { DoModified(); },
      [this](bool state, int32_t id, uint8_t rank) { RankMarked(state, id, rank); });
  skills_ = right.skills;
  ranks_ = std::move(right.ranks);

  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  // The stretch factors 3, 2 and 3 split the page width between the left, middle and right
  // columns.
  columns->addLayout(left, 3);
  columns->addLayout(middle, 2);
  columns->addLayout(right.layout, 3);
}

void TFormEDJob::PrepareRecord() {
  // Settling against the current command count runs before LoadControls, so the slots never show a
  // command the list no longer has.
  Job()->SettleBattleCommands(CommandCount());
  PrepareRanks(*Job(), context_.database);
}

void TFormEDJob::LoadControls() {
  TLcfJobItem* job = Job();
  ShowBattleCommands();
  skills_->ShowRecord(job);
  ranks_->Load(*job);
}

void TFormEDJob::UpdateView() {
  TLcfJobItem* job = Job();
  if (!job) return;
  for (int p = 0; p < kParameterCount; ++p) {
    graphs_[p]->SetCurve(job->Curve(p), QStringLiteral("Lv1:%1").arg(job->Parameter(p, 1)));
  }
  expGraph_->SetValues(job->experienceBase, job->experienceExtra, job->experienceAcceleration);
  battler_->SetAnimation(context_.database.battlerAnimations.FindById(job->battlerAnimation));
  panel2_->setText(ExperienceSummary(*job));
}

void TFormEDJob::ShowBattleCommands() {
  const TCatalog& names = context_.database.battle.commands;
  for (int slot = 0; slot < TLcfPlayerBaseItem::kEditableCommandSlots; ++slot) {
    // The ids are stored per slot so a combo row can be mapped back to a command ID in
    // BattleCommandChange.
    commandIds_[slot] = BattleCommandChoices(*Job(), slot, CommandCount());
    QComboBox* combo = commands_[slot];
    // Blocks the combo's signals while it is cleared and refilled.
    QSignalBlocker block(combo);
    combo->clear();
    for (int32_t id : commandIds_[slot]) {
      const TCatalogItem* command = names.FindById(id);
      combo->addItem(id == 0 || !command ? QStringLiteral("(None)")
                                         : ProjectText(command->name, context_.codePage));
    }
    const std::vector<int32_t>& ids = commandIds_[slot];
    auto found = std::find(ids.begin(), ids.end(), Job()->BattleCommand(slot));
    // A stored command missing from the choices falls back to row 0, "(None)". A disabled slot has
    // no rows, so it gets -1 and is greyed out.
    combo->setCurrentIndex(found == ids.end() ? (ids.empty() ? -1 : 0)
                                              : static_cast<int>(found - ids.begin()));
    combo->setEnabled(!ids.empty());
  }
}

void TFormEDJob::BattleCommandChange(int slot) {
  if (Loading() || !Job()) return;
  const int line = commands_[slot]->currentIndex();
  // Guards against a row that no longer matches the stored ids.
  if (line < 0 || line >= static_cast<int>(commandIds_[slot].size())) return;
  Job()->ChooseBattleCommand(slot, commandIds_[slot][static_cast<size_t>(line)], CommandCount());
  // All slots are rebuilt because the new choice changes what the other slots may offer.
  ShowBattleCommands();
  DoModified();
}

void TFormEDJob::BattleCommandSetClick() {
  // The slots are rebuilt only when the dialog returns true, because the command list may have
  // changed.
  if (!RunSelBattleCMD(context_, this)) return;
  if (Job()) ShowBattleCommands();
  DoModified();
}

void TFormEDJob::RankMarked(bool state, int32_t id, uint8_t rank) {
  if (Loading() || !Job()) return;
  // A true state writes a condition rank and a false one an attribute rank, for the same ID.
  if (state) {
    Job()->SetConditionRank(id, rank);
  } else {
    Job()->SetAttributeRank(id, rank);
  }
  DoModified();
}

void TFormEDJob::ExperienceOpen() {
  // The record is marked modified only when the curve editor reports a change.
  if (Job() && EditExperienceCurve(window(), *Job())) DoModified();
}

void TFormEDJob::ParameterOpen(int parameter) {
  if (Job() && EditParameterCurves(window(), *Job(), parameter)) DoModified();
}

TFormDataBaseBase* CreateJobPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDJob(context, tab, owner);
}

}  // namespace tessaly
