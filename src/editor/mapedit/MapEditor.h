// The map editor view: the map viewer with the editing controller behind it.
// Mouse and keys become controller calls; the widget paints the cells the
// controller reports changed and the cursor and selection overlays.
#pragma once

#include <QElapsedTimer>
#include <QMenu>
#include <functional>
#include <memory>

#include "core/mapedit/MapEditController.h"
#include "editor/mapedit/MapViewer.h"
#include "editor/mapedit/WheelMaster.h"

namespace tessaly {

class IClipboard;

class TFormMapEditor : public TFormMapViewer {
  Q_OBJECT

 public:
  explicit TFormMapEditor(QWidget* parent = nullptr);
  ~TFormMapEditor() override;

  // The clipboard for blocks 562 and 563 (the system's by default).
  void SetClipboard(IClipboard* clipboard) { clipboard_ = clipboard; }

  void MapChanged() override;
  int Layer() const { return controller_.Layer(); }
  void SetLayer(int layer);
  int Tool() const { return controller_.Tool(); }
  void SetTool(int tool);
  // Ends the running mouse interaction (stroke, rubber band, selection move,
  // pick-up, event drag) as its tool ends it on a change of mode, layer, tool,
  // zoom or map: drawing is kept as one undo step, a pick-up or mark drag is
  // dropped. Every such change calls it first.
  void EndInteraction();
  bool Interacting() const { return active_ != nullptr; }
  // Ends the running interaction, then undoes the last step.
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
  // Where the mouse is and which button acted.
  struct Pointer {
    QPoint pos;
    QPoint global;
    CellPoint cell;
    Qt::MouseButton button = Qt::NoButton;
  };
  // One way the mouse works on the map. Press answers whether a drag started;
  // the drag then gets Move and Release (its own button), Cancel (a right click
  // during a left drag) or Deactivate (any change of mode, layer, tool, zoom or map).
  class Interaction {
   public:
    explicit Interaction(TFormMapEditor& editor) : editor_(editor) {}
    virtual ~Interaction() = default;
    virtual bool Press(const Pointer& p) = 0;
    virtual void Move(const Pointer&) {}
    virtual void Release(const Pointer&) {}
    virtual void Cancel() {}
    virtual void Deactivate() { Cancel(); }

   protected:
    TFormMapEditor& editor_;
  };
  class StrokeTool;
  class SelectTool;
  class ZoomTool;
  class PickUpTool;
  class EventDragTool;
  friend class StrokeTool;
  friend class SelectTool;
  friend class ZoomTool;
  friend class PickUpTool;
  friend class EventDragTool;

  Pointer PointerOf(const QMouseEvent* event) const;
  Pointer PointerAt(const QPoint& pos) const;
  // The interaction a press of `button` starts in the current layer and tool; null: none.
  Interaction* InteractionFor(Qt::MouseButton button);
  void CancelInteraction();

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
  std::unique_ptr<StrokeTool> stroke_;
  std::unique_ptr<SelectTool> select_;
  std::unique_ptr<ZoomTool> zoom_;
  std::unique_ptr<PickUpTool> pickUp_;
  std::unique_ptr<EventDragTool> eventDrag_;
  Interaction* active_ = nullptr;  // the running drag
  Qt::MouseButton activeButton_ = Qt::NoButton;
  CellPoint lastCell_{-1, -1};
  CellRect cursorRect_;
  bool cursorVisible_ = false;
  QPoint lastMouse_;
  QTimer autoScrollTimer_;
  QTimer selectionTimer_;
  TWheelMaster wheel_;  // middle-button panning
};

}  // namespace tessaly
