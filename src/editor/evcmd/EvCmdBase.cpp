/*
 * Provides a generic dialog that edits one event command from a declaration whose rows each give a
 * block kind, slots in a shared state, and layout hints. The constructor derives state_ from the
 * memory, context and original lines. It then builds one Binding per shown row (its widgets and a
 * load function), loads every binding, and opens the tab of a partial choice. Widget signals write
 * into state_. Edited only refreshes enabling, while Changed first fits the state to the context
 * and then reloads every control; loading_ stops that reload from writing back. OK turns the state
 * into lines and remembers it, and Run wraps all of this as one modal call.
 */
#include "editor/evcmd/EvCmdBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/database/DataBaseObj.h"
#include "core/events/EventCode.h"
#include "core/maps/LD_Map.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/evcmd/EvCmdLayout.h"
#include "editor/evcmd/EvCmdPositionPicker.h"

namespace tessaly {

namespace {

// With no database, or a source not listed, this returns null, and the callers then add no catalog
// entries.
const TCatalog* SourceCatalog(const TLcfDataBase* database, EvDbSource source) {
  if (database == nullptr) return nullptr;
  switch (source) {
    case EvDbSource::Actors:
      return &database->actors;
    case EvDbSource::Items:
      return &database->items;
    case EvDbSource::Skills:
      return &database->skills;
    case EvDbSource::States:
      return &database->states;
    case EvDbSource::Troops:
      return &database->troops;
    case EvDbSource::Terrain:
      return &database->terrain;
    case EvDbSource::Classes:
      return &database->classes;
    case EvDbSource::CommonEvents:
      return &database->commonEvents;
    case EvDbSource::Animations:
      return &database->animations;
    case EvDbSource::TileSets:
      return &database->tileSets;
    case EvDbSource::BattleCommands:
      return &database->battle.commands;
  }
  return nullptr;
}

QSpinBox* NewSpin(const QString& name, int32_t min, int32_t max) {
  auto* spin = new QSpinBox;
  spin->setObjectName(name);
  spin->setRange(min, max);
  spin->setMinimumWidth(80);
  return spin;
}

QToolButton* NewPickButton(const QString& name) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setText(QStringLiteral("..."));
  return button;
}

// Selects the entry whose data is `value`, adding "NNNN:" for a value the list
// does not hold so that it is kept rather than changed.
void SelectData(QComboBox* combo, int32_t value) {
  int index = combo->findData(value);
  if (index < 0) {
    combo->addItem(QString::fromStdString(FormatListEntry(value, "")), value);
    index = combo->count() - 1;
  }
  combo->setCurrentIndex(index);
}

// Zero margins and a trailing stretch pack the widgets to the left of one line.
QWidget* Row(std::initializer_list<QWidget*> widgets) {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  layout->addStretch(1);
  return box;
}

// A project folder, when the runtime has one, sets the code page; otherwise the shared default
// applies.
CodePage DialogCodePage() {
  const EvCmdServices& services = EvCmdServices::Shared();
  if (services.runtime != nullptr && !services.runtime->ProjectFolder().empty())
    return ProjectCodePage(services.runtime->ProjectFolder());
  return services.codePage;
}

}  // namespace

TFormEvCmdBase::TFormEvCmdBase(QWidget* owner, const EvCmdDecl& decl, const EvCmdContext& context,
                               const TLcfEventScriptList& lines, TEvCmdMemory& memory)
    : TFormLcfBase(owner), decl_(decl), context_(context), original_(lines), memory_(memory) {
  // The object name drops the first character of the dialog class name.
  setObjectName(QString::fromStdString(DialogClassName(decl.code).substr(1)));
  setWindowTitle(QString::fromStdString(decl.caption));
  codePage_ = DialogCodePage();
  // The order is needed: the state comes first, building reads the context, loading reads state_,
  // and the tab choice reads the loaded state.
  state_ = StartState(decl_, memory_, context_, original_);
  BuildControls();
  LoadControls();
  ShowPageOfTheChoice();
}

// A choice spread over tab pages (the condition of a branch) opens on its page.
void TFormEvCmdBase::ShowPageOfTheChoice() {
  auto* tabs = findChild<QTabWidget*>(QStringLiteral("PageControl"));
  if (tabs == nullptr) return;
  for (const EvRow& row : decl_.rows) {
    // Only a tabbed, partial row whose current value is one of its own choices switches the page;
    // if several match, the last one wins.
    if (row.tab.empty() || !row.partial || row.IndexOf(state_.At(row.slot)) < 0) continue;
    for (int page = 0; page < tabs->count(); ++page)
      if (tabs->tabText(page).toStdString() == row.tab) tabs->setCurrentIndex(page);
  }
}

QString TFormEvCmdBase::Text(const ByteString& bytes) const {
  return ProjectText(bytes, codePage_);
}

ByteString TFormEvCmdBase::Bytes(const QString& text, const ByteString& original) const {
  return ProjectBytes(text, codePage_, original);
}

// Runs of containers between those that stand across go in columns of about
// equal height; the tab control and groups marked across stand alone.
void TFormEvCmdBase::PlaceInColumns(QVBoxLayout& target, const std::vector<Placed>& items) const {
  // band collects consecutive non-across widgets until an across widget or the end flushes them.
  std::vector<QWidget*> band;
  auto placeBand = [&] {
    if (band.empty()) return;
    std::vector<int> heights;
    for (QWidget* widget : band) heights.push_back(widget->sizeHint().height());
    // BalancedColumns returns the first index of each column. For a band of 3 with firsts {0, 2},
    // the columns hold widgets [0, 2) and [2, 3).
    const std::vector<size_t> firsts = BalancedColumns(heights, decl_.columns, target.spacing());
    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignTop);
    target.addLayout(row);
    for (size_t c = 0; c < firsts.size(); ++c) {
      auto* column = new QVBoxLayout;
      row->addLayout(column, 1);
      const size_t end = c + 1 < firsts.size() ? firsts[c + 1] : band.size();
      for (size_t i = firsts[c]; i < end; ++i) column->addWidget(band[i]);
      column->addStretch(1);
    }
    band.clear();
  };
  for (const Placed& item : items) {
    if (item.across) {
      placeBand();
      target.addWidget(item.widget);
    } else {
      band.push_back(item.widget);
    }
  }
  placeBand();
}

void TFormEvCmdBase::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  // The containers of the dialog and of each tab page, placed in columns once
  // all are built.
  std::map<QVBoxLayout*, std::vector<Placed>> placed;
  std::vector<QVBoxLayout*> targets{layout};
  QGridLayout* grid = nullptr;
  // The first shown row always opens a container, because grid is still null.
  std::string currentGroup = "\x01";
  std::string currentTab;
  QTabWidget* tabs = nullptr;
  std::map<std::string, QVBoxLayout*> pages;
  for (const EvRow& row : decl_.rows) {
    if (!row.ShownIn(context_)) continue;
    QVBoxLayout* target = layout;
    if (!row.tab.empty()) {
      if (tabs == nullptr) {
        tabs = new QTabWidget;
        tabs->setObjectName(QStringLiteral("PageControl"));
        // The single tab control goes into the dialog's own layout and is marked across, so it
        // stands alone.
        placed[layout].push_back({tabs, true});
      }
      // The reference into the map lets the new page layout be stored under its tab name.
      QVBoxLayout*& page = pages[row.tab];
      if (page == nullptr) {
        auto* pageWidget = new QWidget;
        page = new QVBoxLayout(pageWidget);
        tabs->addTab(pageWidget, QString::fromStdString(row.tab));
        targets.push_back(page);
      }
      target = page;
    }
    // Consecutive rows with the same group and tab share one grid; any change of group or tab
    // opens a new container.
    if (grid == nullptr || row.group != currentGroup || row.tab != currentTab) {
      currentGroup = row.group;
      currentTab = row.tab;
      QWidget* container;
      if (row.group.empty()) {
        container = new QWidget;
      } else {
        container = new QGroupBox(QString::fromStdString(row.group));
        container->setObjectName(QString::fromStdString(row.groupObject));
      }
      grid = new QGridLayout(container);
      if (row.group.empty()) grid->setContentsMargins(0, 0, 0, 0);
      grid->setColumnStretch(1, 1);
      placed[target].push_back({container, false});
    }
    Binding binding = Bind(row);
    int line = grid->rowCount();
    // A label equal to the group's title is dropped because the group box already shows it.
    QString label = row.label == row.group ? QString() : QString::fromStdString(row.label);
    // A row without a label of its own completes the row above (an attribute beside its record).
    bool completes = row.label.empty() && line > 0 && grid->itemAtPosition(line - 1, 2) == nullptr &&
                     grid->itemAtPosition(line - 1, 1) != nullptr;
    if (completes) {
      // The completing widget takes column 2 beside the previous line's field, and it gets no
      // caption of its own.
      grid->addWidget(binding.widgets.front(), line - 1, 2);
    } else if (row.block == EvBlock::Check) {
      // A check box spans columns 0-1, and memos and unlabelled rows span all three. Otherwise the
      // caption sits in column 0 and the field in column 1. The caption joins binding.widgets so
      // it is enabled and disabled with its row.
      grid->addWidget(binding.widgets.front(), line, 0, 1, 2);
    } else if (row.block == EvBlock::Memo || label.isEmpty()) {
      grid->addWidget(binding.widgets.front(), line, 0, 1, 3);
    } else {
      auto* caption = new QLabel(label);
      grid->addWidget(caption, line, 0);
      binding.widgets.push_back(caption);
      grid->addWidget(binding.widgets.front(), line, 1);
    }
    // Across applies to the whole container, and any of its rows can set it.
    if (row.across) placed[target].back().across = true;
    bindings_.push_back(std::move(binding));
  }

  // Placement waits until every row is built, since a later row can mark a container across and
  // the column balance needs full heights.
  for (QVBoxLayout* target : targets) {
    PlaceInColumns(*target, placed[target]);
    if (target != layout) target->addStretch(1);
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttonOk_ = new QPushButton(QStringLiteral("&OK"));
  buttonOk_->setObjectName(QStringLiteral("ButtonOk"));
  buttonOk_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  auto* help = new QPushButton(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("ButtonHelp"));
  // Help is enabled only when a help service is set, and the click handler checks again before
  // calling it.
  help->setEnabled(static_cast<bool>(PickerServices::Shared().showHelp));
  buttons->addWidget(buttonOk_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  layout->addLayout(buttons);
  connect(buttonOk_, &QPushButton::clicked, this, &TFormEvCmdBase::ButtonOkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (PickerServices::Shared().showHelp) PickerServices::Shared().showHelp(this, decl_.code);
  });
}

TFormEvCmdBase::Binding TFormEvCmdBase::Bind(const EvRow& row) {
  switch (row.block) {
    case EvBlock::Radio:
      return BindRadio(row);
    case EvBlock::Check:
      return BindCheck(row);
    case EvBlock::Number:
    case EvBlock::Range:
      return BindNumber(row);
    case EvBlock::Slider:
      return BindSlider(row);
    case EvBlock::MinSec:
      return BindMinSec(row);
    case EvBlock::Combo:
    case EvBlock::Transition:
    case EvBlock::DataList:
    case EvBlock::EventRef:
    case EvBlock::TroopMember:
      return BindList(row);
    case EvBlock::Switch:
    case EvBlock::Variable:
      return BindIdBox(row);
    case EvBlock::Text:
      return BindText(row);
    case EvBlock::Memo:
      return BindMemo(row);
    case EvBlock::Music:
    case EvBlock::Sound:
    case EvBlock::Face:
    case EvBlock::Character:
    case EvBlock::Material:
      return BindMaterial(row);
    case EvBlock::Position:
      return BindPosition(row);
    case EvBlock::Route:
      return BindRoute(row);
    case EvBlock::ItemList:
      return BindItemList(row);
  }
  return Binding{&row, {}, {}};
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindRadio(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  auto* box = new QWidget;
  box->setObjectName(name);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* group = new QButtonGroup(box);
  // There are at most 4 columns: 6 choices fill row 0 with choices 0-3 and row 1 with choices 4-5.
  const int columns = row.choices.size() > 4 ? 4 : static_cast<int>(row.choices.size());
  for (size_t i = 0; i < row.choices.size(); ++i) {
    auto* radio = new QRadioButton(QString::fromStdString(row.choices[i]));
    radio->setObjectName(i < row.choiceNames.size() ? QString::fromStdString(row.choiceNames[i])
                                                    : name + QString::number(i));
    group->addButton(radio, static_cast<int>(i));
    grid->addWidget(radio, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
  }
  // idClicked fires on clicks, not on setChecked, so load does not trigger this and no loading_
  // guard is needed.
  connect(group, &QButtonGroup::idClicked, this, [this, &row, slot](int id) {
    state_.Set(slot, row.ValueAt(id));
    Changed();
  });
  binding.widgets = {box};
  binding.load = [this, &row, group, slot] {
    if (QAbstractButton* button = group->button(row.IndexOf(state_.At(slot)))) {
      button->setChecked(true);
    } else if (QAbstractButton* checked = group->checkedButton()) {
      // The value belongs to another row's choices: none of these is chosen.
      group->setExclusive(false);
      checked->setChecked(false);
      group->setExclusive(true);
    }
  };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindCheck(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  auto* check = new QCheckBox(QString::fromStdString(row.label));
  check->setObjectName(name);
  const int32_t mask = row.mask;
  // load's setChecked emits toggled, hence the loading_ check.
  connect(check, &QCheckBox::toggled, this, [this, slot, mask](bool on) {
    if (loading_) return;
    // Mask 0 stores 0 or 1. Otherwise only the mask bits change: slot value 5 with mask 2 becomes
    // 7 when checked and returns to 5 when unchecked.
    if (mask == 0)
      state_.Set(slot, on ? 1 : 0);
    else
      state_.Set(slot, on ? (state_.At(slot) | mask) : (state_.At(slot) & ~mask));
    Changed();
  });
  binding.widgets = {check};
  binding.load = [this, check, slot, mask] {
    check->setChecked(mask == 0 ? state_.At(slot) != 0 : (state_.At(slot) & mask) != 0);
  };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindNumber(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  // A Range row writes its lower bound to slot and its upper bound to slot2, with spins suffixed
  // "Min" and "Max".
  auto* first = NewSpin(row.block == EvBlock::Range ? name + "Min" : name, row.min, row.max);
  connect(first, &QSpinBox::valueChanged, this, [this, slot](int value) {
    if (loading_) return;
    state_.Set(slot, value);
    // Typing calls Edited rather than Changed, so the controls are not reloaded while the user
    // types.
    Edited();
  });
  if (row.block == EvBlock::Number) {
    binding.widgets = {first};
    binding.load = [this, first, slot] { first->setValue(state_.At(slot)); };
    return binding;
  }
  auto* last = NewSpin(name + "Max", row.min, row.max);
  const int slot2 = row.slot2;
  connect(last, &QSpinBox::valueChanged, this, [this, slot2](int value) {
    if (loading_) return;
    state_.Set(slot2, value);
    Edited();
  });
  binding.widgets = {Row({first, new QLabel(QStringLiteral("~")), last})};
  binding.load = [this, first, last, slot, slot2] {
    first->setValue(state_.At(slot));
    last->setValue(state_.At(slot2));
  };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindSlider(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setObjectName(name + "Slider");
  slider->setRange(row.min, row.max);
  slider->setMinimumWidth(160);
  auto* spin = NewSpin(name, row.min, row.max);
  // Slider and spin drive each other. setValue with an unchanged value emits nothing, so the loop
  // stops, and the slider follows the spin even during loading.
  connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
  connect(spin, &QSpinBox::valueChanged, this, [this, slider, slot](int value) {
    slider->setValue(value);
    if (loading_) return;
    state_.Set(slot, value);
    Edited();
  });
  binding.widgets = {Row({slider, spin})};
  binding.load = [this, spin, slot] { spin->setValue(state_.At(slot)); };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindMinSec(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  auto* minutes = NewSpin(name + "Min", 0, 99);
  auto* seconds = NewSpin(name + "Sec", 0, 59);
  auto update = [this, minutes, seconds, slot] {
    if (loading_) return;
    // 2 min 5 sec stores 125, and load splits 125 back into 2 and 5.
    state_.Set(slot, minutes->value() * 60 + seconds->value());
    Edited();
  };
  connect(minutes, &QSpinBox::valueChanged, this, update);
  connect(seconds, &QSpinBox::valueChanged, this, update);
  binding.widgets = {
      Row({minutes, new QLabel(QStringLiteral("min.")), seconds, new QLabel(QStringLiteral("sec."))})};
  binding.load = [this, minutes, seconds, slot] {
    minutes->setValue(state_.At(slot) / 60);
    seconds->setValue(state_.At(slot) % 60);
  };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindList(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->setMinimumWidth(160);
  combo->setMaxVisibleItems(20);
  std::function<void()> fill;
  if (row.block == EvBlock::Combo) {
    for (size_t i = 0; i < row.choices.size(); ++i)
      combo->addItem(QString::fromStdString(row.choices[i]), row.ValueAt(static_cast<int>(i)));
  } else if (row.block == EvBlock::Transition) {
    const int kindSlot = row.slot2;
    // This list is rebuilt on each load because it depends on the kind slot. An even kind lists
    // the erase transitions, an odd kind the show transitions, with -1 for the default entry and i
    // for entry i.
    fill = [this, combo, kindSlot] {
      combo->clear();
      combo->addItem(QString::fromUtf8(kDefaultTransition.data(), kDefaultTransition.size()), -1);
      ChoiceList list =
          state_.At(kindSlot) % 2 == 0 ? ChoiceList(kEraseTransitions) : ChoiceList(kShowTransitions);
      for (size_t i = 0; i < list.size(); ++i)
        combo->addItem(QString::fromUtf8(list[i].data(), static_cast<int>(list[i].size())),
                       static_cast<int>(i));
    };
  } else if (row.block == EvBlock::DataList) {
    if (row.withNone) combo->addItem(QStringLiteral("(None)"), 0);
    if (const TCatalog* catalog = SourceCatalog(context_.database, row.source)) {
      for (int i = 0; i < catalog->Count(); ++i) {
        const TCatalogItem* item = catalog->ItemAt(i);
        combo->addItem(Text(FormatListEntry(item->Id(), item->name)), item->Id());
      }
    }
  } else if (row.block == EvBlock::EventRef) {
    for (size_t i = 0; i < kFixedEventRefs.size(); ++i)
      combo->addItem(
          QString::fromUtf8(kFixedEventRefs[i].data(), static_cast<int>(kFixedEventRefs[i].size())),
          kFirstFixedEventRef + static_cast<int>(i));
    if (context_.map != nullptr) {
      for (const TLcfEventItem& event : context_.map->events) {
        // Only ids 1 to 5000 are listed. The event being edited shows context_.event's name
        // instead of the map's stored copy.
        if (event.Id() < 1 || event.Id() > 5000) continue;
        const ByteString& eventName =
            event.Id() == context_.eventId && context_.event != nullptr ? context_.event->name : event.name;
        combo->addItem(Text(FormatListEntry(event.Id(), eventName)), event.Id());
      }
    }
  } else {
    if (row.min < 0) combo->addItem(QStringLiteral("Entire Troop"), -1);
    if (context_.troop != nullptr) {
      for (int i = 0; i < context_.troop->members.Count(); ++i) {
        const TLcfMonGroupMonsterItem* member = context_.troop->members.ItemAt(i);
        const TCatalogItem* enemy =
            context_.database != nullptr ? context_.database->enemies.FindById(member->enemy) : nullptr;
        // The data is the zero-based member index, while the label shows index + 1.
        combo->addItem(QString::number(i + 1) + ":" + (enemy ? Text(enemy->name) : QString()), i);
      }
    }
  }
  connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, slot](int index) {
    // clear() inside fill leaves the index at -1, which is skipped.
    if (loading_ || index < 0) return;
    state_.Set(slot, combo->itemData(index).toInt());
    // A list choice calls Changed, so rows that depend on it are refit and reloaded.
    Changed();
  });
  binding.widgets = {combo};
  binding.load = [this, combo, slot, fill] {
    // Filling first makes a transition list match the current kind before SelectData picks or adds
    // the entry.
    if (fill) fill();
    SelectData(combo, state_.At(slot));
  };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindIdBox(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  PickerServices& pickers = PickerServices::Shared();
  const bool isSwitch = row.block == EvBlock::Switch;
  auto* spin = NewSpin(name, row.min, row.max);
  auto* nameLabel = new QLabel;
  nameLabel->setMinimumWidth(120);
  auto* pick = NewPickButton(name + "Pick");
  auto picker = isSwitch ? pickers.pickSwitch : pickers.pickVariable;
  pick->setEnabled(picker && context_.database != nullptr);
  // The name shown comes from the switches or variables catalog by id and stays blank when there
  // is no match or no database.
  auto showName = [this, nameLabel, isSwitch](int32_t id) {
    const TCatalogItem* item = nullptr;
    if (context_.database != nullptr)
      item = isSwitch ? static_cast<const TCatalogItem*>(context_.database->switches.FindById(id))
                      : context_.database->variables.FindById(id);
    nameLabel->setText(item ? Text(item->name) : QString());
  };
  connect(spin, &QSpinBox::valueChanged, this, [this, slot, showName](int value) {
    // The name label follows the spin even while loading; load also calls showName because
    // setValue with an unchanged value emits nothing.
    showName(value);
    if (loading_) return;
    state_.Set(slot, value);
    Edited();
  });
  connect(pick, &QToolButton::clicked, this, [this, slot, picker] {
    if (!picker || context_.database == nullptr) return;
    int32_t id = state_.At(slot);
    bool namesChanged = false;
    // The picker can rename entries, so databaseChanged_ accumulates across picks. Changed runs
    // even when nothing is chosen so that renamed labels refresh.
    bool chosen = picker(this, *context_.database, id, namesChanged);
    databaseChanged_ = databaseChanged_ || namesChanged;
    if (chosen) state_.Set(slot, id);
    Changed();
  });
  binding.widgets = {Row({spin, nameLabel, pick})};
  binding.load = [this, spin, slot, showName] {
    spin->setValue(state_.At(slot));
    showName(state_.At(slot));
  };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindText(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  // textEdited fires only on user typing, not on setText, so there is no loading_ check here.
  connect(edit, &QLineEdit::textEdited, this, [this, slot](const QString& text) {
    if (slot < 0) {
      state_.text = Bytes(text, state_.text);
    } else {
      // A non-negative slot indexes state_.texts, which grows to reach it: slot 2 with one text
      // grows it to size 3.
      if (static_cast<int>(state_.texts.size()) <= slot) state_.texts.resize(static_cast<size_t>(slot) + 1);
      state_.texts[static_cast<size_t>(slot)] = Bytes(text, state_.texts[static_cast<size_t>(slot)]);
    }
    Edited();
  });
  binding.widgets = {edit};
  binding.load = [this, edit, slot] { edit->setText(Text(slot < 0 ? state_.text : state_.TextAt(slot))); };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindMemo(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(name);
  memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setMinimumSize(420, 100);
  connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
    if (loading_) return;
    // Each line becomes one text, and an empty memo gives a single empty text.
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    std::vector<ByteString> texts;
    // The bytes previously stored for the same line index are passed along with each new line.
    for (int i = 0; i < lines.size(); ++i) texts.push_back(Bytes(lines[i], state_.TextAt(i)));
    state_.texts = std::move(texts);
    Edited();
  });
  binding.widgets = {memo};
  binding.load = [this, memo] {
    QStringList lines;
    for (const ByteString& text : state_.texts) lines << Text(text);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
  };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindMaterial(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  PickerServices& pickers = PickerServices::Shared();
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setMinimumWidth(160);
  auto* pick = NewPickButton(name + "Pick");
  QSpinBox* index = nullptr;
  const EvBlock block = row.block;
  const std::string folder = row.folder;
  bool canPick = false;
  // Face adds an index spin from 0 to 15 and Character one from 0 to 7; the other kinds have no
  // index.
  switch (block) {
    case EvBlock::Music:
      canPick = static_cast<bool>(pickers.pickMusic);
      break;
    case EvBlock::Sound:
      canPick = static_cast<bool>(pickers.pickSound);
      break;
    case EvBlock::Face:
      canPick = static_cast<bool>(pickers.pickFace);
      index = NewSpin(name + "Index", 0, 15);
      break;
    case EvBlock::Character:
      canPick = static_cast<bool>(pickers.pickCharacter);
      index = NewSpin(name + "Index", 0, 7);
      break;
    default:
      canPick = static_cast<bool>(pickers.pickMaterial);
      break;
  }
  pick->setEnabled(canPick);
  connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
    state_.text = Bytes(text, state_.text);
    Edited();
  });
  if (index != nullptr) {
    connect(index, &QSpinBox::valueChanged, this, [this, slot](int value) {
      if (loading_) return;
      state_.Set(slot, value);
      Edited();
    });
  }
  connect(pick, &QToolButton::clicked, this, [this, block, slot, folder] {
    PickerServices& services = PickerServices::Shared();
    bool chosen = false;
    if (block == EvBlock::Music && services.pickMusic) {
      // Music reads four consecutive slots from slot (fade-in, volume, tempo, balance) and Sound
      // reads three. The state is written only when the picker accepts.
      MusicChoice music{state_.text, state_.At(slot), state_.At(slot + 1), state_.At(slot + 2),
                        state_.At(slot + 3)};
      if ((chosen = services.pickMusic(this, music))) {
        state_.text = music.name;
        state_.Set(slot, music.fadeIn);
        state_.Set(slot + 1, music.volume);
        state_.Set(slot + 2, music.tempo);
        state_.Set(slot + 3, music.balance);
      }
    } else if (block == EvBlock::Sound && services.pickSound) {
      SoundChoice sound{state_.text, state_.At(slot), state_.At(slot + 1), state_.At(slot + 2)};
      if ((chosen = services.pickSound(this, sound))) {
        state_.text = sound.name;
        state_.Set(slot, sound.volume);
        state_.Set(slot + 1, sound.tempo);
        state_.Set(slot + 2, sound.balance);
      }
    } else if (block == EvBlock::Face && services.pickFace) {
      FaceChoice face{state_.text, state_.At(slot)};
      if ((chosen = services.pickFace(this, face))) {
        state_.text = face.name;
        state_.Set(slot, face.index);
      }
    } else if (block == EvBlock::Character && services.pickCharacter) {
      CharacterChoice character;
      character.name = state_.text;
      character.index = state_.At(slot);
      if ((chosen = services.pickCharacter(this, character, false))) {
        state_.text = character.name;
        state_.Set(slot, character.index);
      }
    } else if (block == EvBlock::Material && services.pickMaterial) {
      MaterialChoice material{folder, state_.text};
      if ((chosen = services.pickMaterial(this, material))) state_.text = material.name;
    }
    // Unlike the id box, a cancelled material pick leaves the controls untouched.
    if (chosen) Changed();
  });
  if (index != nullptr) {
    binding.widgets = {Row({edit, index, pick})};
    binding.load = [this, edit, index, slot] {
      edit->setText(Text(state_.text));
      index->setValue(state_.At(slot));
    };
  } else {
    binding.widgets = {Row({edit, pick})};
    binding.load = [this, edit] { edit->setText(Text(state_.text)); };
  }
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindPosition(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const int slot = row.slot;
  // A row with a negative slot has no map spin, and the picker then receives map id -1.
  QSpinBox* map = slot >= 0 ? NewSpin(name + "Map", 0, 9999) : nullptr;
  auto* x = NewSpin(name + "X", row.min, row.max);
  auto* y = NewSpin(name + "Y", row.min, row.max);
  auto* pick = NewPickButton(name + "Pick");
  const EvCmdServices& services = EvCmdServices::Shared();
  // Picking works through the position service or, failing that, through the runtime together with
  // a map tree.
  pick->setEnabled(services.pickPosition || (services.runtime != nullptr && context_.mapTree != nullptr));
  const int xSlot = row.slot2;
  const int ySlot = row.slot3;
  auto bindSpin = [this](QSpinBox* spin, int target) {
    connect(spin, &QSpinBox::valueChanged, this, [this, target](int value) {
      if (loading_) return;
      state_.Set(target, value);
      Edited();
    });
  };
  if (map) bindSpin(map, slot);
  bindSpin(x, xSlot);
  bindSpin(y, ySlot);
  connect(pick, &QToolButton::clicked, this, [this, slot, xSlot, ySlot] {
    EvCmdServices& shared = EvCmdServices::Shared();
    int32_t mapId = slot >= 0 ? state_.At(slot) : -1;
    int32_t px = state_.At(xSlot);
    int32_t py = state_.At(ySlot);
    bool chosen = shared.pickPosition ? shared.pickPosition(this, context_, mapId, px, py)
                                      : shared.runtime != nullptr &&
                                            PickPositionOnMap(this, context_, *shared.runtime, mapId, px, py);
    if (!chosen) return;
    if (slot >= 0) state_.Set(slot, mapId);
    state_.Set(xSlot, px);
    state_.Set(ySlot, py);
    Changed();
  });
  if (map)
    binding.widgets = {Row({new QLabel(QStringLiteral("Map")), map, new QLabel(QStringLiteral("X")), x,
                            new QLabel(QStringLiteral("Y")), y, pick})};
  else
    binding.widgets = {Row({new QLabel(QStringLiteral("X")), x, new QLabel(QStringLiteral("Y")), y, pick})};
  binding.load = [this, map, x, y, slot, xSlot, ySlot] {
    if (map) map->setValue(state_.At(slot));
    x->setValue(state_.At(xSlot));
    y->setValue(state_.At(ySlot));
  };
  return binding;
}

namespace {

// A list with a choice, "Add" and "Delete" beside it: the parts of the list
// blocks (move route, items on sale), named after the row.
struct ListEditor {
  QWidget* box;
  QGridLayout* layout;
  QListWidget* list;
  QComboBox* choice;
  QPushButton* add;
  QPushButton* remove;
};

ListEditor MakeListEditor(const QString& name, int minimumHeight) {
  ListEditor editor{};
  editor.box = new QWidget;
  editor.layout = new QGridLayout(editor.box);
  editor.layout->setContentsMargins(0, 0, 0, 0);
  editor.list = new QListWidget;
  editor.list->setObjectName(name);
  editor.list->setMinimumHeight(minimumHeight);
  editor.choice = new QComboBox;
  editor.choice->setObjectName(name + "Choice");
  editor.add = new QPushButton(QStringLiteral("Add"));
  editor.add->setObjectName(name + "Add");
  editor.remove = new QPushButton(QStringLiteral("Delete"));
  editor.remove->setObjectName(name + "Delete");
  editor.layout->addWidget(editor.list, 0, 0, 3, 1);
  editor.layout->addWidget(editor.choice, 0, 1);
  editor.layout->addWidget(editor.add, 1, 1);
  editor.layout->addWidget(editor.remove, 2, 1);
  return editor;
}

}  // namespace

TFormEvCmdBase::Binding TFormEvCmdBase::BindRoute(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const QString name = QString::fromStdString(row.objectName);
  const ListEditor editor = MakeListEditor(name, 160);
  auto* box = editor.box;
  auto* list = editor.list;
  auto* choice = editor.choice;
  auto* add = editor.add;
  auto* remove = editor.remove;
  for (int32_t code = 0; code <= movecode::kLast; ++code) {
    // Commands that need operands are skipped.
    if (code >= movecode::kSwitchOn && code <= movecode::kPlaySe) continue;  // these need operands
    std::string_view caption = MoveCommandName(code);
    // The built-in captions are converted with Windows-1252 whatever the project's code page.
    choice->addItem(ProjectText(caption, CodePage::Windows1252), code);
  }
  auto* note = new QLabel;
  note->setObjectName(name + "Note");
  note->setWordWrap(true);
  editor.layout->addWidget(note, 3, 0, 1, 2);
  connect(add, &QPushButton::clicked, this, [this, choice] {
    // Each edit decodes the stored parameters, changes the command list and encodes it again. An
    // incomplete route is refused so that its unread part is not lost.
    DecodedRoute route = DecodeRouteParams(state_.list);
    if (!route.complete || choice->currentIndex() < 0) return;
    TLcfMoveRouteItem command;
    command.code = choice->currentData().toInt();
    route.commands.push_back(command);
    state_.list = EncodeRouteParams(route.commands);
    Changed();
  });
  connect(remove, &QPushButton::clicked, this, [this, list] {
    DecodedRoute route = DecodeRouteParams(state_.list);
    int at = list->currentRow();
    if (!route.complete || at < 0 || at >= static_cast<int>(route.commands.size())) return;
    route.commands.erase(route.commands.begin() + at);
    state_.list = EncodeRouteParams(route.commands);
    Changed();
  });
  binding.widgets = {box};
  binding.load = [this, list, note, add, remove] {
    DecodedRoute route = DecodeRouteParams(state_.list);
    list->clear();
    for (const TLcfMoveRouteItem& command : route.commands) {
      std::string_view caption = MoveCommandName(command.code);
      list->addItem(caption.empty() ? QString::number(command.code)
                                    : ProjectText(caption, CodePage::Windows1252));
    }
    // A route that does not read whole is kept as it is: shown up to the
    // damage and not edited, so OK writes every value back unchanged.
    add->setEnabled(route.complete);
    remove->setEnabled(route.complete);
    note->setText(route.complete
                      ? QString()
                      : QStringLiteral("Only the first %1 commands could be read. The rest of the route "
                                       "is kept unchanged and cannot be edited here.")
                            .arg(route.commands.size()));
  };
  return binding;
}

TFormEvCmdBase::Binding TFormEvCmdBase::BindItemList(const EvRow& row) {
  Binding binding{&row, {}, {}};
  const ListEditor editor = MakeListEditor(QString::fromStdString(row.objectName), 120);
  auto* box = editor.box;
  auto* list = editor.list;
  auto* choice = editor.choice;
  if (const TCatalog* items = SourceCatalog(context_.database, EvDbSource::Items))
    for (int i = 0; i < items->Count(); ++i)
      choice->addItem(Text(FormatListEntry(items->ItemAt(i)->Id(), items->ItemAt(i)->name)),
                      items->ItemAt(i)->Id());
  // Add is disabled when there are no items; Delete stays enabled and checks the selection itself.
  editor.add->setEnabled(choice->count() > 0);
  connect(editor.add, &QPushButton::clicked, this, [this, choice] {
    if (choice->currentIndex() < 0) return;
    // The list stores item ids directly, and the same id may be added more than once.
    state_.list.push_back(choice->currentData().toInt());
    Changed();
  });
  connect(editor.remove, &QPushButton::clicked, this, [this, list] {
    int at = list->currentRow();
    if (at < 0 || at >= static_cast<int>(state_.list.size())) return;
    state_.list.erase(state_.list.begin() + at);
    Changed();
  });
  binding.widgets = {box};
  binding.load = [this, list] {
    list->clear();
    for (int32_t id : state_.list) {
      const TCatalogItem* item = context_.database ? context_.database->items.FindById(id) : nullptr;
      list->addItem(Text(FormatListEntry(id, item ? std::string_view(item->name) : std::string_view())));
    }
  };
  return binding;
}

void TFormEvCmdBase::Changed() {
  // The state is fitted to the context before reloading, so the controls show the fitted values.
  FitToContext(decl_, state_, context_);
  LoadControls();
}

void TFormEvCmdBase::Edited() {
  UpdateEnabling();
}

void TFormEvCmdBase::LoadControls() {
  // loading_ stays set while the bindings load, so the signals raised by setValue and setChecked
  // do not write back into state_.
  loading_ = true;
  for (Binding& binding : bindings_) {
    if (binding.load) binding.load();
  }
  loading_ = false;
  UpdateEnabling();
}

void TFormEvCmdBase::UpdateEnabling() {
  for (Binding& binding : bindings_) {
    // Each row's EnabledIn decides the enabled state of all its widgets, captions included.
    bool enabled = binding.row->EnabledIn(state_);
    for (QWidget* widget : binding.widgets) widget->setEnabled(enabled);
  }
}

void TFormEvCmdBase::ButtonOkClick() {
  // Lines are built and the state is remembered only on OK; Cancel leaves both alone.
  lines_ = FinishLines(decl_, state_, original_);
  RememberState(decl_, memory_, state_);
  accept();
}

EvCmdResult TFormEvCmdBase::Run(int32_t code, QWidget* owner, const EvCmdContext& context,
                                TLcfEventScriptList& lines) {
  const EvCmdDecl* decl = FindEvCmdDecl(code);
  // An unknown code gives a default result without showing a dialog.
  if (decl == nullptr) return {};
  TFormEvCmdBase form(owner, *decl, context, lines, TEvCmdMemory::Shared());
  CenterOverOwner(&form);
  EvCmdResult result;
  result.accepted = form.exec() == QDialog::Accepted;
  result.databaseChanged = form.DatabaseChanged();
  // lines is replaced only on acceptance, but databaseChanged is reported either way because picks
  // may have renamed entries.
  if (result.accepted) lines = form.Lines();
  return result;
}

}  // namespace tessaly
