/*
 * Cell arithmetic for the editor's tools: half-open rectangles with union, intersection and
 * growth, integer lines for the pen, and CellMask, a byte per cell over the map. The shape and
 * fill tools fill the mask with FillRect, FillEllipse or FloodFill, and ClassifyBorders then marks
 * each covered cell 1 or 2, the values the controller's ApplyMask reads. The zoom helpers map a
 * scroll position kept at 32 pixels per cell to another cell size.
 */
#include "core/mapedit/MapShapes.h"

#include <algorithm>
#include <cstdlib>

namespace tessaly {

CellRect SpanOf(CellPoint a, CellPoint b) {
  // Both cells are included: (5,2) and (3,4) give {3,2,6,5}.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

CellRect UnionOf(const CellRect& a, const CellRect& b) {
  // An empty side is ignored, so a union never widens to the origin.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

CellRect IntersectionOf(const CellRect& a, const CellRect& b) {
  CellRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
  // Disjoint rectangles give the all-zero rectangle, not an inverted one.
  return r.IsEmpty() ? CellRect{} : r;
}

CellRect Grown(const CellRect& r, int by) {
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

std::vector<CellPoint> LineCells(CellPoint from, CellPoint to) {
  const int dx = std::abs(to.x - from.x);
  const int dy = std::abs(to.y - from.y);
  const int sx = to.x < from.x ? -1 : 1;
  const int sy = to.y < from.y ? -1 : 1;
  const bool alongX = dx >= dy;
  const int longer = alongX ? dx : dy;
  const int shorter = alongX ? dy : dx;
  std::vector<CellPoint> cells;
  cells.reserve(size_t(longer) + 1);
  CellPoint p = from;
  // From (0,0) to (3,1): error starts at 1 and yields (0,0), (1,0), (2,1), (3,1); the minor axis
  // steps when error drops below 0.
  int error = longer / 2;
  for (int i = 0; i <= longer; ++i) {
    cells.push_back(p);
    error -= shorter;
    if (error < 0) {
      error += longer;
      (alongX ? p.y : p.x) += alongX ? sy : sx;
    }
    (alongX ? p.x : p.y) += alongX ? sx : sy;
  }
  return cells;
}

void CellMask::SetSize(int width, int height) {
  // Negative sizes become 0; every cell is reset to 0.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  cells_.assign(size_t(width_) * height_, 0);
}

void CellMask::Clear() {
  std::fill(cells_.begin(), cells_.end(), uint8_t(0));
}

uint8_t CellMask::AtWrapped(int x, int y) const {
  // With width 20, x = -1 wraps to 19.
  x = ((x % width_) + width_) % width_;
  y = ((y % height_) + height_) % height_;
  return At(x, y);
}

void CellMask::FillRect(const CellRect& r, uint8_t v) {
  CellRect clipped = IntersectionOf(r, {0, 0, width_, height_});
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    std::fill_n(cells_.begin() + ptrdiff_t(size_t(y) * width_ + clipped.left), clipped.Width(), v);
  }
}

void CellMask::FillEllipse(const CellRect& r, uint8_t v) {
  // For width 3, a is 1.5 and the left cell's centre gives nx = -1 / 1.5 ≈ -0.67, inside. Set
  // skips cells outside the mask.
  const double a = r.Width() / 2.0;
  const double b = r.Height() / 2.0;
  const double cx = r.left + a;
  const double cy = r.top + b;
  for (int y = r.top; y < r.bottom; ++y) {
    const double ny = (y + 0.5 - cy) / b;
    for (int x = r.left; x < r.right; ++x) {
      const double nx = (x + 0.5 - cx) / a;
      if (nx * nx + ny * ny <= 1.0) Set(x, y, v);
    }
  }
}

void CellMask::FloodFill(CellPoint seed, uint8_t v) {
  if (seed.x < 0 || seed.y < 0 || seed.x >= width_ || seed.y >= height_) return;
  const uint8_t target = At(seed.x, seed.y);
  // With target equal to v, filled cells would still match and be pushed again without end.
  if (target == v) return;
  std::vector<CellPoint> pending{seed};
  while (!pending.empty()) {
    CellPoint p = pending.back();
    pending.pop_back();
    if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_ || At(p.x, p.y) != target) continue;
    Set(p.x, p.y, v);
    pending.push_back({p.x + 1, p.y});
    pending.push_back({p.x - 1, p.y});
    pending.push_back({p.x, p.y + 1});
    pending.push_back({p.x, p.y - 1});
  }
}

void CellMask::ClassifyBorders(const CellRect& area) {
  CellRect clipped = IntersectionOf(area, {0, 0, width_, height_});
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    for (int x = clipped.left; x < clipped.right; ++x) {
      if (At(x, y) == 0) continue;
      bool interior = true;
      for (int dy = -1; dy <= 1 && interior; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Neighbours wrap, so a cell on the mask's edge is tested against the opposite edge;
          // zero cells are left as they are.
          if ((dx || dy) && AtWrapped(x + dx, y + dy) == 0) {
            interior = false;
            break;
          }
        }
      }
      Set(x, y, interior ? 2 : 1);
    }
  }
}

int ZoomedScroll(int newCellSize, int storedScroll, int halfClient) {
  // storedScroll + halfClient is the centre in 1:1 pixels; scaled by newCellSize / 32: stored 500,
  // half 200 and size 16 give 16 × 700 / 32 − 200 = 150.
  return newCellSize * (storedScroll + halfClient) / 32 - halfClient;
}

int NextCellSize(int cellSize, bool zoomIn) {
  // The result stays within 4..32.
  if (zoomIn) return std::min(32, cellSize * 2);
  return std::max(4, cellSize / 2);
}

}  // namespace tessaly
