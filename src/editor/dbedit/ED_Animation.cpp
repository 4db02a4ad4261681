/*
 * The Animations database page: a list page over the database's animations, with a settings box, a
 * frame list, an editing view, a pattern strip and a list of sound and flash timings. Its shared
 * state is frame_ (1-based current frame), selected_ (cell index in that frame, −1 for none),
 * pattern_ (the strip's choice for new cells), pastePoint_, the drag_ object and the preview
 * target sheet. Edits go through DoModified, which ends any drag and marks the record modified
 * before the list page handles the change. Key presses are routed by eventFilter to the shortcuts
 * of the popup menu that belongs to the focused widget. Play draws all frames in one blocking run.
 */
#include "editor/dbedit/ED_Animation.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>
#include <optional>

#include "core/graphics/RecordAdapters.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/AnimationDialogs.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/dbedit/SelBattle.h"

namespace tessaly {

namespace {

using A = TLcfAnimationItem;

std::vector<FieldBinding> AnimationFields() {
  // Only the name goes through the field binder. Every other control is built and refreshed by
  // hand.
  return {TextRow<A>("OverEdit1", "Name", &A::name, 20, true)};
}

QAction* MenuEntry(QMenu* menu, const char* name, const QString& caption, QList<QKeySequence> keys) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  return action;
}

// Runs the enabled menu entry whose shortcut the key press is; false when no
// entry has it.
bool TriggerShortcut(QMenu* menu, QKeyEvent* event) {
  // The keypad modifier is dropped, so keypad Enter and keypad arrows match the plain shortcuts.
  const QKeySequence pressed(
      QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
  for (QAction* action : menu->actions()) {
    if (!action->shortcuts().contains(pressed)) continue;
    if (action->isEnabled()) action->trigger();
    // A matching entry consumes the key even when it is disabled, so the key never reaches the
    // widget.
    return true;
  }
  return false;
}

// The direction of an arrow key (y grows downward).
std::optional<QPoint> ArrowDirection(int key) {
  switch (key) {
    case Qt::Key_Down:
      return QPoint(0, 1);
    case Qt::Key_Left:
      return QPoint(-1, 0);
    case Qt::Key_Right:
      return QPoint(1, 0);
    case Qt::Key_Up:
      return QPoint(0, -1);
    default:
      return std::nullopt;
  }
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Without auto-default, Enter inside the page does not press these buttons.
  button->setAutoDefault(false);
  return button;
}

// Swallows the mouse and key input that arrived while Play held the thread.
class InputSwallower : public QObject {
 protected:
  // Only input events are swallowed, so paints and timers still run.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

TFormEDAnimation::TFormEDAnimation(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Animations", clipformat::kAnimations}, context.database.animations,
                        owner),
      graphic_(context.resolver, true),
      clock_(&SystemPlayClock()) {
  setObjectName(QStringLiteral("FormEDAnimation"));
  // Bind must run before BuildLayout, because the settings box places the binder's OverEdit1 label
  // and control.
  Bind(AnimationFields());
  BuildLayout();
  BuildMenus();
  Start();
}

// ---- layout ----

void TFormEDAnimation::BuildLayout() {
  QWidget* body = Body();
  auto* middle = new QHBoxLayout;
  middle->addWidget(BuildFrameColumn(body));
  view_ = new TAnimationView(graphic_, body);
  view_->setObjectName(QStringLiteral("AnimationView"));
  // Room for the whole battle screen (320 × 240) with a margin around it.
  view_->setMinimumSize(420, 300);
  // The view only reports mouse input, and these handlers own all cell editing.
  view_->pressed = [this](QMouseEvent* e) { ViewPressed(e); };
  view_->moved = [this](QMouseEvent* e) { ViewMoved(e); };
  view_->released = [this](QMouseEvent* e) { ViewReleased(e); };
  view_->doubleClicked = [this](QMouseEvent*) { CellProperties(); };
  view_->installEventFilter(this);
  middle->addWidget(view_, 1);
  middle->addWidget(BuildToolColumn(body));

  strip_ = new TAnimationPatternStrip(graphic_, body);
  strip_->setObjectName(QStringLiteral("PatternStrip"));
  // The strip's choice only sets the pattern used by the next cell placed in the view.
  strip_->chosen = [this](int pattern) { pattern_ = pattern; };

  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(BuildSettings(body));
  column->addLayout(middle, 1);
  column->addWidget(strip_);
  column->addWidget(BuildTimingList(body));
}

QWidget* TFormEDAnimation::BuildSettings(QWidget* body) {
  auto* box = new QGroupBox(body);
  auto* grid = new QGridLayout(box);
  const TFieldBinder& b = *Binder();
  // Each pick box shows an empty text while no record is loaded and calls DoModified after a pick.
  graphicBox_ = new TPickBox(
      true,
      [this] { return Animation() ? MaterialText(Animation()->graphic, context_.codePage) : QString(); },
      [this](QWidget* parent) { return PickGraphic(parent); }, [this] { DoModified(); }, box);
  graphicBox_->setObjectName(QStringLiteral("DashBoxGraphic"));
  maxBox_ = new TPickBox(
      true, [this] { return Animation() ? QString::number(Animation()->FrameCount()) : QString(); },
      [this](QWidget* parent) { return PickFrameCount(parent); }, [this] { DoModified(); }, box);
  maxBox_->setObjectName(QStringLiteral("DashBoxMax"));

  targetCombo_ = new QComboBox(box);
  targetCombo_->setObjectName(QStringLiteral("ComboTarget"));
  FillNameCombo(targetCombo_, context_.database.enemies, context_.codePage, false);
  connect(targetCombo_, &QComboBox::currentIndexChanged, this, &TFormEDAnimation::ChangeTarget);
  scope_ = new QComboBox(box);
  scope_->setObjectName(QStringLiteral("ComboScope"));
  FillComboLines(scope_, {"Single", "Screen"});
  connect(scope_, &QComboBox::currentIndexChanged, this, &TFormEDAnimation::ChangeScope);
  yPosition_ = new QComboBox(box);
  yPosition_->setObjectName(QStringLiteral("ComboYPosition"));
  FillComboLines(yPosition_, {"Head", "Center", "Feet"});
  connect(yPosition_, &QComboBox::currentIndexChanged, this, &TFormEDAnimation::ChangeYPosition);

  // Each label goes in an even grid column and its control in the next one. The control columns 1,
  // 3 and 5 take the spare width.
  auto add = [grid, box](int row, int column, const char* label, QWidget* control) {
    grid->addWidget(new QLabel(QString::fromLatin1(label), box), row, column * 2);
    grid->addWidget(control, row, column * 2 + 1);
  };
  grid->addWidget(b.Label("OverEdit1"), 0, 0);
  grid->addWidget(b.Control("OverEdit1"), 0, 1);
  add(0, 1, "Animation Graphic", graphicBox_);
  add(0, 2, "Target", targetCombo_);
  add(1, 0, "Scope", scope_);
  add(1, 1, "Y-Position", yPosition_);
  add(1, 2, "Max #", maxBox_);
  for (int column : {1, 3, 5}) grid->setColumnStretch(column, 1);
  return box;
}

QWidget* TFormEDAnimation::BuildFrameColumn(QWidget* body) {
  auto* holder = new QWidget(body);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  frameList_ = new QListWidget(holder);
  frameList_->setObjectName(QStringLiteral("FrameList"));
  frameList_->setUniformItemSizes(true);
  frameList_->setFixedWidth(76);
  frameList_->setContextMenuPolicy(Qt::CustomContextMenu);
  frameList_->installEventFilter(this);
  connect(frameList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row −1 appears while the list is cleared and is ignored. Rows are 0-based and frames are
    // 1-based.
    if (row >= 0) SelectFrame(row + 1);
  });
  connect(frameList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The menu's enabled states are refreshed before it opens.
    UpdateMenus();
    frameMenu_->popup(frameList_->viewport()->mapToGlobal(at));
  });
  buttonBack_ = Button("ButtonBack", QStringLiteral("&Back"), holder);
  buttonNext_ = Button("ButtonNext", QStringLiteral("&Next"), holder);
  connect(buttonBack_, &QPushButton::clicked, this, &TFormEDAnimation::FrameBack);
  connect(buttonNext_, &QPushButton::clicked, this, &TFormEDAnimation::FrameNext);
  column->addWidget(new QLabel(QStringLiteral("Frame #"), holder));
  column->addWidget(frameList_, 1);
  column->addWidget(buttonBack_);
  column->addWidget(buttonNext_);
  holder->setFixedWidth(80);
  return holder;
}

QWidget* TFormEDAnimation::BuildToolColumn(QWidget* body) {
  auto* holder = new QWidget(body);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  buttonClone_ = Button("ButtonClone", QStringLiteral("Clone Last Frame"), holder);
  QPushButton* frameTool = Button("ButtonFrameTool", QStringLiteral("Copy/Clear Cells"), holder);
  QPushButton* tweening = Button("ButtonTweening", QStringLiteral("Tweening"), holder);
  QPushButton* batch = Button("ButtonCellBatch", QStringLiteral("Cell Batch..."), holder);
  QPushButton* play = Button("ButtonPlay", QStringLiteral("Play"), holder);
  connect(buttonClone_, &QPushButton::clicked, this, &TFormEDAnimation::CloneLastFrameClick);
  connect(frameTool, &QPushButton::clicked, this, &TFormEDAnimation::FrameToolClick);
  connect(tweening, &QPushButton::clicked, this, &TFormEDAnimation::TweeningClick);
  connect(batch, &QPushButton::clicked, this, &TFormEDAnimation::CellBatchClick);
  connect(play, &QPushButton::clicked, this, &TFormEDAnimation::PlayClick);
  grid_ = new QCheckBox(QStringLiteral("Use Grid"), holder);
  grid_->setObjectName(QStringLiteral("CheckGrid"));
  connect(grid_, &QCheckBox::toggled, this, &TFormEDAnimation::ChangeGrid);
  for (QWidget* w : std::initializer_list<QWidget*>{buttonClone_, frameTool, tweening, batch, play})
    column->addWidget(w);
  column->addStretch(1);
  column->addWidget(grid_);
  return holder;
}

QWidget* TFormEDAnimation::BuildTimingList(QWidget* body) {
  auto* box = new QGroupBox(QStringLiteral("SE and Flash Timing"), body);
  auto* layout = new QVBoxLayout(box);
  timings_ = new QTreeWidget(box);
  timings_->setObjectName(QStringLiteral("TimingList"));
  timings_->setRootIsDecorated(false);
  timings_->setUniformRowHeights(true);
  timings_->setHeaderLabels({QStringLiteral("No."), QStringLiteral("Sound Effect"), QStringLiteral("Flash"),
                             QStringLiteral("Shake")});
  timings_->header()->resizeSection(0, 60);
  timings_->header()->resizeSection(1, 180);
  timings_->header()->resizeSection(2, 220);
  timings_->setFixedHeight(120);
  timings_->setContextMenuPolicy(Qt::CustomContextMenu);
  timings_->installEventFilter(this);
  connect(timings_, &QTreeWidget::itemDoubleClicked, this, &TFormEDAnimation::TimingEdit);
  connect(timings_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The timing menu opens only while the list has focus.
    if (!timings_->hasFocus()) return;
    UpdateMenus();
    timingMenu_->popup(timings_->viewport()->mapToGlobal(at));
  });
  layout->addWidget(timings_);
  return box;
}

void TFormEDAnimation::BuildMenus() {
  using K = QKeySequence;
  auto menu = [this](const char* name) {
    auto* created = new QMenu(this);
    created->setObjectName(QString::fromLatin1(name));
    connect(created, &QMenu::aboutToShow, this, &TFormEDAnimation::UpdateMenus);
    return created;
  };
  // The actions are children of the menus, so UpdateMenus can find them with findChild by object
  // name. Their shortcuts are dispatched by TriggerShortcut from eventFilter, so Ctrl+C copies a
  // timing, a frame or a cell depending on which widget has focus.
  timingMenu_ = menu("TimingPopupMenu");
  frameMenu_ = menu("FramePopupMenu");
  cellMenu_ = menu("CellPopupMenu");
  using Page = TFormEDAnimation;
  const struct {
    QMenu* menu;
    const char* name;
    const char* caption;
    QList<QKeySequence> keys;
    void (Page::*run)();
  } entries[] = {
      {timingMenu_, "Menu_TimingEdit", "&Edit...", {K(Qt::Key_Return), K(Qt::Key_Enter)}, &Page::TimingEdit},
      {timingMenu_, "Menu_TimingCut", "Cu&t", {K(Qt::CTRL | Qt::Key_X)}, &Page::TimingCut},
      {timingMenu_, "Menu_TimingCopy", "&Copy", {K(Qt::CTRL | Qt::Key_C)}, &Page::TimingCopy},
      {timingMenu_, "Menu_TimingPaste", "&Paste", {K(Qt::CTRL | Qt::Key_V)}, &Page::TimingPaste},
      {timingMenu_, "Menu_TimingDelete", "&Delete", {K(Qt::Key_Delete)}, &Page::TimingDelete},
      {frameMenu_, "Menu_FrameCopy", "&Copy", {K(Qt::CTRL | Qt::Key_C)}, &Page::FrameCopy},
      {frameMenu_, "Menu_FramePaste", "&Paste", {K(Qt::CTRL | Qt::Key_V)}, &Page::FramePaste},
      {frameMenu_, "Menu_FrameClear", "C&lear", {K(Qt::Key_Delete)}, &Page::FrameClear},
      {frameMenu_, "Menu_FrameCut", "Cu&t", {}, &Page::FrameCut},  // hidden
      {frameMenu_, "Menu_FrameInsert", "&Insert", {K(Qt::Key_Insert)}, &Page::FrameInsert},
      {frameMenu_, "Menu_FrameDelete", "&Delete", {K(Qt::SHIFT | Qt::Key_Delete)}, &Page::FrameDelete},
      {cellMenu_, "Menu_CellProperties", "Propertie&s", {}, &Page::CellProperties},
      {cellMenu_, "Menu_CellCut", "Cu&t", {K(Qt::CTRL | Qt::Key_X)}, &Page::CellCut},
      {cellMenu_, "Menu_CellCopy", "&Copy", {K(Qt::CTRL | Qt::Key_C)}, &Page::CellCopy},
      {cellMenu_, "Menu_CellPaste", "&Paste", {K(Qt::CTRL | Qt::Key_V)}, &Page::CellPaste},
      {cellMenu_, "Menu_CellDelete", "&Delete", {K(Qt::Key_Delete)}, &Page::CellDelete},
      {cellMenu_, "Menu_CellRaise", "Increase Priority", {K(Qt::Key_PageUp)}, &Page::CellRaise},
      {cellMenu_, "Menu_CellLower", "Decrease Priority", {K(Qt::Key_PageDown)}, &Page::CellLower},
  };
  for (const auto& entry : entries) {
    QAction* action = MenuEntry(entry.menu, entry.name, QString::fromLatin1(entry.caption), entry.keys);
    connect(action, &QAction::triggered, this, entry.run);
    // FrameCut is hidden and has no keys, so it is reached only by a direct call.
    action->setVisible(entry.run != &Page::FrameCut);
  }
}

// ---- loading and refreshing ----

void TFormEDAnimation::PrepareRecord() {
  int32_t& target = context_.database.system.animationPreviewTarget;
  // A preview target outside the enemy list is reset to 1. A record with no frames gets one, so
  // that frame_ = 1 is always valid.
  if (target < 1 || target > context_.database.enemies.Count()) target = 1;
  if (Animation()->FrameCount() < 1) Animation()->SetFrameCount(1);
}

void TFormEDAnimation::LoadControls() {
  const TLcfAnimationItem& animation = *Animation();
  // Frame, selection and drag are reset for each record.
  frame_ = 1;
  selected_ = -1;
  drag_.End();
  // A stored scope outside the combo's range shows no selection.
  scope_->setCurrentIndex(animation.scope <= A::kScreen ? animation.scope : -1);
  targetCombo_->setCurrentIndex(context_.database.system.animationPreviewTarget - 1);
  grid_->setChecked(context_.database.system.animationGrid != 0);
  graphicBox_->Refresh();
  maxBox_->Refresh();
  LoadTarget();
  // The list is cleared so that RefreshFrameList, which otherwise only adds or removes lines at
  // the end, rebuilds every line for the new record.
  frameList_->clear();
  RefreshFrameList();
  RefreshTimingList();
}

void TFormEDAnimation::DoModified() {
  // A change made while a drag runs ends the drag: its backup no longer fits.
  if (drag_.Active()) {
    QToolTip::hideText();
    drag_.End();
  }
  if (Animation()) Animation()->MarkModified();
  TFormDataListPage::DoModified();
}

void TFormEDAnimation::UpdateView() {
  if (!Animation()) return;
  const TLcfAnimationItem& animation = *Animation();
  {
    // The blocker stops the refresh from calling ChangeYPosition. The Y-position only applies to
    // the single scope and is disabled otherwise.
    QSignalBlocker block(yPosition_);
    const bool single = animation.scope == A::kSingle;
    yPosition_->setEnabled(single);
    yPosition_->setCurrentIndex(single && animation.yPosition <= A::kFeet ? animation.yPosition : -1);
  }
  maxBox_->Refresh();
  graphicBox_->Refresh();
  RefreshFrameList();
  RefreshTimingList();
  RefreshPicture();
  UpdateMenus();
}

void TFormEDAnimation::RefreshFrameList() {
  const int count = Animation()->FrameCount();
  // Signals are blocked so that changing the current row does not call SelectFrame again.
  QSignalBlocker block(frameList_);
  while (frameList_->count() > count) delete frameList_->takeItem(frameList_->count() - 1);
  while (frameList_->count() < count)
    frameList_->addItem(QString::fromStdString(FrameLine(frameList_->count() + 1)));
  // A frame that is gone gives way to the last one; a cell selected there
  // belonged to the old frame.
  const int shown = std::clamp(frame_, 1, count);
  if (shown != frame_) {
    frame_ = shown;
    selected_ = -1;
  }
  frameList_->setCurrentRow(frame_ - 1);
  // Clone and Back are enabled only from frame 2, and Next only before the last frame.
  buttonClone_->setEnabled(frame_ > 1);
  buttonBack_->setEnabled(frame_ > 1);
  buttonNext_->setEnabled(frame_ < count);
}

void TFormEDAnimation::RefreshTimingList(const TLcfAnimationTimingItem* select) {
  const TLcfAnimationTiming& list = Animation()->timings;
  // The current row is kept, or the row of select when it is found by address. An extra empty last
  // line is the one used for adding. The row is clamped to 0..Count, so a row past the end lands
  // on the adding line: with 3 timings, row 5 becomes 3.
  int line = timings_->currentIndex().row();
  QSignalBlocker block(timings_);
  timings_->clear();
  for (int i = 0; i < list.Count(); ++i) {
    const std::array<ByteString, 4> columns = TimingColumns(*list.ItemAt(i));
    QStringList texts;
    for (const ByteString& text : columns) texts << ProjectText(text, context_.codePage);
    timings_->addTopLevelItem(new QTreeWidgetItem(texts));
    if (list.ItemAt(i) == select) line = i;
  }
  timings_->addTopLevelItem(new QTreeWidgetItem(QStringList{}));  // the line for adding
  QTreeWidgetItem* current = timings_->topLevelItem(std::clamp(line, 0, list.Count()));
  timings_->setCurrentItem(current);
  if (select) timings_->scrollToItem(current);
}

void TFormEDAnimation::RefreshPicture() {
  graphic_.SetAnimation(AnimationDataOf(*Animation()), 0, true);
  view_->SetScene({Animation(), frame_ - 1, selected_, &target_});
  strip_->SetPattern(pattern_);
  strip_->Refresh();
}

void TFormEDAnimation::LoadTarget() {
  target_ = AnimationTargetSheet(context_);
}

int TFormEDAnimation::TargetHeight() const {
  return target_.Height();
}

TLcfAnimationPatternItem* TFormEDAnimation::Frame() const {
  return Animation() ? Animation()->Frame(frame_) : nullptr;
}

TLcfAnimationCellItem* TFormEDAnimation::Cell() const {
  TLcfAnimationPatternItem* frame = Frame();
  // The result is null when nothing is selected or the index lies past the frame's cells.
  return frame && selected_ >= 0 && selected_ < frame->cells.Count() ? frame->cells.ItemAt(selected_)
                                                                     : nullptr;
}

bool TFormEDAnimation::Grid() const {
  return context_.database.system.animationGrid != 0;
}

// The enabled states are set here, and TriggerShortcut honours them, so this must run before a key
// is dispatched.
void TFormEDAnimation::UpdateMenus() {
  if (!Animation()) return;
  const int count = Animation()->timings.Count();
  const int line = timings_->currentIndex().row();
  const TimingMenuState timing =
      tessaly::TimingMenu(line, count, context_.clipboard.HasFormat(clipformat::kAnimationTiming));
  auto enable = [this](const char* name, bool on) {
    if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setEnabled(on);
  };
  enable("Menu_TimingEdit", timing.edit);
  enable("Menu_TimingCut", timing.cut);
  enable("Menu_TimingCopy", timing.copy);
  enable("Menu_TimingPaste", timing.paste);
  enable("Menu_TimingDelete", timing.remove);

  enable("Menu_FramePaste", context_.clipboard.HasFormat(clipformat::kAnimationFrame));
  // Insert stops at kMaxFrames, and Delete always leaves at least one frame.
  enable("Menu_FrameInsert", Animation()->FrameCount() < A::kMaxFrames);
  enable("Menu_FrameDelete", Animation()->FrameCount() > 1);

  const CellMenuState cell =
      tessaly::CellMenu(Frame(), selected_, context_.clipboard.HasFormat(clipformat::kAnimationCell));
  enable("Menu_CellProperties", cell.properties);
  enable("Menu_CellCut", cell.cut);
  enable("Menu_CellCopy", cell.copy);
  enable("Menu_CellPaste", cell.paste);
  enable("Menu_CellDelete", cell.remove);
  enable("Menu_CellRaise", cell.increase);
  enable("Menu_CellLower", cell.decrease);
}

// ---- settings ----

void TFormEDAnimation::ChangeScope(int scope) {
  // Loading and the empty index −1 are ignored. The cells are shifted before the scope is
  // overwritten, because ScopeShift needs the old scope.
  if (Loading() || !Animation() || scope < 0 || scope == Animation()->scope) return;
  TLcfAnimationItem& animation = *Animation();
  ShiftAllCells(animation, ScopeShift(animation.scope, scope, animation.yPosition, TargetHeight()));
  animation.scope = static_cast<uint8_t>(scope);
  DoModified();
}

void TFormEDAnimation::ChangeYPosition(int yPosition) {
  if (Loading() || !Animation() || yPosition < 0 || yPosition == Animation()->yPosition) return;
  TLcfAnimationItem& animation = *Animation();
  // As with the scope, the shift is computed from the old Y-position before it is replaced.
  ShiftAllCells(animation, YPositionShift(animation.yPosition, yPosition, TargetHeight()));
  animation.yPosition = static_cast<uint8_t>(yPosition);
  DoModified();
}

void TFormEDAnimation::ChangeTarget(int line) {
  // The preview target and grid belong to the system record, not the animation. These handlers
  // call TFormDataBaseBase::DoModified directly, so the animation record is not marked modified
  // and a running drag is not ended.
  if (Loading() || line < 0) return;
  context_.database.system.animationPreviewTarget = line + 1;
  LoadTarget();
  TFormDataBaseBase::DoModified();
}

void TFormEDAnimation::ChangeGrid(bool on) {
  if (Loading()) return;
  context_.database.system.animationGrid = on ? 1 : 0;
  TFormDataBaseBase::DoModified();
}

bool TFormEDAnimation::PickGraphic(QWidget* parent) {
  TLcfAnimationItem* animation = Animation();
  if (!animation) return false;
  AnimationGraphicChoice choice{animation->graphic, animation->largeGraphic};
  // A cancelled dialog leaves the record untouched and returns false.
  if (!RunSelBattle(context_, choice, parent)) return false;
  animation->graphic = choice.name;
  animation->largeGraphic = choice.large;
  return true;
}

bool TFormEDAnimation::PickFrameCount(QWidget* parent) {
  TLcfAnimationItem* animation = Animation();
  if (!animation) return false;
  int count = animation->FrameCount();
  if (!RunAnimationFrameMax(count, parent)) return false;
  // The new count is kept within 1..kMaxFrames.
  animation->SetFrameCount(std::clamp(count, 1, A::kMaxFrames));
  return true;
}

// ---- frames ----

void TFormEDAnimation::SelectFrame(int number) {
  // Numbers outside the record's frames are ignored, so Back at frame 1 and Next at the last frame
  // do nothing. A running drag is ended in the old frame first.
  if (!Animation() || number < 1 || number > Animation()->FrameCount()) return;
  EndDrag();
  frame_ = number;
  selected_ = -1;
  RefreshFrameList();
  RefreshPicture();
  UpdateMenus();
}

void TFormEDAnimation::SelectPattern(int pattern) {
  pattern_ = std::clamp(pattern, 0, kPatternCount - 1);
  strip_->SetPattern(pattern_);
}

void TFormEDAnimation::FrameBack() {
  SelectFrame(frame_ - 1);
}

void TFormEDAnimation::FrameNext() {
  SelectFrame(frame_ + 1);
}

void TFormEDAnimation::FrameCopy() {
  if (const TLcfAnimationPatternItem* frame = Frame())
    frame->CopyToClipboard(context_.clipboard, clipformat::kAnimationFrame);
  UpdateMenus();
}

bool TFormEDAnimation::PasteBlock(TCatalogBaseItem& scratch, int format) {
  // The result is false when the clipboard lacks the format. Data that fails to parse is reported
  // and also gives false. The scratch item keeps the record unchanged in both cases.
  try {
    if (scratch.PasteFromClipboard(context_.clipboard, format)) return true;
  } catch (const std::exception&) {
    ErrorBox(context_.prompter, kClipboardDamagedText);
  }
  return false;
}

void TFormEDAnimation::FramePaste() {
  TLcfAnimationPatternItem* frame = Frame();
  TLcfAnimationPatternItem pasted;
  if (!frame || !PasteBlock(pasted, clipformat::kAnimationFrame)) return;
  // Only the cells are taken from the pasted frame.
  frame->cells.Assign(pasted.cells);
  selected_ = -1;
  DoModified();
}

void TFormEDAnimation::FrameClear() {
  if (!Animation() || !Animation()->ClearFrame(frame_)) return;
  selected_ = -1;
  DoModified();
}

void TFormEDAnimation::FrameCut() {
  FrameCopy();
  FrameClear();
}

void TFormEDAnimation::FrameInsert() {
  if (!Animation() || !Animation()->InsertFrame(frame_)) return;
  DoModified();
}

void TFormEDAnimation::FrameDelete() {
  if (!Animation() || !Animation()->DeleteFrame(frame_)) return;
  selected_ = -1;
  DoModified();
}

void TFormEDAnimation::CloneLastFrameClick() {
  if (!Animation() || !Animation()->CloneLastFrame(frame_)) return;
  selected_ = -1;
  DoModified();
}

void TFormEDAnimation::ToolDone(bool accepted) {
  if (!accepted) return;
  // Tools may change any frame, so the cell selection is dropped after an accepted run.
  selected_ = -1;
  DoModified();
}

void TFormEDAnimation::FrameToolClick() {
  if (Animation()) ToolDone(RunAnimationFrameTool(*Animation(), window()));
}

void TFormEDAnimation::TweeningClick() {
  if (Animation()) ToolDone(RunAnimationTweening(*Animation(), window()));
}

void TFormEDAnimation::CellBatchClick() {
  if (Animation()) ToolDone(RunAnimationCellBatch(*Animation(), window()));
}

// ---- cells ----

void TFormEDAnimation::CellProperties() {
  TLcfAnimationCellItem* cell = Cell();
  if (!cell) return;
  // The dialog edits a copy with the same ID, and the cell changes only when the dialog is
  // accepted.
  TLcfAnimationCellItem copy(cell->Id());
  copy.Assign(*cell);
  if (!RunAnimationCell(copy, window())) return;
  cell->Assign(copy);
  DoModified();
}

void TFormEDAnimation::CellCopy() {
  if (const TLcfAnimationCellItem* cell = Cell())
    cell->CopyToClipboard(context_.clipboard, clipformat::kAnimationCell);
  UpdateMenus();
}

void TFormEDAnimation::CellCut() {
  if (!Cell()) return;
  CellCopy();
  CellDelete();
}

void TFormEDAnimation::CellPaste() {
  TLcfAnimationPatternItem* frame = Frame();
  // A full frame is rejected before the clipboard is read.
  if (!frame || FreeCellSlot(*frame) < 0) return;
  TLcfAnimationCellItem pasted;
  if (!PasteBlock(pasted, clipformat::kAnimationCell)) return;
  // The position comes from pastePoint_, set by the last right-click menu or key press in the
  // view. It replaces the pasted cell's own coordinates, and the cell is forced visible.
  const CellOffset at = PastePosition(*frame, pasted.zoom, pastePoint_, Grid());
  const int slot = PlaceCell(*frame, pasted.pattern, at);
  TLcfAnimationCellItem& cell = *frame->cells.ItemAt(slot);
  cell.Assign(pasted);
  cell.visible = true;
  cell.x = at.x;
  cell.y = at.y;
  selected_ = slot;
  DoModified();
}

void TFormEDAnimation::CellDelete() {
  TLcfAnimationPatternItem* frame = Frame();
  if (!frame || !Cell()) return;
  // DeleteCell gives the selection that follows the deletion.
  selected_ = DeleteCell(*frame, selected_);
  DoModified();
}

void TFormEDAnimation::CellRaise() {
  TLcfAnimationPatternItem* frame = Frame();
  if (!frame) return;
  // A negative result means the cell could not move. Selection and record then stay as they were.
  const int moved = RaiseCell(*frame, selected_);
  if (moved < 0) return;
  selected_ = moved;
  DoModified();
}

void TFormEDAnimation::CellLower() {
  TLcfAnimationPatternItem* frame = Frame();
  if (!frame) return;
  const int moved = LowerCell(*frame, selected_);
  if (moved < 0) return;
  selected_ = moved;
  DoModified();
}

void TFormEDAnimation::MoveCellsByKey(int dx, int dy, bool all) {
  TLcfAnimationPatternItem* frame = Frame();
  TLcfAnimationCellItem* cell = Cell();
  if (!frame || (!all && !cell)) return;
  // Shift moves every cell of the frame. Otherwise only the selected cell moves, and nothing
  // happens without one.
  const int step = CellStep(Grid());
  if (all) {
    MoveCells(*frame, dx * step, dy * step, Grid());
  } else {
    // The sum is widened to 64 bits before SnapCoordinate.
    cell->x = SnapCoordinate(int64_t{cell->x} + dx * step, Grid());
    cell->y = SnapCoordinate(int64_t{cell->y} + dy * step, Grid());
  }
  DoModified();
}

// ---- the view's mouse ----

void TFormEDAnimation::ViewPressed(QMouseEvent* event) {
  TLcfAnimationPatternItem* frame = Frame();
  if (!frame) return;
  // A right press during a drag cancels it. If Cancel reports true, the record is marked modified.
  // Otherwise only the picture is redrawn.
  if (event->button() == Qt::RightButton && drag_.Active()) {
    QToolTip::hideText();
    if (drag_.Cancel())
      DoModified();
    else
      RefreshPicture();
    return;
  }
  const CellOffset point = view_->ToCell(event->position().toPoint());
  const bool large = Animation()->largeGraphic;
  // Holding Ctrl is passed to HitCell. The result is the new selection, −1 on empty space.
  selected_ = HitCell(*frame, point, large, event->modifiers().testFlag(Qt::ControlModifier));
  // A right press only selects and arms rightPressed_. The menu opens on release.
  if (event->button() == Qt::RightButton) {
    rightPressed_ = true;
    RefreshPicture();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  bool placed = false;
  // A left press on empty space within reach places a new cell of the current pattern at the
  // snapped point. placed tells the drag that this press created the cell.
  if (selected_ < 0 && WithinReach(point)) {
    selected_ = PlaceCell(*frame, pattern_, SnapPoint(point, Grid()));
    placed = selected_ >= 0;
  }
  if (placed)
    DoModified();
  else
    RefreshPicture();
  drag_.Start(*frame, selected_, point, placed);
  UpdateMenus();
}

void TFormEDAnimation::ViewMoved(QMouseEvent* event) {
  const CellOffset point = view_->ToCell(event->position().toPoint());
  // Move returns false when no drag runs. The record is marked modified without DoModified, which
  // would end this drag.
  if (!drag_.Move(point, event->modifiers().testFlag(Qt::ShiftModifier), Grid())) return;
  Animation()->MarkModified();
  const TLcfAnimationCellItem& cell = *Cell();
  QToolTip::showText(event->globalPosition().toPoint(), QString::asprintf("%d, %d", cell.x, cell.y), view_);
  RefreshPicture();
}

void TFormEDAnimation::ViewReleased(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && drag_.Active()) {
    EndDrag();
    return;
  }
  // The cell menu needs a right press and release in the view. It opens only over the selected
  // cell's box or, with no cell selected, within reach. The point is remembered for Paste.
  if (event->button() != Qt::RightButton || !rightPressed_) return;
  rightPressed_ = false;
  const CellOffset point = view_->ToCell(event->position().toPoint());
  const TLcfAnimationCellItem* cell = Cell();
  const bool open =
      cell ? AnimationCellBox(*cell, Animation()->largeGraphic).Contains(point) : WithinReach(point);
  if (!open) return;
  pastePoint_ = point;
  UpdateMenus();
  cellMenu_->popup(event->globalPosition().toPoint());
}

void TFormEDAnimation::EndDrag() {
  if (!drag_.Active()) return;
  QToolTip::hideText();
  // End reports whether the drag changed the record, and only then is the change recorded.
  if (drag_.End()) DoModified();
}

bool TFormEDAnimation::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are handled, and only while a record is loaded.
  if (event->type() != QEvent::KeyPress || !Animation())
    return TFormDataListPage::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  UpdateMenus();
  if (watched == view_) {
    // A keyboard paste in the view uses the fixed view point (160, 80), converted to cell
    // coordinates.
    pastePoint_ = view_->ToCell(QPoint(160, 80));
    if (const std::optional<QPoint> arrow = ArrowDirection(key->key())) {
      MoveCellsByKey(arrow->x(), arrow->y(), key->modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
    return TriggerShortcut(cellMenu_, key);
  }
  if (watched == frameList_) {
    // Plain B and N step frames in the frame list, while Ctrl combinations go to the menu
    // shortcuts.
    if (!key->modifiers().testFlag(Qt::ControlModifier) &&
        (key->key() == Qt::Key_B || key->key() == Qt::Key_N)) {
      key->key() == Qt::Key_B ? FrameBack() : FrameNext();
      return true;
    }
    return TriggerShortcut(frameMenu_, key);
  }
  if (watched == timings_) {
    if (key->key() == Qt::Key_Menu) {
      const QRect line =
          timings_->currentItem() ? timings_->visualItemRect(timings_->currentItem()) : QRect();
      timingMenu_->popup(timings_->viewport()->mapToGlobal(line.center()));
      return true;
    }
    return TriggerShortcut(timingMenu_, key);
  }
  return TFormDataListPage::eventFilter(watched, event);
}

// ---- timings ----

void TFormEDAnimation::AfterTimingChange(const TLcfAnimationTimingItem* select) {
  // The timings are sorted before the list is redrawn, and select is found again there by address.
  Animation()->SortTimings();
  DoModified();
  RefreshTimingList(select);
}

void TFormEDAnimation::TimingEdit() {
  if (!Animation()) return;
  TLcfAnimationTiming& list = Animation()->timings;
  const int line = timings_->currentIndex().row();
  // Editing is allowed on any row the timing menu allows, including the adding line at row Count.
  if (!tessaly::TimingMenu(line, list.Count(), false).edit) return;
  const bool adding = line >= list.Count();
  // A new timing gets ID Count + 1 and starts at the current frame.
  TLcfAnimationTimingItem copy(adding ? list.Count() + 1 : list.ItemAt(line)->Id());
  if (adding)
    copy.frame = frame_;
  else
    copy.Assign(*list.ItemAt(line));
  if (!RunAnimationTiming(context_, copy, Animation()->FrameCount(), window())) return;
  TLcfAnimationTimingItem& target = adding ? list.Append() : *list.ItemAt(line);
  target.Assign(copy);
  AfterTimingChange(&target);
}

void TFormEDAnimation::TimingCopy() {
  TLcfAnimationTiming& list = Animation()->timings;
  const int line = timings_->currentIndex().row();
  if (line >= 0 && line < list.Count())
    list.ItemAt(line)->CopyToClipboard(context_.clipboard, clipformat::kAnimationTiming);
  UpdateMenus();
}

void TFormEDAnimation::TimingCut() {
  TimingCopy();
  TimingDelete();
}

void TFormEDAnimation::TimingPaste() {
  TLcfAnimationTiming& list = Animation()->timings;
  // The paste is ignored once the list holds kMaxAnimationTimings entries.
  if (list.Count() >= kMaxAnimationTimings) return;
  TLcfAnimationTimingItem pasted;
  if (!PasteBlock(pasted, clipformat::kAnimationTiming)) return;
  TLcfAnimationTimingItem& added = list.Append();
  added.Assign(pasted);
  AfterTimingChange(&added);
}

void TFormEDAnimation::TimingDelete() {
  TLcfAnimationTiming& list = Animation()->timings;
  const int line = timings_->currentIndex().row();
  if (line < 0 || line >= list.Count()) return;
  list.DeleteAt(list.ItemAt(line)->Id());
  DoModified();
}

// ---- play ----

void TFormEDAnimation::PlayClick() {
  if (!Animation()) return;
  // A running drag is ended first so that Play starts from committed data.
  EndDrag();
  {
    TWaitCursor wait;
    graphic_.SetAnimation(AnimationDataOf(*Animation()), 0, false);
    TPrismBoard board(kBattlePictureWidth, kBattlePictureHeight);
    PlaySteps steps;
    steps.draw = [&](int i) {
      ComposeBattlePicture(board, graphic_, PlacementOf(*Animation()), &target_, i);
    };
    steps.sounds = [this](int frame) {
      if (!context_.playSound) return;
      for (const AnimationTimingData& timing : graphic_.FrameSounds(frame))
        context_.playSound(timing.soundName, timing.volume, timing.tempo, timing.balance);
    };
    // Each frame is repainted at once, because the event loop does not run during
    // RunAnimationPlay.
    steps.show = [&](int) {
      view_->SetPlayPicture(BoardPicture(board));
      view_->viewport()->repaint();
    };
    RunAnimationPlay(Animation()->FrameCount(), *clock_, steps);
  }
  // Input that queued up during the blocking play is handled here with the swallower installed, so
  // those clicks and keys are dropped instead of acting afterwards.
  InputSwallower swallower;
  qApp->installEventFilter(&swallower);
  QCoreApplication::processEvents();
  qApp->removeEventFilter(&swallower);
  // Clearing the play picture and resetting the colours returns the view to the editing picture of
  // the current frame.
  view_->SetPlayPicture({});
  graphic_.ResetColors();
  RefreshPicture();
}

TFormDataBaseBase* CreateAnimationPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDAnimation(context, tab, owner);
}

}  // namespace tessaly
