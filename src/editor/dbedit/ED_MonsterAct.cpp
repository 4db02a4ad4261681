/*
 * Describes one enemy attack pattern and edits it. ConditionLimitsOf is the one table of value
 * limits per condition type. ChooseConditionType, ConditionValuesValid and the dialog's UpdateView
 * all read it, so the default values, the OK check and the dial ranges stay in step. The two Text
 * functions build the column texts the enemy page lists for each action. TFormEDMonsterAct edits
 * the act it is given directly: a condition type change resets both values, and OK is refused
 * while a range is reversed.
 */
#include "editor/dbedit/ED_MonsterAct.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/PageForms.h"
#include "editor/dbedit/PlayerPageParts.h"

namespace tessaly {

namespace {

using M = TLcfMonsterActItem;

// The order matters, because basicAction indexes this table for the list text and the Basic Action
// combo is filled in the same order.
constexpr const char* kBasicActions[] = {"Normal Attack", "Double Attack", "Defend", "Watch",
                                         "Charge",        "Self-Destruct", "Escape", "Do Nothing"};

// Returns "?" for an id that has no entry in the catalog.
QString NameOrMissing(const TCatalog& catalog, int32_t id, CodePage codePage) {
  const TCatalogItem* item = catalog.FindById(id);
  return item ? ProjectText(item->name, codePage) : QStringLiteral("?");
}

// A range shows its first value alone when both are equal.
QString RangeText(int32_t first, int32_t second) {
  // Example: (1, 8) gives "1-8", and (50, 50) gives "50".
  return first == second ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(second);
}

// The two condition dials get their real ranges from ConditionLimitsOf in UpdateView, not from the
// 0..100 given here. A write to ComboBox5 also triggers ConditionTypeChange through the
// constructor's callback.
std::vector<FieldBinding> ActFields() {
  return {
      ByteComboRow<M>("ComboBox1", "Behaviour", &M::kind, M::kBasicAction),
      ByteComboRow<M>("ComboBox2", "Basic Action", &M::basicAction, 0),
      ComboRow<M>("ComboBox3", "Skills", &M::skill, 1),
      ComboRow<M>("ComboBox4", "Transform", &M::transformTarget, 1),
      ByteComboRow<M>("ComboBox5", "Type", &M::conditionType, M::kAlways),
      DialRow<M>("DialEdit1", "First", &M::conditionValueA, 0, 100),
      DialRow<M>("DialEdit2", "Second", &M::conditionValueB, 0, 100),
      DialRow<M>("DialEdit3", "Rating", &M::rating, 1, 100),
      CheckRow<M>("CheckBox1", "Switch ON after action", &M::switchOnAfterAction),
      CheckRow<M>("CheckBox2", "Switch OFF after action", &M::switchOffAfterAction),
  };
}

}  // namespace

// Turn Count is the only type that has values but no range check, because its two numbers are
// shown as "Ax+B" rather than as a span. Every type not listed, Always and Switch included, gets
// all zeros, and UpdateView reads that as having no values.
ConditionLimits ConditionLimitsOf(uint8_t conditionType) {
  switch (conditionType) {
    case M::kTurnCount:
      return {0, 100, 0, 100, false};
    case M::kGroupSize:
      return {1, 8, 1, 8, true};
    case M::kMonsterHp:
    case M::kMonsterMp:
    case M::kActorHealth:
      return {0, 100, 0, 100, true};
    case M::kAverageActorLevel:
      return {1, 99, 1, 99, true};
    default:
      return {0, 0, 0, 0, false};
  }
}

QString ActionBehaviourText(const TLcfMonsterActItem& act, const TLcfDataBase& database, CodePage codePage) {
  switch (act.kind) {
    case M::kSkill:
      return NameOrMissing(database.skills, act.skill, codePage);
    case M::kTransform:
      return QStringLiteral("Transform:") + NameOrMissing(database.enemies, act.transformTarget, codePage);
    default:
      // Any basicAction past the end of the table shows "?".
      return act.basicAction < std::size(kBasicActions) ? QString::fromLatin1(kBasicActions[act.basicAction])
                                                        : QStringLiteral("?");
  }
}

QString ActionConditionText(const TLcfMonsterActItem& act, const TLcfDataBase& database, CodePage codePage) {
  const int32_t a = act.conditionValueA;
  const int32_t b = act.conditionValueB;
  switch (act.conditionType) {
    case M::kSwitch: {
      // The existence check means SwitchReferenceText is only called for ids the database has; any
      // other id shows "?".
      const bool exists = database.switches.FindById(act.conditionSwitch) != nullptr;
      return QStringLiteral("Switch [%1] is ON")
          .arg(exists ? SwitchReferenceText(database, act.conditionSwitch, codePage) : QStringLiteral("?"));
    }
    case M::kTurnCount:
      // Example: A=0 and B=5 give "Turn count [5]"; A=3 and B=0 give "[3x]"; A=3 and B=1 give
      // "[3x+1]".
      if (a == 0) return QStringLiteral("Turn count [%1]").arg(b);
      if (b == 0) return QStringLiteral("Turn count [%1x]").arg(a);
      return QStringLiteral("Turn count [%1x+%2]").arg(a).arg(b);
    case M::kGroupSize:
      return QStringLiteral("Enemies Present: [%1]").arg(RangeText(a, b));
    case M::kMonsterHp:
      return QStringLiteral("Own HP [%1]%").arg(RangeText(a, b));
    case M::kMonsterMp:
      return QStringLiteral("Own MP [%1]%").arg(RangeText(a, b));
    case M::kAverageActorLevel:
      return QStringLiteral("Average Hero Level[%1]").arg(RangeText(a, b));
    case M::kActorHealth:
      return QString::fromUtf8("Average Actor Level[%1]\xEF\xBC\x85").arg(RangeText(a, b));
    default:
      return QStringLiteral("Always");
  }
}

// Example: Group Size gives 1 and 8, Monster HP gives 0 and 100, and Turn Count gives 0 and 0.
// Starting the second value at the maximum makes a fresh range cover everything, so it passes
// ConditionValuesValid.
void ChooseConditionType(TLcfMonsterActItem& act, uint8_t conditionType) {
  const ConditionLimits limits = ConditionLimitsOf(conditionType);
  act.conditionType = conditionType;
  act.conditionValueA = limits.firstMin;
  act.conditionValueB = conditionType == M::kTurnCount ? limits.secondMin : limits.secondMax;
}

// Example: Monster HP from 60 to 40 fails, while 40 to 60 passes. Turn Count passes with any pair,
// because its range flag is false.
bool ConditionValuesValid(const TLcfMonsterActItem& act) {
  return !ConditionLimitsOf(act.conditionType).range || act.conditionValueB >= act.conditionValueA;
}

TFormEDMonsterAct::TFormEDMonsterAct(TLcfMonsterActItem& act, TLcfDataBase& database, CodePage codePage,
                                     IPrompter& prompter, QWidget* owner)
    : QDialog(owner), act_(act), prompter_(prompter) {
  setObjectName(QStringLiteral("FormEDMonsterAct"));
  setWindowTitle(QStringLiteral("Attack Patterns"));
  // The binder reaches act_ through the first callback and gets the loading flag from the second.
  // It calls the third after each written field.
  binder_ = std::make_unique<TFieldBinder>(ActFields(), codePage, prompter);
  binder_->Build(this, {[this] { return &act_; }, [this] { return loading_; },
                        [this](const FieldBinding& row) {
                          // A type change resets both values before UpdateView applies the new
                          // ranges.
                          if (std::string_view(row.objectName) == "ComboBox5") ConditionTypeChange();
                          UpdateView();
                        }});
  FillComboLines(binder_->As<QComboBox>("ComboBox1"), {"Basic Action", "Skills", "Transform"});
  auto* basic = binder_->As<QComboBox>("ComboBox2");
  for (const char* action : kBasicActions) basic->addItem(QString::fromLatin1(action));
  FillNameCombo(binder_->As<QComboBox>("ComboBox3"), database.skills, codePage, false);
  FillNameCombo(binder_->As<QComboBox>("ComboBox4"), database.enemies, codePage, false);
  FillComboLines(binder_->As<QComboBox>("ComboBox5"),
                 {"Always", "Switch", "Turn Count", "Group Size", "Monster HP", "Monster MP",
                  "Average Actor Level", "Actor's Health"});
  // Each box edits one switch id member of act_ through a member pointer. The empty callback is
  // enough, because the dialog keeps no modified state of its own.
  auto idBox = [this, &database, codePage](const char* name, int32_t M::*field) {
    auto* box = new TSwitchBox(
        database, codePage, [this, field] { return &(act_.*field); }, [] {}, this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
  };
  TSwitchBox* conditionSwitch = idBox("DashBox1", &M::conditionSwitch);
  TSwitchBox* onSwitch = idBox("DashBox2", &M::switchToTurnOn);
  TSwitchBox* offSwitch = idBox("DashBox3", &M::switchToTurnOff);

  auto* behaviour = BoundGroup(*binder_, this, QStringLiteral("Behaviour"),
                               {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"});
  auto* condition =
      BoundGroup(*binder_, this, QStringLiteral("Condition"), {"ComboBox5", "DialEdit1", "DialEdit2"});
  // The switch boxes have no binding, so they are placed by hand in rows past the bound fields,
  // spanning both the label and control columns.
  static_cast<QGridLayout*>(condition->layout())->addWidget(conditionSwitch, 3, 0, 1, 2);
  auto* after = BoundGroup(*binder_, this, QString(), {"DialEdit3", "CheckBox1", "CheckBox2"});
  static_cast<QGridLayout*>(after->layout())->addWidget(onSwitch, 3, 0, 1, 2);
  static_cast<QGridLayout*>(after->layout())->addWidget(offSwitch, 4, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOk"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormEDMonsterAct::ButtonOkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* column = new QVBoxLayout(this);
  column->addWidget(behaviour);
  column->addWidget(condition);
  column->addWidget(after);
  column->addWidget(buttons);
  Load();
  // Load fills only the bound controls; the switch boxes read their ids from act_ when refreshed.
  conditionSwitch->Refresh();
  onSwitch->Refresh();
  offSwitch->Refresh();
}

TFormEDMonsterAct::~TFormEDMonsterAct() = default;

void TFormEDMonsterAct::Load() {
  // loading_ marks control changes as coming from loading, not from the user. UpdateView runs
  // first so that the dials carry the current type's ranges before the values are put in.
  loading_ = true;
  UpdateView();
  binder_->Load(act_);
  loading_ = false;
}

void TFormEDMonsterAct::UpdateView() {
  const ConditionLimits limits = ConditionLimitsOf(act_.conditionType);
  // Types whose limits are all zero, such as Always and Switch, have a firstMax of 0, so both
  // dials are disabled for them.
  const bool hasValues = limits.firstMax > 0;
  auto* first = binder_->As<TDialEdit>("DialEdit1");
  auto* second = binder_->As<TDialEdit>("DialEdit2");
  first->SetRange(limits.firstMin, limits.firstMax);
  second->SetRange(limits.secondMin, limits.secondMax);
  first->setEnabled(hasValues);
  second->setEnabled(hasValues);
  // Only the combo that matches the behaviour kind is enabled; the others keep their values.
  binder_->Control("ComboBox2")->setEnabled(act_.kind == M::kBasicAction);
  binder_->Control("ComboBox3")->setEnabled(act_.kind == M::kSkill);
  binder_->Control("ComboBox4")->setEnabled(act_.kind == M::kTransform);
  // The switch boxes are found by the object names set in the constructor.
  findChild<QWidget*>(QStringLiteral("DashBox1"))->setEnabled(act_.conditionType == M::kSwitch);
  findChild<QWidget*>(QStringLiteral("DashBox2"))->setEnabled(act_.switchOnAfterAction);
  findChild<QWidget*>(QStringLiteral("DashBox3"))->setEnabled(act_.switchOffAfterAction);
}

void TFormEDMonsterAct::ConditionTypeChange() {
  // act_ already holds the newly chosen type here. This call resets the values to that type's
  // defaults and reloads every bound control.
  ChooseConditionType(act_, act_.conditionType);
  Load();
}

void TFormEDMonsterAct::ButtonOkClick() {
  // On failure the dialog stays open so the values can be corrected.
  if (!ConditionValuesValid(act_)) {
    ErrorBox(prompter_, kInvalidConditionText);
    return;
  }
  accept();
}

}  // namespace tessaly
