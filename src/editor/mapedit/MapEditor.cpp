/*
 * Implements the editable map view on top of the map viewer: mouse, keys, pop-up menus and
 * overlays, with edits done by the TMapEditController and the event cells. A mouse press picks an
 * Interaction by layer, tool and button; while it is active_, mouse moves and the auto-scroll
 * timer feed it Move, and it ends with Release, Cancel or Deactivate, always after active_ is
 * cleared and FinishDrag has stopped the timer. Edits leave dirty cells in the controller, which
 * RedrawDirty repaints and ReportChange follows with Changed. Menu rows and key rows share the
 * same TileCommand and EventCommand.
 */
#include "editor/mapedit/MapEditor.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "editor/app/HelperUtils.h"
#include "editor/mapedit/MapPosSetter.h"
#include "platform/gui/QtClipboard.h"

namespace tessaly {

namespace {

// Before this hold time a pick-up release takes tiles only if it ends on the pressed cell, and no
// frame is drawn.
constexpr int kPickUpDelayMs = 150;
// Auto-scroll ticks every 40 ms, the selection outline repaints every 50 ms, and a left drag
// scrolls when the mouse is within 16 px of a viewport edge.
constexpr int kAutoScrollMs = 40;
constexpr int kSelectionOutlineMs = 50;
constexpr int kEdgeBand = 16;

// Cursor frame colours of the lower, upper and event layer.
const QColor kLayerColours[3] = {QColor(128, 255, 128), QColor(128, 192, 255), QColor(255, 255, 128)};

// Command codes passed from menu rows and key rows into TileCommand and EventCommand.
enum TileCommandId { kTileCut, kTileCopy, kTilePaste, kTileClear, kTileSelectAll };
enum EventCommandId {
  kEventCreate,
  kEventEdit,
  kEventCut,
  kEventCopy,
  kEventDelete,
  kEventPaste,
  kEventTransfer,
  kEventPlayerStart,
  kEventVehicleStart
};

// Pixels per auto-scroll tick for a mouse position along one axis.
int AutoScrollStep(int pos, int extent) {
  // Example: pos 5 gives -2 * ((16 - 5) / 2) = -10 px; from pos -24 outward the step is capped at
  // -40; the far edge mirrors this from extent - 16, and pos 15 still yields 0.
  if (pos < kEdgeBand) return -2 * std::min(20, (kEdgeBand - pos) / 2);
  if (pos >= extent - kEdgeBand) return 2 * std::min(20, (pos - (extent - kEdgeBand)) / 2);
  return 0;
}

}  // namespace

// ---- interactions ----

// Pen, rectangle, oval and fill: the controller draws; a stroke ends as one undo step.
class TFormMapEditor::StrokeTool : public Interaction {
 public:
  using Interaction::Interaction;
  // Returns whether a stroke actually began; if not, the press makes nothing active and no moves
  // are sent.
  bool Press(const Pointer& p) override {
    editor_.controller_.BeginStroke(p.cell);
    editor_.RedrawDirty();
    return editor_.controller_.Stroking();
  }
  void Move(const Pointer& p) override {
    editor_.controller_.ContinueStroke(p.cell);
    editor_.RedrawDirty();
  }
  void Release(const Pointer&) override { Finish(); }
  // Cancel drops the stroke and redraws the cells it had touched; no Changed is emitted.
  void Cancel() override {
    editor_.controller_.CancelStroke();
    editor_.RedrawDirty();
  }
  // What was drawn stays, as one step.
  void Deactivate() override { Finish(); }

 private:
  void Finish() {
    // EndStroke closes the undo step; ReportChange then redraws dirty cells and emits Changed.
    editor_.controller_.EndStroke();
    editor_.ReportChange();
  }
};

// A rubber band that lifts the cells it covers, or a drag of the lifted block.
class TFormMapEditor::SelectTool : public Interaction {
 public:
  using Interaction::Interaction;
  bool Press(const Pointer& p) override {
    TMapEditController& c = editor_.controller_;
    // A press inside a lifted block starts a move; anywhere else starts a new rubber band from the
    // corner at the pointer.
    moving_ = c.Lifted() && c.Selection().Contains(p.cell.x, p.cell.y);
    if (moving_) {
      // Example: pressing cell (5,4) of a block at (3,2) gives grab (-2,-2), and moving to (10,10)
      // places the block at (8,8).
      grab_ = {c.Selection().left - p.cell.x, c.Selection().top - p.cell.y};
    } else {
      c.BeginSelect(editor_.CornerAtView(p.pos));
    }
    editor_.viewport()->update();
    // Always accepts the press, so Release or Cancel always follows.
    return true;
  }
  void Move(const Pointer& p) override {
    if (moving_) {
      editor_.controller_.MoveSelection({p.cell.x + grab_.x, p.cell.y + grab_.y});
      editor_.RedrawDirty();
    } else {
      editor_.controller_.DragSelect(editor_.CornerAtView(p.pos));
    }
    editor_.viewport()->update();
  }
  void Release(const Pointer&) override { Finish(); }
  void Cancel() override {
    if (moving_) {
      // Cancelling a move puts the block back; cancelling a band clears the selection.
      editor_.controller_.UndoMove();
      editor_.RedrawDirty();
    } else {
      editor_.controller_.ClearSelection();
    }
    editor_.viewport()->update();
  }
  void Deactivate() override { Finish(); }

 private:
  void Finish() {
    // A finished move is reported as a change only when the block ended somewhere else.
    if (!moving_) {
      editor_.controller_.EndSelect();
    } else if (editor_.controller_.SelectionMoved()) {
      editor_.ReportChange();
    }
    editor_.viewport()->update();
  }
  bool moving_ = false;
  CellPoint grab_;  // the selection's top-left minus the pressed cell
};

// Left click zooms in, right click out; no drag.
class TFormMapEditor::ZoomTool : public Interaction {
 public:
  using Interaction::Interaction;
  bool Press(const Pointer& p) override {
    // Any button with the zoom tool arrives here; only the left one zooms in. Returning false
    // starts no drag.
    editor_.ZoomAt(p.pos, p.button == Qt::LeftButton);
    return false;
  }
};

// A right-button drag with a drawing tool takes the tiles under it as the chip.
class TFormMapEditor::PickUpTool : public Interaction {
 public:
  using Interaction::Interaction;
  bool Press(const Pointer& p) override {
    // Press only records the cell and the time; the tiles are taken on release.
    pressed_ = p.cell;
    delay_.start();
    return true;
  }
  void Release(const Pointer& p) override {
    // A quick click on one cell still picks that cell; a drag released before the delay takes
    // nothing.
    if (delay_.elapsed() >= kPickUpDelayMs || p.cell == pressed_) {
      editor_.controller_.PickUp(pressed_, p.cell);
      emit editor_.ChipPicked();
    }
  }
  // The cursor frame: the rectangle a release would take.
  CellRect Frame(CellPoint current) const {
    // Empty until the delay has passed; UpdateCursor keeps the previous frame while it is empty.
    return delay_.elapsed() >= kPickUpDelayMs ? editor_.controller_.PickUpRect(pressed_, current)
                                              : CellRect{};
  }

 private:
  CellPoint pressed_;
  QElapsedTimer delay_;
};

// A drag of an event or start mark to another cell of the event layer.
class TFormMapEditor::EventDragTool : public Interaction {
 public:
  using Interaction::Interaction;
  bool Press(const Pointer& p) override {
    pressed_ = p.cell;
    editor_.SetCursorRect({p.cell.x, p.cell.y, p.cell.x + 1, p.cell.y + 1});
    // The drag starts only when Find gives a positive value for the pressed cell.
    return editor_.EventCells().Find(p.cell) > 0;
  }
  void Move(const Pointer& p) override {
    editor_.SetCursorRect({p.cell.x, p.cell.y, p.cell.x + 1, p.cell.y + 1});
  }
  void Release(const Pointer& p) override {
    // Nothing is repainted or reported when MoveMark refuses the move.
    if (!editor_.EventCells().MoveMark(pressed_, p.cell)) return;
    // The reset below makes UpdateCursor, which runs after Release, emit StatusChanged even though
    // the pointer stays on the same cell.
    editor_.RepaintMap();
    editor_.lastCell_ = {-1, -1};  // the status shows the moved mark's name
    emit editor_.Changed();
  }
  // The mark stays where it was.
  void Cancel() override { editor_.SetCursorRect({pressed_.x, pressed_.y, pressed_.x + 1, pressed_.y + 1}); }

 private:
  CellPoint pressed_;
};

TFormMapEditor::TFormMapEditor(QWidget* parent)
    : TFormMapViewer(parent),
      stroke_(std::make_unique<StrokeTool>(*this)),
      select_(std::make_unique<SelectTool>(*this)),
      zoom_(std::make_unique<ZoomTool>(*this)),
      pickUp_(std::make_unique<PickUpTool>(*this)),
      eventDrag_(std::make_unique<EventDragTool>(*this)) {
  // Strong focus lets the view receive the arrow, Ctrl and Delete keys handled in keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  autoScrollTimer_.setInterval(kAutoScrollMs);
  connect(&autoScrollTimer_, &QTimer::timeout, this, &TFormMapEditor::AutoScrollTick);
  selectionTimer_.setInterval(kSelectionOutlineMs);
  // Runs for the widget's whole life but repaints only while a selection exists; each repaint
  // moves the dots (see PaintOverlays).
  connect(&selectionTimer_, &QTimer::timeout, this, [this] {
    if (!controller_.Selection().IsEmpty()) viewport()->update();
  });
  selectionTimer_.start();
}

TFormMapEditor::~TFormMapEditor() = default;

IClipboard& TFormMapEditor::Clip() {
  // Fallback when no clipboard_ is set: a function-local static made on first use and shared by
  // every editor.
  static QtClipboard systemClipboard;
  return clipboard_ ? *clipboard_ : systemClipboard;
}

void TFormMapEditor::MapChanged() {
  // The map object already holds the new map: a running drag is dropped, not finished on it.
  active_ = nullptr;
  // FinishDrag stops auto-scroll; the dropped interaction gets neither Release nor Cancel.
  FinishDrag();
  controller_.MapChanged(Map());
  cursorRect_ = {};
  lastCell_ = {-1, -1};
  TFormMapViewer::MapChanged();
  // Dirty cells left after the reset are taken and thrown away, so a later RedrawDirty does not
  // redraw them.
  controller_.TakeDirty();
  emit Changed();
  // (-1, -1) is the same off-map value that UpdateCursor reports.
  emit StatusChanged(-1, -1);
}

void TFormMapEditor::EndInteraction() {
  // active_ is cleared before the callback, so Deactivate runs with no interaction active;
  // EndInteraction keeps the work, CancelInteraction below undoes it.
  Interaction* running = active_;
  active_ = nullptr;
  FinishDrag();
  if (running) running->Deactivate();
}

void TFormMapEditor::CancelInteraction() {
  Interaction* running = active_;
  active_ = nullptr;
  FinishDrag();
  if (running) running->Cancel();
}

void TFormMapEditor::SetLayer(int layer) {
  EndInteraction();
  controller_.SetLayer(layer);
  Painter().layer = layer;
  // The event layer drops the chip-sized frame; UpdateCursor then sets a one-cell one.
  if (layer >= kLayerEvent) cursorRect_ = {};
  RepaintMap();
}

void TFormMapEditor::SetTool(int tool) {
  EndInteraction();
  controller_.SetTool(tool);
  Painter().drawingTool = controller_.IsDrawingTool();
  RepaintMap();
}

bool TFormMapEditor::Undo() {
  EndInteraction();  // a stroke under way becomes the step that is undone
  if (!controller_.Undo()) return false;
  RedrawDirty();
  emit Changed();
  return true;
}

void TFormMapEditor::ChipChanged(int layer, const ChipSelection& chip) {
  controller_.ChipChanged(layer, chip);
}

void TFormMapEditor::RedrawDirty() {
  // Redraws only the cells the controller reports as dirty.
  RedrawCells(controller_.TakeDirty());
}

void TFormMapEditor::ReportChange() {
  RedrawDirty();
  emit Changed();
}

// ---- cursor ----

void TFormMapEditor::SetCursorRect(const CellRect& rect) {
  // Both the old and the new frame areas are invalidated, widened by 4 px because PaintOverlays
  // draws rings up to 2 px outside the cell rectangle.
  if (rect == cursorRect_) return;
  viewport()->update(ViewRectOf(cursorRect_).adjusted(-4, -4, 4, 4));
  cursorRect_ = rect;
  viewport()->update(ViewRectOf(cursorRect_).adjusted(-4, -4, 4, 4));
}

void TFormMapEditor::UpdateCursor(CellPoint cell) {
  // Any pointer movement shows the cursor again after a Leave hid it.
  cursorVisible_ = true;
  if (controller_.Layer() == kLayerEvent) {
    // During an event drag the cursor is set by EventDragTool instead.
    if (active_ != eventDrag_.get()) SetCursorRect({cell.x, cell.y, cell.x + 1, cell.y + 1});
  } else if (active_ == pickUp_.get()) {
    const CellRect frame = pickUp_->Frame(cell);
    // An empty frame, before the pick-up delay, leaves the cursor as it was.
    if (!frame.IsEmpty()) SetCursorRect(frame);
  } else if (controller_.IsDrawingTool() && controller_.Layer() <= kLayerUpper) {
    const ChipSelection& chip = controller_.CurrentChip();
    // The frame is placed so the hot spot lies on the pointer cell: a 3x2 chip with hot spot (1,1)
    // at cell (10,5) covers cells x 9..11, y 4..5.
    const CellPoint hot = controller_.HotSpot();
    SetCursorRect(
        {cell.x - hot.x, cell.y - hot.y, cell.x - hot.x + chip.width, cell.y - hot.y + chip.height});
  } else {
    SetCursorRect({});
  }
  // Status is sent only when the cell changes; cells off the map report (-1, -1).
  if (cell == lastCell_) return;
  lastCell_ = cell;
  const bool onMap =
      HasMap() && cell.x >= 0 && cell.y >= 0 && cell.x < Map()->Width() && cell.y < Map()->Height();
  emit StatusChanged(onMap ? cell.x : -1, onMap ? cell.y : -1);
}

bool TFormMapEditor::viewportEvent(QEvent* event) {
  // Hides the tile cursor when the mouse leaves; the event-layer cursor still draws (see
  // PaintOverlays).
  if (event->type() == QEvent::Leave) {
    cursorVisible_ = false;
    viewport()->update();
  }
  return TFormMapViewer::viewportEvent(event);
}

// ---- mouse ----

TFormMapEditor::Pointer TFormMapEditor::PointerAt(const QPoint& pos) const {
  // A buttonless pointer, also used by AutoScrollTick to replay the last mouse position.
  return {pos, viewport()->mapToGlobal(pos), CellAtView(pos), Qt::NoButton};
}

TFormMapEditor::Pointer TFormMapEditor::PointerOf(const QMouseEvent* event) const {
  Pointer p = PointerAt(event->position().toPoint());
  // The global position comes from the event itself rather than from mapping the viewport
  // position.
  p.global = event->globalPosition().toPoint();
  p.button = event->button();
  return p;
}

TFormMapEditor::Interaction* TFormMapEditor::InteractionFor(Qt::MouseButton button) {
  const int layer = controller_.Layer();
  // In the event layer only the left button drags; layers above the upper tile layer have no
  // interaction.
  if (layer == kLayerEvent) return button == Qt::LeftButton ? eventDrag_.get() : nullptr;
  if (layer > kLayerUpper) return nullptr;
  switch (controller_.Tool()) {
    case kToolZoom:
      return zoom_.get();
    case kToolSelect:
      return button == Qt::LeftButton ? select_.get() : nullptr;
    default:
      // Drawing tools: left button strokes, right button picks up tiles.
      return button == Qt::LeftButton ? static_cast<Interaction*>(stroke_.get()) : pickUp_.get();
  }
}

void TFormMapEditor::mousePressEvent(QMouseEvent* event) {
  if (!HasMap()) return;
  // A middle press starts wheel scrolling only when no drag is running.
  if (event->button() == Qt::MiddleButton && !active_) {
    wheel_.Start(this, event->globalPosition().toPoint());
    return;
  }
  const Pointer p = PointerOf(event);
  // Shift and Ctrl are passed on every press and move, so the controller sees a change in the
  // middle of a drag.
  controller_.SetModifiers(event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
  lastMouse_ = p.pos;
  if (active_) {
    // A right click abandons a left-button drag; other presses during a drag are ignored.
    if (p.button == Qt::RightButton && activeButton_ == Qt::LeftButton) CancelInteraction();
    return;
  }
  if (p.button != Qt::LeftButton && p.button != Qt::RightButton) return;
  Interaction* interaction = InteractionFor(p.button);
  // A right click with no interaction opens the event menu, or the tile menu with the select tool.
  if (!interaction && p.button == Qt::RightButton) {
    if (controller_.Layer() == kLayerEvent) {
      // The cursor moves first because the event menu and EventCommand act on cursorRect_'s
      // top-left cell.
      SetCursorRect({p.cell.x, p.cell.y, p.cell.x + 1, p.cell.y + 1});
      ShowEventMenu(p.global);
    } else if (controller_.Layer() <= kLayerUpper && controller_.Tool() == kToolSelect) {
      ShowTileMenu(p.global);
    }
    return;
  }
  // An interaction that declines the press (ZoomTool always, StrokeTool when no stroke began,
  // EventDragTool off a mark) does not become active.
  if (!interaction || !interaction->Press(p)) return;
  active_ = interaction;
  activeButton_ = p.button;
  // Only left-button drags auto-scroll.
  if (p.button == Qt::LeftButton) autoScrollTimer_.start();
}

void TFormMapEditor::mouseMoveEvent(QMouseEvent* event) {
  const Pointer p = PointerOf(event);
  lastMouse_ = p.pos;
  controller_.SetModifiers(event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
  if (active_) active_->Move(p);
  UpdateCursor(p.cell);
}

void TFormMapEditor::mouseReleaseEvent(QMouseEvent* event) {
  // Only the button that started the drag ends it; other releases are ignored.
  if (!active_ || event->button() != activeButton_) return;
  const Pointer p = PointerOf(event);
  Interaction* running = active_;
  // Cleared before Release, as in EndInteraction, so the interaction finishes with no drag active.
  active_ = nullptr;
  FinishDrag();
  running->Release(p);
  UpdateCursor(p.cell);
}

void TFormMapEditor::FinishDrag() {
  activeButton_ = Qt::NoButton;
  autoScrollTimer_.stop();
}

void TFormMapEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!HasMap()) return;
  const CellPoint cell = CellAtView(event->position().toPoint());
  // A double click during a drag cancels it instead of acting.
  if (active_) {
    CancelInteraction();
    return;
  }
  const int layer = controller_.Layer();
  if (event->button() == Qt::RightButton) {
    // A right double click on a tile layer asks for the other tile layer, except with the zoom
    // tool.
    if (controller_.Tool() != kToolZoom && (layer == kLayerLower || layer == kLayerUpper)) {
      emit LayerToggled(layer == kLayerLower ? kLayerUpper : kLayerLower);
    }
    return;
  }
  if (event->button() == Qt::LeftButton && layer == kLayerEvent) {
    // EventCommand acts on the cursor cell, which the first click of the double click placed
    // through EventDragTool.
    EventCommand(EventCells().Find(cell) == TLcfEventMap::kEmpty ? kEventCreate : kEventEdit);
    return;
  }
  // Any other double click counts as another press.
  mousePressEvent(event);
}

void TFormMapEditor::AutoScrollTick() {
  // The timer stops itself once no drag is active.
  if (!active_) {
    autoScrollTimer_.stop();
    return;
  }
  const int dx = AutoScrollStep(lastMouse_.x(), viewport()->width());
  const int dy = AutoScrollStep(lastMouse_.y(), viewport()->height());
  if (dx == 0 && dy == 0) return;
  ScrollBy(dx, dy);
  // The mouse now stands over other cells: the drag follows them.
  active_->Move(PointerAt(lastMouse_));
}

void TFormMapEditor::ZoomAt(const QPoint& at, bool zoomIn) {
  const int oldSize = CellSize();
  const int newSize = NextCellSize(oldSize, zoomIn);
  if (newSize == oldSize) return;
  // The map point under the pointer, in 32-pixel units, stays fixed: at size 16, pointer x 100 and
  // scroll 200, mapX = 300 * 32 / 16 = 600; at size 32 the scroll bar becomes 600 - 100 = 500.
  const int mapX = (at.x() + ViewBoard().ScrollX()) * 32 / oldSize;
  const int mapY = (at.y() + ViewBoard().ScrollY()) * 32 / oldSize;
  SetCellSize(newSize);
  emit ZoomChanged(newSize);
  horizontalScrollBar()->setValue(mapX * newSize / 32 - at.x());
  verticalScrollBar()->setValue(mapY * newSize / 32 - at.y());
}

// ---- menus and keys ----

void TFormMapEditor::ShowTileMenu(const QPoint& globalPos) {
  // Cut, Copy and Clear need a selection; Paste needs clipboard data the controller accepts.
  const bool selected = !controller_.Selection().IsEmpty();
  QMenu menu(this);
  struct Row {
    const char* caption;
    QKeySequence key;
    bool enabled;
    TileCommandId command;
  };
  const Row rows[] = {
      {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), selected, kTileCut},
      {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), selected, kTileCopy},
      {"&Paste    ", QKeySequence(Qt::CTRL | Qt::Key_V), TMapEditController::CanPaste(Clip()), kTilePaste},
      {"C&lear", QKeySequence(Qt::Key_Delete), selected, kTileClear},
      {"Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), true, kTileSelectAll}};
  for (const Row& row : rows) {
    QAction* action = menu.addAction(QString::fromUtf8(row.caption));
    action->setShortcut(row.key);
    action->setEnabled(row.enabled);
    connect(action, &QAction::triggered, this, [this, command = row.command] { TileCommand(command); });
  }
  menu.exec(globalPos);
}

void TFormMapEditor::TileCommand(int command) {
  switch (command) {
    case kTileCut:
      controller_.CutSelection(Clip());
      ReportChange();
      break;
    case kTileCopy:
      controller_.CopySelection(Clip());
      break;
    case kTilePaste: {
      // Pastes at the map cell in the middle of the viewport: at size 32, width 640 and scroll 96,
      // centre x = (320 + 96) / 32 = 13.
      const int size = CellSize();
      const CellPoint centre{(viewport()->width() / 2 + ViewBoard().ScrollX()) / size,
                             (viewport()->height() / 2 + ViewBoard().ScrollY()) / size};
      if (controller_.Paste(Clip(), centre)) ReportChange();
      break;
    }
    case kTileClear:
      controller_.ClearSelectedArea();
      ReportChange();
      break;
    case kTileSelectAll:
      controller_.SelectAll();
      break;
  }
  // Repaints even without a change, since Copy and Select All alter only what the selection
  // outline shows.
  viewport()->update();
}

void TFormMapEditor::ShowEventMenu(const QPoint& globalPos) {
  // Acts on the cursor cell, which the right click has just set.
  const CellPoint cell{cursorRect_.left, cursorRect_.top};
  const int found = EventCells().Find(cell);
  if (found < 0) return;
  const bool empty = found == TLcfEventMap::kEmpty;
  // A positive result with a negative StartKindOf is an event; other positive results are start
  // marks, which cannot be edited here.
  const bool isEvent = found > 0 && TLcfEventMap::StartKindOf(found) < 0;
  QMenu menu(this);
  struct Row {
    const char* caption;
    QKeySequence key;
    bool visible;
    bool enabled;
    EventCommandId command;
  };
  // Each row gives caption, shortcut text, visibility, enabled state and command; the editing and
  // transfer rows stay disabled while their callbacks are unset.
  const Row rows[] = {
      {"Create &Event...", {}, empty, bool(onEditEvent), kEventCreate},
      {"&Edit Event...", QKeySequence(Qt::Key_Return), !empty, isEvent && onEditEvent, kEventEdit},
      {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), true, !empty, kEventCut},
      {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), true, !empty, kEventCopy},
      {"&Delete", QKeySequence(Qt::Key_Delete), true, !empty, kEventDelete},
      {"&Paste    ", QKeySequence(Qt::CTRL | Qt::Key_V), true, EventCells().CanPaste(cell, Clip()),
       kEventPaste},
      {"Create Tr&ansfer Event...", {}, true, empty && onCreateTransferEvent != nullptr, kEventTransfer},
      {"&Set Player Starting Position", {}, true, empty, kEventPlayerStart},
      {"Set Ve&hicle Starting Position...", {}, true, empty, kEventVehicleStart},
  };
  for (const Row& row : rows) {
    if (!row.visible) continue;
    QAction* action = menu.addAction(QString::fromUtf8(row.caption));
    action->setShortcut(row.key);
    action->setEnabled(row.enabled);
    // Only one of Create and Edit is ever visible, so it alone becomes the default action.
    if (row.command == kEventCreate || row.command == kEventEdit) menu.setDefaultAction(action);
    connect(action, &QAction::triggered, this, [this, command = row.command] { EventCommand(command); });
  }
  menu.exec(globalPos);
}

bool TFormMapEditor::EventCommand(int command) {
  // Every command targets the cursor cell; menus, keys and double clicks place the cursor first.
  const CellPoint cell{cursorRect_.left, cursorRect_.top};
  const int found = EventCells().Find(cell);
  if (found < 0) return false;
  bool changed = false;
  switch (command) {
    case kEventCreate:
    case kEventEdit:
      // Start marks cannot be opened as events; the callback learns through its second argument
      // whether the cell was empty.
      if (TLcfEventMap::StartKindOf(found) >= 0) return false;
      if (onEditEvent) onEditEvent(cell, found == TLcfEventMap::kEmpty);
      // Rebuild refreshes the event cells after the callback; changed stays false, so this command
      // emits no Changed.
      EventCells().Rebuild();
      break;
    case kEventCut:
      changed = EventCells().Cut(cell, Clip());
      break;
    case kEventCopy:
      EventCells().Copy(cell, Clip());
      break;
    case kEventDelete:
      changed = EventCells().Delete(cell);
      break;
    case kEventPaste:
      changed = EventCells().Paste(cell, Clip());
      break;
    case kEventTransfer:
      if (onCreateTransferEvent && found == TLcfEventMap::kEmpty) onCreateTransferEvent(cell);
      EventCells().Rebuild();
      break;
    case kEventPlayerStart:
      changed = EventCells().SetPlayerStart(cell);
      break;
    case kEventVehicleStart: {
      // Vehicle starts go only on empty cells; a cancelled dialog changes nothing.
      if (found != TLcfEventMap::kEmpty) return false;
      TFormMapShipPos dialog(this);
      CenterOverOwner(&dialog);
      if (dialog.exec() == QDialog::Accepted) changed = EventCells().SetStart(cell, dialog.Vehicle());
      break;
    }
  }
  // Repaints after every command; Changed and the status update follow only a real change.
  RepaintMap();
  if (changed) {
    emit Changed();
    emit StatusChanged(cell.x, cell.y);
  }
  return changed;
}

namespace {

// The keys of the pop-up menus: in the event layer, and in the tile layers with the select tool.
struct MenuKey {
  bool eventLayer;
  bool ctrl;
  int key;
  int command;
};
// Searched in order; the first row matching the layer kind, the Ctrl state and the key wins;
// Return and Enter both mean edit.
const MenuKey kMenuKeys[] = {
    {true, true, Qt::Key_C, kEventCopy},        {true, true, Qt::Key_X, kEventCut},
    {true, true, Qt::Key_V, kEventPaste},       {true, false, Qt::Key_Delete, kEventDelete},
    {true, false, Qt::Key_Return, kEventEdit},  {true, false, Qt::Key_Enter, kEventEdit},
    {false, true, Qt::Key_A, kTileSelectAll},   {false, true, Qt::Key_C, kTileCopy},
    {false, true, Qt::Key_V, kTilePaste},       {false, true, Qt::Key_X, kTileCut},
    {false, false, Qt::Key_Delete, kTileClear},
};

}  // namespace

void TFormMapEditor::keyPressEvent(QKeyEvent* event) {
  if (!HasMap()) return TFormMapViewer::keyPressEvent(event);
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  // Ctrl+Z undoes in every layer and with every tool.
  if (ctrl && key == Qt::Key_Z) {
    Undo();
    return;
  }
  const bool eventLayer = controller_.Layer() == kLayerEvent;
  // Tile keys work only with the select tool on a tile layer, the same case in which the tile menu
  // appears.
  const bool selectKeys = controller_.Tool() == kToolSelect && controller_.Layer() <= kLayerUpper;
  for (const MenuKey& row : kMenuKeys) {
    if (row.eventLayer != eventLayer || row.ctrl != ctrl || row.key != key) continue;
    if (eventLayer) {
      const bool empty = EventCells().Find({cursorRect_.left, cursorRect_.top}) == TLcfEventMap::kEmpty;
      // Return or Enter on an empty cell creates an event, as a double click does.
      EventCommand(row.command == kEventEdit && empty ? kEventCreate : row.command);
      return;
    }
    // With another tool, a tile-key match falls through to the arrow keys and then to the viewer.
    if (!selectKeys) break;
    // Ctrl+V without usable clipboard data is swallowed without running a command.
    if (row.command != kTilePaste || TMapEditController::CanPaste(Clip())) TileCommand(row.command);
    return;
  }
  const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
  const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
  // In the event layer the arrows move the cursor cell; elsewhere they go to the viewer.
  if (eventLayer && (dx || dy)) {
    MoveEventCursor(dx, dy);
    return;
  }
  TFormMapViewer::keyPressEvent(event);
}

void TFormMapEditor::MoveEventCursor(int dx, int dy) {
  // Clamped to the map, so an arrow at the edge leaves the cursor where it is; keyPressEvent has
  // already checked HasMap.
  const CellPoint cell{std::clamp(cursorRect_.left + dx, 0, Map()->Width() - 1),
                       std::clamp(cursorRect_.top + dy, 0, Map()->Height() - 1)};
  SetCursorRect({cell.x, cell.y, cell.x + 1, cell.y + 1});
  const QRect r = ViewRectOf(cursorRect_);
  const QRect client = viewport()->rect();
  // Scrolls just enough to bring the cell into view: by the negative offset when it lies left or
  // above, else by its overhang past the right or bottom edge.
  ScrollBy(r.left() < 0 ? r.left() : std::max(0, r.right() - client.right()),
           r.top() < 0 ? r.top() : std::max(0, r.bottom() - client.bottom()));
  emit StatusChanged(cell.x, cell.y);
}

// ---- overlays ----

void TFormMapEditor::PaintOverlays(QPainter& painter) {
  const int layer = controller_.Layer();
  // In the event layer the cursor stays drawn after the mouse leaves.
  const bool showCursor = cursorVisible_ || layer == kLayerEvent;
  // layer <= kLayerEvent keeps the index into kLayerColours within its three entries.
  if (showCursor && !cursorRect_.IsEmpty() && layer <= kLayerEvent) {
    QRect r = ViewRectOf(cursorRect_).adjusted(0, 0, -1, -1);
    if (layer == kLayerEvent) r.translate(-1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.drawRect(r);
    // Rings: black at the cell edge, black 3 px inside, white 1 px outside and the layer colour 2
    // px outside.
    painter.drawRect(r.adjusted(3, 3, -3, -3));
    painter.setPen(Qt::white);
    painter.drawRect(r.adjusted(-1, -1, 1, 1));
    painter.setPen(kLayerColours[layer]);
    painter.drawRect(r.adjusted(-2, -2, 2, 2));
  }
  // When the active tree item is an area, its rectangle is outlined in the event-layer colour;
  // areaRect is read as left, top, right, bottom.
  const TLcfMapTreeItem* active = Tree() ? Tree()->ActiveItem() : nullptr;
  if (active && active->IsArea()) {
    const auto& a = active->areaRect;
    const QRect r = ViewRectOf({a[0], a[1], a[2], a[3]}).adjusted(0, 0, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(kLayerColours[kLayerEvent]);
    painter.drawRect(r);
    painter.drawRect(r.adjusted(3, 3, -3, -3));
  }
  if (controller_.Tool() == kToolSelect && !controller_.Selection().IsEmpty()) {
    const QRect r = ViewRectOf(controller_.Selection()).adjusted(0, 0, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(r);
    QPen dots(Qt::white, 1, Qt::DotLine);
    // ms * 16 / 1024 grows by one every 64 ms and wraps at 96, so the dots creep around the
    // selection while the 50 ms timer repaints it.
    dots.setDashOffset(double((QDateTime::currentMSecsSinceEpoch() * 16 / 1024) % 96));
    painter.setPen(dots);
    painter.drawRect(r);
  }
}

}  // namespace tessaly
