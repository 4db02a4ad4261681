/*
 * Battle-test dialog for one troop. It keeps working copies of up to four party members, the
 * formation, the field depth and the terrain. LoadSettings fills them from the system record, the
 * widgets edit them, and WriteBack stores them back on OK or Start Test. The loading_ flag keeps
 * change handlers quiet while the code sets widgets itself. RunTroopBattleTest bundles a launch
 * plan with callbacks for saving the database, running the runtime behind a wait dialog, and
 * releasing and restoring audio, and hands them to RunBattleTest.
 */
#include "editor/dbedit/BattleTest.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/project/ProjectFiles.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/ProcessWait.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/materials/AudioCadence.h"
#include "platform/Paths.h"

namespace tessaly {

namespace {

const char* const kFormations[] = {"Normal", "Preemptive Attack", "Surprise Attack", "Surround Attack",
                                   "Pincer Attack"};

// Does nothing unless the combo uses a QStandardItemModel, or when the line doesn't exist.
void EnableComboLine(QComboBox* combo, int line, bool enabled) {
  if (auto* model = qobject_cast<QStandardItemModel*>(combo->model())) {
    if (QStandardItem* item = model->item(line)) item->setEnabled(enabled);
  }
}

}  // namespace

// Returns the lowest actor id in 1..actorCount not in others, or 0 when all are taken. Example:
// others {1, 3} with 3 actors gives 2; others {1, 2} with 2 actors gives 0.
int32_t LowestFreeActor(const std::vector<int32_t>& others, int32_t actorCount) {
  for (int32_t id = 1; id <= actorCount; ++id) {
    if (std::find(others.begin(), others.end(), id) == others.end()) return id;
  }
  return 0;
}

TFormEDMonGroupBattleTest::TFormEDMonGroupBattleTest(QWidget* owner, TDataBaseContext& context,
                                                     int32_t troopId)
    : TFormLcfBase(owner), context_(context), troopId_(troopId) {
  setWindowTitle(QStringLiteral("Battle Test"));
  // The Start button calls whatever startTest holds after WriteBack; it starts out as RunTest.
  startTest = [this] { RunTest(); };
  BuildLayout();
  // LoadSettings needs the widgets BuildLayout creates.
  LoadSettings();
}

void TFormEDMonGroupBattleTest::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  partyCombo_ = new QComboBox(this);
  partyCombo_->setObjectName(QStringLiteral("ComboPartySize"));
  // The line index equals the party size, with 0 meaning "Not set".
  partyCombo_->addItems({QStringLiteral("Not set"), "1", "2", "3", "4"});
  const int actors = context_.database.actors.Count();
  for (int size = 1; size <= 4; ++size) EnableComboLine(partyCombo_, size, size <= actors);
  // activated fires only on user choice, not on setCurrentIndex.
  connect(partyCombo_, &QComboBox::activated, this, [this](int line) { SetPartySize(line); });
  top->addRow(QStringLiteral("Party"), partyCombo_);
  layout->addLayout(top);

  memberTabs_ = new QTabBar(this);
  memberTabs_->setObjectName(QStringLiteral("TabMembers"));
  for (int i = 0; i < 4; ++i) memberTabs_->addTab(QStringLiteral("Member %1").arg(i + 1));
  // currentChanged also fires on setCurrentIndex, hence the loading_ guard.
  connect(memberTabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!loading_) SelectMember(index);
  });
  layout->addWidget(memberTabs_);
  layout->addLayout(BuildMemberArea());

  auto* formationBox = new QGroupBox(QStringLiteral("Battle Formation"), this);
  auto* formationRow = new QHBoxLayout(formationBox);
  formationCombo_ = new QComboBox(formationBox);
  formationCombo_->setObjectName(QStringLiteral("ComboFormation"));
  for (const char* name : kFormations) formationCombo_->addItem(QString::fromLatin1(name));
  connect(formationCombo_, &QComboBox::activated, this, [this](int line) { formation_ = line; });
  formationRow->addWidget(formationCombo_);
  layout->addWidget(formationBox);

  auto* depthBox = new QGroupBox(QStringLiteral("Field Depth"), this);
  depthBox_ = depthBox;
  auto* depthRow = new QHBoxLayout(depthBox);
  depthGroup_ = new QButtonGroup(this);
  const char* depthNames[] = {"Choose from Terrain", "Shallow", "Deep"};
  for (int option = 0; option < 3; ++option) {
    auto* radio = new QRadioButton(QString::fromLatin1(depthNames[option]), depthBox);
    radio->setObjectName(QStringLiteral("RadioDepth%1").arg(option));
    depthGroup_->addButton(radio, option);
    depthRow->addWidget(radio);
  }
  connect(depthGroup_, &QButtonGroup::idClicked, this, [this](int option) {
    fieldDepth_ = option;
    ShowFormationState();
  });
  terrainCombo_ = new QComboBox(depthBox);
  terrainCombo_->setObjectName(QStringLiteral("ComboTerrain"));
  // Line n stands for terrain n + 1 (see the activated handler below).
  for (const auto& terrain : context_.database.terrain) {
    terrainCombo_->addItem(ProjectText(FormatListEntry(terrain.Id(), terrain.name), context_.codePage));
  }
  connect(terrainCombo_, &QComboBox::activated, this, [this](int line) { terrain_ = line + 1; });
  depthRow->addWidget(terrainCombo_);
  layout->addWidget(depthBox);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  startButton_ = buttons->addButton(QStringLiteral("Start Test   "), QDialogButtonBox::ActionRole);
  startButton_->setObjectName(QStringLiteral("ButtonStart"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Writing back first makes the test run with the dialog's current choices.
  connect(startButton_, &QPushButton::clicked, this, [this] {
    WriteBack();
    if (startTest) startTest();
  });
  layout->addWidget(buttons);
  AddTabCycleKeys(this, memberTabs_);
}

QLayout* TFormEDMonGroupBattleTest::BuildMemberArea() {
  auto* memberForm = new QFormLayout;
  actorCombo_ = new QComboBox(this);
  actorCombo_->setObjectName(QStringLiteral("ComboActor"));
  // Lines index into ActorChoices(member_), the same list ShowMember filled. Picking an actor
  // resets the level and equipment to that actor's starting values.
  connect(actorCombo_, &QComboBox::activated, this, [this](int line) {
    const std::vector<int32_t> ids = ActorChoices(member_);
    if (line < 0 || size_t(line) >= ids.size()) return;
    members_[size_t(member_)].actor = ids[size_t(line)];
    ResetMember(members_[size_t(member_)]);
    ShowMember();
  });
  memberForm->addRow(QStringLiteral("Actor"), actorCombo_);
  levelDial_ = new TDialEdit(this);
  levelDial_->setObjectName(QStringLiteral("EditLevel"));
  connect(levelDial_, &TDialEdit::Changed, this, [this] {
    // ShowMember sets the dial while loading_ is true, so only user changes reach the member.
    if (loading_) return;
    members_[size_t(member_)].level = levelDial_->Value();
    ShowStats();
  });
  memberForm->addRow(QStringLiteral("Level"), levelDial_);

  equipment_ = std::make_unique<TEquipmentLists>(this, context_, QStringLiteral("ComboEquipment%1"));
  // Stores the new slots for the current member and refreshes the stats.
  equipment_->changed = [this](const EquipmentSlots& held) {
    members_[size_t(member_)].equipment = held;
    ShowStats();
  };
  auto* reset = new QPushButton(QStringLiteral("Reset to Default"), this);
  reset->setObjectName(QStringLiteral("ButtonReset"));
  connect(reset, &QPushButton::clicked, this, [this] {
    ResetMember(members_[size_t(member_)]);
    ShowMember();
  });

  auto* left = new QVBoxLayout;
  left->addLayout(memberForm);
  left->addLayout(equipment_->Layout());
  left->addWidget(reset, 0, Qt::AlignLeft);
  auto* row = new QHBoxLayout;
  row->addLayout(left, 1);
  row->addWidget(BuildStatsBox(), 0, Qt::AlignTop);
  return row;
}

QWidget* TFormEDMonGroupBattleTest::BuildStatsBox() {
  auto* box = new QGroupBox(QStringLiteral("Actor Stats"), this);
  box->setObjectName(QStringLiteral("GroupStats"));
  auto* grid = new QGridLayout(box);
  for (int p = 0; p < kParameterCount; ++p) {
    grid->addWidget(new QLabel(QString::fromLatin1(ParameterTable()[size_t(p)].caption), box), p, 0);
    stats_[size_t(p)] = new QLabel(box);
    stats_[size_t(p)]->setObjectName(QStringLiteral("LabelStat%1").arg(p + 1));
    stats_[size_t(p)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for a five-digit value plus a margin.
    stats_[size_t(p)]->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("99999")) + 8);
    grid->addWidget(stats_[size_t(p)], p, 1);
  }
  statsBox_ = box;
  return box;
}

void TFormEDMonGroupBattleTest::LoadSettings() {
  const TLcfSystem& system = context_.database.system;
  // The formation is kept as stored and clamped only for display. The depth is clamped to 0..2, an
  // out-of-range terrain becomes 1, and at most four members are read.
  formation_ = system.battleTestFormation;
  fieldDepth_ = std::clamp(system.battleTestFieldDepth, 0, 2);
  terrain_ = system.battleTestTerrain;
  if (terrain_ < 1 || terrain_ > context_.database.terrain.Count()) terrain_ = 1;
  partySize_ = std::min(system.testParty.Count(), 4);
  for (int i = 0; i < partySize_; ++i) {
    const TLcfTestPlayerItem* stored = system.testParty.ItemAt(i);
    Member& member = members_[size_t(i)];
    member.actor = stored->actor;
    member.level = stored->level;
    for (int slot = 0; slot < TLcfPlayerItem::kEquipmentSlots; ++slot)
      member.equipment[size_t(slot)] = stored->Equipment(slot);
  }
  // loading_ keeps change handlers quiet while the widgets take the stored values.
  loading_ = true;
  partyCombo_->setCurrentIndex(partySize_);
  formationCombo_->setCurrentIndex(std::clamp(formation_, 0, 4));
  depthGroup_->button(fieldDepth_)->setChecked(true);
  terrainCombo_->setCurrentIndex(terrain_ - 1);
  loading_ = false;
  ShowFormationState();
  // Shows member 1 even for an empty party, with its controls disabled.
  SelectMember(0);
}

void TFormEDMonGroupBattleTest::ShowFormationState() {
  const bool manual = ManualLayout();
  EnableComboLine(formationCombo_, 3, !manual);
  EnableComboLine(formationCombo_, 4, !manual);
  // A stored surround or pincer attack is shown as its side attack, and kept.
  int shown = std::clamp(formation_, 0, 4);
  if (manual && shown >= 3) shown -= 2;
  formationCombo_->setCurrentIndex(shown);
  depthBox_->setEnabled(!manual);
  terrainCombo_->setEnabled(!manual && fieldDepth_ == 0);
  // A test needs at least one member.
  startButton_->setEnabled(partySize_ > 0);
}

// Lists every actor in database order, except those held by the other active members.
std::vector<int32_t> TFormEDMonGroupBattleTest::ActorChoices(int index) const {
  std::vector<int32_t> ids;
  for (const auto& actor : context_.database.actors) {
    bool used = false;
    for (int other = 0; other < partySize_; ++other) {
      if (other != index && members_[size_t(other)].actor == actor.Id()) used = true;
    }
    if (!used) ids.push_back(actor.Id());
  }
  return ids;
}

void TFormEDMonGroupBattleTest::ResetMember(Member& member) {
  const TLcfPlayerItem* actor = context_.database.actors.FindById(member.actor);
  // An actor id not in the database leaves the member unchanged.
  if (!actor) return;
  member.level = actor->initialLevel;
  member.equipment = actor->initialEquipment;
}

void TFormEDMonGroupBattleTest::SetPartySize(int size) {
  // Clamped to 0..min(4, actor count).
  size = std::clamp(size, 0, std::min(4, context_.database.actors.Count()));
  // Each new slot gets the lowest actor not used by earlier slots, with that actor's starting
  // level and equipment. Example: growing from 1 to 3 with member 1 on actor 2 gives actors 1 and
  // 3. When the party shrinks, the dropped members are kept here but not written back.
  for (int i = partySize_; i < size; ++i) {
    std::vector<int32_t> others;
    for (int other = 0; other < i; ++other) others.push_back(members_[size_t(other)].actor);
    members_[size_t(i)].actor = LowestFreeActor(others, context_.database.actors.Count());
    ResetMember(members_[size_t(i)]);
  }
  partySize_ = size;
  loading_ = true;
  partyCombo_->setCurrentIndex(size);
  loading_ = false;
  // Keeps the current member if it still exists, else the last one, or member 0 for an empty
  // party.
  SelectMember(std::min(member_, std::max(0, size - 1)));
  ShowFormationState();
}

void TFormEDMonGroupBattleTest::SelectMember(int index) {
  member_ = std::clamp(index, 0, 3);
  ShowMember();
}

void TFormEDMonGroupBattleTest::ShowMember() {
  loading_ = true;
  for (int i = 0; i < 4; ++i) memberTabs_->setTabEnabled(i, i < partySize_);
  memberTabs_->setCurrentIndex(member_);
  const bool active = member_ < partySize_;
  Member& member = members_[size_t(member_)];
  actorCombo_->clear();
  const std::vector<int32_t> ids = ActorChoices(member_);
  for (int32_t id : ids) {
    const TLcfPlayerItem* actor = context_.database.actors.FindById(id);
    actorCombo_->addItem(ProjectText(FormatListEntry(id, actor->name), context_.codePage));
  }
  // If the member's actor isn't among the choices, the combo shows no line.
  const auto found = std::find(ids.begin(), ids.end(), member.actor);
  actorCombo_->setCurrentIndex(found == ids.end() ? -1 : int(found - ids.begin()));
  const TLcfPlayerItem* actor = context_.database.actors.FindById(member.actor);
  // The level range runs from the actor's initial level to its maximum, or 1..99 without an actor.
  levelDial_->SetRange(actor ? actor->initialLevel : 1, actor ? actor->maximumLevel : 99);
  levelDial_->SetValue(member.level);
  // The member takes whatever value the dial holds after SetRange and SetValue.
  member.level = levelDial_->Value();
  ReleaseSecondHand(member.equipment, context_.database.items);
  if (actor) {
    equipment_->Show(*actor, member.equipment);
  } else {
    // Without a known actor, empty slots are shown with a default actor record.
    equipment_->Show(TLcfPlayerItem(), EquipmentSlots{});
  }
  // Only an active member with a known actor can be edited.
  equipment_->SetEnabled(active && actor);
  actorCombo_->setEnabled(active);
  levelDial_->setEnabled(active);
  loading_ = false;
  ShowStats();
}

QString TFormEDMonGroupBattleTest::StatText(int parameter) const {
  return stats_[size_t(parameter)]->text();
}

void TFormEDMonGroupBattleTest::ShowStats() {
  const Member& member = members_[size_t(member_)];
  const TLcfPlayerItem* actor = context_.database.actors.FindById(member.actor);
  for (int p = 0; p < kParameterCount; ++p) {
    // Each label shows EquippedParameter for the member's level and equipment, or is blank without
    // an actor.
    stats_[size_t(p)]->setText(actor
                                   ? QString::number(EquippedParameter(
                                         *actor, p, member.level, member.equipment, context_.database.items))
                                   : QString());
  }
  statsBox_->setEnabled(member_ < partySize_ && actor);
}

void TFormEDMonGroupBattleTest::WriteBack() {
  TLcfSystem& system = context_.database.system;
  system.battleTestFormation = formation_;
  system.battleTestFieldDepth = fieldDepth_;
  system.battleTestTerrain = terrain_;
  // The stored party is resized to the dialog's size, so members past it are dropped.
  system.testParty.Resize(partySize_);
  for (int i = 0; i < partySize_; ++i) {
    TLcfTestPlayerItem* stored = system.testParty.ItemAt(i);
    const Member& member = members_[size_t(i)];
    stored->actor = member.actor;
    stored->level = member.level;
    for (int slot = 0; slot < TLcfPlayerItem::kEquipmentSlots; ++slot)
      stored->SetEquipment(slot, member.equipment[size_t(slot)]);
  }
}

void TFormEDMonGroupBattleTest::accept() {
  // OK stores the settings before the dialog closes; Cancel stores nothing.
  WriteBack();
  TFormLcfBase::accept();
}

void TFormEDMonGroupBattleTest::RunTest() {
  const BattleTestEnvironment& environment = BattleTestEnvironment::Shared();
  RunTroopBattleTest(
      this, context_,
      {troopId_, fieldDepth_, formation_, terrain_, environment.fullScreen && environment.fullScreen()});
}

BattleTestResult RunTroopBattleTest(QWidget* owner, TDataBaseContext& context,
                                    const BattleTestRequest& request) {
  BattleTestPlan plan;
  plan.projectFolder = context.projectFolder;
  plan.scratchFolder = TempFolder();
  // The runtime is looked up in the project folder ignoring case, run there with arguments built
  // from the request.
  plan.launch = {FindEntryIgnoringCase(context.projectFolder, kRuntimeFileName), BattleTestArguments(request),
                 context.projectFolder};
  BattleTestServices services;
  // A save that throws is reported to the user and counts as a failed save.
  services.saveDatabase = [&context] {
    try {
      return context.database.SaveDataBase(context.projectFolder, context.editorFolder, context.prompter);
    } catch (const std::exception& error) {
      ErrorBox(context.prompter, error.what());
      return false;
    }
  };
  // Starts the runtime and blocks in a modal wait dialog, centred over the owner and titled like
  // it.
  services.runRuntime = [owner](const ProcessLaunch& launch) {
    ChildProcess runtime;
    runtime.Start(launch);
    TFormProcessWait wait(owner, runtime);
    wait.setWindowTitle(owner ? owner->windowTitle() : QStringLiteral("Battle Test"));
    CenterOverOwner(&wait);
    wait.exec();
  };
  services.releaseAudio = [] { AudioDestroy(); };
  services.restoreAudio = [] {
    // The wave output is opened only when the audio system is created again.
    if (AudioCreate()) AudioOpenWave();
  };
  return RunBattleTest(plan, services, context.prompter);
}

}  // namespace tessaly
