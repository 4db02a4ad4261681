// Cell geometry of the map editor's tools: the pen's line, the filled shapes of
// the rectangle and oval tools, the fill tool's region and the view's zoom step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly {

struct CellPoint {
  int x = 0, y = 0;
  friend bool operator==(const CellPoint&, const CellPoint&) = default;
};

// Inclusive-exclusive rectangle of cells.
struct CellRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The rectangle spanning two cells, both included.
CellRect SpanOf(CellPoint a, CellPoint b);
CellRect UnionOf(const CellRect& a, const CellRect& b);
CellRect IntersectionOf(const CellRect& a, const CellRect& b);
CellRect Grown(const CellRect& r, int by);

// The cells of the integer line from `from` to `to`, both included: steps along
// the longer axis, the error term starting at half the longer delta.
std::vector<CellPoint> LineCells(CellPoint from, CellPoint to);

// A one-byte-per-cell surface over a map, for the shape and fill tools.
class CellMask {
 public:
  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Clear();
  uint8_t At(int x, int y) const { return cells_[size_t(y) * width_ + x]; }
  void Set(int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) cells_[size_t(y) * width_ + x] = v;
  }
  // Neighbour lookups wrap around the edges.
  uint8_t AtWrapped(int x, int y) const;

  void FillRect(const CellRect& r, uint8_t v);
  // The filled ellipse inscribed in `r`: a cell is inside when its centre is.
  void FillEllipse(const CellRect& r, uint8_t v);
  // Sets the 4-connected region of cells equal to At(seed) to `v` (no wrapping).
  void FloodFill(CellPoint seed, uint8_t v);
  // Non-zero cells of `area` become 2 when all eight neighbours are non-zero,
  // otherwise 1.
  void ClassifyBorders(const CellRect& area);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> cells_;
};

// Scroll position after a zoom that keeps the map point at the view's centre:
// `storedScroll` is in 1:1 pixels (32 per cell).
int ZoomedScroll(int newCellSize, int storedScroll, int halfClient);

// The zoom tool's steps: 4 → 8 → 16 → 32 on a left click, back on a right one.
int NextCellSize(int cellSize, bool zoomIn);

}  // namespace tessaly
