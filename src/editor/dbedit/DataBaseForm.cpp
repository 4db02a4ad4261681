/*
 * The modal database window: a tab bar built from a fixed table of seventeen page slots, a scroll
 * frame that holds one page at a time, and OK, Cancel, Apply, Help and music buttons. Each tab
 * change deletes the current page and builds the new one through its slot's factory, passing on
 * the map pointers and tying the page's modified callback to the Apply button. Every close goes
 * through done(), which writes the current tab into the shared TDataBaseMemory, drops the page and
 * reads the database file back, so edits not saved by OK or Apply are lost. OpenDataBaseNextAt
 * writes into the same shared memory so that the next window opens on a chosen record.
 */
#include "editor/dbedit/DataBaseForm.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/storage/FileIo.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/DataBaseMemory.h"
#include "editor/dbedit/ED_Animation.h"
#include "editor/dbedit/ED_Attrib.h"
#include "editor/dbedit/ED_Battle.h"
#include "editor/dbedit/ED_CBA.h"
#include "editor/dbedit/ED_ChipSet.h"
#include "editor/dbedit/ED_CommonEvent.h"
#include "editor/dbedit/ED_Ground.h"
#include "editor/dbedit/ED_Item.h"
#include "editor/dbedit/ED_Job.h"
#include "editor/dbedit/ED_MonGroup.h"
#include "editor/dbedit/ED_Monster.h"
#include "editor/dbedit/ED_Player.h"
#include "editor/dbedit/ED_Skill.h"
#include "editor/dbedit/ED_Status.h"
#include "editor/dbedit/ED_System.h"
#include "editor/dbedit/ED_System2.h"
#include "editor/dbedit/ED_Vocabulary.h"
#include "editor/dbedit/MultiLineTabBar.h"
#include "editor/mapedit/MapTileSource.h"
#include "editor/materials/AudioCadence.h"
#include "editor/materials/MaterialFolders.h"
#include "platform/gui/QtClipboard.h"

namespace tessaly {

namespace {

namespace cf = clipformat;

// The index in this table is the tab index used everywhere: by the tab bar,
// TDataBaseMemory::lastTab and listPositions, and the header's kCommonEventsTab, which is 16 for
// the last entry. Reordering entries changes all of these. A clipboard format of 0 means the page
// has no clipboard format, and a null factory disables the tab.
const std::array<DataBasePageSlot, 17> kPageSlots = {{
    {"Actors", "TFormEDPlayer", 2, cf::kActors, &CreatePlayerPage},
    {"Classes", "TFormEDJob", 1001, cf::kClasses, &CreateJobPage},
    {"Skills", "TFormEDSkill", 3, cf::kSkills, &CreateSkillPage},
    {"Items", "TFormEDItem", 4, cf::kItems, &CreateItemPage},
    {"Enemies", "TFormEDMonster", 5, cf::kEnemies, &CreateMonsterPage},
    {"Troops", "TFormEDMonGroup", 6, cf::kTroops, &CreateMonGroupPage},
    {"Elements", "TFormEDAttrib", 7, cf::kAttributes, &CreateAttribPage},
    {"States", "TFormEDStatus", 8, cf::kStates, &CreateStatusPage},
    {"Animations", "TFormEDAnimation", 9, cf::kAnimations, &CreateAnimationPage},
    {"Animations 2", "TFormEDCBA", 1002, cf::kBattlerAnimations, &CreateCBAPage},
    {"Battle Screen", "TFormEDBattle", 1003, 0, &CreateBattlePage},
    {"Terrain", "TFormEDGround", 10, cf::kTerrain, &CreateGroundPage},
    {"Tilesets", "TFormEDChipSet", 11, cf::kTileSets, &CreateChipSetPage},
    {"Terms", "TFormEDVocabulary", 12, 0, &CreateVocabularyPage},
    {"System", "TFormEDSystem", 13, 0, &CreateSystemPage},
    {"System 2", "TFormEDSystem2", 1004, 0, &CreateSystem2Page},
    {"Common Events", "TFormEDCommonEvent", 14, cf::kCommonEvents, &CreateCommonEventPage},
}};

// Buttons get object names so that code holding only the window can find them by name.
QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// The action is parented to the window and added to it, so its shortcuts work while focus is
// anywhere in the window and it lives as long as the window does.
void AddKeys(QWidget* window, const char* name, std::initializer_list<QKeySequence> keys,
             std::function<void()> run) {
  auto* action = new QAction(window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(QList<QKeySequence>(keys));
  QObject::connect(action, &QAction::triggered, window, std::move(run));
  window->addAction(action);
}

}  // namespace

std::span<const DataBasePageSlot> DataBasePageSlots() {
  return kPageSlots;
}

bool OpenDataBaseNextAt(int tab, int32_t recordId) {
  if (tab < 0 || tab >= static_cast<int>(kPageSlots.size()) || !kPageSlots[static_cast<size_t>(tab)].create ||
      recordId < 1)
    return false;
  TDataBaseMemory& memory = TDataBaseMemory::Shared();
  memory.lastTab = tab;
  ListPosition& position = memory.listPositions[tab];
  position.selectedLine = recordId - 1;
  position.topLine = std::min(position.topLine, position.selectedLine);
  return true;
}

TFormDataBase::TFormDataBase(TDataBaseContext& context, QWidget* owner)
    : TFormLcfBase(owner), context_(context) {
  setObjectName(QStringLiteral("FormDataBase"));
  setWindowTitle(QStringLiteral("Database"));
  tabControl_ = new TMultiLineTabBar(this);
  tabControl_->setObjectName(QStringLiteral("TabControl"));
  {
    // Adding the first tab makes it current, which would emit currentChanged and run
    // TabControlChange before foundation_ exists. The blocker suppresses this, and the first page
    // is built by showEvent instead.
    QSignalBlocker block(tabControl_);
    for (const DataBasePageSlot& slot : kPageSlots) {
      int tab = tabControl_->addTab(QString::fromLatin1(slot.caption));
      tabControl_->setTabEnabled(tab, slot.create != nullptr);
    }
    tabControl_->setCurrentIndex(-1);
  }
  // The page scrolls when the window is made smaller than the page wants.
  foundation_ = new TScrollFrame(this);
  foundation_->setObjectName(QStringLiteral("Foundation"));
  foundation_->setFrameShape(QFrame::NoFrame);

  auto* music = new TMenuButton(this);
  music->setObjectName(QStringLiteral("MenuButtonMusic"));
  music->setText(QStringLiteral("\u266B"));
  music->setToolTip(QStringLiteral("BGM Test"));
  // The music and Help buttons are enabled only when the matching service is installed at
  // construction time.
  music->setEnabled(static_cast<bool>(PickerServices::Shared().testMusic));
  auto* buttonOk = Button("ButtonOk", QStringLiteral("&OK"), this);
  buttonOk->setDefault(true);
  auto* buttonCancel = Button("ButtonCancel", QStringLiteral("Cancel"), this);
  buttonApply_ = Button("ButtonApply", QStringLiteral("&Apply"), this);
  // Apply starts disabled. PageModified enables it, and only a successful save disables it again.
  buttonApply_->setEnabled(false);
  buttonHelp_ = Button("ButtonHelp", QStringLiteral("&Help"), this);
  buttonHelp_->setEnabled(static_cast<bool>(PickerServices::Shared().showHelp));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabControl_);
  layout->addWidget(foundation_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(music);
  buttons->addStretch(1);
  for (QPushButton* button : {buttonOk, buttonCancel, buttonApply_, buttonHelp_}) buttons->addWidget(button);
  layout->addLayout(buttons);
  resize(980, 660);

  connect(tabControl_, &QTabBar::currentChanged, this, &TFormDataBase::TabControlChange);
  connect(buttonOk, &QPushButton::clicked, this, &TFormDataBase::ButtonOkClick);
  // Cancel also ends in done(), which reloads the database and discards unsaved edits.
  connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttonApply_, &QPushButton::clicked, this, &TFormDataBase::ButtonApplyClick);
  connect(buttonHelp_, &QPushButton::clicked, this, &TFormDataBase::ButtonHelpClick);
  // The service is checked again at click time, because it is read afresh from PickerServices.
  connect(music, &QToolButton::clicked, this, [this] {
    if (PickerServices::Shared().testMusic) PickerServices::Shared().testMusic(this);
  });

  AddKeys(this, "ActionNextTab", {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, [this] { SelectNextTab(); });
  AddKeys(this, "ActionPrevTab",
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_Backtab)},
          [this] { SelectPrevTab(); });
  // The record keys do nothing while no page is built, for example after a page failed to build.
  AddKeys(this, "ActionPrevRecord", {QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_F4)}, [this] {
    if (page_) page_->SelectPrevRecord();
  });
  AddKeys(this, "ActionNextRecord", {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_F5)}, [this] {
    if (page_) page_->SelectNextRecord();
  });
}

TFormDataBase::~TFormDataBase() {
  // ReleasePage takes the page out of the scroll frame before deleting it.
  ReleasePage();
}

// The pointers are copied into each page as it is built, so a page that already exists keeps the
// pointers it was given.
void TFormDataBase::SetMaps(TLcfMapTree* mapTree, TLcfMap* currentMap) {
  mapTree_ = mapTree;
  currentMap_ = currentMap;
}

void TFormDataBase::showEvent(QShowEvent* event) {
  TFormLcfBase::showEvent(event);
  // The first page is built only on the first show. Later shows, such as after a minimise, keep
  // the page that is already open.
  if (activated_) return;
  activated_ = true;
  int remembered = TDataBaseMemory::Shared().lastTab;
  // A remembered tab that is out of range or disabled falls back to the first tab.
  if (remembered < 0 || remembered >= tabControl_->count() || !tabControl_->isTabEnabled(remembered))
    remembered = 0;
  // currentChanged fires only when the index actually changes. When the tab bar already shows the
  // remembered tab, the page is built by a direct call.
  if (tabControl_->currentIndex() == remembered) {
    TabControlChange();
  } else {
    tabControl_->setCurrentIndex(remembered);  // runs TabControlChange
  }
}

void TFormDataBase::ReleasePage() {
  // takeWidget hands ownership of the page back from the scroll frame, so the delete below is the
  // only one. delete on null does nothing.
  if (page_) foundation_->takeWidget();
  delete page_;
  page_ = nullptr;
}

void TFormDataBase::TabControlChange() {
  const int tab = tabControl_->currentIndex();
  if (tab < 0 || tab >= static_cast<int>(kPageSlots.size())) return;
  const DataBasePageSlot& slot = kPageSlots[static_cast<size_t>(tab)];
  TWaitCursor wait;
  // The frame is hidden while the old page is replaced, so the half-built state is not drawn.
  foundation_->hide();
  // Focus moves to the tab bar before the old page is deleted, so it does not rest on a widget
  // that is about to be destroyed.
  tabControl_->setFocus();
  ReleasePage();
  if (slot.create) {
    // A factory that throws leaves page_ null. The tab stays selected but empty, and the record
    // shortcuts and GrowToPage then skip it.
    try {
      page_ = slot.create(context_, tab, this);
    } catch (const std::exception& error) {
      // A page that cannot be built leaves the tab empty; the window stays usable.
      qWarning("The %s page could not be built: %s", slot.pageClass, error.what());
      page_ = nullptr;
      foundation_->show();
      return;
    }
    foundation_->setWidget(page_);
    // The filter lets eventFilter see the page's layout requests.
    page_->installEventFilter(this);
    page_->show();
    // Any edit on the page enables Apply.
    page_->OnModified = [this] { PageModified(); };
    page_->MapTree = mapTree_;
    page_->CurrentMap = currentMap_;
  }
  foundation_->show();
  GrowToPage();
}

// The window is resized one event-loop turn later, after the page's layout request has been
// handled and its size hint is up to date. The event is never consumed.
bool TFormDataBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == page_ && event->type() == QEvent::LayoutRequest)
    QTimer::singleShot(0, this, &TFormDataBase::GrowToPage);
  return TFormLcfBase::eventFilter(watched, event);
}

// The window is resized only while it is shown, and it only grows. Chrome is the room taken
// outside the scroll viewport by the tabs, buttons and margins. For example, a 980×660 window with
// a 960×560 viewport has chrome 20×100, and a page hint of 1000×500 then needs 1020×600. Expanded
// against the current size, that gives 1020×660, which the screen's free area can then cut down.
void TFormDataBase::GrowToPage() {
  if (!page_ || !isVisible()) return;
  // Activating the layout first makes the viewport size reflect the current layout.
  layout()->activate();
  const QSize chrome = size() - foundation_->maximumViewportSize();
  QSize wanted = size().expandedTo(page_->sizeHint() + chrome);
  if (const QScreen* display = screen()) wanted = wanted.boundedTo(display->availableGeometry().size());
  if (wanted != size()) resize(wanted);
}

void TFormDataBase::SelectNextTab() {
  int count = tabControl_->count();
  // Steps run from 1 to count−1, so the current tab is never chosen again. Disabled tabs are
  // skipped, and the search wraps: from tab 16 the first step lands on 0. Nothing changes when no
  // other tab is enabled.
  for (int step = 1; step < count; ++step) {
    int tab = (tabControl_->currentIndex() + step) % count;
    if (tabControl_->isTabEnabled(tab)) {
      tabControl_->setCurrentIndex(tab);
      return;
    }
  }
}

void TFormDataBase::SelectPrevTab() {
  int count = tabControl_->count();
  for (int step = 1; step < count; ++step) {
    // Adding count keeps the remainder non-negative. From tab 0 the first step gives (0−1+17)%17 =
    // 16.
    int tab = (tabControl_->currentIndex() - step + count) % count;
    if (tabControl_->isTabEnabled(tab)) {
      tabControl_->setCurrentIndex(tab);
      return;
    }
  }
}

void TFormDataBase::PageModified() {
  buttonApply_->setEnabled(true);
}

bool TFormDataBase::SaveDataBase() {
  TWaitCursor wait;
  try {
    // A false return from the save is passed through. An exception is shown to the user and also
    // reported as false.
    return context_.database.SaveDataBase(context_.projectFolder, context_.editorFolder, context_.prompter);
  } catch (const std::exception& error) {
    ErrorBox(context_.prompter, error.what());
    return false;
  }
}

void TFormDataBase::ButtonApplyClick() {
  if (SaveDataBase()) buttonApply_->setEnabled(false);
}

void TFormDataBase::ButtonOkClick() {
  // A refused or failed save keeps the window and its edits open.
  if (!SaveDataBase()) return;
  accept();
}

void TFormDataBase::ButtonHelpClick() {
  const int tab = tabControl_->currentIndex();
  // The help topic comes from the current slot. Nothing happens when no tab is current or no help
  // service is installed.
  if (tab >= 0 && PickerServices::Shared().showHelp) {
    PickerServices::Shared().showHelp(this, kPageSlots[static_cast<size_t>(tab)].helpTopic);
  }
}

void TFormDataBase::done(int result) {
  // closed_ makes the close work run only once, even if done() is called again.
  if (!closed_) {
    closed_ = true;
    // An index of −1 is stored as 0.
    TDataBaseMemory::Shared().lastTab = tabControl_->currentIndex() < 0 ? 0 : tabControl_->currentIndex();
    ReleasePage();
    hide();
    // The file is read back on every close, including after OK has saved it.
    ReloadDataBase();
  }
  TFormLcfBase::done(result);
}

void TFormDataBase::ReloadDataBase() {
  TWaitCursor wait;
  try {
    // A load failure is reported but does not stop the window from closing.
    context_.database.LoadDataBase(context_.projectFolder);
  } catch (const std::exception& error) {
    ErrorBox(context_.prompter, error.what());
  }
}

void RunDatabaseWindow(QWidget* owner, TDataBaseContext& context, TLcfMapTree* mapTree, TLcfMap* currentMap) {
  // The window lives on the stack, and exec() blocks until it closes. The context must outlive
  // this call.
  TFormDataBase window(context, owner);
  window.SetMaps(mapTree, currentMap);
  CenterOverOwner(&window);
  window.exec();
}

void RunDatabaseWindow(QWidget* owner, TRuntimeData& data, TLcfDataBase& database, TLcfMapTree* mapTree,
                       TLcfMap* currentMap, std::function<bool()> confirmExpertSettings) {
  // The context keeps a reference to this clipboard, which lives only for this call, matching the
  // modal run.
  QtClipboard clipboard;
  TDataBaseContext context = DataBaseContextFor(data, database, clipboard);
  context.confirmExpertSettings = std::move(confirmExpertSettings);
  RunDatabaseWindow(owner, context, mapTree, currentMap);
}

// The returned context refers to data and database: the sound callback captures data by reference,
// so data must outlive the context.
TDataBaseContext DataBaseContextFor(TRuntimeData& data, TLcfDataBase& database, IClipboard& clipboard) {
  TDataBaseContext context{database,
                           data.Prompter(),
                           clipboard,
                           ProjectCodePage(data.ProjectFolder()),
                           data.ProjectFolder(),
                           data.EditorFolder()};
  context.resolver = ProjectMaterialResolver(data);
  context.rtpFolder = data.ResolveRtpFolder();
  context.playSound = [&data](const ByteString& name, int volume, int tempo, int balance) {
    // The sound is looked up among the "Sound" materials of the project folder and the run-time
    // package folder, and that folder is resolved again on each call. An empty result plays
    // nothing.
    const std::filesystem::path file = FindMaterialFileSafely(name, "Sound", kSoundExtensionList,
                                                              data.ProjectFolder(), data.ResolveRtpFolder());
    if (!file.empty()) AudioPlaySound(file, volume, tempo, balance);
  };
  return context;
}

}  // namespace tessaly
