// The map editor without a window: layer, tool, the current chips, strokes of
// the drawing tools, tile pick-up, the lifted selection with its clipboard
// transfer, and undo. The view turns mouse input into these calls and redraws
// the cells reported dirty.
#pragma once

#include <array>
#include <memory>

#include "core/mapedit/MapEditBlocks.h"
#include "core/mapedit/MapShapes.h"
#include "core/mapedit/MapTools.h"
#include "core/maps/MapEditUtils.h"
#include "core/storage/Clipboard.h"

namespace tessaly {

enum MapEditLayer { kLayerLower = 0, kLayerUpper = 1, kLayerEvent = 2, kLayerNone = 3 };
enum MapEditTool {
  kToolSelect = 0,
  kToolZoom = 1,
  kToolPen = 2,
  kToolRectangle = 3,
  kToolOval = 4,
  kToolFill = 5
};

// A palette selection: up to 6 × 6 tiles.
struct ChipSelection {
  TLcfCurrentChip chip;
  int width = 1;
  int height = 1;
};

class TMapEditController {
 public:
  TMapEditController();

  // A map was opened or reloaded: sizes follow it, selection and undo are cleared.
  void MapChanged(TLcfMap* map);
  TLcfMap* Map() const { return map_; }
  bool HasMap() const { return map_ && map_->Width() > 0 && map_->Height() > 0; }

  int Layer() const { return layer_; }
  // A stroke under way ends first. The event layer (and none) clears the
  // selection and the undo ring.
  void SetLayer(int layer);
  int Tool() const { return tool_; }
  // A stroke under way ends first.
  void SetTool(int tool);
  bool IsDrawingTool() const { return tool_ >= kToolPen; }

  const ChipSelection& CurrentChip() const { return chips_[size_t(layer_)]; }
  const ChipSelection& ChipOf(int layer) const { return chips_[size_t(layer)]; }
  // The palette's choice: the hot spot becomes (0, 0); a lifted selection gets
  // the new chip's underlay.
  void ChipChanged(int layer, const ChipSelection& chip);
  CellPoint HotSpot() const { return hotSpot_; }

  // Shift writes IDs unchanged; Ctrl makes the map edge a border.
  void SetModifiers(bool shift, bool ctrl);

  // ---- drawing strokes (pen, rectangle, oval, fill) ----
  void BeginStroke(CellPoint cell);
  void ContinueStroke(CellPoint cell);
  // Pushes the state before the stroke on the undo ring and marks the map modified.
  void EndStroke();
  // Restores the map from the stroke's backup.
  void CancelStroke();
  bool Stroking() const { return stroking_; }

  // ---- tile pick-up ----
  // The rectangle a pick-up drag covers: up to 5 cells from the pressed one in
  // every direction, clamped to the map and to the chip's capacity.
  CellRect PickUpRect(CellPoint pressed, CellPoint current) const;
  // Takes the tiles under the rectangle as the current layer's chip.
  void PickUp(CellPoint pressed, CellPoint released);

  // ---- selection (select tool) ----
  const CellRect& Selection() const { return selection_; }
  bool Lifted() const { return lifted_; }
  void ClearSelection();
  // Rubber band between two grid corners, limited to the map; End lifts it.
  void BeginSelect(CellPoint corner);
  void DragSelect(CellPoint corner);
  void EndSelect();
  // Moves the lifted block so that its top-left is at `topLeft`.
  void MoveSelection(CellPoint topLeft);
  // Returns the block to where it stood before the move and pushes that state.
  void UndoMove();
  bool SelectionMoved() const { return movedSinceLift_; }
  void SelectAll();
  void ClearSelectedArea();
  void CopySelection(IClipboard& clipboard);
  void CutSelection(IClipboard& clipboard);
  // Places the clipboard's block centred on `centre` (left = centre − width / 2,
  // top likewise); false when the clipboard holds no readable block.
  bool Paste(const IClipboard& clipboard, CellPoint centre);
  static bool CanPaste(const IClipboard& clipboard) { return clipboard.HasFormat(clipformat::kMapTiles); }

  // ---- undo ----
  // A stroke under way ends first and is the step undone.
  bool Undo();
  int UndoCount() const { return undo_.Count(); }

  // Cells changed since the last call (clipped to the map), then forgets them.
  CellRect TakeDirty();

  // ---- used by the tools ----
  // The chip tile for a map cell, tiled from the stroke anchor.
  int TiledChipAt(int x, int y) const;
  // The chip-sized stamp whose hot spot is at `cell`, neighbours refreshed.
  void Stamp(CellPoint cell);
  // One cell with mask 255; with `refresh` its eight neighbours follow it.
  void PlaceCell(int x, int y, int id, bool refresh);
  TLcfMapLayer& EditLayer() { return map_->Layer(layer_); }
  const TLcfMapLayer& BackupLayer() const { return layer_ == kLayerUpper ? backupUpper_ : backupLower_; }
  CellMask& Mask() { return mask_; }
  void MarkDirty(const CellRect& r);
  CellRect MapRect() const { return {0, 0, map_->Width(), map_->Height()}; }
  // Places a classified mask over `area`: border cells (1) are stamped with their
  // neighbours refreshed, interior cells (2) placed alone. For a shape
  // (`shapeStep`) the cells inside first get the new group's borderless form and
  // the cells outside their state from the stroke's start.
  void ApplyMask(const CellRect& area, bool shapeStep);

 private:
  TMapTool* ToolObject();
  void TakeBackup();
  void Lift();
  void WriteFloating(CellPoint topLeft);
  void RestoreUnderlay(const CellRect& r);
  TLcfMapLayer& ModifyingLayer(int index) { return map_->Layer(index); }
  PutOptions Options() const;

  TLcfMap* map_ = nullptr;
  int layer_ = kLayerNone;
  int tool_ = kToolPen;
  std::array<ChipSelection, 4> chips_{};
  CellPoint hotSpot_;
  CellPoint strokeAnchor_;
  bool shift_ = false;
  bool ctrl_ = false;
  bool stroking_ = false;

  TPenTool pen_;
  TShapeTool rectangle_{false};
  TShapeTool oval_{true};
  TFillTool fill_;

  TLcfMapLayer backupLower_{tile::kLowerFill};
  TLcfMapLayer backupUpper_{tile::kUpperFill};
  TLcfMapLayer floatingLower_{tile::kLowerFill};
  TLcfMapLayer floatingUpper_{tile::kUpperFill};
  CellRect selection_;
  CellPoint selectStart_;
  bool lifted_ = false;
  bool movedSinceLift_ = false;
  CellRect liftedAt_;

  CellMask mask_;
  TLcfMapEditUndoManager undo_;
  CellRect dirty_;
};

}  // namespace tessaly
