#include "core/mapedit/MapViewBoard.h"

#include <algorithm>

namespace tessaly {

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void TMapCellPainter::DrawCell(TPrismBoard& board, int x, int y, int cx, int cy, int size) const {
  if (!map || cx < 0 || cy < 0 || cx >= map->Width() || cy >= map->Height()) return;
  if (graphic) {
    TPrismSheet* dimmedSheet = graphic->DimmedSheet();
    const bool dimLower = drawingTool && layer == 1;
    const bool dimUpper = drawingTool && layer == 0;
    if (dimmedSheet) dimmedSheet->SetOpacity(255);
    graphic->SetTransparent(false);
    graphic->DrawTile(board, x, y, frameCounter, map->Lower().TileAt(cx, cy), dimLower, size);
    if (dimmedSheet) dimmedSheet->SetOpacity(dimUpper ? 160 : 255);
    graphic->SetTransparent(true);
    graphic->DrawTile(board, x, y, frameCounter, map->Upper().TileAt(cx, cy), dimUpper, size);
    if (dimmedSheet) dimmedSheet->SetOpacity(255);
  }
  const bool eventLayer = layer == 2;
  if (eventLayer) {
    board.FillRect(RectXYWH(x, y + size - 1, size, 1), 0);
    board.FillRect(RectXYWH(x + size - 1, y, 1, size), 0);
  }
  if (!events || !marks) return;
  const int cell = events->CellAt(cx, cy);
  if (cell <= 0) return;
  const int startKind = TLcfEventMap::StartKindOf(cell);
  marks->Draw(board, x, y, !eventLayer, size, startKind >= 0 ? startKind : TStartPosMark::kEvent);
}

void TMapViewBoard::SetViewSize(int width, int height) {
  front_.SetSize(std::max(0, width), std::max(0, height));
  back_.SetSize(front_.Width(), front_.Height());
  Repaint();
}

void TMapViewBoard::SetMapSize(int width, int height) {
  mapWidth_ = width;
  mapHeight_ = height;
}

void TMapViewBoard::SetCellSize(int size) {
  cellSize_ = size;
  Repaint();
}

CellRect TMapViewBoard::VisibleCells() const {
  CellRect view{FloorDiv(scrollX_, cellSize_), FloorDiv(scrollY_, cellSize_),
                FloorDiv(scrollX_ + front_.Width() + cellSize_ - 1, cellSize_),
                FloorDiv(scrollY_ + front_.Height() + cellSize_ - 1, cellSize_)};
  return IntersectionOf(view, {0, 0, mapWidth_, mapHeight_});
}

void TMapViewBoard::Repaint() {
  front_.Clear();
  back_.Clear();
  DrawRegion(VisibleCells());
}

void TMapViewBoard::RedrawCells(const CellRect& cells) { DrawRegion(IntersectionOf(cells, VisibleCells())); }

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
  if (std::abs(dx) >= width || std::abs(dy) >= height) {
    Repaint();
    return;
  }
  // The kept part moves by (-dx, -dy) into the other board, which becomes the front.
  back_.Clear();
  const Rect keptPixels{std::max(0, dx), std::max(0, dy), std::min(width, width + dx), std::min(height, height + dy)};
  back_.CopyBoard(std::max(0, -dx), std::max(0, -dy), keptPixels, front_);
  std::swap(front_, back_);
  // A cell is drawn again when part of what it shows now was outside the old view.
  const int size = cellSize_;
  auto kept = [size](int cell, int newScroll, int oldScroll, int extent) {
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
  return {(x + scrollX_ + cellSize_) / cellSize_ - 1, (y + scrollY_ + cellSize_) / cellSize_ - 1};
}

CellPoint TMapViewBoard::CornerAt(int x, int y) const {
  return {(x + scrollX_ + cellSize_ / 2) / cellSize_, (y + scrollY_ + cellSize_ / 2) / cellSize_};
}

}  // namespace tessaly
