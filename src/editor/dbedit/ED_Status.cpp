/*
 * Builds the state page of the database window. A table of field bindings ties each named control
 * to a member of the state record, and the constructor fills the combo lines, lays the bound
 * controls out in three columns, then starts the page. StatusRules works out, from the current
 * state alone, which controls are open and what the HP and MP group titles say. UpdateView applies
 * those rules, and FieldWritten runs it again after every edit, so a change such as setting HP to
 * "No Change" greys its edits at once. UpdateView dereferences the group pointers that BuildLayout
 * sets, so BuildLayout has to run before any UpdateView call; the constructor calls it ahead of
 * Start.
 */
#include "editor/dbedit/ED_Status.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editor/dbedit/PageForms.h"

namespace tessaly {

namespace {

using S = TLcfStatusItem;

constexpr int32_t kNoChange = 2;  // stat effect and HP/MP direction
constexpr int32_t kDecrease = 0;
// Sets the colour dial's range to 0 through 19.
constexpr int kColourCount = 20;  // the font colours of a system graphic
// Sets how many lines the animation combo gets in the constructor.
constexpr int kAnimationCount = 32;

// Each row pairs a control's object name with a caption, a member of the state record and, for
// dials, an inclusive range; for example, a chance of 0 to 100. BuildLayout and UpdateView find
// controls by these object names through the binder, so a renamed row must be renamed in both
// places too.
std::vector<FieldBinding> StatusFields() {
  return {
      TextRow<S>("OverEdit1", "Name", &S::name, 8, true),
      DialRow<S>("DialEdit7", "Color", &S::colour, 0, kColourCount - 1),
      DialRow<S>("DialEdit1", "A", &S::chanceA, 0, 100),
      DialRow<S>("DialEdit2", "B", &S::chanceB, 0, 100),
      DialRow<S>("DialEdit3", "C", &S::chanceC, 0, 100),
      DialRow<S>("DialEdit4", "D", &S::chanceD, 0, 100),
      DialRow<S>("DialEdit5", "E", &S::chanceE, 0, 100),
      ByteComboRow<S>("ComboBox2", "", &S::persistence, S::kEndsAfterBattle),
      ByteComboRow<S>("ComboBox1", "Restrictions", &S::restriction, S::kNone),
      DialRow<S>("DialEdit6", "Rating", &S::rating, 0, 100),
      DialRow<S>("DialEdit11", "Accuracy Modifier (%)", &S::accuracyModifier, 0, 100),
      DialRow<S>("DialEdit8", "Recover Naturally from turn", &S::recoveryTurn, 0, 999),
      DialRow<S>("DialEdit9", "with chance (%)", &S::recoveryChance, 0, 100),
      DialRow<S>("DialEdit10", "Recover when Hit (%)", &S::recoveryWhenHit, 0, 100),
      ComboRow<S>("ComboBox3", "Effect", &S::statEffect, 0),
      CheckRow<S>("CheckBox1", "Attack", &S::affectsAttack),
      CheckRow<S>("CheckBox2", "Defense", &S::affectsDefense),
      CheckRow<S>("CheckBox3", "Mind", &S::affectsMind),
      CheckRow<S>("CheckBox4", "Agility", &S::affectsAgility),
      CheckRow<S>("CheckBox5", "100% Dodge", &S::fullEvasion),
      CheckRow<S>("CheckBox6", "Reflect Magic", &S::reflectMagic),
      CheckRow<S>("CheckBox7", "Fixed Equipment", &S::fixedEquipment),
      CheckRow<S>("CheckBox8", "Skills with an ATK rate of", &S::limitAttackSkills),
      DialRow<S>("DialEdit12", "or more", &S::attackSkillLimit, 0, 999),
      CheckRow<S>("CheckBox9", "Skills with a MND rate of", &S::limitMindSkills),
      DialRow<S>("DialEdit13", "or more", &S::mindSkillLimit, 0, 999),
      ComboRow<S>("ComboBox4", "HP", &S::hpChangeDirection, 0),
      DialRow<S>("DialEdit14", "Percent of maximum (%)", &S::hpPerTurnPercent, 0, 100),
      DialRow<S>("DialEdit15", "plus", &S::hpPerTurnAmount, 0, 999),
      DialRow<S>("DialEdit16", "Amount", &S::hpOnMapAmount, 0, 100),
      DialRow<S>("DialEdit17", "every steps", &S::hpOnMapSteps, 0, 999),
      ComboRow<S>("ComboBox5", "MP", &S::mpChangeDirection, 0),
      DialRow<S>("DialEdit18", "Percent of maximum (%)", &S::mpPerTurnPercent, 0, 100),
      DialRow<S>("DialEdit19", "plus", &S::mpPerTurnAmount, 0, 999),
      DialRow<S>("DialEdit20", "Amount", &S::mpOnMapAmount, 0, 100),
      DialRow<S>("DialEdit21", "every steps", &S::mpOnMapSteps, 0, 999),
      ComboRow<S>("ComboBox6", "Animation", &S::animation, 0),
  };
}

}  // namespace

// The knock-out state (kKnockOutId) keeps only the name, colour, rate and removal groups open. A
// direction of 0 gives the "Decrease"/"Reduced" titles, and any other value gives the
// "Increase"/"Recovered" titles, including 2, whose edits are closed anyway. Example:
// hpChangeDirection 1 opens the HP edits and titles the turn group "Increase HP every turn in
// battle".
StatusViewRules StatusRules(const TLcfStatusItem& state) {
  const bool hpDecreases = state.hpChangeDirection == kDecrease;
  const bool mpDecreases = state.mpChangeDirection == kDecrease;
  // Aggregate initialisation is by position, so this order must follow the field order of
  // StatusViewRules exactly.
  return {
      state.Id() != TLcfStatusItem::kKnockOutId,
      state.statEffect != kNoChange,
      state.limitAttackSkills,
      state.limitMindSkills,
      state.hpChangeDirection != kNoChange,
      state.mpChangeDirection != kNoChange,
      hpDecreases ? "Decrease HP every turn in battle" : "Increase HP every turn in battle",
      hpDecreases ? "HP Reduced during Map Movement" : "HP Recovered during Map Movement",
      mpDecreases ? "Decrease MP every turn in battle" : "Increase MP every turn in battle",
      mpDecreases ? "MP Reduced during Map Movement" : "MP recovered during Map Movement",
  };
}

TFormEDStatus::TFormEDStatus(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "States", clipformat::kStates}, context.database.states, owner) {
  setObjectName(QStringLiteral("FormEDStatus"));
  TFieldBinder& b = Bind(StatusFields());
  // A byte combo's line index is the value written to the record, so each list's order fixes what
  // each stored number means.
  FillComboLines(b.As<QComboBox>("ComboBox1"), {"None", "Cannot Move", "Attack an enemy", "Attack an Ally"});
  FillComboLines(b.As<QComboBox>("ComboBox2"), {"Ends after Battle", "Persists after Battle"});
  FillComboLines(b.As<QComboBox>("ComboBox3"), {"Halved", "Double", "No Change"});
  for (const char* name : {"ComboBox4", "ComboBox5"})
    FillComboLines(b.As<QComboBox>(name), {"Decrease", "Increase", "No Change"});
  auto* animation = b.As<QComboBox>("ComboBox6");
  // The lines read 1 through 32, one for each combo index from 0 to 31.
  for (int shown = 1; shown <= kAnimationCount; ++shown) animation->addItem(QString::number(shown));
  BuildLayout();
  Start();
}

void TFormEDStatus::BuildLayout() {
  const TFieldBinder& b = *Binder();
  QWidget* body = Body();
  // Records a group in specialGroups_ and hands it back, so it can be added to a column in the
  // same expression. UpdateView turns all recorded groups on or off together.
  auto special = [this](QGroupBox* group) {
    specialGroups_.push_back(group);
    return group;
  };
  auto* left = new QVBoxLayout;
  left->addWidget(BoundGroup(b, body, QString(), {"OverEdit1", "DialEdit7"}));
  left->addWidget(BoundGroup(b, body, QStringLiteral("State Rate (%)"),
                             {"DialEdit1", "DialEdit2", "DialEdit3", "DialEdit4", "DialEdit5"}));
  left->addWidget(BoundGroup(b, body, QStringLiteral("Removal Conditions"), {"ComboBox2"}));
  left->addWidget(
      special(BoundGroup(b, body, QStringLiteral("Recovery"), {"DialEdit8", "DialEdit9", "DialEdit10"})));
  left->addWidget(
      special(BoundGroup(b, body, QString(), {"ComboBox1", "DialEdit6", "DialEdit11", "ComboBox6"})));
  left->addStretch(1);

  auto* middle = new QVBoxLayout;
  middle->addWidget(special(BoundGroup(b, body, QStringLiteral("Parameters"),
                                       {"ComboBox3", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})));
  middle->addWidget(
      special(BoundGroup(b, body, QStringLiteral("Options"), {"CheckBox5", "CheckBox6", "CheckBox7"})));
  middle->addWidget(special(BoundGroup(b, body, QStringLiteral("Unable to Use Skill"),
                                       {"CheckBox8", "DialEdit12", "CheckBox9", "DialEdit13"})));
  middle->addStretch(1);

  auto* right = new QVBoxLayout;
  // These four groups start with empty titles, because UpdateView sets their titles from
  // StatusRules on each refresh.
  hpTurn_ = special(BoundGroup(b, body, QString(), {"ComboBox4", "DialEdit14", "DialEdit15"}));
  hpMap_ = special(BoundGroup(b, body, QString(), {"DialEdit16", "DialEdit17"}));
  mpTurn_ = special(BoundGroup(b, body, QString(), {"ComboBox5", "DialEdit18", "DialEdit19"}));
  mpMap_ = special(BoundGroup(b, body, QString(), {"DialEdit20", "DialEdit21"}));
  for (QGroupBox* group : {hpTurn_, hpMap_, mpTurn_, mpMap_}) right->addWidget(group);
  right->addStretch(1);

  // The column layout is installed on the page body, and each column gets stretch 1, so the three
  // share the width equally.
  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left, 1);
  columns->addLayout(middle, 1);
  columns->addLayout(right, 1);
}

void TFormEDStatus::FieldWritten(const FieldBinding& row) {
  // The base call runs first so that the record already holds the new value when UpdateView reads
  // it through StatusRules.
  TFormDataListPage::FieldWritten(row);
  UpdateView();
}

void TFormEDStatus::UpdateView() {
  const TLcfStatusItem* state = State();
  // When no record is current, for example on an empty list, the controls are left as they are.
  if (!state) return;
  const StatusViewRules rules = StatusRules(*state);
  // In Qt a child inside a disabled group stays disabled even when it is enabled itself. So for
  // the knock-out state, the per-control rules below have no visible effect.
  for (QGroupBox* group : specialGroups_) group->setEnabled(rules.specialGroups);
  const TFieldBinder& b = *Binder();
  // Looks each name up through the binder; every name passed here is one of the rows in
  // StatusFields.
  auto enable = [&b](std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) b.Control(name)->setEnabled(on);
  };
  enable({"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"}, rules.parameterBoxes);
  enable({"DialEdit12"}, rules.attackLimit);
  enable({"DialEdit13"}, rules.mindLimit);
  enable({"DialEdit14", "DialEdit15", "DialEdit16", "DialEdit17"}, rules.hpEdits);
  enable({"DialEdit18", "DialEdit19", "DialEdit20", "DialEdit21"}, rules.mpEdits);
  hpTurn_->setTitle(QString::fromLatin1(rules.hpTurnTitle));
  hpMap_->setTitle(QString::fromLatin1(rules.hpMapTitle));
  mpTurn_->setTitle(QString::fromLatin1(rules.mpTurnTitle));
  mpMap_->setTitle(QString::fromLatin1(rules.mpMapTitle));
}

TFormDataBaseBase* CreateStatusPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDStatus(context, tab, owner);
}

}  // namespace tessaly
