/*
 * Edits per-actor weapon settings on a copy. The constructor copies the settings, grows the copy
 * to one entry per actor, and builds a form of combo and check rows from SettingFields through a
 * TFieldBinder. The binder reads and writes whatever item Current returns: the entry whose ID is
 * the selected actor row plus one. ActorClick refills the weapon combo for that entry and loads
 * every row while loading_ is raised. Written reruns ActorClick when the display kind or the
 * battler animation changes, since both decide what the weapon combo lists. RunSelCBASkill copies
 * the edited settings and the actor line back only on OK.
 */
#include "editor/dbedit/SelCBASkill.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/database/DataBaseObj.h"
#include "editor/dbedit/PageForms.h"
#include "editor/dbedit/PlayerPageParts.h"

namespace tessaly {

namespace {

using S = TLcfCBADataItem;

// Binds each control, by object name, to a member of TLcfCBADataItem. The combos' lines are filled
// by the constructor after Build.
std::vector<FieldBinding> SettingFields() {
  return {
      ComboRow<S>("ComboBox1", "Display", &S::displayKind, 0),
      // The list's first line ("(None)") is stored as -1.
      ComboRow<S>("ComboBox2", "Weapon", &S::weaponAnimation, -1),
      ComboRow<S>("ComboBox3", "Choose Movement", &S::movement, 0),
      ComboRow<S>("ComboBox4", "Afterimage", &S::afterimage, 0),
      ComboRow<S>("ComboBox5", "Attack count", &S::attackCount, 0),
      CheckRow<S>("CheckBox1", "Ranged Weapon: Use", &S::ranged),
      ComboRow<S>("ComboBox6", "Flying Animation", &S::flyingAnimation, 0),
      ComboRow<S>("ComboBox7", "Speed", &S::rangedSpeed, 0),
      ComboRow<S>("ComboBox8", "Battler Animation", &S::battlerAnimation, 1),
  };
}

}  // namespace

TFormSelCBASkill::TFormSelCBASkill(TDataBaseContext& context, const TLcfCBAData& settings, int actorLine,
                                   QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName(QStringLiteral("FormSelCBASkill"));
  setWindowTitle(QStringLiteral("Weapon Settings"));
  settings_.Assign(settings);
  // One entry per actor; entries beyond the actors are kept as they are.
  if (settings_.Count() < context.database.actors.Count()) settings_.Resize(context.database.actors.Count());

  actors_ = new QListWidget(this);
  actors_->setObjectName(QStringLiteral("ListBox1"));
  for (int i = 0; i < context.database.actors.Count(); ++i)
    actors_->addItem(RecordListLine(context.database.actors, i, context.codePage));

  // The binder takes the code page and prompter for the text it converts and stores.
  binder_ = std::make_unique<TFieldBinder>(SettingFields(), context.codePage, context.prompter);
  auto* form = new QWidget(this);
  // The binder asks for the current entry and the loading flag on each use, so switching actors
  // needs no rebinding. The third callback runs after each write.
  binder_->Build(form, {[this]() -> TCatalogBaseItem* { return Current(); }, [this] { return loading_; },
                        [this](const FieldBinding& row) { Written(row); }});
  // The combos exist only after Build, so they are looked up by object name and filled here.
  FillComboLines(binder_->As<QComboBox>("ComboBox1"), {"Weapon", "Animation Type"});
  FillComboLines(binder_->As<QComboBox>("ComboBox3"),
                 {"No Movement", "Step Forward", "Jump Forward", "Move to Enemy"});
  FillComboLines(binder_->As<QComboBox>("ComboBox4"), {"No", "Yes"});
  FillComboLines(binder_->As<QComboBox>("ComboBox5"), {"x1", "x2", "x3"});
  FillNameCombo(binder_->As<QComboBox>("ComboBox6"), context.database.animations, context.codePage, false);
  FillComboLines(binder_->As<QComboBox>("ComboBox7"), {"Fast", "Normal", "Slow"});
  FillNameCombo(binder_->As<QComboBox>("ComboBox8"), context.database.battlerAnimations, context.codePage,
                false);
  (new QVBoxLayout(form))
      ->addWidget(BoundGroup(*binder_, form, QString(),
                             {"ComboBox8", "ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5",
                              "CheckBox1", "ComboBox6", "ComboBox7"}));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(actors_);
  row->addWidget(form, 1);
  column->addLayout(row, 1);
  column->addWidget(buttons);
  connect(actors_, &QListWidget::currentRowChanged, this, &TFormSelCBASkill::ActorClick);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // An actor line outside the list opens on the first actor.
  actors_->setCurrentRow(actorLine >= 0 && actorLine < actors_->count() ? actorLine : 0);
  // With no actors the row stays -1 and no signal fires, so this direct call is what disables the
  // form.
  ActorClick();
}

TFormSelCBASkill::~TFormSelCBASkill() = default;

TLcfCBADataItem* TFormSelCBASkill::Current() const {
  const int row = actors_->currentRow();
  // Row 0 maps to ID 1. The result is null when the copy has no entry with that ID.
  return row < 0 ? nullptr : settings_.FindById(row + 1);
}

// The weapon line lists the weapons or the poses of the chosen battler
// animation, after "(None)".
void TFormSelCBASkill::FillEntryList() {
  auto* combo = binder_->As<QComboBox>("ComboBox2");
  combo->clear();
  combo->addItem(QStringLiteral("(None)"));
  const TLcfCBADataItem* setting = Current();
  const TLcfAnimation2Item* animation =
      setting ? context_.database.battlerAnimations.FindById(setting->battlerAnimation) : nullptr;
  // Without an entry or a known battler animation, the combo holds only "(None)".
  if (!animation) return;
  // Display kind 0 lists the animation's weapons. Any other value lists its poses.
  if (setting->displayKind == 0) {
    for (int i = 0; i < animation->weapons.Count(); ++i)
      combo->addItem(RecordListLine(animation->weapons, i, context_.codePage));
  } else {
    for (int i = 0; i < animation->poses.Count(); ++i)
      combo->addItem(RecordListLine(animation->poses, i, context_.codePage));
  }
}

void TFormSelCBASkill::ActorClick() {
  loading_ = true;
  // The weapon combo is refilled before Load, so the stored index is applied to the entries for
  // this entry's animation and display kind.
  FillEntryList();
  TLcfCBADataItem* setting = Current();
  if (setting) binder_->Load(*setting);
  // Every bound control is enabled exactly when an entry exists for the selected actor.
  for (const FieldBinding& row : binder_->Rows())
    binder_->Control(row.objectName)->setEnabled(setting != nullptr);
  loading_ = false;
}

void TFormSelCBASkill::Written(const FieldBinding& row) {
  const std::string name = row.objectName;
  if (name == "ComboBox1" || name == "ComboBox8") ActorClick();  // the weapon line lists other entries now
}

bool RunSelCBASkill(TDataBaseContext& context, TLcfCBAData& settings, int32_t& actorLine, QWidget* parent) {
  TFormSelCBASkill dialog(context, settings, actorLine, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The copied settings include the entries added to reach the actor count.
  settings.Assign(dialog.Settings());
  actorLine = dialog.ActorLine();
  return true;
}

}  // namespace tessaly
