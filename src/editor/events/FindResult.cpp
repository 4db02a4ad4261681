/*
 * Provides the search window and its two ID pickers. The pickers show database names in groups of
 * twenty, let the user rename entries in a local copy and write the accepted ID back to the shared
 * editor memory. The search window keeps every setting in EventEditorMemory. Each control handler
 * writes there, and UpdateControls reads the values back into the controls, with updating_ muting
 * the signals this causes. Search runs the core event search and fills a parallel list of places,
 * so double-clicking a result row opens the map event or common event it came from.
 * CreateFindWindow and OpenFoundEvent connect the window to the runtime data, map tree and event
 * manager.
 */
#include "editor/events/FindResult.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/database/DataBaseObj.h"
#include "core/events/EventSearch.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/events/EventEditorMemory.h"
#include "editor/events/EventManager.h"
#include "editor/mapedit/MapTreeView.h"
#include "editor/mapedit/SmartTree.h"

namespace tessaly {

namespace {

constexpr int kGroupSize = 20;
constexpr int kNameLength = 20;
constexpr int kPickerOffset = 16;

template <class Catalog>
std::vector<std::string> NamesOf(const Catalog& catalog) {
  std::vector<std::string> names;
  for (const auto& item : catalog) {
    // The list is indexed by ID - 1 and grows to the highest ID seen. IDs the catalog lacks stay
    // as empty names, so items 1 and 3 give {name1, "", name3}.
    if (item.Id() > static_cast<int32_t>(names.size())) names.resize(static_cast<size_t>(item.Id()));
    names[static_cast<size_t>(item.Id()) - 1] = item.name;
  }
  return names;
}

QString GroupText(int first, int last) {
  // Both ends are zero-padded to four digits, so 1 and 20 give "[ 0001 - 0020 ]".
  return QStringLiteral("[ %1 - %2 ]").arg(first, 4, 10, QLatin1Char('0')).arg(last, 4, 10, QLatin1Char('0'));
}

QRadioButton* AddRadio(QButtonGroup* group, QBoxLayout* layout, const char* caption, const char* name,
                       int tag) {
  auto* radio = new QRadioButton(QString::fromUtf8(caption));
  radio->setObjectName(QString::fromUtf8(name));
  // The tag becomes the button's id in its group. UpdateControls selects buttons by the remembered
  // keyword and range values, so the tags 0, 1 and 2 must match those values.
  group->addButton(radio, tag);
  layout->addWidget(radio);
  return radio;
}

bool LineHits(const SearchQuery& query, const TLcfEventScriptLine& line) {
  // Any keyword other than Variable is checked as a switch reference. Event-name searches never
  // reach this point.
  return query.keyword == SearchKeyword::Variable ? LineRefersToVariable(line, query.id)
                                                  : LineRefersToSwitch(line, query.id);
}

// Where each line of the common-event part was found, after the map part.
void AddCommonEventPlaces(const SearchQuery& query, const SearchSources& sources,
                          std::vector<TFormFindResult::Place>& places) {
  // Common events are skipped for a selected-map search, for an event-name search and when no
  // common events were given.
  if (query.range == SearchRange::SelectedMap || query.keyword == SearchKeyword::EventName ||
      !sources.commonEvents)
    return;
  for (const TLcfCommonEventItem& common : *sources.commonEvents) {
    for (const TLcfEventScriptLine& line : common.script) {
      // A common-event place has map and event IDs of 0 and carries the common event's ID in its
      // third field. There is one place per matching line, so two hits in one common event give
      // two places.
      if (LineHits(query, line)) places.push_back({0, 0, common.Id()});
    }
  }
}

// Where each line of the map part was found, in the order the search adds its
// lines: the maps as the search reads them, their events and pages.
std::vector<TFormFindResult::Place> MapPlacesOf(const SearchQuery& query, const SearchSources& sources) {
  std::vector<TFormFindResult::Place> places;
  if (query.range == SearchRange::CommonEvents || !sources.mapTree) return places;
  std::vector<const TLcfMapTreeItem*> nodes;
  // A selected-map search uses only the active tree node, and only when it is a map. Every other
  // range takes all map nodes in tree order.
  if (query.range == SearchRange::SelectedMap) {
    const TLcfMapTreeItem* active = sources.mapTree->ActiveItem();
    if (active && active->IsMap()) nodes.push_back(active);
  } else {
    for (const TLcfMapTreeItem& node : *sources.mapTree) {
      if (node.IsMap()) nodes.push_back(&node);
    }
  }
  for (const TLcfMapTreeItem* node : nodes) {
    TLcfMap map;
    // A modified map is read from the work folder and any other map from the project folder.
    if (node->modified) {
      map.LoadFromWork(sources.workFolder, node->Id());
    } else {
      map.LoadFromProject(sources.projectFolder, node->Id());
    }
    for (const TLcfEventItem& event : map.events) {
      // An event-name match gives one place per event, not per line, and the event's pages are not
      // scanned.
      if (query.keyword == SearchKeyword::EventName) {
        if (SameEventName(event.name, query.eventName, query.codePage))
          places.push_back({node->Id(), event.Id()});
        continue;
      }
      for (const TLcfEventPageItem& page : event.pages) {
        for (const TLcfEventScriptLine& line : page.script) {
          // There is one place per matching line, so an event with three hits gives three
          // identical places, keeping rows and places aligned.
          if (LineHits(query, line)) places.push_back({node->Id(), event.Id()});
        }
      }
    }
  }
  return places;
}

std::vector<TFormFindResult::Place> PlacesOf(const SearchQuery& query, const SearchSources& sources) {
  // Map places come first and common-event places after them, the same order Search expects the
  // result lines to be in.
  std::vector<TFormFindResult::Place> places = MapPlacesOf(query, sources);
  AddCommonEventPlaces(query, sources, places);
  return places;
}

}  // namespace

// ---- the ID pickers ----

TFormSelFindBase::TFormSelFindBase(QWidget* owner, const QString& caption, std::vector<std::string> names,
                                   int32_t remembered, CodePage codePage)
    : TFormLcfBase(owner), names_(std::move(names)), codePage_(codePage) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  groups_ = new QListWidget(this);
  groups_->setObjectName(QStringLiteral("ListBoxGroup"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBoxData"));
  lists->addWidget(groups_);
  lists->addWidget(list_, 1);
  layout->addLayout(lists, 1);
  auto* nameRow = new QHBoxLayout;
  idLabel_ = new QLabel(this);
  idLabel_->setObjectName(QStringLiteral("LabelId"));
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(QStringLiteral("EditName"));
  // The name edit is limited to kNameLength in the project's code page through LimitTextBytes.
  LimitTextBytes(nameEdit_, kNameLength, codePage_);
  nameRow->addWidget(idLabel_);
  nameRow->addWidget(nameEdit_, 1);
  layout->addLayout(nameRow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOk"));
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Picking a group jumps to its first ID, so row 2 gives ID 41, unless the chosen ID is already
  // in that group. Choose then sets the group row with signals blocked, so this handler does not
  // run again.
  connect(groups_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && (chosen_ - 1) / kGroupSize != row) Choose(row * kGroupSize + 1);
  });
  // A row in the name list maps to an ID within the current group, so group 1, row 4 gives 1 * 20
  // + 4 + 1 = 25.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    const int group = std::max(groups_->currentRow(), 0);
    if (row >= 0) Choose(group * kGroupSize + row + 1);
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  // Edits change only the picker's own copy of the chosen name. Only FillNames runs, not
  // ShowChosen, so the text being typed into is not reset.
  connect(nameEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    std::string& name = names_[static_cast<size_t>(chosen_) - 1];
    name = ProjectBytes(text, codePage_, name);
    FillNames();
  });

  // The shortcuts act only while the list has focus (WidgetShortcut), so Ctrl+C and Ctrl+V in the
  // name edit keep their usual meaning there.
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  struct MenuRow {
    const char* caption;
    QKeySequence key;
    void (TFormSelFindBase::*run)();
  };
  const MenuRow menu[] = {{"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &TFormSelFindBase::CopyName},
                          {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &TFormSelFindBase::PasteName},
                          {"C&lear", QKeySequence(Qt::Key_Delete), &TFormSelFindBase::ClearName}};
  for (const MenuRow& row : menu) {
    auto* action = new QAction(QString::fromUtf8(row.caption), list_);
    action->setShortcut(row.key);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, row.run);
    list_->addAction(action);
  }

  FillGroups();
  const int count = static_cast<int>(names_.size());
  // A remembered ID outside 1..count falls back to 1. With no names at all, Choose returns early.
  Choose(remembered >= 1 && remembered <= count ? remembered : 1);
}

void TFormSelFindBase::FillGroups() {
  const int count = static_cast<int>(names_.size());
  // There is one row per block of 20, with the last block cut at the count, so 45 names give
  // 0001-0020, 0021-0040 and 0041-0045.
  for (int first = 1; first <= count; first += kGroupSize) {
    groups_->addItem(GroupText(first, std::min(first + kGroupSize - 1, count)));
  }
}

void TFormSelFindBase::FillNames() {
  // Only the chosen ID's group is rebuilt. Signals are blocked so that clearing and setting the
  // current row do not call Choose again.
  const QSignalBlocker block(list_);
  const int group = (chosen_ - 1) / kGroupSize;
  const int first = group * kGroupSize + 1;
  const int last = std::min(first + kGroupSize - 1, static_cast<int>(names_.size()));
  list_->clear();
  for (int id = first; id <= last; ++id) {
    list_->addItem(ProjectText(FormatIdLabel(id, names_[static_cast<size_t>(id) - 1]), codePage_));
  }
  list_->setCurrentRow(chosen_ - first);
}

void TFormSelFindBase::Choose(int32_t id) {
  if (names_.empty()) return;
  // Clamping lets MoveGroup step past either end, so moving chosen ID 15 back one group lands on 1
  // instead of -5.
  chosen_ = std::clamp(id, 1, static_cast<int32_t>(names_.size()));
  {
    const QSignalBlocker block(groups_);
    groups_->setCurrentRow((chosen_ - 1) / kGroupSize);
  }
  FillNames();
  ShowChosen();
}

void TFormSelFindBase::ShowChosen() {
  idLabel_->setText(QStringLiteral("%1:").arg(chosen_, 4, 10, QLatin1Char('0')));
  nameEdit_->setText(ProjectText(names_[static_cast<size_t>(chosen_) - 1], codePage_));
}

void TFormSelFindBase::CopyName() {
  if (names_.empty()) return;
  QApplication::clipboard()->setText(ProjectText(names_[static_cast<size_t>(chosen_) - 1], codePage_));
}

void TFormSelFindBase::PasteName() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (names_.empty() || !data || !data->hasText()) return;
  // At most 20 characters are taken from the clipboard before conversion to the code page.
  const QString text = data->text().left(kNameLength);
  names_[static_cast<size_t>(chosen_) - 1] = ProjectBytes(text, codePage_);
  FillNames();
  ShowChosen();
}

void TFormSelFindBase::ClearName() {
  if (names_.empty()) return;
  names_[static_cast<size_t>(chosen_) - 1].clear();
  FillNames();
  ShowChosen();
}

void TFormSelFindBase::MoveGroup(int delta) {
  Choose(chosen_ + delta * kGroupSize);
}

// F4 and F5 move back and forward by one group. With Ctrl they move by the full group count, which
// Choose's clamp turns into the first or last ID.
void TFormSelFindBase::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (event->key() == Qt::Key_F4 || event->key() == Qt::Key_F5) {
    const int direction = event->key() == Qt::Key_F4 ? -1 : 1;
    const int groups = (static_cast<int>(names_.size()) + kGroupSize - 1) / kGroupSize;
    MoveGroup(ctrl ? direction * std::max(groups, 1) : direction);
    return;
  }
  TFormLcfBase::keyPressEvent(event);
}

TFormSelFindVariable::TFormSelFindVariable(QWidget* owner, const TLcfDataBase& database, CodePage codePage)
    : TFormSelFindBase(owner, QStringLiteral("Variable"), NamesOf(database.variables),
                       EventEditorMemory::Shared().findPickerVariable, codePage) {
  setObjectName(QStringLiteral("FormSelFindVariable"));
  // Only an accepted picker updates the remembered ID. Name edits made in the picker are discarded
  // along with its copy of the names.
  connect(this, &QDialog::accepted, this,
          [this] { EventEditorMemory::Shared().findPickerVariable = ChosenId(); });
}

TFormSelFindSwitch::TFormSelFindSwitch(QWidget* owner, const TLcfDataBase& database, CodePage codePage)
    : TFormSelFindBase(owner, QStringLiteral("Switch"), NamesOf(database.switches),
                       EventEditorMemory::Shared().findPickerSwitch, codePage) {
  setObjectName(QStringLiteral("FormSelFindSwitch"));
  connect(this, &QDialog::accepted, this,
          [this] { EventEditorMemory::Shared().findPickerSwitch = ChosenId(); });
}

// ---- the search window ----

TFormFindResult::TFormFindResult(QWidget* owner, FindSources sources)
    : TFormLcfBase(owner), sources_(std::move(sources)) {
  setObjectName(QStringLiteral("FormFindResult"));
  setWindowTitle(QStringLiteral("Search"));
  // The window is not modal, so the map and other windows stay usable while it is open.
  setModal(false);
  auto* layout = new QVBoxLayout(this);

  auto* keywordGroup = new QGroupBox(QStringLiteral("Search Keyword"), this);
  auto* keywordGrid = new QGridLayout(keywordGroup);
  keyword_ = new QButtonGroup(this);
  auto* keywordRadios = new QVBoxLayout;
  AddRadio(keyword_, keywordRadios, "Variable", "RadioButtonVariable", 0);
  AddRadio(keyword_, keywordRadios, "Switch", "RadioButtonSwitch", 1);
  AddRadio(keyword_, keywordRadios, "Event Name", "RadioButtonEventName", 2);
  keywordGrid->addLayout(keywordRadios, 0, 0, 3, 1);
  variableBox_ = new QPushButton(keywordGroup);
  variableBox_->setObjectName(QStringLiteral("DashBoxVariable"));
  switchBox_ = new QPushButton(keywordGroup);
  switchBox_->setObjectName(QStringLiteral("DashBoxSwitch"));
  nameEdit_ = new QLineEdit(keywordGroup);
  nameEdit_->setObjectName(QStringLiteral("EditEventName"));
  keywordGrid->addWidget(variableBox_, 0, 1);
  keywordGrid->addWidget(switchBox_, 1, 1);
  keywordGrid->addWidget(nameEdit_, 2, 1);
  layout->addWidget(keywordGroup);

  auto* rangeGroup = new QGroupBox(QStringLiteral("Search Range"), this);
  auto* rangeRadios = new QVBoxLayout(rangeGroup);
  range_ = new QButtonGroup(this);
  AddRadio(range_, rangeRadios, "Selected Map", "RadioButtonSelectedMap", 0);
  AddRadio(range_, rangeRadios, "Common Events", "RadioButtonCommonEvents", 1);
  AddRadio(range_, rangeRadios, "All Maps + Common Events", "RadioButtonAllMaps", 2);
  layout->addWidget(rangeGroup);

  buttonSearch_ = new QPushButton(QStringLiteral("Search"), this);
  buttonSearch_->setObjectName(QStringLiteral("ButtonSearch"));
  layout->addWidget(buttonSearch_);

  auto* resultGroup = new QGroupBox(QStringLiteral("Search Results"), this);
  auto* resultLayout = new QVBoxLayout(resultGroup);
  resultTabs_ = new QTabWidget(resultGroup);
  resultTabs_->setObjectName(QStringLiteral("PageControlResult"));
  const char* tabCaptions[] = {"Variable", "Switch", "Event Name"};
  for (int page = 0; page < 3; ++page) {
    results_[page] = new QListWidget(resultTabs_);
    results_[page]->setObjectName(QStringLiteral("ListBoxResult%1").arg(page));
    resultTabs_->addTab(results_[page], QString::fromUtf8(tabCaptions[page]));
  }
  resultLayout->addWidget(resultTabs_);
  layout->addWidget(resultGroup, 1);

  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("ButtonClose"));
  layout->addWidget(close, 0, Qt::AlignRight);

  // Each handler stores its value in the shared memory first and then re-reads everything through
  // UpdateControls. updating_ makes the handlers ignore signals that UpdateControls itself
  // triggers, such as textChanged from setText.
  connect(keyword_, &QButtonGroup::idClicked, this, [this](int id) {
    if (updating_) return;
    EventEditorMemory::Shared().searchKeyword = id;
    UpdateControls();
  });
  connect(range_, &QButtonGroup::idClicked, this, [this](int id) {
    if (updating_) return;
    EventEditorMemory::Shared().searchRange = id;
    UpdateControls();
  });
  connect(nameEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (updating_) return;
    EventEditorMemory::Shared().searchEventName = text.toStdString();
    UpdateControls();
  });
  connect(resultTabs_, &QTabWidget::currentChanged, this, [this](int page) {
    if (!updating_) EventEditorMemory::Shared().searchResultPage = page;
  });
  for (int page = 0; page < 3; ++page) {
    // Rows map to places by index. A place with a map ID opens that map's event, and one with a
    // common-event ID opens that common event. A row without a stored place gets a default Place.
    connect(results_[page], &QListWidget::itemDoubleClicked, this, [this, page](QListWidgetItem* item) {
      const Place place = PlaceOf(page, results_[page]->row(item));
      if (place.mapId > 0 && openEvent) openEvent(place.mapId, place.eventId);
      if (place.commonEventId > 0 && openCommonEvent) openCommonEvent(place.commonEventId);
    });
  }
  connect(variableBox_, &QPushButton::clicked, this, &TFormFindResult::PickVariable);
  connect(switchBox_, &QPushButton::clicked, this, &TFormFindResult::PickSwitch);
  connect(buttonSearch_, &QPushButton::clicked, this, &TFormFindResult::Search);
  // Close goes through closeEvent, which hides the window instead of closing it.
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  UpdateControls();
}

CodePage TFormFindResult::Codes() const {
  // The code page is read on each use, so it follows project changes while the window lives.
  // Without a source it falls back to Cp932.
  return sources_.codePage ? sources_.codePage() : CodePage::Cp932;
}

// Looks up the remembered ID's name in the database. With no database, or an ID the catalog lacks,
// only the ID is shown, with an empty name.
QString TFormFindResult::IdText(bool variable) const {
  const EventEditorMemory& memory = EventEditorMemory::Shared();
  const int32_t id = variable ? memory.searchVariable : memory.searchSwitch;
  const TCatalogItem* item = nullptr;
  if (sources_.database) {
    const TCatalog& names = variable ? static_cast<const TCatalog&>(sources_.database->variables)
                                     : static_cast<const TCatalog&>(sources_.database->switches);
    item = names.FindById(id);
  }
  return ProjectText(FormatIdLabel(id, item ? std::string_view(item->name) : std::string_view()), Codes());
}

void TFormFindResult::UpdateControls() {
  updating_ = true;
  const EventEditorMemory& memory = EventEditorMemory::Shared();
  const int kind = memory.searchKeyword;
  keyword_->button(kind)->setChecked(true);
  range_->button(memory.searchRange)->setChecked(true);
  variableBox_->setEnabled(kind == 0);
  switchBox_->setEnabled(kind == 1);
  nameEdit_->setEnabled(kind == 2);
  variableBox_->setText(kind == 0 ? IdText(true) : QString());
  switchBox_->setText(kind == 1 ? IdText(false) : QString());
  const QString name = QString::fromStdString(memory.searchEventName);
  if (nameEdit_->text() != name) nameEdit_->setText(name);
  // The common-events-only range is disabled for an event-name search, because common events are
  // never matched by name.
  range_->button(1)->setEnabled(kind != 2);
  // An event-name search cannot start while the name is empty.
  buttonSearch_->setEnabled(!(kind == 2 && memory.searchEventName.empty()));
  resultTabs_->setCurrentIndex(memory.searchResultPage);
  updating_ = false;
}

void TFormFindResult::PickVariable() {
  if (!sources_.database) return;
  // The picker works on a copy of the names, and only the chosen ID is taken back when it is
  // accepted.
  TFormSelFindVariable picker(this, *sources_.database, Codes());
  picker.move(frameGeometry().topLeft() + QPoint(kPickerOffset, kPickerOffset));
  if (run(picker) != QDialog::Accepted) return;
  EventEditorMemory::Shared().searchVariable = picker.ChosenId();
  UpdateControls();
}

void TFormFindResult::PickSwitch() {
  if (!sources_.database) return;
  TFormSelFindSwitch picker(this, *sources_.database, Codes());
  picker.move(frameGeometry().topLeft() + QPoint(kPickerOffset, kPickerOffset));
  if (run(picker) != QDialog::Accepted) return;
  EventEditorMemory::Shared().searchSwitch = picker.ChosenId();
  UpdateControls();
}

void TFormFindResult::Search() {
  EventEditorMemory& memory = EventEditorMemory::Shared();
  // The write-back hook runs before any map is read for the search.
  if (sources_.writeBackOpenMap) sources_.writeBackOpenMap();
  SearchQuery query;
  query.keyword = static_cast<SearchKeyword>(memory.searchKeyword);
  query.id = memory.searchKeyword == 0 ? memory.searchVariable : memory.searchSwitch;
  // The name, typed as UTF-8, is converted to the project's code page before it is compared with
  // event names.
  query.eventName = ProjectBytes(QString::fromStdString(memory.searchEventName), Codes());
  query.range = static_cast<SearchRange>(memory.searchRange);
  query.codePage = Codes();
  SearchSources where;
  where.mapTree = sources_.mapTree;
  where.commonEvents = sources_.database ? &sources_.database->commonEvents : nullptr;
  where.projectFolder = sources_.projectFolder ? sources_.projectFolder() : std::filesystem::path();
  where.workFolder = sources_.workFolder ? sources_.workFolder() : std::filesystem::path();
  SearchResult result;
  {
    // The wait cursor is shown only for the core search. The places pass below reads the maps
    // again without it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    result = RunEventSearch(query, where);
    QApplication::restoreOverrideCursor();
  }
  // Unreadable map files are searched as empty maps; the window shows no
  // message for them, so they go to the log.
  for (const std::string& problem : result.problems) qWarning("Search: %s", problem.c_str());
  // Results go to the current keyword's tab (0 variable, 1 switch, 2 event name). Only that tab's
  // earlier results are replaced, and the other tabs keep theirs.
  QListWidget* list = results_[memory.searchKeyword];
  list->clear();
  for (const ByteString& line : result.lines) list->addItem(ProjectText(line, Codes()));
  // The map part's lines come first, then the common events'; a count that
  // disagrees offers no places.
  std::vector<Place>& places = places_[memory.searchKeyword];
  // Places come from a second pass over the same sources, in the same order as the result lines.
  places = PlacesOf(query, where);
  if (!places.empty() && places.size() != result.lines.size()) places.clear();
  // The result tabs switch to the one just filled, and UpdateControls applies the change.
  memory.searchResultPage = memory.searchKeyword;
  UpdateControls();
}

TFormFindResult::Place TFormFindResult::PlaceOf(int page, int row) const {
  // Any page or row outside the stored places gives a default Place.
  if (page < 0 || page > 2 || row < 0 || row >= static_cast<int>(places_[page].size())) return {};
  return places_[page][static_cast<size_t>(row)];
}

void TFormFindResult::StoreSettings() {
  EventEditorMemory::Shared().searchResultPage = resultTabs_->currentIndex();
}

void TFormFindResult::closeEvent(QCloseEvent* event) {
  // The single window is reused: closing only hides it after saving the result tab, so its results
  // survive until the next show.
  StoreSettings();
  hide();
  event->ignore();
}

void TFormFindResult::showEvent(QShowEvent* event) {
  // Controls are refreshed from the shared memory on every show, since the remembered settings may
  // have changed while the window was hidden.
  UpdateControls();
  TFormLcfBase::showEvent(event);
}

}  // namespace tessaly

namespace tessaly {

TFormFindResult* CreateFindWindow(QWidget* owner, TLcfMapTree& mapTree, TLcfDataBase& database,
                                  TRuntimeData& data, std::function<void()> writeBackOpenMap) {
  FindSources sources;
  sources.mapTree = &mapTree;
  sources.database = &database;
  // Folders and the code page are read through lambdas at use time, so the window follows the
  // current project. The lambdas hold data by reference, so data must outlive the window.
  sources.projectFolder = [&data] { return data.ProjectFolder(); };
  sources.workFolder = [&data] { return data.TempFolder(); };
  sources.codePage = [&data] { return ProjectCodePage(data.ProjectFolder()); };
  sources.writeBackOpenMap = std::move(writeBackOpenMap);
  auto* window = new TFormFindResult(owner, std::move(sources));
  // Qt::Window makes this a top-level window even though it has an owner. It starts hidden and is
  // shown by its caller.
  window->setWindowFlag(Qt::Window);
  window->hide();
  return window;
}

}  // namespace tessaly

namespace tessaly {

void OpenFoundEvent(TFormMapTree& treePanel, TLcfMap& map, TLcfEventManager& events, int32_t mapId,
                    int32_t eventId) {
  QTreeWidget* view = treePanel.TreeView();
  // Selects the tree node whose user role holds the map ID, and only the first such node.
  for (QTreeWidgetItemIterator it(view); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toInt() == mapId) {
      view->setCurrentItem(*it);
      break;
    }
  }
  // The event opens only if the loaded map has that ID after the selection; it is then opened by
  // its tile position through the event manager, like a double click.
  if (map.Id() != mapId) return;
  if (const TLcfEventItem* event = map.events.FindById(eventId)) events.Edit(event->x, event->y);
}

}  // namespace tessaly
