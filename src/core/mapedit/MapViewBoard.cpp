/*
 * Paints the map editor's view into a pixel board. TMapCellPainter draws one cell: black backing
 * where needed, the panorama, lower and upper tiles with dimming, the event grid, and marks or
 * event pictures. TMapViewBoard calls its stored painter for each visible cell. Scrolling copies
 * what stays in view into the second board, swaps the two boards and repaints only the cells that
 * show pixels from outside the old view. Until the map size is set, no cell is visible.
 */
#include "core/mapedit/MapViewBoard.h"

#include <algorithm>

namespace tessaly {

namespace {

int FloorDiv(int a, int b) {
  // Rounds down for a positive b: FloorDiv(-33, 32) is -((33 + 31) / 32) = -2, where plain
  // division gives -1.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The event grid: black along the cell's bottom and right edges.
void DrawGridLines(TPrismBoard& board, int x, int y, int size) {
  const int right = x + size - 1;
  const int bottom = y + size - 1;
  const int left = std::max(0, x);
  // The bottom line is clipped to the board, so a cell partly off the left edge still gets its
  // visible part.
  const int end = std::min(board.Width(), x + size);
  if (bottom >= 0 && bottom < board.Height() && left < end)
    std::fill(board.Row(bottom) + left, board.Row(bottom) + end, 0);
  if (right < 0 || right >= board.Width()) return;
  // The column stops above the bottom row, which the line above already drew.
  for (int row = std::max(0, y); row < std::min(board.Height(), bottom); ++row) board.Row(row)[right] = 0;
}

}  // namespace

void TMapCellPainter::DrawCell(TPrismBoard& board, int x, int y, int cx, int cy, int size) const {
  // Cells outside the map draw nothing and leave whatever the board held.
  if (!map || cx < 0 || cy < 0 || cx >= map->Width() || cy >= map->Height()) return;
  const size_t index = size_t(cy) * size_t(map->Width()) + size_t(cx);
  const int lower = map->Lower().Tiles()[index];
  // The board is not cleared under the map: a tile that draws nothing gets black.
  if (!graphic || panorama || tile::KindOf(lower) == tile::TileKind::Unknown) {
    board.FillRect(RectXYWH(x, y, size, size), 0);
  }
  if (graphic) {
    // Only while a drawing tool is active: layer 1 dims the lower tiles, layer 0 the upper ones.
    const bool dimLower = drawingTool && layer == 1;
    const bool dimUpper = drawingTool && layer == 0;
    if (panorama)
      board.StretchSheet(RectXYWH(x, y, size, size), *panorama, RectXYWH(16 * cx, 16 * cy, 16, 16));
    // Over a panorama the lower tile is drawn transparently so the panorama shows through; the
    // upper tile is always transparent.
    graphic->SetTransparent(panorama != nullptr);
    graphic->DrawTile(board, x, y, frameCounter, lower, dimLower, size);
    graphic->SetTransparent(true);
    TPrismSheet* dimmedSheet = graphic->DimmedSheet();
    // Opacity is lowered only around the upper tile and set back to 255 afterwards, so later draws
    // are unaffected.
    if (dimUpper && dimmedSheet) dimmedSheet->SetOpacity(160);
    graphic->DrawTile(board, x, y, frameCounter, map->Upper().Tiles()[index], dimUpper, size);
    if (dimUpper && dimmedSheet) dimmedSheet->SetOpacity(255);
  }
  const bool eventLayer = layer == 2;
  if (eventLayer) DrawGridLines(board, x, y, size);
  if (!events || !marks) return;
  const int cell = events->CellAt(cx, cy);
  // A value of zero or less means no event or start position here.
  if (cell <= 0) return;
  const int startKind = TLcfEventMap::StartKindOf(cell);
  // A negative start kind is an event. It gets its picture only in the event layer at 16 pixels or
  // more with both graphics present; otherwise it falls through to the event mark, which is dimmed
  // outside the event layer.
  if (startKind < 0 && eventLayer && size >= 16 && characters && graphic) {
    DrawEventPicture(board, x, y, cell, size);
    return;
  }
  marks->Draw(board, x, y, !eventLayer, size, startKind >= 0 ? startKind : TStartPosMark::kEvent);
}

void TMapCellPainter::DrawEventPicture(TPrismBoard& board, int x, int y, int eventId, int size) const {
  const bool large = size >= 32;
  // The square is 23 wide and inset by 4 at 32 pixels, or 13 wide and inset by 1 at 16. An event
  // with no first page keeps just the square.
  board.FillRect(large ? RectXYWH(x + 4, y + 4, 23, 23) : RectXYWH(x + 1, y + 1, 13, 13), 0xFFFF);
  const TLcfEventItem* event = map->events.FindById(eventId);
  const TCatalogItem* first = event ? event->pages.ItemAt(0) : nullptr;
  if (!first) return;
  const auto& page = static_cast<const TLcfEventPageItem&>(*first);
  if (std::optional<int32_t> tileId = page.GraphicTileId()) {
    // A tile sits on the chip set's colour 0. At 32 pixels it is drawn whole at +8. At 16 pixels
    // it is drawn into a scratch board and only its middle 11 × 11 is copied.
    const uint16_t background = graphic->Sheet().ColorTable()[0];
    graphic->SetTransparent(true);
    if (large) {
      board.FillRect(RectXYWH(x + 5, y + 5, 21, 21), background);
      graphic->DrawTile(board, x + 8, y + 8, frameCounter, *tileId, false, 16);
      return;
    }
    TPrismBoard scratch(16, 16);
    scratch.FillRect(RectXYWH(0, 0, 16, 16), background);
    graphic->DrawTile(scratch, 0, 0, frameCounter, *tileId, false, 16);
    board.CopyBoard(x + 2, y + 2, RectXYWH(2, 2, 11, 11), scratch);
    return;
  }
  TPrismSheet& sheet = characters->SheetAt(characters->Use(page.graphicName));
  const Rect frame = TLcfCharSetGraphic::FrameRect(page.graphicIndex, page.pattern, page.direction);
  if (large) {
    // Character frames are cropped to the same 21 or 11 pixel windows, offset (1, 6) or (6, 9)
    // into the frame.
    board.DrawSheet(x + 5, y + 5, RectXYWH(frame.left + 1, frame.top + 6, 21, 21), sheet);
  } else {
    board.DrawSheet(x + 2, y + 2, RectXYWH(frame.left + 6, frame.top + 9, 11, 11), sheet);
  }
}

bool ShowsParallaxPreview(const TLcfMap& map, const TPrismSheet& panorama) {
  // The last test excludes an empty map, whose zero-size panorama would pass the size tests.
  return map.parallaxEnabled && !map.parallaxLoopHorizontal && !map.parallaxLoopVertical &&
         panorama.Width() == 16 * map.Width() && panorama.Height() == 16 * map.Height() && map.Width() > 0;
}

void TMapViewBoard::SetViewSize(int width, int height) {
  front_.SetSize(std::max(0, width), std::max(0, height));
  // back_ always matches front_ in size, so ScrollTo can copy between them.
  back_.SetSize(front_.Width(), front_.Height());
  Repaint();
}

void TMapViewBoard::SetMapSize(int width, int height) {
  mapWidth_ = width;
  // Only stores the size; nothing is repainted.
  mapHeight_ = height;
}

void TMapViewBoard::SetCellSize(int size) {
  cellSize_ = size;
  Repaint();
}

CellRect TMapViewBoard::VisibleCells() const {
  // The right and bottom bounds round up, so a cell cut by the view's edge counts. With scroll 40,
  // width 100 and size 32, this gives cells 1 to 4 (pixels 32 to 160).
  CellRect view{FloorDiv(scrollX_, cellSize_), FloorDiv(scrollY_, cellSize_),
                FloorDiv(scrollX_ + front_.Width() + cellSize_ - 1, cellSize_),
                FloorDiv(scrollY_ + front_.Height() + cellSize_ - 1, cellSize_)};
  return IntersectionOf(view, {0, 0, mapWidth_, mapHeight_});
}

void TMapViewBoard::Repaint() {
  // Cells draw their lower tile opaquely, so only a board the map leaves partly
  // uncovered needs clearing.
  const bool covered = scrollX_ >= 0 && scrollY_ >= 0 && scrollX_ + front_.Width() <= mapWidth_ * cellSize_ &&
                       scrollY_ + front_.Height() <= mapHeight_ * cellSize_;
  if (!covered) front_.Clear();
  DrawRegion(VisibleCells());
}

void TMapViewBoard::RedrawCells(const CellRect& cells) {
  DrawRegion(IntersectionOf(cells, VisibleCells()));
}

void TMapViewBoard::DrawRegion(const CellRect& cells) {
  for (int cy = cells.top; cy < cells.bottom; ++cy) {
    for (int cx = cells.left; cx < cells.right; ++cx) {
      painter_(front_, cx * cellSize_ - scrollX_, cy * cellSize_ - scrollY_, cx, cy, cellSize_);
    }
  }
}

void TMapViewBoard::ScrollTo(int x, int y) {
  const int dx = x - scrollX_;
  const int dy = y - scrollY_;
  if (dx == 0 && dy == 0) return;
  const int width = front_.Width();
  const int height = front_.Height();
  scrollX_ = x;
  scrollY_ = y;
  // A move of a whole view or more keeps nothing, so the board is repainted. A zero-sized view
  // always takes this path.
  if (std::abs(dx) >= width || std::abs(dy) >= height) {
    Repaint();
    return;
  }
  // The kept part moves by (-dx, -dy) into the other board, which becomes the front.
  back_.Clear();
  const Rect keptPixels{std::max(0, dx), std::max(0, dy), std::min(width, width + dx),
                        std::min(height, height + dy)};
  // keptPixels is the source area in the old board. With dx = 10 and width 100 it is columns 10 to
  // 100, copied to column 0.
  back_.CopyBoard(std::max(0, -dx), std::max(0, -dy), keptPixels, front_);
  std::swap(front_, back_);
  // A cell is drawn again when part of what it shows now was outside the old view.
  const int size = cellSize_;
  auto kept = [size](int cell, int newScroll, int oldScroll, int extent) {
    // A cell is kept when its span in the new view lies inside the old view. With size 32, old
    // scroll 0, new scroll 10 and extent 100, cell 0 shows 10 to 32 and is kept; cell 3 shows 96
    // to 110, which passes 100, so it is redrawn.
    return std::max(cell * size, newScroll) >= oldScroll &&
           std::min(cell * size + size, newScroll + extent) <= oldScroll + extent;
  };
  const CellRect after = VisibleCells();
  for (int cy = after.top; cy < after.bottom; ++cy) {
    const bool rowKept = kept(cy, scrollY_, scrollY_ - dy, height);
    for (int cx = after.left; cx < after.right; ++cx) {
      if (rowKept && kept(cx, scrollX_, scrollX_ - dx, width)) continue;
      painter_(front_, cx * cellSize_ - scrollX_, cy * cellSize_ - scrollY_, cx, cy, cellSize_);
    }
  }
}

CellPoint TMapViewBoard::CellAt(int x, int y) const {
  // Adding a cell before dividing and subtracting it after makes slightly negative positions round
  // down: at size 32, pixel -1 gives 31 / 32 - 1 = -1, not 0.
  return {(x + scrollX_ + cellSize_) / cellSize_ - 1, (y + scrollY_ + cellSize_) / cellSize_ - 1};
}

CellPoint TMapViewBoard::CornerAt(int x, int y) const {
  // Adding half a cell rounds to the nearest grid line: at size 32 with no scroll, pixel 47 gives
  // corner 1 and pixel 48 gives corner 2.
  return {(x + scrollX_ + cellSize_ / 2) / cellSize_, (y + scrollY_ + cellSize_ / 2) / cellSize_};
}

}  // namespace tessaly
