/*
 * Lays out and drives the actor page of the database window. PlayerFields binds the plain actor
 * fields to named controls. BuildLayout arranges them in three columns together with the graphic
 * previews, parameter curves, experience summary, equipment lists and the skill and rank column.
 * For each record the base page calls PrepareRecord, which repairs the record and resets the level
 * ranges, and then LoadControls. UpdateView refreshes enabled states, level limits and derived
 * texts. Edits come back through FieldWritten, the buttons and the callbacks, each ending in
 * DoModified.
 */
#include "editor/dbedit/ED_Player.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/DialEdit.h"

namespace tessaly {

namespace {

using P = TLcfPlayerItem;

// Object names key the controls for Label, Control and As, both below and in BuildLayout. The two
// level dials start at 1 to kMaxLevel, and UpdateView then narrows them against each other.
std::vector<FieldBinding> PlayerFields() {
  return {
      TextRow<P>("OverEdit1", "Name", &P::name, 12, true),
      TextRow<P>("OverEdit2", "Nickname", &P::nickname, 12),
      ComboRow<P>("ComboBox7", "Class", &P::classId, 0),
      DialRow<P>("DialEdit1", "Initial Level", &P::initialLevel, 1, kMaxLevel),
      DialRow<P>("DialEdit2", "Max Level", &P::maximumLevel, 1, kMaxLevel),
      CheckRow<P>("CheckBox2", "Critical Hits", &P::criticalHits),
      DialRow<P>("DialEdit3", "One in", &P::criticalHitRate, 1, 100),
      CheckRow<P>("CheckBox3", "Dual Wield", &P::dualWield),
      CheckRow<P>("CheckBox4", "Fixed Equip", &P::fixedEquipment),
      CheckRow<P>("CheckBox5", "Autobattle", &P::automaticBattle),
      CheckRow<P>("CheckBox6", "Mighty Guard", &P::strongGuard),
      CheckRow<P>("CheckBox1", "Transparent", &P::characterTransparent),
      ComboRow<P>("ComboBox9", "Animations", &P::battlerAnimation, 1),
      ComboRow<P>("ComboBox6", "Barehand Animation", &P::unarmedAnimation, 1),
  };
}

QPushButton* NamedPush(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

TFormEDPlayer::TFormEDPlayer(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Actors", clipformat::kActors}, context.database.actors, owner) {
  setObjectName(QStringLiteral("FormEDPlayer"));
  // Binding comes first, because BuildLayout fetches the bound controls through Binder(). The name
  // combos are filled before Start.
  TFieldBinder& binder = Bind(PlayerFields());
  const TLcfDataBase& db = context.database;
  FillNameCombo(binder.As<QComboBox>("ComboBox7"), db.classes, context.codePage, true);
  FillNameCombo(binder.As<QComboBox>("ComboBox9"), db.battlerAnimations, context.codePage, false);
  FillNameCombo(binder.As<QComboBox>("ComboBox6"), db.animations, context.codePage, false);
  BuildLayout();
  Start();
}

void TFormEDPlayer::BuildLayout() {
  TFieldBinder& b = *Binder();
  QWidget* body = Body();
  // Stacks a bound field's label above its control, with tight spacing.
  auto labeled = [&b](const char* name) {
    auto* box = new QVBoxLayout;
    box->setSpacing(1);
    box->addWidget(b.Label(name));
    box->addWidget(b.Control(name));
    return box;
  };

  // Left column: identity, levels, options, graphics.
  auto* left = new QVBoxLayout;
  left->addLayout(labeled("OverEdit1"));
  left->addLayout(labeled("OverEdit2"));
  auto* classRow = new QHBoxLayout;
  classRow->addLayout(labeled("ComboBox7"), 1);
  // The Apply button is kept as a member because UpdateView enables it only while the class id is
  // above 0.
  button4_ = NamedPush("Button4", QStringLiteral("Apply"), body);
  classRow->addWidget(button4_, 0, Qt::AlignBottom);
  left->addLayout(classRow);
  auto* levels = new QHBoxLayout;
  levels->addLayout(labeled("DialEdit1"));
  levels->addLayout(labeled("DialEdit2"));
  left->addLayout(levels);
  auto* critical = new QGroupBox(QStringLiteral("Critical Rate"), body);
  auto* criticalRow = new QHBoxLayout(critical);
  criticalRow->addWidget(b.Control("CheckBox2"));
  criticalRow->addWidget(b.Label("DialEdit3"));
  criticalRow->addWidget(b.Control("DialEdit3"));
  left->addWidget(critical);
  auto* options = new QGroupBox(QStringLiteral("Options"), body);
  auto* optionGrid = new QGridLayout(options);
  optionGrid->addWidget(b.Control("CheckBox3"), 0, 0);
  optionGrid->addWidget(b.Control("CheckBox4"), 0, 1);
  optionGrid->addWidget(b.Control("CheckBox5"), 1, 0);
  optionGrid->addWidget(b.Control("CheckBox6"), 1, 1);
  left->addWidget(options);
  auto* graphics = new QGroupBox(QStringLiteral("Graphics"), body);
  auto* graphicsGrid = new QGridLayout(graphics);
  walkingFrame_ = new TWalkingPreview(context_.resolver, graphics);
  walkingFrame_->setObjectName(QStringLiteral("ScrollFrame1"));
  faceFrame_ = new TFacePreview(context_.resolver, graphics);
  faceFrame_->setObjectName(QStringLiteral("ScrollFrame2"));
  auto* button1 = NamedPush("Button1", QStringLiteral("&Set"), graphics);
  auto* button2 = NamedPush("Button2", QStringLiteral("&Set"), graphics);
  // Each Set button is usable only when its picker service is registered. The click handlers check
  // this again.
  button1->setEnabled(static_cast<bool>(PickerServices::Shared().pickCharacter));
  button2->setEnabled(static_cast<bool>(PickerServices::Shared().pickFace));
  graphicsGrid->addWidget(walkingFrame_, 0, 0);
  graphicsGrid->addWidget(button1, 1, 0);
  graphicsGrid->addWidget(b.Control("CheckBox1"), 2, 0);
  graphicsGrid->addWidget(faceFrame_, 0, 1);
  graphicsGrid->addWidget(button2, 1, 1);
  left->addWidget(graphics);
  left->addStretch(1);

  // Middle column: curves, experience, equipment, animations.
  auto* middle = new QVBoxLayout;
  middle->addWidget(ParameterGraphGroup(body, graphs_, [this](int parameter) { ParameterOpen(parameter); }));
  auto* experience = new QGroupBox(QStringLiteral("Experience Curve"), body);
  auto* experienceRow = new QHBoxLayout(experience);
  panel2_ = new QLabel(experience);
  panel2_->setObjectName(QStringLiteral("Panel2"));
  panel2_->setFrameShape(QFrame::StyledPanel);
  auto* button3 = NamedPush("Button3", QStringLiteral("&Set"), experience);
  experienceRow->addWidget(panel2_, 1);
  experienceRow->addWidget(button3);
  middle->addWidget(experience);
  auto* equipment = new QGroupBox(QStringLiteral("Initial Equipment"), body);
  equipment_ = std::make_unique<TEquipmentLists>(equipment, context_, QStringLiteral("ComboBox%1"));
  equipment->setLayout(equipment_->Layout());
  // Equipment is written back as a whole set. Changes made while the lists are filled during
  // loading are ignored, as is any change while no actor is selected.
  equipment_->changed = [this](const EquipmentSlots& held) {
    if (Loading() || !Actor()) return;
    Actor()->initialEquipment = held;
    DoModified();
  };
  middle->addWidget(equipment);
  auto* animationRow = new QHBoxLayout;
  auto* animationCombos = new QVBoxLayout;
  animationCombos->addLayout(labeled("ComboBox9"));
  animationCombos->addLayout(labeled("ComboBox6"));
  animationRow->addLayout(animationCombos, 1);
  battler_ = new TBattlerPreview(context_.resolver, body);
  battler_->setObjectName(QStringLiteral("PaintBox1"));
  animationRow->addWidget(battler_);
  middle->addLayout(animationRow);
  middle->addStretch(1);

  // Only the rank lists are owned by this page and moved out of the column; the skill list pointer
  // is copied.
  TSkillRankColumn right(
      body, context_, QStringLiteral("Element Guard"), [this] { DoModified(); },
      [this](bool state, int32_t id, uint8_t rank) { RankMarked(state, id, rank); });
  skills_ = right.skills;
  ranks_ = std::move(right.ranks);

  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left, 3);
  columns->addLayout(middle, 3);
  columns->addLayout(right.layout, 3);

  connect(button4_, &QPushButton::clicked, this, &TFormEDPlayer::Button4Click);
  connect(button3, &QPushButton::clicked, this, &TFormEDPlayer::Button3Click);
  connect(button1, &QPushButton::clicked, this, &TFormEDPlayer::Button1Click);
  connect(button2, &QPushButton::clicked, this, &TFormEDPlayer::Button2Click);
}

void TFormEDPlayer::PrepareRecord() {
  const TLcfDataBase& db = context_.database;
  // Runs before the controls load. RepairReferences gets the current counts of animations, battler
  // animations and classes to check the actor's ids against, and the ranks are prepared against
  // the database.
  Actor()->RepairReferences(db.animations.Count(), db.battlerAnimations.Count(), db.classes.Count());
  Actor()->ReleaseSecondHand(db.items);
  PrepareRanks(*Actor(), db);
  TFieldBinder& b = *Binder();
  // UpdateView narrows each level dial by the other's value, so both are reset to the full range
  // before the next record loads. Otherwise the old limits could cut off its values. Example:
  // after an actor with Max Level 10, Initial Level would allow only 1..10, and a new actor
  // starting at 20 would not fit. The blocker keeps the range change from sending signals.
  for (const char* name : {"DialEdit1", "DialEdit2"}) {
    QSignalBlocker block(b.Control(name));
    b.As<TDialEdit>(name)->SetRange(1, kMaxLevel);
  }
}

void TFormEDPlayer::LoadControls() {
  TLcfPlayerItem* actor = Actor();
  RebuildEquipment();
  skills_->ShowRecord(actor);
  ranks_->Load(*actor);
  ShowGraphics();
}

void TFormEDPlayer::UpdateView() {
  TLcfPlayerItem* actor = Actor();
  if (!actor) return;
  TFieldBinder& b = *Binder();
  b.Control("DialEdit3")->setEnabled(actor->criticalHits);
  b.Label("DialEdit3")->setEnabled(actor->criticalHits);
  {
    // Initial Level may not exceed Max Level. Example: initial 5 and max 50 give Initial Level a
    // range of 1..50 and Max Level a range of 5..kMaxLevel. std::max keeps each bound at 1 or more
    // when a stored level is 0, and the blockers keep the range change from being sent out as an
    // edit.
    QSignalBlocker block1(b.Control("DialEdit1"));
    QSignalBlocker block2(b.Control("DialEdit2"));
    b.As<TDialEdit>("DialEdit1")->SetRange(1, std::max(1, actor->maximumLevel));
    b.As<TDialEdit>("DialEdit2")->SetRange(std::max(1, actor->initialLevel), kMaxLevel);
  }
  button4_->setEnabled(actor->classId > 0);
  panel2_->setText(ExperienceSummary(*actor));
  ShowParameters();
}

void TFormEDPlayer::FieldWritten(const FieldBinding& row) {
  const std::string name = row.objectName;
  // A class change or Dual Wield can change the equipment slots, so the lists are rebuilt.
  // Transparent and the battle animation change the previews. The base handling runs after both.
  if (name == "ComboBox7" || name == "CheckBox3") RebuildEquipment();
  if (name == "CheckBox1" || name == "ComboBox9") ShowGraphics();
  TFormDataListPage::FieldWritten(row);
}

void TFormEDPlayer::RebuildEquipment() {
  // Show receives the whole actor as well as the held items, so the lists can follow its class and
  // Dual Wield setting.
  equipment_->Show(*Actor(), Actor()->initialEquipment);
}

void TFormEDPlayer::ShowParameters() {
  for (int p = 0; p < kParameterCount; ++p) {
    // Each graph shows its curve together with the current value, which is worked out from the
    // items and ByClass(); for example, a value of 120 shows as "Now:120".
    const int now = Actor()->CurrentParameter(p, context_.database.items, ByClass());
    graphs_[p]->SetCurve(Actor()->Curve(p), QStringLiteral("Now:%1").arg(now));
  }
}

void TFormEDPlayer::ShowGraphics() {
  TLcfPlayerItem* actor = Actor();
  walkingFrame_->SetCharacter(actor->characterFile, actor->characterIndex, actor->characterTransparent);
  // Tooltips give the file names in the project's code page, since the previews show only
  // pictures.
  walkingFrame_->setToolTip(ProjectText(actor->characterFile, context_.codePage));
  faceFrame_->SetFace(actor->faceFile, actor->faceIndex);
  faceFrame_->setToolTip(ProjectText(actor->faceFile, context_.codePage));
  // FindById may return null for an id without an entry; the pointer is handed on as it is.
  battler_->SetAnimation(context_.database.battlerAnimations.FindById(actor->battlerAnimation));
}

void TFormEDPlayer::RankMarked(bool state, int32_t id, uint8_t rank) {
  // Loading() is checked so that filling the rank lists while a record loads neither writes back
  // nor marks the page modified. A true state targets the state ranks; false targets the element
  // ranks.
  if (Loading() || !Actor()) return;
  if (state) {
    Actor()->SetConditionRank(id, rank);
  } else {
    Actor()->SetAttributeRank(id, rank);
  }
  DoModified();
}

void TFormEDPlayer::Button4Click() {
  TLcfPlayerItem* actor = Actor();
  if (!actor) return;
  const TLcfJobItem* job = context_.database.classes.FindById(actor->classId);
  // A missing class leaves the actor untouched. Otherwise the class settings are copied in, and
  // ReloadRecord shows them all, since many bound fields may change at once.
  if (!job) return;
  actor->CopyClassSettingsFrom(*job);
  ReloadRecord();
  DoModified();
}

void TFormEDPlayer::Button3Click() {
  // The page is marked modified only when the curve dialog returns true.
  if (Actor() && EditExperienceCurve(window(), *Actor())) DoModified();
}

void TFormEDPlayer::ParameterOpen(int parameter) {
  // Opens the curve dialog at the clicked parameter; the page is marked modified only when the
  // dialog returns true.
  if (Actor() && EditParameterCurves(window(), *Actor(), parameter)) DoModified();
}

void TFormEDPlayer::Button1Click() {
  TLcfPlayerItem* actor = Actor();
  auto& pick = PickerServices::Shared().pickCharacter;
  if (!actor || !pick) return;
  CharacterChoice choice;
  choice.name = actor->characterFile;
  choice.index = actor->characterIndex;
  choice.translucent = actor->characterTransparent;
  // Only the file and index are taken back from the choice; transparency stays with the bound
  // CheckBox1.
  if (!pick(window(), choice, false)) return;
  actor->characterFile = choice.name;
  actor->characterIndex = choice.index;
  ShowGraphics();
  DoModified();
}

void TFormEDPlayer::Button2Click() {
  TLcfPlayerItem* actor = Actor();
  auto& pick = PickerServices::Shared().pickFace;
  if (!actor || !pick) return;
  FaceChoice choice{actor->faceFile, actor->faceIndex};
  // A cancelled pick leaves the face untouched.
  if (!pick(window(), choice)) return;
  actor->faceFile = choice.name;
  actor->faceIndex = choice.index;
  ShowGraphics();
  DoModified();
}

// Creates the actor page for the given tab, with owner passed on as its parent.
TFormDataBaseBase* CreatePlayerPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDPlayer(context, tab, owner);
}

}  // namespace tessaly
