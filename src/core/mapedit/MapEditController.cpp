/*
 * Runs the map editor's edits on the attached map: it keeps the layer, the tool, one chip per
 * layer, the undo ring and a dirty rectangle for the view. BeginStroke copies both tile layers
 * into backups, the tool objects then call back into Stamp, PlaceCell and ApplyMask, and EndStroke
 * pushes those backups as the undo step. The select tool lifts a rectangle into the floating
 * layers and writes an underlay into the backups, so a move restores backup cells behind the block
 * and writes floating cells in front. Edits assume a map given to MapChanged.
 */
#include "core/mapedit/MapEditController.h"

#include <algorithm>

namespace tessaly {

namespace {

// The remainder lands in 0..divisor-1 even for negative input: PositiveMod(-1, 6) is ((-1 % 6) +
// 6) % 6 = 5. The divisor must be positive.
int PositiveMod(int value, int divisor) {
  return ((value % divisor) + divisor) % divisor;
}

// The form a lower tile takes in a chip: water and autotiles in their pattern-49 form.
int IconFormOf(int id) {
  return tile::HasPattern(id) ? tile::ChipGroupBase(tile::ChipGroupOf(id)) + tile::kIconPattern : id;
}

// The form a lifted selection leaves behind: water and autotiles in their pattern-0 form.
int PlainFormOf(int id) {
  return tile::HasPattern(id) ? tile::ChipGroupBase(tile::ChipGroupOf(id)) : id;
}

// Rows run top to bottom, each left to right; an empty rectangle visits nothing.
template <typename F>
void ForEachCell(const CellRect& r, F&& f) {
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) f(x, y);
  }
}

}  // namespace

TMapEditController::TMapEditController() {
  // Each chip starts as a 1×1 selection: the lower one holds kWaterA in its icon pattern, the
  // upper and event ones kUpper.
  chips_[kLayerLower].chip.Set(0, 0, tile::kWaterA + tile::kIconPattern);
  chips_[kLayerUpper].chip.Set(0, 0, tile::kUpper);
  chips_[kLayerEvent].chip.Set(0, 0, tile::kUpper);
}

void TMapEditController::MapChanged(TLcfMap* map) {
  map_ = map;
  // The selection and the stroke are dropped even for a null map; an abandoned stroke pushes no
  // undo step.
  ClearSelection();
  stroking_ = false;
  if (!map_) return;
  mask_.SetSize(map_->Width(), map_->Height());
  undo_.Resize(map_->Width(), map_->Height());
  undo_.Clear();
  // Backups sized to the new map let Lift and ChipChanged write into them at once.
  TakeBackup();
  MarkDirty(MapRect());
}

void TMapEditController::SetLayer(int layer) {
  EndStroke();  // a stroke never continues on another layer
  // EndStroke runs before layer_ changes, so the stroke's undo step is recorded first.
  layer_ = std::clamp(layer, 0, 3);
  if (layer_ >= kLayerEvent) {
    ClearSelection();
    undo_.Clear();
  }
}

void TMapEditController::SetTool(int tool) {
  EndStroke();
  tool_ = std::clamp(tool, 0, 5);
  // Only the selection state is dropped; a lifted block stays written where it stands.
  ClearSelection();
}

void TMapEditController::ChipChanged(int layer, const ChipSelection& chip) {
  ChipSelection& target = chips_[size_t(std::clamp(layer, 0, 3))];
  target = chip;
  target.width = std::clamp(chip.width, 1, TLcfCurrentChip::kSide);
  target.height = std::clamp(chip.height, 1, TLcfCurrentChip::kSide);
  hotSpot_ = {};
  // The underlay goes into the lower backup over the area first lifted, so the next move leaves
  // the new chip's pattern-0 form behind.
  if (lifted_ && layer == kLayerLower) {
    const int underlay = PlainFormOf(chips_[kLayerLower].chip.At(0, 0));
    ForEachCell(IntersectionOf(liftedAt_, MapRect()),
                [&](int x, int y) { backupLower_.SetTileAt(x, y, underlay); });
  }
}

void TMapEditController::SetModifiers(bool shift, bool ctrl) {
  shift_ = shift;
  ctrl_ = ctrl;
}

PutOptions TMapEditController::Options() const {
  // Only the lower layer uses Shift and Ctrl; other layers get default options.
  if (layer_ != kLayerLower) return {};
  return {shift_, ctrl_};
}

// ---- strokes ----

TMapTool* TMapEditController::ToolObject() {
  // Select and zoom have no tool object, so BeginStroke refuses them.
  switch (tool_) {
    case kToolPen:
      return &pen_;
    case kToolRectangle:
      return &rectangle_;
    case kToolOval:
      return &oval_;
    case kToolFill:
      return &fill_;
    default:
      return nullptr;
  }
}

void TMapEditController::TakeBackup() {
  // Both layers are copied whatever the edit layer, since Undo, Lift and CancelStroke use both.
  backupLower_.Assign(map_->Lower());
  backupUpper_.Assign(map_->Upper());
}

void TMapEditController::BeginStroke(CellPoint cell) {
  TMapTool* tool = ToolObject();
  if (!HasMap() || layer_ > kLayerUpper || !tool || stroking_) return;
  TakeBackup();
  // The anchor is the press cell minus the hot spot: hot spot (1,1) and a press at (10,5) give
  // (9,4), where chip cell (0,0) then lands.
  strokeAnchor_ = {cell.x - hotSpot_.x, cell.y - hotSpot_.y};
  stroking_ = true;
  tool->Press(*this, cell);
}

void TMapEditController::ContinueStroke(CellPoint cell) {
  // ToolObject is not null here, because SetTool ends a stroke before tool_ changes.
  if (stroking_) ToolObject()->Drag(*this, cell);
}

void TMapEditController::EndStroke() {
  if (!stroking_) return;
  stroking_ = false;
  // The backups hold the state from BeginStroke, so one undo step covers the whole stroke.
  undo_.PushLayers(*map_, backupLower_, backupUpper_);
  map_->SetModified();
}

void TMapEditController::CancelStroke() {
  if (!stroking_) return;
  stroking_ = false;
  // No undo step is pushed and the map is not marked modified.
  map_->Lower().Assign(backupLower_);
  map_->Upper().Assign(backupUpper_);
  MarkDirty(MapRect());
}

int TMapEditController::TiledChipAt(int x, int y) const {
  const ChipSelection& chip = CurrentChip();
  // The chip repeats from the anchor with its own period: width 3, anchor x 9 and map x 7 give
  // PositiveMod(-2, 3) = 1.
  return chip.chip.At(PositiveMod(x - strokeAnchor_.x, chip.width),
                      PositiveMod(y - strokeAnchor_.y, chip.height));
}

void TMapEditController::Stamp(CellPoint cell) {
  const ChipSelection& chip = CurrentChip();
  const int left = cell.x - hotSpot_.x;
  const int top = cell.y - hotSpot_.y;
  // Later stamps of a drag take their tiles from TiledChipAt, so the pattern stays aligned to the
  // anchor, not to each stamp's corner.
  for (int y = top; y < top + chip.height; ++y) {
    for (int x = left; x < left + chip.width; ++x) PlaceCell(x, y, TiledChipAt(x, y), true);
  }
}

void TMapEditController::PlaceCell(int x, int y, int id, bool refresh) {
  TLcfMapLayer& layer = EditLayer();
  const int width = layer.Width();
  const int height = layer.Height();
  // Looping axes wrap the coordinate first; on other axes off-map cells are then skipped.
  if (layer.LoopHorizontal()) x = PositiveMod(x, width);
  if (layer.LoopVertical()) y = PositiveMod(y, height);
  if (!layer.Contains(x, y)) return;
  if (refresh) {
    layer.SetPenTile(uint16_t(id));
    layer.PutPenTile(x, y, Options());
  } else {
    layer.PutTile(x, y, tile::mask::kAll, id, Options());
  }
  // The edge test uses the wrapped coordinates.
  const bool touchesEdge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
  if (touchesEdge && (layer.LoopHorizontal() || layer.LoopVertical())) {
    MarkDirty(MapRect());  // neighbours wrap to the far side
  } else {
    MarkDirty(Grown({x, y, x + 1, y + 1}, refresh ? 1 : 0));
  }
}

// Expects mask_ classified by ClassifyBorders: 0 outside, 1 border, 2 interior.
void TMapEditController::ApplyMask(const CellRect& area, bool shapeStep) {
  TLcfMapLayer& layer = EditLayer();
  const TLcfMapLayer& backup = BackupLayer();
  if (shapeStep) {
    ForEachCell(area, [&](int x, int y) {
      // Cells the shape no longer covers go back to their state from the stroke's start, so
      // shrinking a shape while dragging clears them.
      if (mask_.At(x, y) == 0) {
        layer.SetTileAt(x, y, backup.TileAt(x, y));
        return;
      }
      if (layer_ != kLayerLower) return;
      const int id = TiledChipAt(x, y);
      const int group = tile::ChipGroupOf(id);
      // A cell already of the new group keeps its tile.
      if (group == tile::ChipGroupOf(layer.TileAt(x, y))) return;
      // Pattern 48 stands for no borders, so later neighbour tests see the new group.
      const int base = tile::ChipGroupBase(group);
      layer.SetTileAt(x, y, tile::HasPattern(base) ? base + 48 : id);
    });
  }
  ForEachCell(area, [&](int x, int y) {
    const uint8_t kind = mask_.At(x, y);
    // Border cells refresh their neighbours; interior cells are placed alone.
    if (kind != 0) PlaceCell(x, y, TiledChipAt(x, y), kind == 1);
  });
  // One cell of margin covers neighbours that border cells changed.
  MarkDirty(Grown(area, 1));
}

// ---- pick-up ----

CellRect TMapEditController::PickUpRect(CellPoint pressed, CellPoint current) const {
  if (!HasMap()) return {};
  // The far corner stays within 5 cells: pressed (3,3) and current (12,1) give (8,1), then the
  // span {3,1,9,4}, 6 by 3 cells.
  CellPoint limited{std::clamp(current.x, pressed.x - 5, pressed.x + 5),
                    std::clamp(current.y, pressed.y - 5, pressed.y + 5)};
  CellRect r = IntersectionOf(SpanOf(pressed, limited), MapRect());
  // The cap trims right and bottom, whichever way the drag went.
  r.right = std::min(r.right, r.left + TLcfCurrentChip::kSide);
  r.bottom = std::min(r.bottom, r.top + TLcfCurrentChip::kSide);
  return r;
}

void TMapEditController::PickUp(CellPoint pressed, CellPoint released) {
  if (layer_ > kLayerUpper) return;
  const CellRect r = PickUpRect(pressed, released);
  if (r.IsEmpty()) return;
  ChipSelection picked;
  picked.width = r.Width();
  picked.height = r.Height();
  const TLcfMapLayer& layer = map_->Layer(layer_);
  ForEachCell(r, [&](int x, int y) {
    int id = layer.TileAt(x, y);
    // Without Shift, lower tiles are stored in icon form; Shift keeps the exact IDs.
    if (layer_ == kLayerLower && !shift_) id = IconFormOf(id);
    picked.chip.Set(x - r.left, y - r.top, uint16_t(id));
  });
  chips_[size_t(layer_)] = picked;
  // The hot spot is the drag offset kept inside the chip: from (3,3) to (5,4) gives (2,1); a drag
  // left or up gives 0.
  hotSpot_ = {std::clamp(released.x - pressed.x, 0, picked.width - 1),
              std::clamp(released.y - pressed.y, 0, picked.height - 1)};
}

// ---- selection ----

void TMapEditController::ClearSelection() {
  selection_ = {};
  lifted_ = false;
  movedSinceLift_ = false;
}

void TMapEditController::BeginSelect(CellPoint corner) {
  if (!HasMap()) return;
  ClearSelection();
  TakeBackup();
  // The backup taken now is what Lift writes its underlay into.
  selectStart_ = corner;
}

void TMapEditController::DragSelect(CellPoint corner) {
  if (!HasMap()) return;
  // These are grid corners, not cells, so no +1 as in SpanOf; equal corners give an empty
  // selection that EndSelect does not lift.
  CellRect r{std::min(selectStart_.x, corner.x), std::min(selectStart_.y, corner.y),
             std::max(selectStart_.x, corner.x), std::max(selectStart_.y, corner.y)};
  selection_ = IntersectionOf(r, MapRect());
}

void TMapEditController::EndSelect() {
  if (!selection_.IsEmpty()) Lift();
}

void TMapEditController::Lift() {
  // The map is unchanged; only the backups change, so they show the area as it will look once the
  // block moves.
  floatingLower_.Resize(selection_.Width(), selection_.Height());
  floatingUpper_.Resize(selection_.Width(), selection_.Height());
  const int underlay = PlainFormOf(chips_[kLayerLower].chip.At(0, 0));
  ForEachCell(selection_, [&](int x, int y) {
    floatingLower_.SetTileAt(x - selection_.left, y - selection_.top, map_->Lower().TileAt(x, y));
    floatingUpper_.SetTileAt(x - selection_.left, y - selection_.top, map_->Upper().TileAt(x, y));
    backupLower_.SetTileAt(x, y, underlay);
    backupUpper_.SetTileAt(x, y, tile::kUpperFill);
  });
  lifted_ = true;
  movedSinceLift_ = false;
  liftedAt_ = selection_;
}

void TMapEditController::RestoreUnderlay(const CellRect& r) {
  ForEachCell(IntersectionOf(r, MapRect()), [&](int x, int y) {
    // Backups hold the state before the lift, with the underlay where the block was lifted.
    map_->Lower().SetTileAt(x, y, backupLower_.TileAt(x, y));
    map_->Upper().SetTileAt(x, y, backupUpper_.TileAt(x, y));
  });
  MarkDirty(r);
}

void TMapEditController::WriteFloating(CellPoint topLeft) {
  const CellRect target{topLeft.x, topLeft.y, topLeft.x + floatingLower_.Width(),
                        topLeft.y + floatingLower_.Height()};
  ForEachCell(IntersectionOf(target, MapRect()), [&](int x, int y) {
    map_->Lower().SetTileAt(x, y, floatingLower_.TileAt(x - topLeft.x, y - topLeft.y));
    map_->Upper().SetTileAt(x, y, floatingUpper_.TileAt(x - topLeft.x, y - topLeft.y));
  });
  // The dirty area is the unclipped target; TakeDirty clips it.
  MarkDirty(target);
}

void TMapEditController::MoveSelection(CellPoint topLeft) {
  if (!lifted_ || (topLeft.x == selection_.left && topLeft.y == selection_.top)) return;
  // Only the first move after a lift pushes an undo step, so one undo returns the whole series of
  // moves.
  if (!movedSinceLift_) {
    undo_.Push(*map_);
    map_->SetModified();
    movedSinceLift_ = true;
  }
  // Restoring the old area before writing the new one keeps the block, not the underlay, where the
  // two overlap.
  RestoreUnderlay(selection_);
  selection_ = {topLeft.x, topLeft.y, topLeft.x + selection_.Width(), topLeft.y + selection_.Height()};
  WriteFloating(topLeft);
}

void TMapEditController::UndoMove() {
  if (!lifted_ || !movedSinceLift_ || undo_.Count() == 0) return;
  undo_.Pop(*map_);
  // Pushing the restored state again keeps that step on the ring for a later Undo.
  undo_.Push(*map_);
  MarkDirty(UnionOf(selection_, liftedAt_));
  selection_ = liftedAt_;
  // A pasted block is not in the state before its paste: it goes back to where it was placed.
  WriteFloating({liftedAt_.left, liftedAt_.top});
}

void TMapEditController::SelectAll() {
  if (!HasMap()) return;
  ClearSelection();
  // The backup must come before Lift, which writes the underlay into it.
  TakeBackup();
  selection_ = MapRect();
  Lift();
}

void TMapEditController::ClearSelectedArea() {
  if (selection_.IsEmpty() || !lifted_) return;
  // The undo step is pushed before the underlay fills the area.
  undo_.Push(*map_);
  map_->SetModified();
  RestoreUnderlay(selection_);
  ClearSelection();
}

void TMapEditController::CopySelection(IClipboard& clipboard) {
  if (!lifted_) return;
  TileBlock block;
  block.width = floatingLower_.Width();
  block.height = floatingLower_.Height();
  // The lifted tiles are copied, wherever the block now stands; the block stays on the map.
  block.lower.assign(floatingLower_.Tiles().begin(), floatingLower_.Tiles().end());
  block.upper.assign(floatingUpper_.Tiles().begin(), floatingUpper_.Tiles().end());
  clipboard.SetBlock(clipformat::kMapTiles, EncodeTileBlock(block));
  ClearSelection();
}

void TMapEditController::CutSelection(IClipboard& clipboard) {
  if (!lifted_) return;
  const CellRect area = selection_;
  CopySelection(clipboard);
  // CopySelection cleared the selection, and ClearSelectedArea returns early unless the area and
  // lifted_ are restored.
  selection_ = area;
  lifted_ = true;
  ClearSelectedArea();
}

bool TMapEditController::Paste(const IClipboard& clipboard, CellPoint centre) {
  if (!HasMap()) return false;
  std::optional<Bytes> bytes = clipboard.GetBlock(clipformat::kMapTiles);
  std::optional<TileBlock> block = bytes ? DecodeTileBlock(*bytes) : std::nullopt;
  if (!block) return false;
  // Integer halves: width 5 at centre x 10 gives left 8, covering 8..12.
  const CellPoint topLeft{centre.x - block->width / 2, centre.y - block->height / 2};
  ClearSelection();
  // The backup lets a later move restore the map under the pasted block; the undo step pushed next
  // removes the paste.
  TakeBackup();
  undo_.Push(*map_);
  map_->SetModified();
  floatingLower_.Resize(block->width, block->height);
  floatingUpper_.Resize(block->width, block->height);
  std::copy(block->lower.begin(), block->lower.end(), floatingLower_.Tiles().begin());
  std::copy(block->upper.begin(), block->upper.end(), floatingUpper_.Tiles().begin());
  selection_ = {topLeft.x, topLeft.y, topLeft.x + block->width, topLeft.y + block->height};
  lifted_ = true;
  movedSinceLift_ = true;  // the paste is already an undo step
  liftedAt_ = selection_;
  WriteFloating(topLeft);
  return true;
}

// ---- undo ----

bool TMapEditController::Undo() {
  EndStroke();  // a stroke under way is the step to undo
  if (!map_ || undo_.Count() == 0) return false;
  undo_.Pop(*map_);
  ClearSelection();
  map_->SetModified();
  MarkDirty(MapRect());
  return true;
}

void TMapEditController::MarkDirty(const CellRect& r) {
  dirty_ = UnionOf(dirty_, r);
}

// Without a map the result is empty; dirty_ is reset either way.
CellRect TMapEditController::TakeDirty() {
  CellRect r = map_ ? IntersectionOf(dirty_, MapRect()) : CellRect{};
  dirty_ = {};
  return r;
}

}  // namespace tessaly
