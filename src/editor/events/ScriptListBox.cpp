/*
 * Implements a scroll area that paints script rows itself, converting each row's text only when it
 * is first needed and caching it until Refresh. Row shapes from ShapesOf drive the model's
 * selection and movement functions. MenuState gates every pop-up command, as well as double click
 * and Enter. Every edit goes through ReplaceRows, which emits AboutToChange and ScriptChanged
 * around the change, restores the end line and refreshes. Hooks let a plug-in supply texts,
 * colours, drawing, copied text and the paste warning. Clipboard access uses the injected
 * IClipboard, or a static Qt clipboard when none is set.
 */
#include "editor/events/ScriptListBox.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <algorithm>

#include "core/events/EventCode.h"
#include "editor/app/ExtensionBinding.h"
#include "editor/app/RuntimeData.h"
#include "platform/gui/QtClipboard.h"

namespace tessaly {

namespace {

// Left margin of the text in pixels. It is also added to the widest row when the horizontal scroll
// range is computed.
constexpr int kTextLeft = 2;
constexpr int kHorizontalStep = 8;
// Foreground colour for unselected rows whose shown text contains "@> Comment: ".
const QColor kCommentColour(0, 128, 0);

// These indices match both actions_ and the enabled[] order in UpdateMenu; CreateMenu puts
// separators after kPaste and kDelete.
enum MenuItem { kInsert, kEdit, kCut, kCopy, kPaste, kDelete, kSelectAll };

// The function-local static is created on first use and shared by every list that has no injected
// clipboard.
IClipboard& SystemClipboard() {
  static QtClipboard clipboard;
  return clipboard;
}

}  // namespace

// The constructor copies these hooks, so changing them later affects only lists created
// afterwards.
ScriptListHooks& SharedScriptListHooks() {
  static ScriptListHooks hooks;
  return hooks;
}

// pickCommand is never set here, so a list using only these hooks has Insert disabled until a
// picker is added. Each lambda keeps the extension's address, not a copy of it.
ScriptListHooks ScriptListHooksOf(TKestrelExtension& extension) {
  ScriptListHooks hooks;
  if (!extension.IsBound()) return hooks;
  TKestrelExtension* plugin = &extension;
  hooks.keepForeignLines = [plugin] { return plugin->PasteWarning(); };
  hooks.rowBackground = [plugin](int row, QColor listColor) {
    return plugin->BackgroundColor(row, listColor);
  };
  hooks.listText = [plugin](const EventScriptContext& context, const TLcfEventScriptLine& line) {
    return plugin->CommandString(context, line);
  };
  hooks.drawLine = [plugin](QPainter& painter, int x, int y, std::string_view text, const QColor& background,
                            const QColor& highlight) {
    return plugin->DrawScriptLine(painter, x, y, text, background, highlight);
  };
  hooks.copyAsText = [](const std::vector<std::string>& texts) {
    return TKestrelExtension::CopyAsText(texts);
  };
  hooks.pictureText = extension.PictureTexts();
  return hooks;
}

// Auto-fill stays off because paintEvent fills every row and the space below the last one.
TScriptListBox::TScriptListBox(QWidget* parent)
    : QAbstractScrollArea(parent), hooks_(SharedScriptListHooks()) {
  setObjectName(QStringLiteral("ScriptListBox"));
  setFocusPolicy(Qt::StrongFocus);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(false);
  resize(121, 97);
  // The row height is the taller of the digit's bounding box and the font height; changeEvent
  // recomputes it the same way.
  rowHeight_ = std::max(fontMetrics().boundingRect(QStringLiteral("0")).height(), fontMetrics().height());
  scrollTimer_.setInterval(50);
  // While a drag is outside the viewport, the timer extends the selection one row every 50 ms.
  connect(&scrollTimer_, &QTimer::timeout, this, [this] { ScrollTick(); });
  CreateMenu();
}

// EnsureEndLine runs before Refresh, so the shapes already include the end line when row 0 is
// selected through the selection rule.
void TScriptListBox::SetScript(TLcfEventScriptList* script, const EvCmdContext& context, ScriptPlace place) {
  script_ = script;
  context_ = context;
  place_ = place;
  if (script_) EnsureEndLine(*script_);
  selection_ = {};
  Refresh();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  SetItemIndex(0);
}

TEventScriptConverter TScriptListBox::Converter() const {
  EventScriptContext text = context_.ForText();
  text.pictureText = hooks_.pictureText;
  return TEventScriptConverter(std::move(text));
}

// Dropping the cached texts and resetting widestRow_ lets the horizontal range shrink; the next
// paint measures again. If the old selection now reaches past Count(), it is reapplied through the
// selection rule.
void TScriptListBox::Refresh() {
  shapes_ = script_ ? ShapesOf(*script_) : std::vector<ScriptRowShape>{};
  texts_.assign(shapes_.size(), std::nullopt);
  convertedRows_ = 0;
  widestRow_ = 0;
  if (selection_.end >= Count() || selection_.itemIndex >= Count()) SetItemIndex(selection_.itemIndex);
  UpdateScrollBars();
  viewport()->update();
}

// Callers must check that the row is in range and that script_ is set. With a listText hook, the
// colour tag stays in `list` and is stripped only from `shown`.
const TScriptListBox::RowText& TScriptListBox::TextOf(int row) const {
  std::optional<RowText>& text = texts_[static_cast<size_t>(row)];
  if (!text) {
    const TLcfEventScriptLine& line = script_->Line(row);
    RowText made;
    if (hooks_.listText) {
      EventScriptContext context = context_.ForText();
      context.pictureText = hooks_.pictureText;
      made.list = hooks_.listText(context, line);
      made.shown = ProjectText(TKestrelExtension::WithoutColorTag(made.list), codePage_);
    } else {
      made.list = Converter().Convert(line);
      made.shown = ProjectText(made.list, codePage_);
    }
    text = std::move(made);
    ++convertedRows_;
  }
  return *text;
}

QString TScriptListBox::ItemText(int row) const {
  if (row < 0 || row >= Count() || !script_) return {};
  return TextOf(row).shown;
}

const std::string& TScriptListBox::ListText(int row) const {
  static const std::string kNone;
  // A function-local static is returned, so the reference stays valid after the call.
  if (row < 0 || row >= Count() || !script_) return kNone;
  return TextOf(row).list;
}

// ---- selection and scrolling ----

void TScriptListBox::SetItemIndex(int row, bool extend) {
  // The model's SelectRow turns the row into a selection using the row shapes; `extend` keeps the
  // anchor.
  SetSelection(SelectRow(shapes_, selection_, row, extend));
}

void TScriptListBox::SetSelection(const ScriptSelection& selection) {
  selection_ = selection;
  if (selection_.itemIndex >= 0) ScrollIntoView(selection_.itemIndex);
  viewport()->update();
}

// The vertical scroll value counts rows, not pixels, because UpdateScrollBars sets both the range
// and the steps in rows.
int TScriptListBox::TopIndex() const {
  return verticalScrollBar()->value();
}

void TScriptListBox::SetTopIndex(int row) {
  verticalScrollBar()->setValue(row);
}

int TScriptListBox::VisibleRows() const {
  // The result is at least 1, so the page step and the scroll range stay sensible when the
  // viewport is shorter than a row.
  return std::max(viewport()->height() / rowHeight_, 1);
}

int TScriptListBox::RowAt(int y) const {
  // Floor division for negative y: with rowHeight_ 13, y = -1 gives TopIndex()-1 and y = -14 gives
  // TopIndex()-2. Plain truncation would map -1 to the top row, and dragging upward would then
  // never scroll.
  return TopIndex() + (y < 0 ? -1 - (-y - 1) / rowHeight_ : y / rowHeight_);
}

void TScriptListBox::UpdateScrollBars() {
  // The range stops at Count() - VisibleRows() so the last page is full: 30 rows with 10 visible
  // give values 0 to 20.
  verticalScrollBar()->setRange(0, std::max(Count() - VisibleRows(), 0));
  verticalScrollBar()->setPageStep(VisibleRows());
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setRange(0, std::max(widestRow_ + kTextLeft - viewport()->width(), 0));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(kHorizontalStep);
}

// With top 5 and 10 visible rows, selecting row 17 sets the top to 8, which makes row 17 the last
// fully visible row.
void TScriptListBox::ScrollIntoView(int row) {
  if (row < TopIndex()) {
    SetTopIndex(row);
  } else if (row >= TopIndex() + VisibleRows()) {
    SetTopIndex(row - VisibleRows() + 1);
  }
}

void TScriptListBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// Scrolling is done by repainting, because paintEvent reads both scroll values directly.
void TScriptListBox::scrollContentsBy(int, int) {
  viewport()->update();
}

void TScriptListBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    rowHeight_ = std::max(fontMetrics().boundingRect(QStringLiteral("0")).height(), fontMetrics().height());
    UpdateScrollBars();
  }
  QAbstractScrollArea::changeEvent(event);
}

// ---- painting ----

void TScriptListBox::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QPalette& colours = palette();
  const QColor listColour = colours.color(QPalette::Base);
  const QColor highlight = colours.color(QPalette::Highlight);
  const int first = TopIndex();
  // first + VisibleRows() paints one row more than fits, so a partly visible row at the bottom is
  // drawn too.
  const int last = std::min(Count() - 1, first + VisibleRows());
  const int left = kTextLeft - horizontalScrollBar()->value();
  const int width = viewport()->width();
  int widest = widestRow_;
  for (int row = first; row <= last; ++row) {
    const QRect rect(0, (row - first) * rowHeight_, width, rowHeight_);
    const RowText& text = TextOf(row);
    const bool selected = selection_.Contains(row);
    QColor background = listColour;
    QColor foreground = Qt::black;
    if (selected) {
      background = highlight;
      foreground = colours.color(QPalette::HighlightedText);
    } else {
      // The plug-in colour and the comment colour apply only to unselected rows; a selected row
      // always uses the palette highlight.
      if (hooks_.rowBackground) background = hooks_.rowBackground(row, listColour);
      if (text.shown.contains(QStringLiteral("@> Comment: "))) foreground = kCommentColour;
    }
    painter.fillRect(rect, background);
    painter.setPen(foreground);
    const bool drawn =
        hooks_.drawLine && hooks_.drawLine(painter, left, rect.top(), text.list, background, highlight);
    if (!drawn) {
      painter.drawText(rect.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       text.shown);
    }
    widest = std::max(widest, painter.fontMetrics().horizontalAdvance(text.shown));
    if (row == selection_.itemIndex && hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = rect;
      focus.backgroundColor = background;
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
  }
  // Auto-fill is off, so the space below the last painted row has to be filled here.
  const int bottom = (last - first + 1) * rowHeight_;
  if (bottom < viewport()->height()) {
    painter.fillRect(QRect(0, bottom, width, viewport()->height() - bottom), listColour);
  }
  // widestRow_ only grows between Refreshes. The scroll bar update is posted to run later, so the
  // scroll range does not change inside the paint event.
  if (widest != widestRow_) {
    widestRow_ = widest;
    QTimer::singleShot(0, this, [this] { UpdateScrollBars(); });
  }
}

// ---- mouse and keys ----

void TScriptListBox::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // The row is clamped to 0 through Count()-1; an empty list gives 0.
  const int row = std::clamp(RowAt(event->position().toPoint().y()), 0, std::max(Count() - 1, 0));
  if (event->button() == Qt::RightButton) {
    // A right click inside the current selection keeps it, so the context menu acts on all the
    // selected rows.
    if (!selection_.Contains(row)) SetItemIndex(row);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  SetItemIndex(row, event->modifiers() & Qt::ShiftModifier);
  dragging_ = true;
  lastMouse_ = event->position().toPoint();
}

void TScriptListBox::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  lastMouse_ = event->position().toPoint();
  // Above or below the viewport, the timer takes over; back inside, the row under the mouse
  // extends the selection directly.
  const bool outside = lastMouse_.y() < 0 || lastMouse_.y() >= viewport()->height();
  if (outside) {
    if (!scrollTimer_.isActive()) scrollTimer_.start();
    return;
  }
  scrollTimer_.stop();
  const int row = std::clamp(RowAt(lastMouse_.y()), 0, std::max(Count() - 1, 0));
  if (row != selection_.itemIndex) SetItemIndex(row, true);
}

void TScriptListBox::ScrollTick() {
  if (!dragging_) {
    scrollTimer_.stop();
    return;
  }
  // Each tick extends the selection to one row beyond the visible edge. ScrollIntoView then
  // scrolls by one row, about 20 rows per second.
  const int row = lastMouse_.y() < 0 ? TopIndex() - 1 : TopIndex() + VisibleRows();
  SetItemIndex(std::clamp(row, 0, std::max(Count() - 1, 0)), true);
}

void TScriptListBox::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  scrollTimer_.stop();
}

void TScriptListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  // The press that came before has already selected the row; the double click only inserts, and
  // only when Insert is enabled.
  if (MenuState().insert) InsertCommand();
}

void TScriptListBox::keyPressEvent(QKeyEvent* event) {
  const int row = selection_.itemIndex;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Up:
      SetItemIndex(PreviousCommandRow(shapes_, row), shift);
      return;
    case Qt::Key_Down:
      SetItemIndex(NextCommandRow(shapes_, row), shift);
      return;
    case Qt::Key_PageUp:
      SetItemIndex(PageUpRow(shapes_, row, VisibleRows()), shift);
      return;
    case Qt::Key_PageDown:
      SetItemIndex(PageDownRow(shapes_, row, VisibleRows()), shift);
      return;
    case Qt::Key_Home:
      SetItemIndex(0, shift);
      return;
    case Qt::Key_End:
      SetItemIndex(Count() - 1, shift);
      return;
    case Qt::Key_Left:
      horizontalScrollBar()->setValue(horizontalScrollBar()->value() - kHorizontalStep);
      return;
    case Qt::Key_Right:
      horizontalScrollBar()->setValue(horizontalScrollBar()->value() + kHorizontalStep);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Taken here even when Edit is disabled, so Enter never closes the editor.
      if (MenuState().edit) EditCommand();
      return;
    case Qt::Key_Menu:
      // The menu opens at the widget's top-left corner, with its enabled states brought up to date
      // first.
      UpdateMenu();
      menu_->exec(mapToGlobal(QPoint(0, 0)));
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void TScriptListBox::contextMenuEvent(QContextMenuEvent* event) {
  UpdateMenu();
  menu_->exec(event->globalPos());
}

// ---- pop-up menu ----

void TScriptListBox::CreateMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("PopupMenuScript"));
  struct Row {
    const char* name;
    const char* caption;
    QKeySequence key;
    void (TScriptListBox::*run)();
  };
  const Row rows[] = {
      {"MenuInsert", "&Insert...", QKeySequence(), &TScriptListBox::InsertCommand},
      {"MenuEdit", "&Edit...", QKeySequence(Qt::Key_Return), &TScriptListBox::EditCommand},
      {"MenuCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), &TScriptListBox::CutLines},
      {"MenuCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &TScriptListBox::CopyLines},
      {"MenuPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &TScriptListBox::PasteLines},
      {"MenuDelete", "&Delete", QKeySequence(Qt::Key_Delete), &TScriptListBox::DeleteLines},
      {"MenuSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), &TScriptListBox::SelectAll},
  };
  int index = 0;
  for (const Row& row : rows) {
    QAction* action = menu_->addAction(QString::fromUtf8(row.caption));
    action->setObjectName(QString::fromUtf8(row.name));
    action->setShortcut(row.key);
    // Actions are also added to the widget, and WidgetShortcut makes their keys work only while
    // the list has focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [this, index, run = row.run] {
      // Shortcuts fire without the menu being opened, so the enabled states are recomputed before
      // each run.
      UpdateMenu();
      if (actions_[index]->isEnabled()) (this->*run)();
    });
    addAction(action);
    actions_[index++] = action;
    // index has already been incremented, so the separators follow Paste (index 5) and Delete
    // (index 6).
    if (index == kPaste + 1 || index == kDelete + 1) menu_->addSeparator();
  }
}

void TScriptListBox::UpdateMenu() {
  const ScriptMenuState state = MenuState();
  const bool enabled[] = {state.insert, state.edit,   state.cut,      state.copy,
                          state.paste,  state.remove, state.selectAll};
  for (int i = 0; i < 7; ++i) actions_[i]->setEnabled(enabled[i]);
}

ScriptMenuState TScriptListBox::MenuState() const {
  // Without a script, the default-constructed state is returned.
  if (!script_) return {};
  const CommandDialogRegistry& registry = registry_ ? *registry_ : CommandDialogRegistry::Shared();
  ScriptMenuState state = MenuStateFor(*script_, selection_, ClipboardHasLines(),
                                       [&registry](int32_t code) { return registry.Has(code); });
  // Insert needs a picker, whatever the model allows.
  if (!hooks_.pickCommand) state.insert = false;
  return state;
}

IClipboard& TScriptListBox::Clip() const {
  return clipboard_ ? *clipboard_ : SystemClipboard();
}

bool TScriptListBox::ClipboardHasLines() const {
  return Clip().HasFormat(clipformat::kCommandLines);
}

// ---- commands ----

void TScriptListBox::ReplaceRows(int first, int end, const TLcfEventScriptList& lines) {
  emit AboutToChange();
  // Replaced lines take the indent of the first line they replace; inserted
  // ones that of the line they go in front of.
  const int32_t indent = script_->Line(first).indent;
  // Rows are deleted from the last one back, so the indices still to be deleted do not shift.
  for (int row = end - 1; row >= first; --row) script_->Delete(row);
  if (lines.Count() > 0) {
    const int32_t inFront = first < script_->Count() ? script_->Line(first).indent : 0;
    script_->InsertCopies(first, lines, indent - inFront);
  }
  // The end line is restored in case the deleted range included it.
  EnsureEndLine(*script_);
  Refresh();
  emit ScriptChanged();
}

void TScriptListBox::InsertCommand() {
  if (!script_ || !MenuState().insert || !hooks_.pickCommand) return;
  TLcfEventScriptList lines;
  if (!hooks_.pickCommand(this, lines) || lines.Count() == 0) return;
  const int at = selection_.start;
  ReplaceRows(at, at, lines);
  // The selection moves on from the first inserted row via NextCommandRow.
  SetItemIndex(NextCommandRow(shapes_, at));
}

void TScriptListBox::EditCommand() {
  if (!script_ || !MenuState().edit) return;
  const int first = selection_.start;
  const int end = selection_.end + 1;
  TLcfEventScriptList lines = CopyRows(*script_, first, end);
  const CommandDialogRegistry& registry = registry_ ? *registry_ : CommandDialogRegistry::Shared();
  // The dialog is chosen by the first selected line's code and edits the copy; a rejected or
  // emptied result leaves the script untouched.
  const EvCmdResult result = registry.Run(lines.Line(0).code, this, context_, lines);
  if (!result.accepted || lines.Count() == 0) return;
  ReplaceRows(first, end, lines);
  SetItemIndex(first);
}

QString TScriptListBox::SelectionAsText() const {
  if (selection_.Empty() || !script_) return {};
  std::vector<std::string> texts;
  // With the hook, the list texts (colour tags kept, project code page) are joined by the plug-in
  // and then converted. Otherwise the shown texts go through CommandLinesAsText.
  if (hooks_.copyAsText) {
    for (int row = selection_.start; row <= selection_.end; ++row) texts.push_back(ListText(row));
    return ProjectText(hooks_.copyAsText(texts), codePage_);
  }
  for (int row = selection_.start; row <= selection_.end; ++row) texts.push_back(ItemText(row).toStdString());
  return QString::fromStdString(CommandLinesAsText(texts));
}

void TScriptListBox::CopyLines() {
  if (!script_ || !MenuState().copy) return;
  const TLcfEventScriptList lines = CopyRows(*script_, selection_.start, selection_.end + 1);
  std::vector<uint8_t> block = EncodeCommandLinesBlock(lines);
  // An injected clipboard receives only the block.
  if (clipboard_) {
    clipboard_->SetBlock(clipformat::kCommandLines, std::move(block));
    return;
  }
  // The system clipboard also gets the lines as plain text.
  auto* data = new QMimeData;
  data->setData(
      ClipboardMimeType(clipformat::kCommandLines),
      QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())));
  data->setText(SelectionAsText());
  // The clipboard takes ownership of the QMimeData.
  QGuiApplication::clipboard()->setMimeData(data);
}

void TScriptListBox::CutLines() {
  if (!MenuState().cut) return;
  // Copy and Delete each check their own menu state again before acting.
  CopyLines();
  DeleteLines();
}

void TScriptListBox::DeleteLines() {
  if (!script_ || !MenuState().remove) return;
  const int first = selection_.start;
  ReplaceRows(first, selection_.end + 1, {});
  // After deleting, the row that moved up into `first` is selected.
  SetItemIndex(first);
}

void TScriptListBox::PasteLines() {
  if (!script_ || !MenuState().paste) return;
  const std::optional<Bytes> block = Clip().GetBlock(clipformat::kCommandLines);
  std::optional<TLcfEventScriptList> lines = block ? DecodeCommandLinesBlock(*block) : std::nullopt;
  if (!lines) return;
  // The plug-in is asked once per paste; unless it says to keep them, lines that do not belong to
  // this place are removed. If nothing is left, nothing is pasted.
  if (HasForeignLines(*lines, place_)) {
    const bool keep = hooks_.keepForeignLines && hooks_.keepForeignLines();
    if (!keep) *lines = WithoutForeignLines(*lines, place_);
  }
  if (lines->Count() == 0) return;
  const int at = selection_.start;
  // Pasted lines go in front of the selection start and take its indent.
  ReplaceRows(at, at, *lines);
  SetItemIndex(at);
}

void TScriptListBox::SelectAll() {
  if (!MenuState().selectAll) return;
  SetSelection(SelectAllRows(shapes_));
}

}  // namespace tessaly
