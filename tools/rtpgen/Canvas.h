// An 8-bit indexed drawing surface with the primitives the material modules
// share. Index 0 is transparent; drawing outside the canvas is clipped.
#pragma once

#include <cstdint>
#include <vector>

#include "Palette.h"

namespace rtpgen {

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, kClear) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint8_t At(int x, int y) const { return Inside(x, y) ? pixels_[size_t(y) * width_ + x] : kClear; }
  void Set(int x, int y, uint8_t color) {
    if (Inside(x, y)) pixels_[size_t(y) * width_ + x] = color;
  }

  void Fill(uint8_t color) { FillRect(0, 0, width_, height_, color); }
  void FillRect(int x, int y, int w, int h, uint8_t color);
  void FrameRect(int x, int y, int w, int h, uint8_t color);
  void Line(int x0, int y0, int x1, int y1, uint8_t color);
  void FillEllipse(double cx, double cy, double rx, double ry, uint8_t color);
  // An ellipse lit from the upper left: shades of `ramp` around `shade`.
  void ShadedEllipse(double cx, double cy, double rx, double ry, Ramp ramp, int shade);
  // A polygon given by its corners, filled with the even-odd rule.
  void FillPolygon(const std::vector<double>& xy, uint8_t color);

  // Sets every pixel of the rectangle to paint(x, y); a result of kClear keeps it.
  template <class Paint>
  void PaintRect(int x, int y, int w, int h, Paint paint) {
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) {
        uint8_t color = paint(px, py);
        if (color != kClear) Set(px, py, color);
      }
  }

  // Draws `color` on every transparent pixel of the rectangle that touches an
  // opaque one on its side: the outline of a sprite.
  void Outline(int x, int y, int w, int h, uint8_t color);
  // Copies a rectangle of `source`; transparent pixels are skipped when `keyed`.
  void Blit(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy, bool keyed = true);
  // Copies a rectangle scaled by an integer factor.
  void BlitScaled(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy, int factor);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace rtpgen
