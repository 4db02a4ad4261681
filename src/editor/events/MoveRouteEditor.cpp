/*
 * Edits a move route in a modal dialog: the constructor copies the caller's route into `route_`,
 * so every list, button and clipboard action works on that copy. The list shows one row per
 * command plus a closing "$>" row, and new commands go in at the selected row. Switch, graphic and
 * sound commands first ask a picker from `PickerServices`, seeded from and saved back to
 * `EventEditorMemory`. Only `ButtonOkClick` writes the route, target and frequency back into
 * `setup_`, so Cancel leaves the caller's data untouched.
 */
#include "editor/events/MoveRouteEditor.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/database/DataBaseObj.h"
#include "core/events/EventCode.h"
#include "core/maps/LD_Map.h"
#include "core/project/MaterialLookup.h"
#include "core/storage/Clipboard.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/events/EventEditorMemory.h"
#include "editor/events/MoveRouteModel.h"
#include "platform/gui/QtClipboard.h"

namespace tessaly {

namespace {

// Target forced in page mode; if no combo entry carries this value as data, `FillTargets` falls
// back to the first entry.
constexpr int32_t kThisEvent = 10005;
// The command buttons are spread over this many grid columns, filled top to bottom.
constexpr int kButtonColumns = 3;

QString UiText(const ByteString& bytes, CodePage codePage) {
  return ProjectText(bytes, codePage);
}

}  // namespace

// Switch IDs are zero-padded to four digits, so switch 7 reads "$>Switch ON: 0007"; the graphic
// index is shown one-based; any other code shows its name decoded as Windows-1252, whatever the
// project's code page.
QString MoveCommandText(const TLcfMoveRouteItem& command, CodePage codePage) {
  switch (command.code) {
    case movecode::kSwitchOn:
      return QStringLiteral("$>Switch ON: %1").arg(command.switchId, 4, 10, QLatin1Char('0'));
    case movecode::kSwitchOff:
      return QStringLiteral("$>Switch OFF: %1").arg(command.switchId, 4, 10, QLatin1Char('0'));
    case movecode::kChangeGraphic:
      return QStringLiteral("$>Graphic: '%1', %2")
          .arg(UiText(command.fileName, codePage))
          .arg(command.index + 1);
    case movecode::kPlaySe:
      return QStringLiteral("$>SE\uff1a %1").arg(UiText(command.fileName, codePage));
    default:
      return QStringLiteral("$>") + ProjectText(MoveCommandName(command.code), CodePage::Windows1252);
  }
}

// Order matters: the controls must exist before `FillTargets` fills the combo and checks a
// frequency radio, and `Reload` needs the list.
TFormEDMoveRoute::TFormEDMoveRoute(QWidget* owner, MoveRouteSetup& setup)
    : TFormLcfBase(owner), setup_(setup) {
  setObjectName(QStringLiteral("FormEDMoveRoute"));
  setWindowTitle(QStringLiteral("Move Route"));
  if (setup_.route) route_.Assign(*setup_.route);
  // Cutting an overlong route down to the limit keeps `count < kMaxMoveCommands` a correct test of
  // whether there is room for one more command.
  if (static_cast<int>(route_.commands.size()) > kMaxMoveCommands) route_.commands.resize(kMaxMoveCommands);
  CreateControls();
  FillTargets();
  Reload(0);
}

void TFormEDMoveRoute::CreateControls() {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  comboTarget_ = new QComboBox(this);
  comboTarget_->setObjectName(QStringLiteral("ComboBoxTarget"));
  left->addWidget(comboTarget_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  // Right-clicking the list shows the four actions added below as its context menu.
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
  left->addWidget(list_, 1);
  struct MenuRow {
    const char* caption;
    QKeySequence key;
    void (TFormEDMoveRoute::*run)();
  };
  const MenuRow menu[] = {{"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), &TFormEDMoveRoute::CutCommand},
                          {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &TFormEDMoveRoute::CopyCommand},
                          {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &TFormEDMoveRoute::PasteCommand},
                          {"&Delete", QKeySequence(Qt::Key_Delete), &TFormEDMoveRoute::DeleteSelected}};
  // The action index is fixed: 0 cut, 1 copy, 2 paste, 3 delete; `UpdateControls` enables them by
  // these positions.
  for (int i = 0; i < 4; ++i) {
    actions_[i] = new QAction(QString::fromUtf8(menu[i].caption), list_);
    actions_[i]->setShortcut(menu[i].key);
    // Shortcuts fire only while the list has focus, so Delete or Ctrl+C typed in other controls do
    // not touch commands.
    actions_[i]->setShortcutContext(Qt::WidgetShortcut);
    connect(actions_[i], &QAction::triggered, this, menu[i].run);
    list_->addAction(actions_[i]);
  }

  auto* frequencyGroup = new QGroupBox(QStringLiteral("Frequency"), this);
  auto* frequencyRow = new QHBoxLayout(frequencyGroup);
  frequency_ = new QButtonGroup(this);
  // Button IDs equal the frequency values 1 to 8, so `checkedId()` gives the frequency directly.
  for (int f = 1; f <= 8; ++f) {
    auto* radio = new QRadioButton(QString::number(f), frequencyGroup);
    radio->setObjectName(QStringLiteral("RadioButtonFreq%1").arg(f));
    frequency_->addButton(radio, f);
    frequencyRow->addWidget(radio);
  }
  left->addWidget(frequencyGroup);
  checkRepeat_ = new QCheckBox(QStringLiteral("Repeat Action"), this);
  checkRepeat_->setObjectName(QStringLiteral("CheckBoxRepeat"));
  checkRepeat_->setChecked(route_.repeat);
  // The checkboxes write into the copy only; the caller sees them after OK.
  connect(checkRepeat_, &QCheckBox::toggled, this, [this](bool on) { route_.repeat = on; });
  checkSkip_ = new QCheckBox(QStringLiteral("Skip If Cannot Move"), this);
  checkSkip_->setObjectName(QStringLiteral("CheckBoxSkip"));
  checkSkip_->setChecked(route_.skipIfBlocked);
  connect(checkSkip_, &QCheckBox::toggled, this, [this](bool on) { route_.skipIfBlocked = on; });
  left->addWidget(checkRepeat_);
  left->addWidget(checkSkip_);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* panel = new QGroupBox(QStringLiteral("Commands"), this);
  auto* grid = new QGridLayout(panel);
  // Rounded-up division: for example 40 buttons give 14 per column, so the third column holds 12.
  const int perColumn = (static_cast<int>(MoveRouteButtons().size()) + kButtonColumns - 1) / kButtonColumns;
  int position = 0;
  for (const MoveRouteButton& row : MoveRouteButtons()) {
    auto* button = new QPushButton(QString::fromUtf8(row.caption), panel);
    button->setObjectName(QString::fromUtf8(row.name));
    button->setAutoDefault(false);
    // The code is captured by value; `Press` itself refuses when the button is disabled.
    connect(button, &QPushButton::clicked, this, [this, code = row.code] { Press(code); });
    // Placement runs down a column first: positions 0 to perColumn-1 fill column 0, and so on.
    grid->addWidget(button, position % perColumn, position / perColumn);
    buttons_.emplace_back(row.code, button);
    ++position;
  }
  right->addWidget(panel);
  auto* deleteRow = new QHBoxLayout;
  buttonDelete_ = new QPushButton(QStringLiteral("&Delete"), this);
  buttonDelete_->setObjectName(QStringLiteral("ButtonDelete"));
  buttonDeleteAll_ = new QPushButton(QStringLiteral("Delete All"), this);
  buttonDeleteAll_->setObjectName(QStringLiteral("ButtonDeleteAll"));
  for (QPushButton* button : {buttonDelete_, buttonDeleteAll_}) button->setAutoDefault(false);
  connect(buttonDelete_, &QPushButton::clicked, this, &TFormEDMoveRoute::DeleteSelected);
  connect(buttonDeleteAll_, &QPushButton::clicked, this, &TFormEDMoveRoute::DeleteAll);
  deleteRow->addWidget(buttonDelete_);
  deleteRow->addWidget(buttonDeleteAll_);
  right->addLayout(deleteRow);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ButtonOk"));
  auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  auto* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("ButtonHelp"));
  // Without a help service the Help button stays disabled; the click handler checks again before
  // calling.
  help->setEnabled(static_cast<bool>(PickerServices::Shared().showHelp));
  connect(ok, &QPushButton::clicked, this, &TFormEDMoveRoute::ButtonOkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (PickerServices::Shared().showHelp) PickerServices::Shared().showHelp(this, evcode::kMoveEvent);
  });
  right->addStretch(1);
  right->addWidget(buttons);
  layout->addLayout(right);
}

void TFormEDMoveRoute::FillTargets() {
  EventEditorMemory& memory = EventEditorMemory::Shared();
  for (size_t i = 0; i < kFixedEventRefs.size(); ++i) {
    comboTarget_->addItem(
        QString::fromLatin1(kFixedEventRefs[i].data(), qsizetype(kFixedEventRefs[i].size())),
        int(kFirstFixedEventRef + int32_t(i)));
  }
  if (setup_.map) {
    for (const TLcfEventItem& event : setup_.map->events) {
      // For the event being edited the caller-supplied name is used instead of the map's stored
      // name.
      const ByteString& name = event.Id() == setup_.eventId ? setup_.eventName : event.name;
      comboTarget_->addItem(UiText(FormatIdLabel(event.Id(), name), setup_.codePage), int(event.Id()));
    }
  }
  int32_t target = setup_.target;
  int32_t frequency = setup_.frequency;
  // Page mode pins the target and locks the combo; a new command starts from the last remembered
  // target and frequency; otherwise the setup's own values are shown.
  if (setup_.pageMode) {
    target = kThisEvent;
    comboTarget_->setEnabled(false);
  } else if (setup_.newCommand) {
    target = memory.lastRouteTarget;
    frequency = memory.lastRouteFrequency;
  }
  const int found = comboTarget_->findData(int(target));
  comboTarget_->setCurrentIndex(found >= 0 ? found : 0);  // a target no longer there becomes the player
  // Out-of-range frequencies are clamped, so 0 checks radio 1 and 12 checks radio 8.
  if (QAbstractButton* radio = frequency_->button(std::clamp(frequency, 1, 8))) radio->setChecked(true);
}

// ---- list ----

void TFormEDMoveRoute::Reload(int selectRow) {
  // Rebuilds every row from `route_`, so any change to the commands must be followed by `Reload`
  // to keep list rows and indexes aligned.
  list_->clear();
  for (const TLcfMoveRouteItem& command : route_.commands)
    list_->addItem(MoveCommandText(command, setup_.codePage));
  // The closing row stands for "after the last command": selecting it makes `SelectedRow()` equal
  // the command count, which appends.
  list_->addItem(QStringLiteral("$>"));
  // Clamping puts a too-large row onto the closing row, and a negative one onto row 0.
  list_->setCurrentRow(std::clamp(selectRow, 0, list_->count() - 1));
  UpdateControls();
}

// With no selection `currentRow()` is -1, which is treated as row 0.
int TFormEDMoveRoute::SelectedRow() const {
  return std::max(list_->currentRow(), 0);
}

// A command button is enabled only while there is room and its picker exists; switch commands also
// need a database to choose from.
void TFormEDMoveRoute::UpdateControls() {
  const int count = static_cast<int>(route_.commands.size());
  const bool room = count < kMaxMoveCommands;
  const PickerServices& pickers = PickerServices::Shared();
  for (auto [code, button] : buttons_) {
    bool available = true;
    if (code == movecode::kSwitchOn || code == movecode::kSwitchOff) {
      available = pickers.pickSwitch && setup_.database;
    } else if (code == movecode::kChangeGraphic) {
      available = static_cast<bool>(pickers.pickCharacter);
    } else if (code == movecode::kPlaySe) {
      available = static_cast<bool>(pickers.pickSound);
    }
    button->setEnabled(room && available);
  }
  // True only on a real command row, not on the closing "$>" row.
  const bool command = SelectedRow() < count;
  buttonDelete_->setEnabled(command);
  buttonDeleteAll_->setEnabled(count > 0);
  actions_[0]->setEnabled(command);
  actions_[1]->setEnabled(command);
  // Paste needs both room and a move command on the clipboard.
  actions_[2]->setEnabled(room && Clip().HasFormat(clipformat::kMoveCommand));
  actions_[3]->setEnabled(command);
}

// When `InsertMoveCommand` refuses, nothing is reloaded and false is returned; on success the new
// command is left selected at the same row.
bool TFormEDMoveRoute::Insert(const TLcfMoveRouteItem& command) {
  const int row = SelectedRow();
  if (!InsertMoveCommand(route_.commands, row, command)) return false;
  Reload(row);
  return true;
}

QPushButton* TFormEDMoveRoute::ButtonOf(int32_t code) const {
  for (auto [c, button] : buttons_) {
    if (c == code) return button;
  }
  return nullptr;
}

// Returns false for an unknown or disabled button or a cancelled picker; memory is updated only
// after the picker confirms, so cancelling keeps the previous defaults.
bool TFormEDMoveRoute::Press(int32_t code) {
  QPushButton* button = ButtonOf(code);
  if (!button || !button->isEnabled()) return false;
  EventEditorMemory& memory = EventEditorMemory::Shared();
  TLcfMoveRouteItem command;
  command.code = code;
  switch (code) {
    case movecode::kSwitchOn:
    case movecode::kSwitchOff:
      command.switchId = memory.lastRouteSwitch;
      if (!AskSwitch(command.switchId)) return false;
      memory.lastRouteSwitch = command.switchId;
      break;
    case movecode::kChangeGraphic:
      command.fileName = memory.lastRouteGraphic;
      command.index = memory.lastRouteGraphicIndex;
      if (!AskGraphic(command.fileName, command.index)) return false;
      memory.lastRouteGraphic = command.fileName;
      memory.lastRouteGraphicIndex = command.index;
      break;
    case movecode::kPlaySe:
      // The whole remembered sound command is reused, so its code is set again afterwards.
      command = memory.lastRouteSound;
      command.code = code;
      if (!AskSound(command)) return false;
      memory.lastRouteSound = command;
      break;
    default:
      break;
  }
  return Insert(command);
}

bool TFormEDMoveRoute::AskSwitch(int32_t& id) {
  PickerServices& pickers = PickerServices::Shared();
  if (!pickers.pickSwitch || !setup_.database) return false;
  bool renamed = false;
  // The picker's rename flag is ignored here.
  return pickers.pickSwitch(this, *setup_.database, id, renamed);
}

bool TFormEDMoveRoute::AskGraphic(ByteString& name, int32_t& index) {
  PickerServices& pickers = PickerServices::Shared();
  if (!pickers.pickCharacter) return false;
  CharacterChoice choice;
  choice.name = name;
  choice.index = index;
  if (!pickers.pickCharacter(this, choice, false)) return false;
  name = choice.name;
  index = choice.index;
  return true;
}

bool TFormEDMoveRoute::AskSound(TLcfMoveRouteItem& sound) {
  PickerServices& pickers = PickerServices::Shared();
  if (!pickers.pickSound) return false;
  // The fields are passed in the order name, volume, tempo, balance, and read back in the same
  // order below.
  SoundChoice choice{sound.fileName, sound.volume, sound.tempo, sound.balance};
  if (!pickers.pickSound(this, choice)) return false;
  sound.fileName = choice.name;
  sound.volume = choice.volume;
  sound.tempo = choice.tempo;
  sound.balance = choice.balance;
  return true;
}

// Does nothing on the closing row; after the erase, `Reload(row)` selects the command that moved
// up into that row, or the closing row.
void TFormEDMoveRoute::DeleteSelected() {
  const int row = SelectedRow();
  if (row >= static_cast<int>(route_.commands.size())) return;
  route_.commands.erase(route_.commands.begin() + row);
  Reload(row);
}

void TFormEDMoveRoute::DeleteAll() {
  route_.commands.clear();
  Reload(0);
}

void TFormEDMoveRoute::CopyCommand() {
  const int row = SelectedRow();
  if (row >= static_cast<int>(route_.commands.size())) return;
  Clip().SetBlock(clipformat::kMoveCommand, EncodeMoveCommandBlock(route_.commands[size_t(row)]));
  // Refreshes the controls so Paste becomes available as soon as a block is on the clipboard.
  UpdateControls();
}

void TFormEDMoveRoute::CutCommand() {
  if (SelectedRow() >= static_cast<int>(route_.commands.size())) return;
  // Copy runs before the delete, while the selected row still holds the command being cut.
  CopyCommand();
  DeleteSelected();
}

void TFormEDMoveRoute::PasteCommand() {
  // A missing block or one that fails to decode pastes nothing.
  const std::optional<Bytes> block = Clip().GetBlock(clipformat::kMoveCommand);
  const std::optional<TLcfMoveRouteItem> command = block ? DecodeMoveCommandBlock(*block) : std::nullopt;
  if (command) Insert(*command);
}

// The route is always written back; in page mode target and frequency stay as they were and memory
// is not updated.
void TFormEDMoveRoute::ButtonOkClick() {
  if (setup_.route) setup_.route->Assign(route_);
  if (!setup_.pageMode) {
    setup_.target = comboTarget_->currentData().toInt();
    // `checkedId()` is -1 when no radio is checked, which is stored as frequency 1.
    setup_.frequency = std::max(frequency_->checkedId(), 1);
    EventEditorMemory::Shared().lastRouteTarget = setup_.target;
    EventEditorMemory::Shared().lastRouteFrequency = setup_.frequency;
  }
  accept();
}

// An injected clipboard takes precedence; the function-local system clipboard is created on the
// first call and shared by every editor.
IClipboard& TFormEDMoveRoute::Clip() const {
  static QtClipboard system;
  return setup_.clipboard ? *setup_.clipboard : system;
}

// Returns true only when OK accepted the dialog; only then has `setup` been changed.
bool RunMoveRouteEditor(QWidget* owner, MoveRouteSetup& setup) {
  TFormEDMoveRoute editor(owner, setup);
  CenterOverOwner(&editor);
  return editor.exec() == QDialog::Accepted;
}

}  // namespace tessaly
