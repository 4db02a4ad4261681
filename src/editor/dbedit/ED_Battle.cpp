/*
 * Builds and runs the battle screen page. Table rows pair each combo box or check box with a
 * member of the database's battle record, so one loop builds the controls and another loads them.
 * Each control's handler writes its index or state straight back through the member pointer. Load
 * fills every control under the loading_ flag, and UpdateView then enables the death handler's
 * controls from DeathRules. The command list on the right edits the battle commands: choosing a
 * row fills the name and type editors, and edits go back into the chosen command, each change
 * ending in DoModified.
 */
#include "editor/dbedit/ED_Battle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <limits>

#include "editor/app/RuntimeData.h"
#include "editor/dbedit/FieldText.h"
#include "editor/dbedit/PageForms.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/events/CommandDialogRegistry.h"

namespace tessaly {

namespace {

using B = TLcfBattle;

// One combo box bound to an int32 member of the battle record; the line index chosen is the stored
// value, so the order of `lines` fixes what each value means.
struct ChoiceRow {
  const char* objectName;
  const char* label;
  int32_t B::*field;
  std::vector<const char*> lines;
};

// One check box bound to a bool member of the battle record.
struct FlagRow {
  const char* objectName;
  const char* label;
  bool B::*field;
};

// The order of these rows is the order of combos_, which Load indexes in parallel, so rows must
// not be reordered without keeping that match.
const std::vector<ChoiceRow>& ChoiceRows() {
  static const std::vector<ChoiceRow> rows = {
      {"ComboBox1", "Battle Screen Interface", &B::interfaceType, {"Type A", "Type B", "Type C"}},
      {"ComboBox2", "Window", &B::windowSize, {"Large Window", "Small Window"}},
      {"ComboBox3", "Configuration", &B::placement, {"Manual", "Automatic"}},
      {"ComboBox4", "Actor Row", &B::actorRow, {"Front", "Back"}},
      {"ComboBox5", "Death Handler", &B::deathHandler, {"Game Over", "Call Common Event"}},
  };
  return rows;
}

// checks_ is filled in this order, and UpdateView reaches the "Enable" transfer box as checks_[2],
// so this order is relied on.
const std::vector<FlagRow>& FlagRows() {
  static const std::vector<FlagRow> rows = {
      {"CheckBox1", "[HIDDEN] Transparent", &B::transparentWindows},
      {"CheckBox2", "Display Normal Parameters", &B::normalParameters},
      {"CheckBox3", "Enable", &B::transferAfterDeath},
  };
  return rows;
}

constexpr const char* kCommandTypes[] = {"Attack", "Skills", "Skills (Specific)",  "Defend",
                                         "Items",  "Escape", "Special (Event use)"};

}  // namespace

std::span<const char* const> BattleCommandTypeNames() {
  return kCommandTypes;
}

// deathHandler 1 is the "Call Common Event" line of ComboBox5. The common event and the transfer
// box open with it, and the Set button also needs the transfer box ticked. For example, handler 1
// with the transfer off gives {true, true, false}.
DeathHandlerRules DeathRules(const TLcfBattle& battle) {
  const bool callsEvent = battle.deathHandler == 1;
  return {callsEvent, callsEvent, callsEvent && battle.transferAfterDeath};
}

TFormEDBattle::TFormEDBattle(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataBaseBase(context, owner) {
  (void)tab;
  setObjectName(QStringLiteral("FormEDBattle"));
  BuildLayout();
  Load();
}

void TFormEDBattle::BuildLayout() {
  auto* settings = new QGroupBox(this);
  auto* grid = new QGridLayout(settings);
  int row = 0;
  for (const ChoiceRow& choice : ChoiceRows()) {
    auto* combo = new QComboBox(settings);
    combo->setObjectName(QString::fromLatin1(choice.objectName));
    for (const char* line : choice.lines) combo->addItem(QString::fromLatin1(line));
    grid->addWidget(new QLabel(QString::fromLatin1(choice.label), settings), row, 0);
    grid->addWidget(combo, row++, 1);
    const auto field = choice.field;
    // QComboBox::activated fires only on a user choice, but the loading_ check still keeps writes
    // out while the page fills itself.
    connect(combo, &QComboBox::activated, this, [this, combo, field] {
      if (loading_ || combo->currentIndex() < 0) return;
      Battle().*field = combo->currentIndex();
      UpdateView();
      DoModified();
    });
    combos_.push_back(combo);
  }
  commonEvent_ = new QComboBox(settings);
  commonEvent_->setObjectName(QStringLiteral("ComboBox6"));
  LimitComboWidth(commonEvent_);
  FillNameCombo(commonEvent_, context_.database.commonEvents, context_.codePage, false);
  grid->addWidget(new QLabel(QStringLiteral("Common Event"), settings), row, 0);
  grid->addWidget(commonEvent_, row++, 1);
  connect(commonEvent_, &QComboBox::activated, this, [this] {
    if (loading_ || commonEvent_->currentIndex() < 0) return;
    Battle().deathCommonEvent = commonEvent_->currentIndex() + 1;
    DoModified();
  });
  for (const FlagRow& flag : FlagRows()) {
    auto* check = new QCheckBox(QString::fromLatin1(flag.label), settings);
    check->setObjectName(QString::fromLatin1(flag.objectName));
    grid->addWidget(check, row++, 0, 1, 2);
    const auto field = flag.field;
    // toggled also fires when Load calls setChecked, which is why loading_ has to be tested here.
    connect(check, &QCheckBox::toggled, this, [this, check, field] {
      if (loading_) return;
      Battle().*field = check->isChecked();
      UpdateView();
      DoModified();
    });
    checks_.push_back(check);
  }
  transferSet_ = new QPushButton(QStringLiteral("&Set"), settings);
  transferSet_->setObjectName(QStringLiteral("Button1"));
  grid->addWidget(new QLabel(QStringLiteral("Transfer player after death"), settings), row, 0);
  grid->addWidget(transferSet_, row++, 1);
  grid->setRowStretch(row, 1);
  connect(transferSet_, &QPushButton::clicked, this, &TFormEDBattle::TransferSetClick);

  auto* commandsBox = new QGroupBox(QStringLiteral("Battle Commands"), this);
  auto* commandColumn = new QVBoxLayout(commandsBox);
  commands_ = new QListWidget(commandsBox);
  commands_->setObjectName(QStringLiteral("ListCommands"));
  commandName_ = new TOverEdit(commandsBox);
  commandName_->setObjectName(QStringLiteral("OverEdit1"));
  commandType_ = new QComboBox(commandsBox);
  commandType_->setObjectName(QStringLiteral("ComboBox7"));
  for (const char* type : kCommandTypes) commandType_->addItem(QString::fromLatin1(type));
  commandColumn->addWidget(commands_, 1);
  commandColumn->addWidget(new QLabel(QStringLiteral("Name"), commandsBox));
  commandColumn->addWidget(commandName_);
  commandColumn->addWidget(new QLabel(QStringLiteral("Type"), commandsBox));
  commandColumn->addWidget(commandType_);
  connect(commands_, &QListWidget::currentRowChanged, this, &TFormEDBattle::CommandListClick);
  connect(commandName_, &QLineEdit::textEdited, this, &TFormEDBattle::CommandNameEdited);
  connect(commandType_, &QComboBox::activated, this, &TFormEDBattle::CommandTypeChange);

  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addWidget(settings, 1);
  columns->addWidget(commandsBox, 1);
}

// Values out of a combo's range show as no selection (-1) and are left unchanged in the record.
// loading_ is cleared before UpdateView so the enable state is worked out from the final values.
void TFormEDBattle::Load() {
  loading_ = true;
  const auto& choices = ChoiceRows();
  for (size_t i = 0; i < choices.size(); ++i) {
    const int32_t value = Battle().*choices[i].field;
    combos_[i]->setCurrentIndex(value >= 0 && value < combos_[i]->count() ? value : -1);
  }
  const int32_t event = Battle().deathCommonEvent - 1;
  commonEvent_->setCurrentIndex(event >= 0 && event < commonEvent_->count() ? event : -1);
  const auto& flags = FlagRows();
  for (size_t i = 0; i < flags.size(); ++i) checks_[i]->setChecked(Battle().*flags[i].field);
  FillCommandList();
  loading_ = false;
  UpdateView();
}

void TFormEDBattle::UpdateView() {
  const DeathHandlerRules rules = DeathRules(Battle());
  commonEvent_->setEnabled(rules.commonEvent);
  checks_[2]->setEnabled(rules.transfer);
  // The Set button also needs a dialog registered for the transfer command code, since
  // TransferSetClick runs that dialog.
  transferSet_->setEnabled(rules.transferSet && CommandDialogRegistry::Shared().Has(kTransferCommandCode));
}

// Wraps the stored transfer target in a one-line script so the transfer command's own dialog can
// edit it, then copies the four parameters back only if the dialog was accepted.
void TFormEDBattle::TransferSetClick() {
  TLcfBattle& battle = Battle();
  TLcfEventScriptLine line;
  line.code = kTransferCommandCode;
  line.params = {battle.transferMap, battle.transferX, battle.transferY, battle.transferFacing};
  TLcfEventScriptList lines;
  lines.Append(line);
  EvCmdContext context;
  context.database = &context_.database;
  context.mapTree = MapTree;
  context.map = CurrentMap;
  const EvCmdResult result =
      CommandDialogRegistry::Shared().Run(kTransferCommandCode, window(), context, lines);
  if (result.accepted && lines.Count() > 0) {
    const TLcfEventScriptLine& edited = lines.Line(0);
    battle.transferMap = edited.Param(0);
    battle.transferX = edited.Param(1);
    battle.transferY = edited.Param(2);
    battle.transferFacing = edited.Param(3);
  }
  // A cancelled dialog can still have changed the database, so that case also marks the page
  // modified.
  if (result.accepted || result.databaseChanged) DoModified();
}

// Saves and restores loading_ rather than clearing it, so a call from Load leaves the flag set.
// The old row is kept but clamped: row 5 with three commands left becomes row 2, and an empty list
// asks for row -1.
void TFormEDBattle::FillCommandList() {
  const bool wasLoading = loading_;
  loading_ = true;
  const int current = std::max(commands_->currentRow(), 0);
  commands_->clear();
  const TLcfBattleCMD& list = Battle().commands;
  for (int i = 0; i < list.Count(); ++i) commands_->addItem(RecordListLine(list, i, context_.codePage));
  commands_->setCurrentRow(std::min(current, commands_->count() - 1));
  loading_ = wasLoading;
  // Syncs the name and type editors with the selected command even when the row number did not
  // change.
  CommandListClick();
}

TLcfBattleCMDItem* TFormEDBattle::CurrentCommand() const {
  const int row = commands_->currentRow();
  return row < 0 ? nullptr : Battle().commands.ItemAt(row);
}

// Fills the editors under loading_ so that SetText and setCurrentIndex do not write back into the
// command. With no command chosen, the editors are cleared and disabled.
void TFormEDBattle::CommandListClick() {
  const TLcfBattleCMDItem* command = CurrentCommand();
  const bool wasLoading = loading_;
  loading_ = true;
  commandName_->SetText(command ? ProjectText(command->name, context_.codePage) : QString());
  commandType_->setCurrentIndex(
      command && command->type >= 0 && command->type < commandType_->count() ? command->type : -1);
  commandName_->setEnabled(command != nullptr);
  commandType_->setEnabled(command != nullptr);
  loading_ = wasLoading;
}

void TFormEDBattle::CommandNameEdited() {
  TLcfBattleCMDItem* command = CurrentCommand();
  if (loading_ || !command) return;
  if (!StoreEditedText(context_.prompter, commandName_, command->name, std::numeric_limits<size_t>::max(),
                       context_.codePage))
    return;
  // Rewrites only the selected list line so the list shows the new name without being rebuilt.
  commands_->currentItem()->setText(
      RecordListLine(Battle().commands, commands_->currentRow(), context_.codePage));
  DoModified();
}

void TFormEDBattle::CommandTypeChange() {
  TLcfBattleCMDItem* command = CurrentCommand();
  if (loading_ || !command || commandType_->currentIndex() < 0) return;
  command->type = commandType_->currentIndex();
  DoModified();
}

TFormDataBaseBase* CreateBattlePage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDBattle(context, tab, owner);
}

}  // namespace tessaly
