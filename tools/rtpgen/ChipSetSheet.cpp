#include "ChipSetSheet.h"

#include "Quarters.h"

namespace rtpgen {

namespace {

// The border pieces of one water kind, in pairs of 8-px rows: both edges,
// vertical edge, horizontal edge, inner corner.
constexpr QuarterShape kWaterBorderRows[] = {QuarterShape::OuterCorner, QuarterShape::VerticalEdge,
                                             QuarterShape::HorizontalEdge, QuarterShape::InnerCorner};

void PaintCell(Canvas& canvas, int x, int y, QuarterShape shape, const EdgeStyle& style) {
  for (int qy = 0; qy < 2; ++qy)
    for (int qx = 0; qx < 2; ++qx) PaintQuarter(canvas, x + 8 * qx, y + 8 * qy, qx, qy, shape, style);
}

}  // namespace

void ChipSetSheet::DrawWater(const WaterStyles& styles) {
  for (int frame = 0; frame < 3; ++frame) {
    int dx = 16 * frame;
    auto at = [frame](const WaterStyle& style) {
      return EdgeStyle([&style, frame](double d, int x, int y) { return style(d, x, y, frame); });
    };
    for (int row = 0; row < 4; ++row) {
      PaintCell(canvas_, dx, 16 * row, kWaterBorderRows[row], at(styles.shoreA));
      PaintCell(canvas_, 48 + dx, 16 * row, kWaterBorderRows[row], at(styles.shoreB));
    }
    PaintCell(canvas_, dx, 64, QuarterShape::Fill, at(styles.shallow));
    // Corner variants: water A and B where deep water wraps a corner, then
    // water C where shallow water does (the latter is also water C's icon).
    EdgeStyle shallowCorner = [&](double d, int x, int y) {
      return d < 0 ? styles.deep(d, x, y, frame) : styles.shallow(d, x, y, frame);
    };
    EdgeStyle deepCorner = [&](double d, int x, int y) {
      return d < 0 ? styles.shallow(d, x, y, frame) : styles.deep(d, x, y, frame);
    };
    PaintCell(canvas_, dx, 80, QuarterShape::CornerFillet, shallowCorner);
    PaintCell(canvas_, dx, 96, QuarterShape::CornerFillet, deepCorner);
    PaintCell(canvas_, dx, 112, QuarterShape::Fill, at(styles.deep));
  }
}

void ChipSetSheet::DrawAnimated(int index, const FramePainter& painter) {
  for (int frame = 0; frame < 4; ++frame) painter(canvas_, 48 + 16 * index, 64 + 16 * frame, frame);
}

void ChipSetSheet::DrawAutotile(int index, const EdgeStyle& style) {
  int bx = AutotileX(index), by = AutotileY(index);
  // Icon and connection marker: the tile alone, bordered all round. The marker
  // equals the autotile's own icon, so it blends into no other autotile.
  PaintCell(canvas_, bx, by, QuarterShape::OuterCorner, style);
  PaintCell(canvas_, bx + 16, by, QuarterShape::OuterCorner, style);
  PaintCell(canvas_, bx + 32, by, QuarterShape::InnerCorner, style);
  // The 3 × 3 frame as one region of 6 × 6 quarters.
  for (int cy = 0; cy < 6; ++cy)
    for (int cx = 0; cx < 6; ++cx) {
      int qx = cx & 1, qy = cy & 1;
      bool vertical = cx == 0 || cx == 5, horizontal = cy == 0 || cy == 5;
      PaintQuarter(canvas_, bx + 8 * cx, by + 16 + 8 * cy, qx, qy, ShapeOf(vertical, horizontal, false),
                   style);
    }
}

void ChipSetSheet::DrawLower(int n, const TilePainter& painter) {
  painter(canvas_, LowerX(n), LowerY(n));
}

void ChipSetSheet::DrawUpper(int n, const TilePainter& painter) {
  if (n > 0) painter(canvas_, UpperX(n), UpperY(n));
}

}  // namespace rtpgen
