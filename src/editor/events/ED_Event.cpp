/*
 * Implements the modal event editor: it builds the window's controls and binds them to a working
 * copy of one map event with one or more pages. Each control handler writes straight into the
 * current page returned by Page(), then calls Edited(). Edited() pushes the previous snapshot onto
 * the undo stack and refreshes the button states and the graphic preview. LoadPage() pushes the
 * page back into the controls with loading_ set, so that signals fired by those programmatic
 * changes record no undo step. Undo and redo decode whole encoded snapshots of the event. OK and
 * Apply pass the copy to the setup's store callback.
 */
#include "editor/events/ED_Event.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <array>

#include "core/database/DataBaseObj.h"
#include "core/maps/LD_Map.h"
#include "core/storage/Clipboard.h"
#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/events/EvCmdList.h"
#include "editor/events/EventPageOps.h"
#include "editor/events/MoveRouteEditor.h"
#include "platform/gui/QtClipboard.h"

namespace tessaly {

// Asked by the script list's keepForeignLines hook when the list has no hook of its own; answering
// Yes keeps the foreign lines.
const char* const kScriptPasteWarningText =
    "Warning: You are trying to paste event commands which were not designed to be used in this environment "
    "(map/common event vs. battle event), can't be edited (only deleted) and might lead to unexpected "
    "results. Are you sure?\r\n\r\nChoose \"Yes\" to ignore this warning and copy all data.\r\nChoose \"No\" "
    "to "
    "remove all unsupported event commands from the pasted event script.";

namespace {

// The name's limit is counted in bytes of the project code page by LimitTextBytes, not in
// characters.
constexpr int kNameLength = 20;
// One check box per condition flag bit, bits 0 to 6; the caption and name arrays below and
// conditionChecks_[7] must all have this length.
constexpr int kConditionCount = 7;

// The page settings shown as drop-down lists: the stored value is the list
// position plus `offset`.
struct PageChoiceRow {
  // Object name given to the combo box.
  const char* name;
  const char* label;
  std::vector<const char*> choices;
  // Added to the list position to get the stored value. Frequency and speed use 1, so "4: Normal"
  // at position 3 stores 4.
  int offset;
  int (*get)(const TLcfEventPageItem&);
  void (*set)(TLcfEventPageItem&, int);
};

// Built once as a function-local static, so the handlers that look a row up again by its index get
// the same row. The row order must match ChoiceRowIndex.
const std::vector<PageChoiceRow>& PageChoiceRows() {
  static const std::vector<PageChoiceRow> rows = {
      {"ComboBoxMoveType",
       "Movement Type",
       {"Stationary", "Random", "Vertical", "Horizontal", "Approach Player", "Away from Player", "Custom"},
       0,
       [](const TLcfEventPageItem& p) { return int(p.moveType); },
       [](TLcfEventPageItem& p, int v) { p.moveType = uint8_t(v); }},
      {"ComboBoxMoveFreq",
       "Frequency",
       {"1", "2", "3", "4", "5", "6", "7", "8"},
       1,
       [](const TLcfEventPageItem& p) { return int(p.moveFrequency); },
       [](TLcfEventPageItem& p, int v) { p.moveFrequency = v; }},
      {"ComboBoxTrigger",
       "Trigger",
       {"Action Button", "Player Touch", "Event Touch", "Autorun", "Parallel Process"},
       0,
       [](const TLcfEventPageItem& p) { return int(p.trigger); },
       [](TLcfEventPageItem& p, int v) { p.trigger = uint8_t(v); }},
      {"ComboBoxPriority",
       "Priority",
       {"Below Characters", "Same as Characters", "Above Characters"},
       0,
       [](const TLcfEventPageItem& p) { return int(p.priority); },
       [](TLcfEventPageItem& p, int v) { p.priority = uint8_t(v); }},
      {"ComboBoxAnimType",
       "Animation Type",
       {"Standing Animation", "Walking Animation", "Direction Fix/Inanimate", "Direction Fix/Animated",
        "Fixed Graphic", "Spin", "Step Frame Fix"},
       0,
       [](const TLcfEventPageItem& p) { return int(p.animationType); },
       [](TLcfEventPageItem& p, int v) { p.animationType = uint8_t(v); }},
      {"ComboBoxMoveSpeed",
       "Speed",
       {"1: 8x Slower", "2: 4x Slower", "3: 2x Slower", "4: Normal", "5: 2x Faster", "6: 4x Faster"},
       1,
       [](const TLcfEventPageItem& p) { return int(p.moveSpeed); },
       [](TLcfEventPageItem& p, int v) { p.moveSpeed = v; }},
  };
  return rows;
}

// Positions of the rows in PageChoiceRows(); reordering either one breaks the frequency and
// animation special cases in UpdateControls.
enum ChoiceRowIndex { kMoveTypeRow, kFrequencyRow, kTriggerRow, kPriorityRow, kAnimationRow, kSpeedRow };
// Position of "Custom" in the movement list, whose offset is 0; only this type enables "Set Custom
// Route".
constexpr int kMoveTypeCustom = 6;

// The condition check boxes: caption and object name by flag bit.
constexpr std::array<const char*, kConditionCount> kConditionCaptions = {
    "Switch", "Switch", "Variable", "Item", "Actor", "Timer 1", "Timer 2"};
// Indexed by flag bit, like kConditionCaptions; the two switch boxes share a caption and differ
// only in name.
constexpr std::array<const char*, kConditionCount> kConditionNames = {
    "CheckBoxSwitchA", "CheckBoxSwitchB", "CheckBoxVariable", "CheckBoxItem",
    "CheckBoxActor",   "CheckBoxTimer1",  "CheckBoxTimer2"};

// Builds the caption of a switch or variable button from its id and name, converted from project
// bytes to display text.
QString Label(int32_t id, std::string_view name, CodePage codePage) {
  return ProjectText(FormatIdLabel(id, name), codePage);
}

// Fills the combo in catalog order. The condition handlers map list position p to id p + 1, so the
// first entry must carry id 1 for the stored ids to match.
template <class Catalog>
void FillCatalogCombo(QComboBox* combo, const Catalog& catalog, CodePage codePage) {
  combo->clear();
  for (auto& item : catalog) combo->addItem(ProjectText(FormatListEntry(item.Id(), item.name), codePage));
}

}  // namespace

// The 48 × 64 picture of the page's graphic, animated as the page would be.
class TEventPreview : public QWidget {
 public:
  // The owner must be the editor itself, because painting reads its preview fields through the
  // friend declaration. CreateGraphicGroup moves the widget into the group box afterwards.
  explicit TEventPreview(TFormEDEvent* owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("PaintBoxGraphic"));
    setFixedSize(48, 64);
  }

 protected:
  // Draws whatever PreviewTick last left in previewImage_, centred. Character frames are doubled
  // in size (a w×h frame is drawn as 2w×2h); tile pictures are drawn as they are. Anything larger
  // than the box is clipped.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QImage& image = owner_->previewImage_;
    if (!image.isNull()) {
      QRect target =
          owner_->previewScaled_ ? QRect(0, 0, image.width() * 2, image.height() * 2) : image.rect();
      target.moveCenter(rect().center());
      painter.drawImage(target, image);
    }
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // Double-click works as a shortcut for "Set" and obeys that button's enabled state, so it does
  // nothing without a character picker.
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (owner_->buttonSetGraphic_->isEnabled()) owner_->PickGraphic();
  }

 private:
  TFormEDEvent* owner_;
};

// The order matters. The copy must hold at least one page before any control reads Page(), and the
// combos are filled before LoadPage selects entries in them. current_ is taken last, after the
// controls hold the loaded state, and becomes the baseline the first edit pushes onto the undo
// stack.
TFormEDEvent::TFormEDEvent(QWidget* owner, EventEditorSetup setup)
    : TFormLcfBase(owner), setup_(std::move(setup)), event_(std::make_unique<TLcfEventItem>(setup_.eventId)) {
  setObjectName(QStringLiteral("FormEDEvent"));
  setWindowTitle(QStringLiteral("Event Editor - ID:%1").arg(setup_.eventId, 4, 10, QLatin1Char('0')));
  if (setup_.event) event_->Assign(*setup_.event);
  if (event_->pages.Count() == 0) event_->pages.Obtain(1);
  for (TLcfEventPageItem& page : event_->pages) EnsureEndLine(page.script);
  characters_ = std::make_unique<TLcfCharSetGraphic>(setup_.resolver);
  connect(&previewTimer_, &QTimer::timeout, this, [this] { PreviewTick(); });
  CreateControls();
  FillDatabaseLists();
  LoadTabs();
  LoadPage();
  current_ = Take();
  SetChanged(setup_.isNew);
  // "Paste Page" follows what the system clipboard holds.
  if (!setup_.clipboard)
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateControls(); });
}

// Defaulted here, where the types held by unique_ptr are complete.
TFormEDEvent::~TFormEDEvent() = default;

// ---- building the window ----

void TFormEDEvent::CreateControls() {
  // Builds the name row with the page buttons, the tab bar, the condition, graphic and settings
  // groups beside the script list, then the dialog buttons and the undo and redo shortcuts.
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Name"), this));
  editName_ = new QLineEdit(this);
  editName_->setObjectName(QStringLiteral("EditName"));
  LimitTextBytes(editName_, kNameLength, setup_.codePage);
  // Set before the textChanged connection below, so the initial text records no edit.
  editName_->setText(ProjectText(event_->name, setup_.codePage));
  // textChanged, not textEdited: the line edit's own undo changes the name too.
  connect(editName_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (loading_) return;
    // The previous name bytes are passed along with the new text for the conversion back to the
    // code page.
    event_->name = ProjectBytes(text, setup_.codePage, event_->name);
    Edited();
  });
  top->addWidget(editName_);
  // Each row stores the created button through a pointer to its member and connects clicked to a
  // member-function pointer, so the five page buttons share one creation loop.
  struct ButtonRow {
    QPushButton** button;
    const char* name;
    const char* caption;
    void (TFormEDEvent::*run)();
  };
  const ButtonRow buttons[] = {
      {&buttonNewPage_, "ButtonNewPage", "New Page", &TFormEDEvent::NewPage},
      {&buttonCopyPage_, "ButtonCopyPage", "Copy Page", &TFormEDEvent::CopyPage},
      {&buttonPastePage_, "ButtonPastePage", "Paste Page", &TFormEDEvent::PastePage},
      {&buttonDeletePage_, "ButtonDeletePage", "Delete Page", &TFormEDEvent::DeletePage},
      {&buttonClearPage_, "ButtonClearPage", "Clear Page", &TFormEDEvent::ClearCurrentPage},
  };
  for (const ButtonRow& row : buttons) {
    *row.button = new QPushButton(QString::fromUtf8(row.caption), this);
    (*row.button)->setObjectName(QString::fromUtf8(row.name));
    (*row.button)->setAutoDefault(false);
    // Auto-default is turned off for every button here. Without that, a focused button in a dialog
    // would become the default and Enter would press it.
    connect(*row.button, &QPushButton::clicked, this, row.run);
    top->addWidget(*row.button);
  }
  layout->addLayout(top);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabControlPage"));
  tabs_->setExpanding(false);
  // Programmatic tab changes happen inside LoadTabs with loading_ set and are skipped here. A
  // user's switch loads the page and replaces the baseline snapshot without recording an undo
  // step.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (loading_ || index < 0) return;
    page_ = index + 1;
    LoadPage();
    current_ = Take();
  });
  layout->addWidget(tabs_);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(CreateConditionGroup());
  auto* lower = new QHBoxLayout;
  lower->addWidget(CreateGraphicGroup());
  lower->addWidget(CreateSettingsGroup(), 1);
  left->addLayout(lower);
  left->addStretch(1);
  body->addLayout(left);

  auto* scriptGroup = new QGroupBox(QStringLiteral("Event Commands"), this);
  auto* scriptLayout = new QVBoxLayout(scriptGroup);
  scriptList_ = new TScriptListBox(scriptGroup);
  scriptList_->setObjectName(QStringLiteral("ListBox1"));
  scriptList_->setMinimumSize(360, 360);
  scriptList_->SetCodePage(setup_.codePage);
  scriptList_->SetClipboard(setup_.clipboard);
  ScriptListHooks hooks = scriptList_->Hooks();
  // Command picking gets a context built from this event and the setup's map, map tree and
  // database each time it runs.
  hooks.pickCommand = [this](QWidget* owner, TLcfEventScriptList& lines) {
    EvCmdContext context{setup_.eventId, event_.get(), setup_.map, setup_.mapTree, nullptr, setup_.database};
    return PickEventCommand(owner, context, lines);
  };
  // Installed only when the list's own hooks leave keepForeignLines empty.
  if (!hooks.keepForeignLines) {
    hooks.keepForeignLines = [this] {
      // Without a prompter the answer is false, the same as choosing "No" in the warning.
      if (!setup_.prompter) return false;
      return setup_.prompter->ShowMessageBox(kScriptPasteWarningText, "Tessaly",
                                             msgbox::kYesNo | msgbox::kIconExclamation) == msgbox::kIdYes;
    };
  }
  scriptList_->SetHooks(std::move(hooks));
  connect(scriptList_, &TScriptListBox::ScriptChanged, this, [this] { Edited(); });
  scriptLayout->addWidget(scriptList_);
  body->addWidget(scriptGroup, 1);
  layout->addLayout(body, 1);

  auto* bottom = new QDialogButtonBox(this);
  auto* ok = bottom->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ButtonOk"));
  auto* cancel = bottom->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttonApply_ = bottom->addButton(QStringLiteral("&Apply"), QDialogButtonBox::ApplyRole);
  buttonApply_->setObjectName(QStringLiteral("ButtonApply"));
  buttonHelp_ = bottom->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  buttonHelp_->setObjectName(QStringLiteral("ButtonHelp"));
  // Help is offered only when the shared picker services provide showHelp. The click handler
  // checks again, in case it is gone by then.
  buttonHelp_->setEnabled(static_cast<bool>(PickerServices::Shared().showHelp));
  for (QPushButton* button : {ok, cancel, buttonApply_, buttonHelp_}) button->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &TFormEDEvent::ButtonOkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttonApply_, &QPushButton::clicked, this, &TFormEDEvent::ButtonApplyClick);
  connect(buttonHelp_, &QPushButton::clicked, this, [this] {
    if (PickerServices::Shared().showHelp) PickerServices::Shared().showHelp(this, 0);
  });
  layout->addWidget(bottom);

  // Ctrl+Z and Ctrl+Y go to the editor's snapshot undo, for the whole window. Ctrl+Tab page
  // cycling is handled in keyPressEvent.
  auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
  connect(undo, &QShortcut::activated, this, [this] { Undo(); });
  auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
  connect(redo, &QShortcut::activated, this, [this] { Redo(); });
}

QWidget* TFormEDEvent::CreateConditionGroup() {
  auto* group = new QGroupBox(QStringLiteral("Conditions"), this);
  auto* grid = new QGridLayout(group);
  for (int bit = 0; bit < kConditionCount; ++bit) {
    // Check box index equals flag bit, so bit 0 is switch A and bit 6 is timer 2.
    conditionChecks_[bit] = new QCheckBox(QString::fromUtf8(kConditionCaptions[bit]), group);
    conditionChecks_[bit]->setObjectName(QString::fromUtf8(kConditionNames[bit]));
    grid->addWidget(conditionChecks_[bit], bit, 0);
    // toggled also fires on LoadPage's setChecked, hence the loading_ guard. The combo boxes use
    // activated, which fires only on user choice and so needs no guard.
    connect(conditionChecks_[bit], &QCheckBox::toggled, this, [this, bit](bool on) {
      if (loading_) return;
      uint8_t& flags = Page().condition.flags;
      // For example, turning on bit 2 (Variable) with flags 0b0000001 gives 0b0000101; turning it
      // off clears just that bit.
      flags = on ? uint8_t(flags | (1 << bit)) : uint8_t(flags & ~(1 << bit));
      Edited();
    });
  }
  auto makeButton = [group](const char* name) {
    auto* button = new QPushButton(group);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    return button;
  };
  buttonSwitchA_ = makeButton("DashBoxSwitchA");
  buttonSwitchB_ = makeButton("DashBoxSwitchB");
  buttonVariable_ = makeButton("DashBoxVariable");
  connect(buttonSwitchA_, &QPushButton::clicked, this, [this] { PickSwitch(0); });
  connect(buttonSwitchB_, &QPushButton::clicked, this, [this] { PickSwitch(1); });
  connect(buttonVariable_, &QPushButton::clicked, this, [this] { PickVariable(); });
  grid->addWidget(buttonSwitchA_, 0, 1, 1, 2);
  grid->addWidget(buttonSwitchB_, 1, 1, 1, 2);
  grid->addWidget(buttonVariable_, 2, 1);

  spinVariableValue_ = new QSpinBox(group);
  spinVariableValue_->setObjectName(QStringLiteral("SpinEditVariableValue"));
  // Limits the condition value to six digits either way.
  spinVariableValue_->setRange(-999999, 999999);
  connect(spinVariableValue_, &QSpinBox::valueChanged, this, [this](int value) {
    if (loading_) return;
    Page().condition.variableValue = value;
    Edited();
  });
  comboVariableCompare_ = new QComboBox(group);
  comboVariableCompare_->setObjectName(QStringLiteral("ComboBoxVariableCompare"));
  comboVariableCompare_->addItems({QStringLiteral("Equal to"), QStringLiteral("or more"),
                                   QStringLiteral("or less"), QStringLiteral("more than"),
                                   QStringLiteral("less than"), QStringLiteral("not equal to")});
  // The list position is stored as the compare mode; LoadPage clamps the stored value to the six
  // positions.
  connect(comboVariableCompare_, &QComboBox::activated, this, [this](int index) {
    Page().condition.variableCompare = index;
    Edited();
  });
  auto* variableRow = new QHBoxLayout;
  variableRow->addWidget(spinVariableValue_);
  variableRow->addWidget(comboVariableCompare_);
  grid->addLayout(variableRow, 2, 2);

  comboItem_ = new QComboBox(group);
  comboItem_->setObjectName(QStringLiteral("ComboBoxItem"));
  connect(comboItem_, &QComboBox::activated, this, [this](int index) {
    Page().condition.item = index + 1;
    Edited();
  });
  grid->addWidget(comboItem_, 3, 1, 1, 2);
  comboActor_ = new QComboBox(group);
  comboActor_->setObjectName(QStringLiteral("ComboBoxActor"));
  connect(comboActor_, &QComboBox::activated, this, [this](int index) {
    Page().condition.actor = index + 1;
    Edited();
  });
  grid->addWidget(comboActor_, 4, 1, 1, 2);

  const char* timerNames[] = {"SpinEditTimer1Min", "SpinEditTimer1Sec", "SpinEditTimer2Min",
                              "SpinEditTimer2Sec"};
  // Even spins are minutes (0 to 99), odd ones are seconds (0 to 59). Spin i belongs to timer i /
  // 2, so spin 3 edits the seconds of timer 2.
  for (int i = 0; i < 4; ++i) {
    spinTimer_[i] = new QSpinBox(group);
    spinTimer_[i]->setObjectName(QString::fromUtf8(timerNames[i]));
    spinTimer_[i]->setRange(0, i % 2 == 0 ? 99 : 59);
    connect(spinTimer_[i], &QSpinBox::valueChanged, this, [this, i](int) {
      if (loading_) return;
      const int timer = i / 2;
      // Both spins of the timer are read, so a change to either one rewrites the whole stored
      // value through JoinTimer.
      const int32_t total = JoinTimer(spinTimer_[timer * 2]->value(), spinTimer_[timer * 2 + 1]->value());
      (timer == 0 ? Page().condition.timer1 : Page().condition.timer2) = total;
      Edited();
    });
  }
  for (int timer = 0; timer < 2; ++timer) {
    auto* row = new QHBoxLayout;
    row->addWidget(spinTimer_[timer * 2]);
    row->addWidget(new QLabel(QStringLiteral("min"), group));
    row->addWidget(spinTimer_[timer * 2 + 1]);
    row->addWidget(new QLabel(QStringLiteral("sec"), group));
    grid->addLayout(row, 5 + timer, 1, 1, 2);
  }
  return group;
}

QWidget* TFormEDEvent::CreateGraphicGroup() {
  auto* group = new QGroupBox(QStringLiteral("Graphic"), this);
  auto* layout = new QVBoxLayout(group);
  // Created with the editor as owner so that it can reach the preview fields, then reparented into
  // the group so that the layout manages it.
  preview_ = new TEventPreview(this);
  preview_->setParent(group);
  layout->addWidget(preview_, 0, Qt::AlignHCenter);
  buttonSetGraphic_ = new QPushButton(QStringLiteral("&Set"), group);
  buttonSetGraphic_->setObjectName(QStringLiteral("ButtonSetGraphic"));
  buttonSetGraphic_->setAutoDefault(false);
  connect(buttonSetGraphic_, &QPushButton::clicked, this, [this] { PickGraphic(); });
  layout->addWidget(buttonSetGraphic_);
  return group;
}

QWidget* TFormEDEvent::CreateSettingsGroup() {
  auto* group = new QGroupBox(QStringLiteral("Settings"), this);
  auto* form = new QFormLayout(group);
  const auto& rows = PageChoiceRows();
  // Each combo remembers its row index in pageCombos_, which LoadPage and UpdateControls use to
  // read back and enable it.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    auto* combo = new QComboBox(group);
    combo->setObjectName(QString::fromUtf8(rows[size_t(r)].name));
    for (const char* choice : rows[size_t(r)].choices) combo->addItem(QString::fromUtf8(choice));
    connect(combo, &QComboBox::activated, this, [this, r](int index) {
      const PageChoiceRow& row = PageChoiceRows()[size_t(r)];
      // Writes list position plus the row's offset into the current page through the row's setter.
      row.set(Page(), index + row.offset);
      Edited();
    });
    pageCombos_.emplace_back(combo, r);
    form->addRow(QString::fromUtf8(rows[size_t(r)].label), combo);
    // The custom route button is placed directly under the frequency row.
    if (r == kFrequencyRow) {
      buttonMoveRoute_ = new QPushButton(QStringLiteral("Set Custom Route"), group);
      buttonMoveRoute_->setObjectName(QStringLiteral("ButtonMoveRoute"));
      buttonMoveRoute_->setAutoDefault(false);
      connect(buttonMoveRoute_, &QPushButton::clicked, this, [this] { OpenMoveRoute(); });
      form->addRow(QString(), buttonMoveRoute_);
    }
  }
  checkOverlap_ = new QCheckBox(QStringLiteral("Forbid Event Overlap"), group);
  checkOverlap_->setObjectName(QStringLiteral("CheckBoxOverlap"));
  // toggled also fires during LoadPage, so the guard keeps loading from counting as an edit.
  connect(checkOverlap_, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    Page().overlapForbidden = on ? 1 : 0;
    Edited();
  });
  form->addRow(QString(), checkOverlap_);
  return group;
}

// Without a database the item and actor lists stay empty and those conditions can show no choice.
void TFormEDEvent::FillDatabaseLists() {
  if (!setup_.database) return;
  FillCatalogCombo(comboItem_, setup_.database->items, setup_.codePage);
  FillCatalogCombo(comboActor_, setup_.database->actors, setup_.codePage);
}

// An id missing from the database, or no database, gives a caption with an empty name.
QString TFormEDEvent::SwitchText(int32_t id) const {
  const TCatalogItem* item = setup_.database ? setup_.database->switches.FindById(id) : nullptr;
  return Label(id, item ? std::string_view(item->name) : std::string_view(), setup_.codePage);
}

QString TFormEDEvent::VariableText(int32_t id) const {
  const TCatalogItem* item = setup_.database ? setup_.database->variables.FindById(id) : nullptr;
  return Label(id, item ? std::string_view(item->name) : std::string_view(), setup_.codePage);
}

// ---- pages ----

TLcfEventPageItem& TFormEDEvent::Page() {
  // Falls back to the first page when page_ names none. The constructor and Restore guarantee at
  // least one page exists.
  TLcfEventPageItem* page = event_->pages.FindById(page_);
  return page ? *page : *event_->pages.ItemAt(0);
}

// Adds or removes tabs to match the page count and clamps page_ into range, all with loading_ set
// so the tab bar's signal is ignored. Example: 3 pages and page_ 5 give page_ 3 and tab index 2.
void TFormEDEvent::LoadTabs() {
  loading_ = true;
  while (tabs_->count() > event_->pages.Count()) tabs_->removeTab(tabs_->count() - 1);
  while (tabs_->count() < event_->pages.Count()) tabs_->addTab(QString::number(tabs_->count() + 1));
  page_ = std::clamp(page_, 1, event_->pages.Count());
  tabs_->setCurrentIndex(page_ - 1);
  loading_ = false;
}

// Out-of-range pages are ignored. Like a tab click, selecting a page only replaces the baseline
// snapshot and is not an undo step.
void TFormEDEvent::SelectPage(int page) {
  if (page < 1 || page > event_->pages.Count()) return;
  page_ = page;
  LoadTabs();
  LoadPage();
  current_ = Take();
}

// Copies every field of the current page into the controls while loading_ suppresses their edit
// handlers, then refreshes the preview and the enabled states.
void TFormEDEvent::LoadPage() {
  loading_ = true;
  TLcfEventPageItem& page = Page();
  const TLcfEventCondition& condition = page.condition;
  for (int bit = 0; bit < kConditionCount; ++bit)
    conditionChecks_[bit]->setChecked(condition.flags & (1 << bit));
  buttonSwitchA_->setText(SwitchText(condition.switchA));
  buttonSwitchB_->setText(SwitchText(condition.switchB));
  buttonVariable_->setText(VariableText(condition.variable));
  spinVariableValue_->setValue(condition.variableValue);
  comboVariableCompare_->setCurrentIndex(std::clamp(condition.variableCompare, 0, 5));
  // Stored ids start at 1, so item 3 selects position 2, and id 0 gives index -1, which leaves the
  // combo without a selection.
  comboItem_->setCurrentIndex(condition.item - 1);
  comboActor_->setCurrentIndex(condition.actor - 1);
  const MinutesSeconds timers[] = {SplitTimer(condition.timer1), SplitTimer(condition.timer2)};
  for (int timer = 0; timer < 2; ++timer) {
    spinTimer_[timer * 2]->setValue(timers[timer].minutes);
    spinTimer_[timer * 2 + 1]->setValue(timers[timer].seconds);
  }
  for (auto [combo, r] : pageCombos_) {
    const PageChoiceRow& row = PageChoiceRows()[size_t(r)];
    // Stored value minus offset gives the position, so moveSpeed 4 selects "4: Normal".
    combo->setCurrentIndex(row.get(page) - row.offset);
  }
  checkOverlap_->setChecked(page.overlapForbidden != 0);
  EvCmdContext context{setup_.eventId, event_.get(), setup_.map, setup_.mapTree, nullptr, setup_.database};
  // The list is re-attached only when it points at another script, so reloading the same page
  // keeps its selection. Callers that need a fresh load detach it first.
  if (scriptList_->Script() != &page.script)
    scriptList_->SetScript(&page.script, context, ScriptPlace::MapEvent);
  loading_ = false;
  UpdatePreview();
  UpdateControls();
}

// Recomputes enabled states from the page count, the clipboard, the current page's flags and
// settings, and which picker services exist.
void TFormEDEvent::UpdateControls() {
  const int pages = event_->pages.Count();
  buttonNewPage_->setEnabled(pages < kMaxEventPages);
  buttonPastePage_->setEnabled(pages < kMaxEventPages && Clip().HasFormat(clipformat::kEventPage));
  // At least two pages are needed, so deleting never leaves the event without one.
  buttonDeletePage_->setEnabled(pages >= 2);
  const TLcfEventPageItem& page = Page();
  const uint8_t flags = page.condition.flags;
  const PickerServices& pickers = PickerServices::Shared();
  const bool database = setup_.database != nullptr;
  // The switch and variable buttons need the condition flag, the picker service and a database
  // together, matching the early returns in PickSwitch and PickVariable.
  buttonSwitchA_->setEnabled((flags & TLcfEventCondition::kSwitchA) && pickers.pickSwitch && database);
  buttonSwitchB_->setEnabled((flags & TLcfEventCondition::kSwitchB) && pickers.pickSwitch && database);
  buttonVariable_->setEnabled((flags & TLcfEventCondition::kVariable) && pickers.pickVariable && database);
  spinVariableValue_->setEnabled(flags & TLcfEventCondition::kVariable);
  comboVariableCompare_->setEnabled(flags & TLcfEventCondition::kVariable);
  comboItem_->setEnabled(flags & TLcfEventCondition::kItem);
  comboActor_->setEnabled(flags & TLcfEventCondition::kActor);
  for (int i = 0; i < 4; ++i) {
    spinTimer_[i]->setEnabled(flags & (i < 2 ? TLcfEventCondition::kTimer1 : TLcfEventCondition::kTimer2));
  }
  buttonSetGraphic_->setEnabled(static_cast<bool>(pickers.pickCharacter));
  for (auto [combo, r] : pageCombos_) {
    // Frequency is disabled for "Stationary" (moveType 0); the animation type needs a character
    // graphic name.
    if (r == kFrequencyRow) combo->setEnabled(page.moveType != 0);
    if (r == kAnimationRow) combo->setEnabled(!page.graphicName.empty());
  }
  buttonMoveRoute_->setEnabled(page.moveType == kMoveTypeCustom);
}

void TFormEDEvent::NewPage() {
  // InsertNewPage returns the new page number, or 0 when no page was added, for example at
  // kMaxEventPages.
  const int page = InsertNewPage(*event_, page_);
  if (page == 0) return;
  page_ = page;
  LoadTabs();
  LoadPage();
  Edited();
}

void TFormEDEvent::CopyPage() {
  // Copying changes only the clipboard. The update enables Paste, which matters when a custom
  // clipboard emits no dataChanged signal.
  Page().CopyToClipboard(Clip(), clipformat::kEventPage);
  UpdateControls();
}

void TFormEDEvent::PastePage() {
  const std::optional<Bytes> block = Clip().GetBlock(clipformat::kEventPage);
  if (!block) return;
  const int page = InsertPastedPage(*event_, page_, *block);
  if (page == 0) return;
  // The pasted page's script gets EnsureEndLine, as every script does on load.
  EnsureEndLine(event_->pages.FindById(page)->script);
  page_ = page;
  LoadTabs();
  LoadPage();
  Edited();
}

void TFormEDEvent::DeletePage() {
  // Qualified because this member function hides the free function of the same name. The call
  // returns the page to show afterwards, or 0 when nothing was deleted.
  const int page = tessaly::DeletePage(*event_, page_);
  if (page == 0) return;
  page_ = page;
  LoadTabs();
  LoadPage();
  Edited();
}

void TFormEDEvent::ClearCurrentPage() {
  ClearPage(Page());
  EnsureEndLine(Page().script);
  // Detaching the list makes LoadPage's pointer comparison see a change and reload the cleared
  // script.
  scriptList_->SetScript(nullptr, {}, ScriptPlace::MapEvent);
  LoadPage();
  Edited();
}

// ---- pickers ----

void TFormEDEvent::PickSwitch(int which) {
  PickerServices& pickers = PickerServices::Shared();
  if (!pickers.pickSwitch || !setup_.database) return;
  // A reference to the chosen slot; the picker works on a copy, so cancelling leaves the stored id
  // untouched.
  int32_t& id = which == 0 ? Page().condition.switchA : Page().condition.switchB;
  int32_t chosen = id;
  bool renamed = false;
  if (!pickers.pickSwitch(this, *setup_.database, chosen, renamed)) return;
  id = chosen;
  // Reloads the page so the button caption shows the new id and name.
  LoadPage();
  Edited();
}

void TFormEDEvent::PickVariable() {
  PickerServices& pickers = PickerServices::Shared();
  if (!pickers.pickVariable || !setup_.database) return;
  int32_t chosen = Page().condition.variable;
  bool renamed = false;
  if (!pickers.pickVariable(this, *setup_.database, chosen, renamed)) return;
  Page().condition.variable = chosen;
  LoadPage();
  Edited();
}

// The picker gets the page graphic in one of two forms. A named sheet uses graphicIndex as the
// index within it; with no name, graphicIndex is a tile and is offered as tileId 10000 + index.
// Example: graphicIndex 5 with no name gives tileId 10005.
void TFormEDEvent::PickGraphic() {
  PickerServices& pickers = PickerServices::Shared();
  if (!pickers.pickCharacter) return;
  TLcfEventPageItem& page = Page();
  CharacterChoice choice;
  choice.name = page.graphicName;
  choice.index = page.graphicName.empty() ? 0 : page.graphicIndex;
  choice.tileId = page.graphicName.empty() ? 10000 + page.graphicIndex : 0;
  choice.direction = page.direction;
  choice.pattern = page.pattern;
  choice.translucent = page.transparent != 0;
  if (!pickers.pickCharacter(this, choice, true)) return;
  // Back from the picker, a result with no name turns tileId 10012 into index 12; the subtraction
  // is floored at 0.
  const int32_t index = choice.name.empty() ? std::max(choice.tileId - 10000, 0) : choice.index;
  SetPageGraphic(page, choice.name, index);
  // Direction is kept in 0 to 3 and pattern in 0 to 2 whatever the picker returns.
  page.direction = static_cast<uint8_t>(std::clamp(choice.direction, 0, 3));
  page.pattern = std::clamp(choice.pattern, 0, 2);
  page.transparent = choice.translucent ? 1 : 0;
  LoadPage();
  Edited();
}

void TFormEDEvent::OpenMoveRoute() {
  TLcfEventPageItem& page = Page();
  MoveRouteSetup route;
  // The route editor writes into the page's route through this pointer. The previous state is
  // still held in current_, so Edited() can record it as the undo step.
  route.route = &page.moveRoute;
  route.pageMode = true;
  route.map = setup_.map;
  route.database = setup_.database;
  route.codePage = setup_.codePage;
  route.clipboard = setup_.clipboard;
  route.eventId = setup_.eventId;
  route.eventName = event_->name;
  if (!RunMoveRouteEditor(this, route)) return;
  Edited();
}

// ---- preview ----

void TFormEDEvent::UpdatePreview() {
  // Stops the animation, restarts it only for a named graphic whose animation type has a non-empty
  // cycle, and draws the first frame at once.
  const TLcfEventPageItem& page = Page();
  const std::vector<int> cycle = PreviewCycle(page.animationType);
  previewTimer_.stop();
  if (!page.graphicName.empty() && !cycle.empty()) {
    previewTimer_.start(PreviewInterval(page.moveSpeed, page.animationType));
  }
  previewStep_ = 0;
  PreviewTick();
}

// Rebuilds previewImage_ for the current step and advances the step each time the timer fires.
void TFormEDEvent::PreviewTick() {
  const TLcfEventPageItem& page = Page();
  previewImage_ = QImage();
  if (!page.graphicName.empty() && characters_) {
    const int sheet = characters_->Use(page.graphicName);
    const TPrismSheet& pixels = characters_->SheetAt(sheet);
    int pattern = page.pattern;
    int direction = page.direction;
    const std::vector<int> cycle = PreviewCycle(page.animationType);
    if (!cycle.empty()) {
      // Steps wrap around the cycle: with 4 frames, step 6 uses cycle[2]. Type 5 ("Spin" in the
      // choice list) cycles the direction, every other type cycles the pattern.
      const int frame = cycle[size_t(previewStep_ % int(cycle.size()))];
      (page.animationType == 5 ? direction : pattern) = frame;
    }
    const Rect frame = TLcfCharSetGraphic::FrameRect(page.graphicIndex, pattern, direction);
    // If the sheet is smaller than the frame rectangle, no character image is made.
    if (pixels.Width() >= frame.right && pixels.Height() >= frame.bottom) {
      QImage image(frame.Width(), frame.Height(), QImage::Format_ARGB32);
      // A translucent page is drawn with alpha 160 out of 255.
      const int alpha = page.transparent ? 160 : 255;
      for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
          const uint8_t index = pixels.PixelAt(frame.left + x, frame.top + y);
          const RgbColor c = pixels.Colors()[index];
          // Palette index 0 becomes a fully transparent pixel.
          image.setPixel(x, y, index == 0 ? 0u : qRgba(c.red, c.green, c.blue, alpha));
        }
      }
      previewImage_ = image;
    }
  }
  // Only character frames are doubled when painted. A page without a name shows the tile picture
  // from the setup callback at its own size, or nothing if there is no callback.
  previewScaled_ = !page.graphicName.empty();
  if (page.graphicName.empty() && setup_.tileImage)
    previewImage_ = setup_.tileImage(10000 + page.graphicIndex);
  ++previewStep_;
  preview_->update();
}

// ---- changes, undo and storing ----

TFormEDEvent::Snapshot TFormEDEvent::Take() const {
  // A snapshot holds the whole encoded event plus the page and script selection, so undo also
  // restores which page and lines were shown.
  return {event_->Encode(), page_, scriptList_->Selection()};
}

void TFormEDEvent::Restore(const Snapshot& snapshot) {
  // The list is detached before Decode rewrites the pages, so it keeps no pointer into the old
  // scripts and LoadPage re-attaches it.
  scriptList_->SetScript(nullptr, {}, ScriptPlace::MapEvent);
  event_->Decode(snapshot.event);
  if (event_->pages.Count() == 0) event_->pages.Obtain(1);
  for (TLcfEventPageItem& page : event_->pages) EnsureEndLine(page.script);
  page_ = snapshot.page;
  loading_ = true;
  // Set with loading_ on so that the name handler records no edit.
  editName_->setText(ProjectText(event_->name, setup_.codePage));
  loading_ = false;
  LoadTabs();
  LoadPage();
  scriptList_->SetSelection(snapshot.selection);
  current_ = snapshot;
  // The restored state counts as changed even when it matches the stored event.
  SetChanged(true);
}

// The snapshot taken before this edit goes onto the undo stack, and any redo history is dropped.
void TFormEDEvent::Edited() {
  if (loading_) return;
  undo_.push_back(std::move(current_));
  redo_.clear();
  current_ = Take();
  SetChanged(true);
  UpdateControls();
  UpdatePreview();
}

bool TFormEDEvent::Undo() {
  if (undo_.empty()) return false;
  // The state being left, including the current selection, is kept for Redo; Restore then makes
  // the popped snapshot the new baseline.
  redo_.push_back(Take());
  Snapshot previous = std::move(undo_.back());
  undo_.pop_back();
  Restore(previous);
  return true;
}

bool TFormEDEvent::Redo() {
  if (redo_.empty()) return false;
  // Mirror of Undo: the state being left goes back onto the undo stack.
  undo_.push_back(Take());
  Snapshot next = std::move(redo_.back());
  redo_.pop_back();
  Restore(next);
  return true;
}

void TFormEDEvent::SetChanged(bool changed) {
  changed_ = changed;
  buttonApply_->setEnabled(changed);
}

void TFormEDEvent::ButtonOkClick() {
  // Without a store callback, OK and Apply only clear the changed flag.
  if (setup_.store) setup_.store(*event_);
  SetChanged(false);
  accept();
}

void TFormEDEvent::ButtonApplyClick() {
  if (setup_.store) setup_.store(*event_);
  SetChanged(false);
}

void TFormEDEvent::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
    const int pages = event_->pages.Count();
    const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    // Cycles through the pages 1 to n. With 3 pages, forward from 3 gives (2 + 1) % 3 + 1 = 1, and
    // backward from 1 gives (0 + 2) % 3 + 1 = 3.
    SelectPage((page_ - 1 + (back ? pages - 1 : 1)) % pages + 1);
    return;
  }
  TFormLcfBase::keyPressEvent(event);
}

IClipboard& TFormEDEvent::Clip() const {
  // The system clipboard object is a function-local static shared by every editor that is set up
  // without its own clipboard.
  static QtClipboard system;
  return setup_.clipboard ? *setup_.clipboard : system;
}

}  // namespace tessaly
