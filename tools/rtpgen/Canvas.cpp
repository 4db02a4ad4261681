/*
 * Implements the canvas drawing primitives. Every write is bounds-checked, either by Set or by
 * FillRect's clamped loops, so shapes lying partly off the canvas are clipped. Ellipses and
 * polygons test pixel centres at (x + 0.5, y + 0.5). Ellipses go through PaintRect, where a kClear
 * result leaves the pixel as it was.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rtpgen {

void Canvas::FillRect(int x, int y, int w, int h, uint8_t color) {
  // The loop bounds are clamped to the canvas, so no per-pixel check is needed; a zero or negative
  // w or h draws nothing.
  for (int py = std::max(y, 0); py < std::min(y + h, height_); ++py)
    for (int px = std::max(x, 0); px < std::min(x + w, width_); ++px)
      pixels_[size_t(py) * width_ + px] = color;
}

void Canvas::FrameRect(int x, int y, int w, int h, uint8_t color) {
  // Four one-pixel edges; the corner pixels are written twice.
  FillRect(x, y, w, 1, color);
  FillRect(x, y + h - 1, w, 1, color);
  FillRect(x, y, 1, h, color);
  FillRect(x + w - 1, y, 1, h, color);
}

void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t color) {
  // Bresenham's line with a combined error term; dy is kept negative so err = dx + dy. Both
  // endpoints are drawn and the loop stops exactly at (x1, y1).
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Set(x0, y0, color);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, uint8_t color) {
  if (rx <= 0 || ry <= 0) return;
  // The box begins at floor(cx - rx) and spans 2rx + 2 pixels, enough to cover partly covered
  // pixels on both sides.
  PaintRect(int(std::floor(cx - rx)), int(std::floor(cy - ry)), int(2 * rx) + 2, int(2 * ry) + 2,
            [&](int x, int y) {
              double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
              return u * u + v * v <= 1.0 ? color : kClear;
            });
}

void Canvas::ShadedEllipse(double cx, double cy, double rx, double ry, Ramp ramp, int shade) {
  if (rx <= 0 || ry <= 0) return;
  PaintRect(int(std::floor(cx - rx)), int(std::floor(cy - ry)), int(2 * rx) + 2, int(2 * ry) + 2,
            [&](int x, int y) -> uint8_t {
              double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
              double r2 = u * u + v * v;
              if (r2 > 1.0) return kClear;
              // Light comes from the upper left plus a dome term. At the centre, light = 0.5 gives
              // lround(1.2) = 1, so shade + 1. At u = v = -0.5, light ≈ 0.95 gives +2.
              double light = -0.55 * u - 0.65 * v + 0.5 * std::sqrt(1.0 - r2);
              return Shade(ramp, shade + int(std::lround(light * 2.4)));
            });
}

void Canvas::FillPolygon(const std::vector<double>& xy, uint8_t color) {
  // Corners come as flat x, y pairs. With fewer than three corners nothing is drawn, and an odd
  // trailing value is ignored.
  size_t n = xy.size() / 2;
  if (n < 3) return;
  double top = xy[1], bottom = xy[1];
  for (size_t i = 0; i < n; ++i) top = std::min(top, xy[2 * i + 1]), bottom = std::max(bottom, xy[2 * i + 1]);
  for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
    double sy = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < n; ++i) {
      double x0 = xy[2 * i], y0 = xy[2 * i + 1], x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
      // The half-open test counts a vertex on the scanline only once and never picks a horizontal
      // edge, so the division is never by zero.
      if ((y0 <= sy) != (y1 <= sy)) crossings.push_back(x0 + (sy - y0) * (x1 - x0) / (y1 - y0));
    }
    std::sort(crossings.begin(), crossings.end());
    // Pixels whose centres lie between each pair of crossings are filled. Crossings at 3.2 and 7.9
    // fill x = ceil(2.7) = 3 through floor(7.4) = 7.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = int(std::ceil(crossings[i] - 0.5)); x <= int(std::floor(crossings[i + 1] - 0.5)); ++x)
        Set(x, y, color);
  }
}

void Canvas::Outline(int x, int y, int w, int h, uint8_t color) {
  // Opacity is read from a copy taken before drawing, so freshly set outline pixels do not spread
  // the outline further; it stays one pixel thick.
  std::vector<uint8_t> before = pixels_;
  auto opaque = [&](int px, int py) {
    // Pixels outside the rectangle count as transparent, so only the rectangle's own sprite is
    // outlined.
    return px >= x && py >= y && px < x + w && py < y + h && Inside(px, py) &&
           before[size_t(py) * width_ + px] != kClear;
  };
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px)
      if (!opaque(px, py) &&
          (opaque(px - 1, py) || opaque(px + 1, py) || opaque(px, py - 1) || opaque(px, py + 1)))
        Set(px, py, color);
}

void Canvas::Blit(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy, bool keyed) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Reads outside the source give kClear and writes outside this canvas are clipped; with
      // `keyed` false, clear pixels overwrite the destination.
      uint8_t color = source.At(sx + x, sy + y);
      if (!keyed || color != kClear) Set(dx + x, dy + y, color);
    }
}

void Canvas::BlitScaled(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy, int factor) {
  for (int y = 0; y < h * factor; ++y)
    for (int x = 0; x < w * factor; ++x) {
      // Each source pixel becomes a factor × factor block; clear pixels are always skipped.
      uint8_t color = source.At(sx + x / factor, sy + y / factor);
      if (color != kClear) Set(dx + x, dy + y, color);
    }
}

}  // namespace rtpgen
