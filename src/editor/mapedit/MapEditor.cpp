#include "editor/mapedit/MapEditor.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/gui/QtClipboard.h"

namespace tessaly {

namespace {

constexpr int kPickUpDelayMs = 150;
constexpr int kAutoScrollMs = 40;
constexpr int kSelectionOutlineMs = 50;
constexpr int kEdgeBand = 16;

// Cursor frame colours of the lower, upper and event layer.
const QColor kLayerColours[3] = {QColor(128, 255, 128), QColor(128, 192, 255), QColor(255, 255, 128)};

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
  if (pos < kEdgeBand) return -2 * std::min(20, (kEdgeBand - pos) / 2);
  if (pos >= extent - kEdgeBand) return 2 * std::min(20, (pos - (extent - kEdgeBand)) / 2);
  return 0;
}

}  // namespace

TFormMapEditor::TFormMapEditor(QWidget* parent) : TFormMapViewer(parent) {
  setFocusPolicy(Qt::StrongFocus);
  autoScrollTimer_.setInterval(kAutoScrollMs);
  connect(&autoScrollTimer_, &QTimer::timeout, this, &TFormMapEditor::AutoScrollTick);
  selectionTimer_.setInterval(kSelectionOutlineMs);
  connect(&selectionTimer_, &QTimer::timeout, this, [this] {
    if (!controller_.Selection().IsEmpty()) viewport()->update();
  });
  selectionTimer_.start();
}

IClipboard& TFormMapEditor::Clip() {
  static QtClipboard systemClipboard;
  return clipboard_ ? *clipboard_ : systemClipboard;
}

void TFormMapEditor::MapChanged() {
  drag_ = Drag::kNone;
  controller_.MapChanged(Map());
  cursorRect_ = {};
  lastCell_ = {-1, -1};
  TFormMapViewer::MapChanged();
  controller_.TakeDirty();
  emit Changed();
  emit StatusChanged(-1, -1);
}

void TFormMapEditor::SetLayer(int layer) {
  controller_.SetLayer(layer);
  Painter().layer = layer;
  if (layer >= kLayerEvent) cursorRect_ = {};
  RepaintMap();
}

void TFormMapEditor::SetTool(int tool) {
  controller_.SetTool(tool);
  Painter().drawingTool = controller_.IsDrawingTool();
  RepaintMap();
}

bool TFormMapEditor::Undo() {
  if (!controller_.Undo()) return false;
  RedrawDirty();
  emit Changed();
  return true;
}

void TFormMapEditor::ChipChanged(int layer, const ChipSelection& chip) {
  controller_.ChipChanged(layer, chip);
}

void TFormMapEditor::RedrawDirty() {
  RedrawCells(controller_.TakeDirty());
}

void TFormMapEditor::ReportChange() {
  RedrawDirty();
  emit Changed();
}

// ---- cursor ----

void TFormMapEditor::SetCursorRect(const CellRect& rect) {
  if (rect == cursorRect_) return;
  viewport()->update(ViewRectOf(cursorRect_).adjusted(-4, -4, 4, 4));
  cursorRect_ = rect;
  viewport()->update(ViewRectOf(cursorRect_).adjusted(-4, -4, 4, 4));
}

void TFormMapEditor::UpdateCursor(CellPoint cell) {
  cursorVisible_ = true;
  if (controller_.Layer() == kLayerEvent) {
    if (drag_ != Drag::kEvent) SetCursorRect({cell.x, cell.y, cell.x + 1, cell.y + 1});
  } else if (drag_ == Drag::kPickUp) {
    if (pickUpDelay_.elapsed() >= kPickUpDelayMs) SetCursorRect(controller_.PickUpRect(pressedCell_, cell));
  } else if (controller_.IsDrawingTool() && controller_.Layer() <= kLayerUpper) {
    const ChipSelection& chip = controller_.CurrentChip();
    const CellPoint hot = controller_.HotSpot();
    SetCursorRect(
        {cell.x - hot.x, cell.y - hot.y, cell.x - hot.x + chip.width, cell.y - hot.y + chip.height});
  } else {
    SetCursorRect({});
  }
  if (cell == lastCell_) return;
  lastCell_ = cell;
  const bool onMap =
      HasMap() && cell.x >= 0 && cell.y >= 0 && cell.x < Map()->Width() && cell.y < Map()->Height();
  emit StatusChanged(onMap ? cell.x : -1, onMap ? cell.y : -1);
}

bool TFormMapEditor::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) {
    cursorVisible_ = false;
    viewport()->update();
  }
  return TFormMapViewer::viewportEvent(event);
}

// ---- mouse ----

void TFormMapEditor::mousePressEvent(QMouseEvent* event) {
  if (!HasMap()) return;
  if (event->button() == Qt::MiddleButton && drag_ == Drag::kNone) {
    wheel_.Start(this, event->globalPosition().toPoint());
    return;
  }
  const QPoint pos = event->position().toPoint();
  const CellPoint cell = CellAtView(pos);
  controller_.SetModifiers(event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
  lastMouse_ = pos;
  pressedCell_ = cell;
  const int layer = controller_.Layer();
  const int tool = controller_.Tool();

  if (event->button() == Qt::RightButton) {
    if (drag_ == Drag::kStroke) {
      controller_.CancelStroke();
      drag_ = Drag::kNone;
      RedrawDirty();
    } else if (drag_ == Drag::kMoveSelection) {
      controller_.UndoMove();
      drag_ = Drag::kNone;
      RedrawDirty();
    } else if (layer == kLayerEvent) {
      SetCursorRect({cell.x, cell.y, cell.x + 1, cell.y + 1});
      ShowEventMenu(event->globalPosition().toPoint());
    } else if (layer > kLayerUpper) {
      return;
    } else if (tool == kToolZoom) {
      ZoomAt(pos, false);
    } else if (tool == kToolSelect) {
      ShowTileMenu(event->globalPosition().toPoint());
    } else if (drag_ == Drag::kNone) {
      drag_ = Drag::kPickUp;
      pickUpDelay_.start();
    }
    return;
  }
  if (event->button() != Qt::LeftButton || drag_ != Drag::kNone) return;

  if (layer == kLayerEvent) {
    SetCursorRect({cell.x, cell.y, cell.x + 1, cell.y + 1});
    if (EventCells().Find(cell) > 0) drag_ = Drag::kEvent;
    return;
  }
  if (layer > kLayerUpper) return;
  switch (tool) {
    case kToolZoom:
      ZoomAt(pos, true);
      return;
    case kToolSelect:
      if (controller_.Lifted() && controller_.Selection().Contains(cell.x, cell.y)) {
        drag_ = Drag::kMoveSelection;
        moveGrab_ = {controller_.Selection().left - cell.x, controller_.Selection().top - cell.y};
      } else {
        controller_.BeginSelect(CornerAtView(pos));
        drag_ = Drag::kRubberBand;
        autoScrollTimer_.start();
      }
      viewport()->update();
      return;
    default:
      controller_.BeginStroke(cell);
      drag_ = Drag::kStroke;
      autoScrollTimer_.start();
      RedrawDirty();
  }
}

void TFormMapEditor::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  lastMouse_ = pos;
  const CellPoint cell = CellAtView(pos);
  controller_.SetModifiers(event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
  switch (drag_) {
    case Drag::kStroke:
      controller_.ContinueStroke(cell);
      RedrawDirty();
      break;
    case Drag::kRubberBand:
      controller_.DragSelect(CornerAtView(pos));
      viewport()->update();
      break;
    case Drag::kMoveSelection:
      controller_.MoveSelection({cell.x + moveGrab_.x, cell.y + moveGrab_.y});
      RedrawDirty();
      viewport()->update();
      break;
    case Drag::kEvent:
      SetCursorRect({cell.x, cell.y, cell.x + 1, cell.y + 1});
      break;
    default:
      break;
  }
  UpdateCursor(cell);
}

void TFormMapEditor::mouseReleaseEvent(QMouseEvent* event) {
  const CellPoint cell = CellAtView(event->position().toPoint());
  const bool left = event->button() == Qt::LeftButton;
  switch (drag_) {
    case Drag::kStroke:
      if (!left) return;
      controller_.EndStroke();
      ReportChange();
      break;
    case Drag::kRubberBand:
      if (!left) return;
      controller_.EndSelect();
      viewport()->update();
      break;
    case Drag::kMoveSelection:
      if (!left) return;
      if (controller_.SelectionMoved()) ReportChange();
      break;
    case Drag::kPickUp:
      if (left) return;
      if (pickUpDelay_.elapsed() >= kPickUpDelayMs || cell == pressedCell_) {
        controller_.PickUp(pressedCell_, cell);
        emit ChipPicked();
      }
      break;
    case Drag::kEvent:
      if (!left) return;
      if (EventCells().MoveMark(pressedCell_, cell)) {
        RepaintMap();
        lastCell_ = {-1, -1};  // the status shows the moved mark's name
        emit Changed();
      }
      break;
    case Drag::kNone:
      return;
  }
  FinishDrag();
  UpdateCursor(cell);
}

void TFormMapEditor::FinishDrag() {
  drag_ = Drag::kNone;
  autoScrollTimer_.stop();
}

void TFormMapEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!HasMap()) return;
  const CellPoint cell = CellAtView(event->position().toPoint());
  if (drag_ == Drag::kStroke) {
    controller_.CancelStroke();
    FinishDrag();
    RedrawDirty();
    return;
  }
  const int layer = controller_.Layer();
  if (event->button() == Qt::RightButton) {
    if (controller_.Tool() != kToolZoom && (layer == kLayerLower || layer == kLayerUpper)) {
      FinishDrag();
      emit LayerToggled(layer == kLayerLower ? kLayerUpper : kLayerLower);
    }
    return;
  }
  if (event->button() == Qt::LeftButton && layer == kLayerEvent) {
    FinishDrag();
    EventCommand(EventCells().Find(cell) == TLcfEventMap::kEmpty ? kEventCreate : kEventEdit);
    return;
  }
  mousePressEvent(event);
}

void TFormMapEditor::AutoScrollTick() {
  if (drag_ == Drag::kNone) {
    autoScrollTimer_.stop();
    return;
  }
  const int dx = AutoScrollStep(lastMouse_.x(), viewport()->width());
  const int dy = AutoScrollStep(lastMouse_.y(), viewport()->height());
  if (dx == 0 && dy == 0) return;
  ScrollBy(dx, dy);
  // The mouse now stands over other cells: the drag follows them.
  if (drag_ == Drag::kStroke) {
    controller_.ContinueStroke(CellAtView(lastMouse_));
    RedrawDirty();
  } else if (drag_ == Drag::kRubberBand) {
    controller_.DragSelect(CornerAtView(lastMouse_));
    viewport()->update();
  }
}

void TFormMapEditor::ZoomAt(const QPoint& at, bool zoomIn) {
  const int oldSize = CellSize();
  const int newSize = NextCellSize(oldSize, zoomIn);
  if (newSize == oldSize) return;
  const int mapX = (at.x() + ViewBoard().ScrollX()) * 32 / oldSize;
  const int mapY = (at.y() + ViewBoard().ScrollY()) * 32 / oldSize;
  SetCellSize(newSize);
  emit ZoomChanged(newSize);
  horizontalScrollBar()->setValue(mapX * newSize / 32 - at.x());
  verticalScrollBar()->setValue(mapY * newSize / 32 - at.y());
}

// ---- menus and keys ----

void TFormMapEditor::ShowTileMenu(const QPoint& globalPos) {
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
  viewport()->update();
}

void TFormMapEditor::ShowEventMenu(const QPoint& globalPos) {
  const CellPoint cell{cursorRect_.left, cursorRect_.top};
  const int found = EventCells().Find(cell);
  if (found < 0) return;
  const bool empty = found == TLcfEventMap::kEmpty;
  const bool isEvent = found > 0 && TLcfEventMap::StartKindOf(found) < 0;
  QMenu menu(this);
  struct Row {
    const char* caption;
    QKeySequence key;
    bool visible;
    bool enabled;
    EventCommandId command;
  };
  const Row rows[] = {
      {"Create &Event...", {}, empty, true, kEventCreate},
      {"&Edit Event...", QKeySequence(Qt::Key_Return), !empty, isEvent, kEventEdit},
      {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), true, !empty, kEventCut},
      {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), true, !empty, kEventCopy},
      {"&Delete", QKeySequence(Qt::Key_Delete), true, !empty, kEventDelete},
      {"&Paste    ", QKeySequence(Qt::CTRL | Qt::Key_V), true, EventCells().CanPaste(cell, Clip()),
       kEventPaste},
      {"Create Tr&ansfer Event...", {}, true, empty && onCreateTransferEvent != nullptr, kEventTransfer},
      {"&Set Player Starting Position", {}, true, empty, kEventPlayerStart},
      {"Set Ve&hicle Starting Position...",
       {},
       true,
       empty && onSetVehicleStart != nullptr,
       kEventVehicleStart},
  };
  for (const Row& row : rows) {
    if (!row.visible) continue;
    QAction* action = menu.addAction(QString::fromUtf8(row.caption));
    action->setShortcut(row.key);
    action->setEnabled(row.enabled);
    if (row.command == kEventCreate || row.command == kEventEdit) menu.setDefaultAction(action);
    connect(action, &QAction::triggered, this, [this, command = row.command] { EventCommand(command); });
  }
  menu.exec(globalPos);
}

bool TFormMapEditor::EventCommand(int command) {
  const CellPoint cell{cursorRect_.left, cursorRect_.top};
  const int found = EventCells().Find(cell);
  if (found < 0) return false;
  bool changed = false;
  switch (command) {
    case kEventCreate:
    case kEventEdit:
      if (TLcfEventMap::StartKindOf(found) >= 0) return false;
      if (onEditEvent) onEditEvent(cell, found == TLcfEventMap::kEmpty);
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
    case kEventVehicleStart:
      if (onSetVehicleStart && found == TLcfEventMap::kEmpty) onSetVehicleStart(cell);
      EventCells().Rebuild();
      break;
  }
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
  if (ctrl && key == Qt::Key_Z) {
    Undo();
    return;
  }
  const bool eventLayer = controller_.Layer() == kLayerEvent;
  const bool selectKeys = controller_.Tool() == kToolSelect && controller_.Layer() <= kLayerUpper;
  for (const MenuKey& row : kMenuKeys) {
    if (row.eventLayer != eventLayer || row.ctrl != ctrl || row.key != key) continue;
    if (eventLayer) {
      const bool empty = EventCells().Find({cursorRect_.left, cursorRect_.top}) == TLcfEventMap::kEmpty;
      EventCommand(row.command == kEventEdit && empty ? kEventCreate : row.command);
      return;
    }
    if (!selectKeys) break;
    if (row.command != kTilePaste || TMapEditController::CanPaste(Clip())) TileCommand(row.command);
    return;
  }
  const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
  const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
  if (eventLayer && (dx || dy)) {
    MoveEventCursor(dx, dy);
    return;
  }
  TFormMapViewer::keyPressEvent(event);
}

void TFormMapEditor::MoveEventCursor(int dx, int dy) {
  const CellPoint cell{std::clamp(cursorRect_.left + dx, 0, Map()->Width() - 1),
                       std::clamp(cursorRect_.top + dy, 0, Map()->Height() - 1)};
  SetCursorRect({cell.x, cell.y, cell.x + 1, cell.y + 1});
  const QRect r = ViewRectOf(cursorRect_);
  const QRect client = viewport()->rect();
  ScrollBy(r.left() < 0 ? r.left() : std::max(0, r.right() - client.right()),
           r.top() < 0 ? r.top() : std::max(0, r.bottom() - client.bottom()));
  emit StatusChanged(cell.x, cell.y);
}

// ---- overlays ----

void TFormMapEditor::PaintOverlays(QPainter& painter) {
  const int layer = controller_.Layer();
  const bool showCursor = cursorVisible_ || layer == kLayerEvent;
  if (showCursor && !cursorRect_.IsEmpty() && layer <= kLayerEvent) {
    QRect r = ViewRectOf(cursorRect_).adjusted(0, 0, -1, -1);
    if (layer == kLayerEvent) r.translate(-1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.drawRect(r);
    painter.drawRect(r.adjusted(3, 3, -3, -3));
    painter.setPen(Qt::white);
    painter.drawRect(r.adjusted(-1, -1, 1, 1));
    painter.setPen(kLayerColours[layer]);
    painter.drawRect(r.adjusted(-2, -2, 2, 2));
  }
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
    dots.setDashOffset(double((QDateTime::currentMSecsSinceEpoch() * 16 / 1024) % 96));
    painter.setPen(dots);
    painter.drawRect(r);
  }
}

}  // namespace tessaly
