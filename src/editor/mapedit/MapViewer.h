// The map viewer: shows the open map at 32, 16, 8 or 4 pixels per cell with
// scroll bars, through a board cache that draws only the cells that came into
// view, and animates water and animated tiles. The map editor builds on it.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <functional>
#include <optional>

#include "core/graphics/GR_ChipSet.h"
#include "core/mapedit/MapEventCells.h"
#include "core/mapedit/MapViewBoard.h"
#include "core/mapedit/StartPos.h"

namespace tessaly {

class TFormMapViewer : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The tile set settings of a database tile set ID, or nothing.
  using TileSetLookup = std::function<std::optional<ChipSetSettings>(int32_t)>;

  explicit TFormMapViewer(QWidget* parent = nullptr);

  void SetMapObjects(TLcfMapTree* tree, TLcfMap* map);
  void SetTileSetSource(TileSetLookup lookup, MaterialResolver resolver);
  TLcfChipSetGraphic& Graphic() { return *graphic_; }
  TLcfMap* Map() const { return map_; }
  TLcfMapTree* Tree() const { return tree_; }
  bool HasMap() const { return map_ && map_->Width() > 0 && map_->Height() > 0; }

  // A map was opened or reloaded.
  virtual void MapChanged();
  int CellSize() const { return view_.CellSize(); }
  // Keeps the map point at the view's centre in place.
  void SetCellSize(int size);
  void SetKeepScroll(bool keep) { keepScroll_ = keep; }
  // Redraws every visible cell.
  void RepaintMap();
  const TMapViewBoard& ViewBoard() const { return view_; }
  const TMapEventCells& Events() const { return eventCells_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // Shift turns the wheel sideways.
  void wheelEvent(QWheelEvent* event) override;
  // Overlays drawn after the cells (cursor, selection).
  virtual void PaintOverlays(QPainter&) {}
  // Reports how the view should draw cells for the editor's state.
  TMapCellPainter& Painter() { return painter_; }
  TMapEventCells& EventCells() { return eventCells_; }
  void RedrawCells(const CellRect& cells);
  // View pixels of a cell rectangle.
  QRect ViewRectOf(const CellRect& cells) const;
  CellPoint CellAtView(const QPoint& p) const { return view_.CellAt(p.x(), p.y()); }
  CellPoint CornerAtView(const QPoint& p) const { return view_.CornerAt(p.x(), p.y()); }
  // Scrolls by view pixels (auto-scroll, keys).
  void ScrollBy(int dx, int dy);

 private:
  void ReloadTileSet();
  // The map's parallax image (errors ignored) and whether it is previewed.
  void ReloadPanorama();
  void UpdateScrollRanges();
  // Map smaller than the view: centred, with a negative scroll position.
  int CentredOffset(int mapPixels, int viewPixels) const;
  void SyncBoardScroll();
  void StoreNodeScroll(int dx, int dy);
  void AnimationTick();

  TLcfMapTree* tree_ = nullptr;
  TLcfMap* map_ = nullptr;
  TileSetLookup tileSetLookup_;
  std::unique_ptr<TLcfChipSetGraphic> graphic_;
  std::unique_ptr<TLcfCharSetGraphic> characters_;
  MaterialResolver resolver_;
  TPrismSheet panorama_;
  TStartPosMark marks_;
  TMapEventCells eventCells_;
  TMapCellPainter painter_;
  TMapViewBoard view_;
  QTimer animationTimer_;
  bool keepScroll_ = false;
  bool syncing_ = false;
};

}  // namespace tessaly
