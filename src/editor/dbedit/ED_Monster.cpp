/*
 * Lays out and drives the enemy page of the database window. MonsterFields binds the plain record
 * fields to named controls, and BuildLayout places them in groups beside a graphic picker, the
 * attack pattern list and the element and state rank lists. For each record the base page calls
 * PrepareRecord and then LoadControls. Edits come back through FieldWritten, the rank callback,
 * the graphic picker and EditAction, and each of these ends in DoModified. Attack patterns are
 * never edited in place: EditAction hands a copy to a modal dialog and writes it back only on OK.
 */
#include "editor/dbedit/ED_Monster.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/HelperUtils.h"
#include "editor/dbedit/ED_MonsterAct.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/dbedit/SelMonster.h"

namespace tessaly {

namespace {

using E = TLcfMonsterItem;

// The object names are the keys that BoundGroup, As and Control use to find controls, so renaming
// one here needs the same change wherever it is used. The number pairs are the dial limits; for
// example, Maximum HP runs from 1 to 99999.
std::vector<FieldBinding> MonsterFields() {
  return {
      TextRow<E>("OverEdit1", "Name", &E::name, 20, true),
      DialRow<E>("DialEdit9", "Change Hue", &E::hue, 0, 359),
      CheckRow<E>("CheckBox1", "Transparent", &E::transparent),
      CheckRow<E>("CheckBox2", "Flying", &E::flying),
      DialRow<E>("DialEdit1", "Maximum HP", &E::maximumHp, 1, 99999),
      DialRow<E>("DialEdit2", "Maximum MP", &E::maximumMp, 0, 9999),
      DialRow<E>("DialEdit3", "Attack", &E::attack, 1, 999),
      DialRow<E>("DialEdit4", "Defense", &E::defense, 1, 999),
      DialRow<E>("DialEdit5", "Mind", &E::mind, 1, 999),
      DialRow<E>("DialEdit6", "Agility", &E::agility, 1, 999),
      CheckRow<E>("CheckBox3", "Critical %", &E::criticalHits),
      DialRow<E>("DialEdit7", "One in", &E::criticalHitRate, 1, 100),
      DialRow<E>("DialEdit8", "Experience", &E::experience, 0, 9999999),
      DialRow<E>("DialEdit10", "Money", &E::money, 0, 999999),
      ComboRow<E>("ComboBox1", "Item", &E::droppedItem, 0),
      DialRow<E>("DialEdit11", "Item Drop Rate (%)", &E::dropRate, 0, 100),
      CheckRow<E>("CheckBox4", "Normal Attacks Miss", &E::attacksMiss),
  };
}

}  // namespace

TFormEDMonster::TFormEDMonster(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Enemies", clipformat::kEnemies}, context.database.enemies, owner) {
  setObjectName(QStringLiteral("FormEDMonster"));
  // Bind must run before BuildLayout, which reads the controls back through Binder(). Start comes
  // last, once every widget exists.
  TFieldBinder& b = Bind(MonsterFields());
  FillNameCombo(b.As<QComboBox>("ComboBox1"), context.database.items, context.codePage, true);
  BuildLayout();
  Start();
}

void TFormEDMonster::BuildLayout() {
  const TFieldBinder& b = *Binder();
  QWidget* body = Body();
  // The first callback shows the battler graphic name, or an empty text while no record is
  // selected. The second callback opens the picker, and the third marks the page modified.
  graphic_ = new TPickBox(
      true,
      [this] { return Monster() ? MaterialText(Monster()->battlerGraphic, context_.codePage) : QString(); },
      [this](QWidget* parent) { return PickGraphic(parent); }, [this] { DoModified(); }, body);
  graphic_->setObjectName(QStringLiteral("DashBox1"));
  auto* left = new QVBoxLayout;
  QGroupBox* looks = BoundGroup(b, body, QString(), {"OverEdit1", "DialEdit9", "CheckBox1", "CheckBox2"});
  // The picker has no binding, so it is added by hand to row 4 of the grid that BoundGroup built
  // for the first four fields.
  static_cast<QGridLayout*>(looks->layout())
      ->addWidget(new QLabel(QStringLiteral("Enemy Graphic"), looks), 4, 0);
  static_cast<QGridLayout*>(looks->layout())->addWidget(graphic_, 4, 1);
  left->addWidget(looks);
  left->addWidget(BoundGroup(b, body, QStringLiteral("Parameters"),
                             {"DialEdit1", "DialEdit2", "DialEdit3", "DialEdit4", "DialEdit5", "DialEdit6"}));
  left->addWidget(BoundGroup(
      b, body, QString(),
      {"CheckBox3", "DialEdit7", "DialEdit8", "DialEdit10", "ComboBox1", "DialEdit11", "CheckBox4"}));
  left->addStretch(1);

  auto* middle = new QVBoxLayout;
  actions_ = new QTreeWidget(body);
  actions_->setObjectName(QStringLiteral("ListView1"));
  actions_->setRootIsDecorated(false);
  actions_->setHeaderLabels(
      {QStringLiteral("Behaviour"), QStringLiteral("Condition"), QStringLiteral("Rating")});
  connect(actions_, &QTreeWidget::itemDoubleClicked, this, &TFormEDMonster::EditAction);
  auto* edit = new QPushButton(QStringLiteral("&Edit..."), body);
  edit->setObjectName(QStringLiteral("ButtonEdit"));
  connect(edit, &QPushButton::clicked, this, &TFormEDMonster::EditAction);
  middle->addWidget(new QLabel(QStringLiteral("Attack Patterns"), body));
  middle->addWidget(actions_, 1);
  middle->addWidget(edit);

  auto* right = new QVBoxLayout;
  ranks_ = std::make_unique<TRankLists>(
      body, right, context_, QStringLiteral("Element Rate"),
      [this](bool state, int32_t id, uint8_t rank) { RankMarked(state, id, rank); });

  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left, 3);
  columns->addLayout(middle, 4);
  columns->addLayout(right, 2);
}

void TFormEDMonster::PrepareRecord() {
  // Grows the rank arrays to cover every state and element now in the database, so that the rank
  // lists have an entry for each one. Arrays that are already long enough are left as they are.
  // Example: 12 states and 10 condition ranks resize the ranks to 12.
  TLcfMonsterItem& monster = *Monster();
  if (monster.conditionRanks.size() < static_cast<size_t>(context_.database.states.Count()))
    monster.ResizeConditionRanks(context_.database.states.Count());
  if (monster.attributeRanks.size() < static_cast<size_t>(context_.database.attributes.Count()))
    monster.ResizeAttributeRanks(context_.database.attributes.Count());
}

void TFormEDMonster::LoadControls() {
  const TLcfMonsterItem& monster = *Monster();
  graphic_->Refresh();
  ranks_->Load(monster);
  FillActions();
}

void TFormEDMonster::FillActions() {
  // Remembers the selected row so that reloading after an edit keeps the cursor. With nothing
  // selected, row() is -1, and the clamp below turns it into 0.
  const int selected = actions_->currentIndex().row();
  actions_->clear();
  const TLcfMonsterAct& list = Monster()->actions;
  for (int i = 0; i < list.Count(); ++i) {
    const TLcfMonsterActItem& act = *list.ItemAt(i);
    actions_->addTopLevelItem(new QTreeWidgetItem(
        {ActionBehaviourText(act, context_.database, context_.codePage),
         ActionConditionText(act, context_.database, context_.codePage), QString::number(act.rating)}));
  }
  actions_->addTopLevelItem(new QTreeWidgetItem(QStringList{}));  // the line for adding
  // The rebuilt list has Count()+1 lines, including the empty adding line. Example: row 5 was
  // selected and 3 actions remain, so the clamp gives row 3, which is the adding line.
  actions_->setCurrentItem(
      actions_->topLevelItem(std::clamp(selected, 0, actions_->topLevelItemCount() - 1)));
}

void TFormEDMonster::EditAction() {
  if (!Monster()) return;
  const int line = actions_->currentIndex().row();
  if (line < 0) return;
  TLcfMonsterAct& list = Monster()->actions;
  // The empty last line has row Count(), so any row from there on adds an action. A new action
  // gets the id Count()+1; for a list of 3 that is 4.
  const bool adding = line >= list.Count();
  TLcfMonsterActItem copy(adding ? list.Count() + 1 : list.ItemAt(line)->Id());
  if (!adding) copy.Assign(*list.ItemAt(line));
  TFormEDMonsterAct dialog(copy, context_.database, context_.codePage, context_.prompter, window());
  CenterOverOwner(&dialog);
  // On Cancel the copy is dropped and the list stays untouched.
  if (dialog.exec() != QDialog::Accepted) return;
  // Append creates the new entry only after OK, so a cancelled add leaves no empty action behind.
  TLcfMonsterActItem& target = adding ? list.Append() : *list.ItemAt(line);
  target.Assign(copy);
  FillActions();
  DoModified();
}

void TFormEDMonster::RankMarked(bool state, int32_t id, uint8_t rank) {
  // Loading() is checked so that filling the lists while a record loads neither writes back nor
  // marks the page modified. A true state targets the state ranks; false targets the element
  // ranks.
  if (Loading() || !Monster()) return;
  if (state) {
    Monster()->SetConditionRank(id, rank);
  } else {
    Monster()->SetAttributeRank(id, rank);
  }
  DoModified();
}

void TFormEDMonster::FieldWritten(const FieldBinding& row) {
  // UpdateView runs after each write, so toggling Critical % enables or disables the One in dial
  // at once.
  TFormDataListPage::FieldWritten(row);
  UpdateView();
}

void TFormEDMonster::UpdateView() {
  if (!Monster()) return;
  Binder()->Control("DialEdit7")->setEnabled(Monster()->criticalHits);
}

bool TFormEDMonster::PickGraphic(QWidget* parent) {
  TLcfMonsterItem* monster = Monster();
  if (!monster) return false;
  // The picker edits both graphic and hue. ReloadRecord then shows the new values in the controls,
  // including the bound Change Hue dial.
  MonsterGraphicChoice choice{monster->battlerGraphic, monster->hue};
  if (!RunSelMonster(context_, choice, parent)) return false;
  monster->battlerGraphic = choice.name;
  monster->hue = choice.hue;
  ReloadRecord();
  return true;
}

// Creates the enemy page for the given tab, with owner passed on as its parent.
TFormDataBaseBase* CreateMonsterPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDMonster(context, tab, owner);
}

}  // namespace tessaly
