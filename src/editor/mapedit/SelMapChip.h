// "Map Graphic" (TFormSelMap): the tile set's palette in 32-pixel cells, from
// which a dungeon tile (one lower cell) or obstacle (a 2 × 2 block of upper
// tiles) is chosen; and the tile pictures the map properties show.
#pragma once

#include <QImage>
#include <QWidget>

#include "core/graphics/GR_ChipSet.h"
#include "core/mapedit/MapShapes.h"
#include "editor/app/FormLcfBase.h"

namespace tessaly {

// The tiles (each 32 × 32, left to right) drawn with the tile set, colour 0 showing.
QImage TileStripImage(TLcfChipSetGraphic& graphic, const std::vector<int>& tileIds);

class TFormSelMap : public TFormLcfBase {
  Q_OBJECT

 public:
  // `obstacle` shows the upper tiles and selects 2 × 2 blocks.
  TFormSelMap(QWidget* owner, TLcfChipSetGraphic& graphic, bool obstacle, CellPoint cell);
  CellPoint Cell() const { return cell_; }
  // Selects the cell (as a click would); clicks in the last column are ignored
  // for obstacles.
  void ClickCell(CellPoint cell);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();

  bool obstacle_;
  int mode_;
  CellPoint cell_;
  QImage palette_;
  QWidget* grid_;
};

}  // namespace tessaly
