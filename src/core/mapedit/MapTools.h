// The map editor's drawing tools, one class each: a tool turns a stroke of
// cells (press, drags, release) into placements through the controller.
#pragma once

#include "core/mapedit/MapShapes.h"

namespace tessaly {

class TMapEditController;

class TMapTool {
 public:
  virtual ~TMapTool() = default;
  // The stroke starts at `cell`; the controller has taken its backup.
  virtual void Press(TMapEditController& editor, CellPoint cell) = 0;
  virtual void Drag(TMapEditController& editor, CellPoint cell) = 0;
};

// Stamps the chip at the cursor and along the line to every new cursor cell.
class TPenTool final : public TMapTool {
 public:
  void Press(TMapEditController& editor, CellPoint cell) override;
  void Drag(TMapEditController& editor, CellPoint cell) override;

 private:
  CellPoint last_;
};

// A filled rectangle or oval from the first cell to the cursor; cells the
// shape leaves again get their state from the stroke's start back.
class TShapeTool final : public TMapTool {
 public:
  explicit TShapeTool(bool oval) : oval_(oval) {}
  void Press(TMapEditController& editor, CellPoint cell) override;
  void Drag(TMapEditController& editor, CellPoint cell) override;

 private:
  bool oval_;
  CellPoint anchor_;
  CellRect shape_;
};

// Fills the 4-connected region of the clicked cell's group (lower layer) or
// tile (upper layer).
class TFillTool final : public TMapTool {
 public:
  void Press(TMapEditController& editor, CellPoint cell) override;
  void Drag(TMapEditController&, CellPoint) override {}
};

}  // namespace tessaly
