/*
 * Turns a pointer stroke into map edits through the controller. The pen stamps each cell along the
 * pointer's path. The shape and fill tools build a mask in the controller, classify its borders
 * over an area and apply it.
 */
#include "core/mapedit/MapTools.h"

#include "core/mapedit/MapEditController.h"

namespace tessaly {

void TPenTool::Press(TMapEditController& editor, CellPoint cell) {
  last_ = cell;
  editor.Stamp(cell);
}

void TPenTool::Drag(TMapEditController& editor, CellPoint cell) {
  if (cell == last_) return;
  std::vector<CellPoint> line = LineCells(last_, cell);
  for (size_t i = 1; i < line.size(); ++i) editor.Stamp(line[i]);
  last_ = cell;
}

void TShapeTool::Press(TMapEditController& editor, CellPoint cell) {
  anchor_ = cell;
  shape_ = {};
  Drag(editor, cell);
}

void TShapeTool::Drag(TMapEditController& editor, CellPoint cell) {
  const CellRect shape = SpanOf(anchor_, cell);
  CellMask& mask = editor.Mask();
  mask.Clear();
  // An oval needs at least 3 cells each way; thinner shapes are filled as rectangles.
  if (oval_ && shape.Width() > 2 && shape.Height() > 2) {
    mask.FillEllipse(shape, 1);
  } else {
    mask.FillRect(shape, 1);
  }
  // The area covers the old and the new shape plus one cell around them, so cells the shape has
  // left are applied again and cells beside either edge are reclassified.
  const CellRect area = IntersectionOf(Grown(UnionOf(shape_, shape), 1), editor.MapRect());
  mask.ClassifyBorders(area);
  editor.ApplyMask(area, true);
  shape_ = shape;
}

void TFillTool::Press(TMapEditController& editor, CellPoint cell) {
  const CellRect map = editor.MapRect();
  if (!map.Contains(cell.x, cell.y)) return;
  const TLcfMapLayer& backup = editor.BackupLayer();
  const bool byGroup = editor.Layer() == kLayerLower;
  auto key = [&](int x, int y) {
    const int id = backup.TileAt(x, y);
    return byGroup ? tile::ChipGroupOf(id) : id;
  };
  // Keys are read from the backup layer, so the fill matches the map as it was when the stroke
  // began.
  const int seed = key(cell.x, cell.y);
  CellMask& mask = editor.Mask();
  mask.Clear();
  for (int y = 0; y < map.bottom; ++y) {
    for (int x = 0; x < map.right; ++x) {
      if (key(x, y) == seed) mask.Set(x, y, 3);
    }
  }
  mask.FloodFill(cell, 1);
  for (int y = 0; y < map.bottom; ++y) {
    for (int x = 0; x < map.right; ++x) {
      // After the flood fill from the clicked cell writes 1, any cell still holding 3 is a match
      // it did not reach, and it is cleared.
      if (mask.At(x, y) == 3) mask.Set(x, y, 0);
    }
  }
  mask.ClassifyBorders(map);
  editor.ApplyMask(map, false);
}

}  // namespace tessaly
