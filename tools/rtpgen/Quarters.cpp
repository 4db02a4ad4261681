/*
 * Turns a pixel's position inside an 8 × 8 quarter into its distance from the region border, by
 * mirroring the quarter so its outer corner sits at the origin and then measuring according to the
 * shape. A result of 99 means the pixel is far from any border. ShapeOf maps a quarter's border
 * flags to the shape that QuarterDistance measures.
 */
#include "Quarters.h"

namespace rtpgen {

double QuarterDistance(int lx, int ly, int qx, int qy, QuarterShape shape) {
  // Mirror so that the quarter's outer corner is at (0, 0); distances are
  // measured to pixel centres.
  double u = (qx == 0 ? lx : 7 - lx) + 0.5;
  double v = (qy == 0 ? ly : 7 - ly) + 0.5;
  constexpr double kRadius = 8.0;
  switch (shape) {
    case QuarterShape::Fill:
      return 99.0;
    case QuarterShape::VerticalEdge:
      return u;
    case QuarterShape::HorizontalEdge:
      return v;
    case QuarterShape::InnerCorner:
      return std::hypot(u, v);
    case QuarterShape::OuterCorner:
      // Rounded corner around a circle of radius 8 centred at (8, 8). At the mid-edge (0.5, 7.5)
      // this gives 8 - 7.52 = 0.48, close to the VerticalEdge value of 0.5, so neighbouring pieces
      // join smoothly.
      if (u < kRadius && v < kRadius) return kRadius - std::hypot(kRadius - u, kRadius - v);
      return std::min(u, v);
    case QuarterShape::CornerFillet: {
      double out = std::hypot(kRadius - u, kRadius - v) - kRadius;
      // At (0.5, 0.5), out is 10.61 - 8 = 2.61, so the result is -2.61; every pixel inside the
      // circle gets 99.
      return out > 0 ? -out : 99.0;
    }
  }
  return 99.0;
}

QuarterShape ShapeOf(bool verticalEdge, bool horizontalEdge, bool cornerOnly) {
  if (verticalEdge && horizontalEdge) return QuarterShape::OuterCorner;
  if (verticalEdge) return QuarterShape::VerticalEdge;
  if (horizontalEdge) return QuarterShape::HorizontalEdge;
  return cornerOnly ? QuarterShape::InnerCorner : QuarterShape::Fill;
}

}  // namespace rtpgen
