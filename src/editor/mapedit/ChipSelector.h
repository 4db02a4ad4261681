// The tile palette: every tile of the open map's tile set, six 32-pixel cells
// per row, for the lower layer, the upper layer or the event layer; the user
// picks one tile or a rectangle of up to 6 × 6.
#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QTimer>
#include <array>

#include "core/graphics/GR_ChipSet.h"
#include "core/mapedit/ChipPalette.h"
#include "core/mapedit/MapEditController.h"
#include "editor/mapedit/WheelMaster.h"

namespace tessaly {

class TFormChipSelector : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TFormChipSelector(QWidget* parent = nullptr);

  void SetMap(const TLcfMap* map) { map_ = map; }
  void SetGraphic(TLcfChipSetGraphic* graphic) { graphic_ = graphic; }

  int Mode() const { return mode_; }
  // Switches the mode with its own scroll position and selection, redraws and
  // reports the selection.
  void SetMode(int mode);
  // Redraws for the current mode (a map or tile set change).
  void Refresh();
  int TileOfCell(int column, int row) const { return PaletteTileOfCell(mode_, column, row); }
  CellPoint CellOfTile(int id) const { return PaletteCellOfTile(mode_, id); }
  // Empty or with a negative left when nothing is selected.
  const CellRect& Selection() const { return selections_[size_t(mode_)]; }
  void SetSelection(const CellRect& rect);
  // The tiles of the selection as a chip.
  ChipSelection SelectedChip() const;
  // Shows a chip picked up from the map: a single tile's cell when the palette
  // holds it, otherwise no selection.
  void ShowChip(const ChipSelection& chip);
  const TPrismBoard& Board() const { return board_; }

 signals:
  // A selection was finished (or the mode changed): the owner reads it.
  void SelectionChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool HasMap() const { return map_ && map_->Width() > 0; }
  CellPoint CellAtView(const QPoint& p) const;
  void DrawCells();
  void UpdateScrollRanges();
  void AutoScrollTick();

  const TLcfMap* map_ = nullptr;
  TLcfChipSetGraphic* graphic_ = nullptr;
  int mode_ = palette::kModeNone;
  std::array<CellRect, 4> selections_;
  std::array<int, 4> scrollPositions_{};
  TPrismBoard board_;
  bool dragging_ = false;
  CellPoint dragStart_;
  CellRect previousSelection_;
  QElapsedTimer delay_;
  QTimer autoScrollTimer_;
  QPoint lastMouse_;
  TWheelMaster wheel_;  // middle-button panning
};

}  // namespace tessaly
