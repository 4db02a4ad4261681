// The shape of the 8 × 8 quarter pieces that autotiles and water are built
// from. A quarter's pixels are painted by their distance from the border of
// the region the tile belongs to, so any two pieces the renderer puts side by
// side continue each other: every distance field below agrees with its
// neighbours along the shared piece edges, and textures are taken at sheet
// coordinates modulo 16, which are the same at a piece's source and at every
// place it is drawn.
#pragma once

#include <cmath>

#include "Canvas.h"

namespace rtpgen {

// Which borders a quarter touches: its vertical side edge (left for left
// quarters), its horizontal side edge (top for upper quarters), or only the
// diagonal corner between them (an inner corner).
enum class QuarterShape { Fill, VerticalEdge, HorizontalEdge, OuterCorner, InnerCorner, CornerFillet };

// Distance of pixel (lx, ly) of quarter (qx, qy) from the region's border.
// Styles must paint every distance of 7 or more as the region's interior:
// that is what the far side of each piece meets.
// CornerFillet is negative only in the small area outside a circle inscribed in
// the outer corner, and large elsewhere.
double QuarterDistance(int lx, int ly, int qx, int qy, QuarterShape shape);

// Paints the quarter whose top-left pixel is (x, y): style(distance, x, y).
template <class Style>
void PaintQuarter(Canvas& canvas, int x, int y, int qx, int qy, QuarterShape shape, Style style) {
  canvas.PaintRect(x, y, 8, 8, [&](int px, int py) {
    return style(QuarterDistance(px - x, py - y, qx, qy, shape), px, py);
  });
}

// The shape of quarter (qx, qy) of an autotile or water tile from the border
// flags of its own side edges and corner.
QuarterShape ShapeOf(bool verticalEdge, bool horizontalEdge, bool cornerOnly);

}  // namespace rtpgen
