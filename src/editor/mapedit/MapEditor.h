// The map editor view: the map viewer with the editing controller behind it.
// Mouse and keys become controller calls; the widget paints the cells the
// controller reports changed and the cursor and selection overlays.
#pragma once

#include <QElapsedTimer>
#include <QMenu>
#include <functional>

#include "core/mapedit/MapEditController.h"
#include "editor/mapedit/MapViewer.h"
#include "editor/mapedit/WheelMaster.h"

namespace tessaly {

class IClipboard;

class TFormMapEditor : public TFormMapViewer {
  Q_OBJECT

 public:
  explicit TFormMapEditor(QWidget* parent = nullptr);

  // The clipboard for blocks 562 and 563 (the system's by default).
  void SetClipboard(IClipboard* clipboard) { clipboard_ = clipboard; }

  void MapChanged() override;
  int Layer() const { return controller_.Layer(); }
  void SetLayer(int layer);
  int Tool() const { return controller_.Tool(); }
  void SetTool(int tool);
  bool Undo();
  int UndoCount() const { return controller_.UndoCount(); }
  // The palette chose a chip for `layer`.
  void ChipChanged(int layer, const ChipSelection& chip);
  const ChipSelection& CurrentChip() const { return controller_.CurrentChip(); }
  TMapEditController& Controller() { return controller_; }
  // The name the status bar shows for a cell of the event layer.
  ByteString MarkNameAt(CellPoint cell) const { return Events().NameAt(cell); }

  // Opens the event editor for a cell (`create` on an empty cell), and the
  // transfer event dialog. Their menu entries stay disabled while unset.
  std::function<void(CellPoint cell, bool create)> onEditEvent;
  std::function<void(CellPoint cell)> onCreateTransferEvent;

 signals:
  // After every modification of tiles or events.
  void Changed();
  // After every cursor movement; (-1, -1) when the cursor left the map.
  void StatusChanged(int x, int y);
  // After a tile pick-up: the palette shows the new chip.
  void ChipPicked();
  // A right double-click toggled between the lower and upper layer.
  void LayerToggled(int layer);
  // The zoom tool changed the cell size.
  void ZoomChanged(int cellSize);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The cursor frame hides when the mouse leaves the map's viewport.
  bool viewportEvent(QEvent* event) override;
  void PaintOverlays(QPainter& painter) override;

 private:
  enum class Drag { kNone, kStroke, kPickUp, kRubberBand, kMoveSelection, kEvent };

  void RedrawDirty();
  void ReportChange();
  void UpdateCursor(CellPoint cell);
  void SetCursorRect(const CellRect& rect);
  void ZoomAt(const QPoint& at, bool zoomIn);
  void ShowTileMenu(const QPoint& globalPos);
  void ShowEventMenu(const QPoint& globalPos);
  void TileCommand(int command);
  bool EventCommand(int command);
  void AutoScrollTick();
  // The arrow keys in the event layer: the cursor cell moves and stays in view.
  void MoveEventCursor(int dx, int dy);
  void FinishDrag();
  IClipboard& Clip();

  TMapEditController controller_;
  IClipboard* clipboard_ = nullptr;
  Drag drag_ = Drag::kNone;
  CellPoint pressedCell_;
  CellPoint lastCell_{-1, -1};
  CellPoint moveGrab_;  // the selection's top-left minus the pressed cell
  CellRect cursorRect_;
  bool cursorVisible_ = false;
  QPoint lastMouse_;
  QElapsedTimer pickUpDelay_;
  QTimer autoScrollTimer_;
  QTimer selectionTimer_;
  TWheelMaster wheel_;  // middle-button panning
};

}  // namespace tessaly
