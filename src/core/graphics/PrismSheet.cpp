/*
 * Keeps 8-bit indexed sheets with a 256-colour palette and draws them onto a board of 16-bit 565
 * pixels. A sheet turns its palette into a 565 colour table in RefreshColors, shaped by its two
 * colour controls and its brightness; a control that changes with `refresh` set calls back into
 * its owning sheet. Each board draw builds a BlitJob (where the pixels go) and a BlitMode (how
 * they are written), and BlitRows looks every source index up in the sheet's table. ModeOf sets
 * the sheet's brightness to the board's before the table is read, so a draw can recompute the
 * colour table.
 */
#include "core/graphics/PrismSheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/graphics/ImageFile.h"

namespace tessaly {

// Widens each channel to 8 bits by copying its top bits into the empty low bits, so full channels
// reach 255: r=31 gives 248|7=255, r=16 gives 128|4=132, g=63 gives 252|3=255.
RgbColor ColorOf565(uint16_t color) {
  int r = color >> 11, g = (color >> 5) & 63, b = color & 31;
  return {uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2)};
}

namespace {

// 256 steps make a full turn, so index i is the angle i·π/128: index 64 is π/2 and index 128 is π.
template <class Function>
std::array<long double, 256> AngleTable(Function function) {
  std::array<long double, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = function(i * std::numbers::pi_v<long double> / 128);
  return table;
}

}  // namespace

const std::array<long double, 256>& SineTable() {
  // A function-local static, built on the first call and shared after that.
  static const auto table = AngleTable([](long double a) { return std::sin(a); });
  return table;
}

const std::array<long double, 256>& CosineTable() {
  static const auto table = AngleTable([](long double a) { return std::cos(a); });
  return table;
}

// ---- colour controls ------------------------------------------------------

void TPrismColorControl::SetChannels(int red, int green, int blue, int saturation, bool refresh) {
  // Keeps the current tint and hands all eight values to SetAll.
  SetAll(red, green, blue, saturation, tintRed_, tintGreen_, tintBlue_, tintStrength_, refresh);
}

void TPrismColorControl::SetTint(int red, int green, int blue, int strength, bool refresh) {
  SetAll(red_, green_, blue_, saturation_, red, green, blue, strength, refresh);
}

void TPrismColorControl::SetAll(int red, int green, int blue, int saturation, int tintRed, int tintGreen,
                                int tintBlue, int tintStrength, bool refresh) {
  // When all eight values already match, nothing is stored and nothing is refreshed, even with
  // `refresh` set.
  std::array<int, 8> now{red_, green_, blue_, saturation_, tintRed_, tintGreen_, tintBlue_, tintStrength_};
  std::array<int, 8> wanted{red, green, blue, saturation, tintRed, tintGreen, tintBlue, tintStrength};
  if (now == wanted) return;
  red_ = red, green_ = green, blue_ = blue, saturation_ = saturation;
  tintRed_ = tintRed, tintGreen_ = tintGreen, tintBlue_ = tintBlue, tintStrength_ = tintStrength;
  // With `refresh` false the owner's colour table is left stale until something calls
  // RefreshColors.
  if (refresh) owner_->RefreshColors();
}

// ---- sheet ----------------------------------------------------------------

TPrismSheet& TPrismSheet::operator=(const TPrismSheet& other) {
  // Returns early on self-assignment.
  if (this == &other) return *this;
  pixels_ = other.pixels_;
  palette_ = other.palette_;
  colorTable_ = other.colorTable_;
  width_ = other.width_;
  height_ = other.height_;
  transparent_ = other.transparent_;
  opacity_ = other.opacity_;
  autoSize_ = other.autoSize_;
  brightness_ = other.brightness_;
  // Copying the controls also copies their owner_, which would point at `other`, so each is set
  // back to this sheet afterwards. The colour table is copied as it is, not recomputed.
  TPrismColorControl* owned[2] = {&control1_, &control2_};
  const TPrismColorControl* theirs[2] = {&other.control1_, &other.control2_};
  for (int i = 0; i < 2; ++i) {
    *owned[i] = *theirs[i];
    owned[i]->owner_ = this;
  }
  return *this;
}

void TPrismSheet::SetBrightness(int percent) {
  // Unchanged brightness skips the recomputation of all 256 table entries.
  if (brightness_ == percent) return;
  brightness_ = percent;
  RefreshColors();
}

void TPrismSheet::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  // The size is checked before any member changes; a new size throws away the old pixels and
  // starts at index 0.
  CheckImageSize(width, height, "Image size is too large");
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * height, 0);
}

void TPrismSheet::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  // The colour table is zeroed directly rather than recomputed, so every index maps to 565 value
  // 0.
  palette_ = Palette{};
  colorTable_.fill(0);
}

void TPrismSheet::FreePixels() {
  // Releases the pixel buffer; the palette and colour table are kept.
  pixels_ = Bytes();
  width_ = height_ = 0;
}

void TPrismSheet::LoadFromFile(const std::filesystem::path& path, bool raiseErrors) {
  // Clearing first means an empty path leaves a cleared sheet, and the second Clear below removes
  // whatever a failed copy left behind.
  Clear();
  if (path.empty()) return;
  try {
    CopyFromBitmap(LoadImageFile(path));
  } catch (const std::exception&) {
    Clear();
    // Errors derived from std::exception are swallowed unless `raiseErrors` is set.
    if (raiseErrors) throw;
  }
}

void TPrismSheet::CopyFromBitmap(const ImageBitmap& bitmap, int offsetX, int offsetY) {
  // Only 8-bit bitmaps are accepted, since the sheet stores one palette index per pixel.
  if (bitmap.BitsPerPixel() != 8) throw GraphicError("Invalid image format");
  if (autoSize_) SetSize(bitmap.Width(), bitmap.Height());
  // Copies only where sheet and shifted bitmap overlap: with a 32-wide sheet, a 40-wide bitmap and
  // offsetX 16, columns = min(32, 24) = 24, so sheet columns 24..31 keep their old values.
  int rows = std::min(height_, bitmap.Height() - offsetY);
  int columns = std::min(width_, bitmap.Width() - offsetX);
  // A negative offset copies no pixels, yet the palette below is still taken and the table
  // refreshed.
  if (offsetX >= 0 && offsetY >= 0 && columns > 0) {
    for (int y = 0; y < rows; ++y) std::memcpy(Row(y), bitmap.Row(y + offsetY) + offsetX, size_t(columns));
  }
  palette_ = bitmap.Colors();
  RefreshColors();
}

ImageBitmap TPrismSheet::ToBitmap() const {
  ImageBitmap bitmap(width_, height_, 8);
  bitmap.Colors() = palette_;
  // The pixel bytes are copied as they are, in the sheet's width × height layout.
  bitmap.Pixels() = pixels_;
  return bitmap;
}

namespace {

struct Channels {
  int r, g, b;
};

// 100 is neutral. Above 100 the value moves toward `maximum`, below 100 it shrinks toward zero:
// v=10, 150 %, maximum 31 gives 10 + 50·21/100 = 20; at 50 % it gives 5.
int TowardsMaximum(int v, int percent, int maximum) {
  if (percent > 100) return v + (percent - 100) * (maximum - v) / 100;
  if (percent < 100) return percent * v / 100;
  return v;
}

// Runs on 5/6/5 channels, so green is compared with 2·lum. Below 100 the colour blends toward
// grey, and s=0 gives (lum, 2·lum, lum). Above 100 it is pushed away from grey up to 3c−2·lum at
// s=200, clamped to the channel range.
Channels Saturate(Channels c, int s) {
  int lum = (3 * c.r + 3 * c.g + c.b) / 10;
  if (s < 100) {
    return {(lum * (100 - s) + s * c.r) / 100, ((100 - s) * 2 * lum + s * c.g) / 100,
            (lum * (100 - s) + s * c.b) / 100};
  }
  if (s > 100) {
    int w = 200 - s, a = s - 100;
    return {std::clamp((w * c.r + a * (3 * c.r - 2 * lum)) / 100, 0, 31),
            std::clamp((w * c.g + a * (3 * c.g - 4 * lum)) / 100, 0, 63),
            std::clamp((w * c.b + a * (3 * c.b - 2 * lum)) / 100, 0, 31)};
  }
  return c;
}

// Strength counts 32nds: t=32 replaces the colour with the tint, t=8 mixes in a quarter. The
// tint's green is doubled onto the 6-bit scale.
Channels Tint(Channels c, const TPrismColorControl& control) {
  int t = control.TintStrength();
  if (t <= 0) return c;
  return {(t * control.TintRed() + (32 - t) * c.r) / 32, (t * control.TintGreen() * 2 + (32 - t) * c.g) / 32,
          (t * control.TintBlue() + (32 - t) * c.b) / 32};
}

// The two controls' percentages add around 100: 120 and 90 give 110, limited to 0..200.
int Combined(int first, int second) {
  return std::clamp(first + second - 100, 0, 200);
}

}  // namespace

// For each palette entry, in this order: saturation, channel gains, tint of control 1 then control
// 2, then brightness.
void TPrismSheet::RefreshColors() {
  const TPrismColorControl &c1 = control1_, &c2 = control2_;
  int red = Combined(c1.Red(), c2.Red()), green = Combined(c1.Green(), c2.Green());
  int blue = Combined(c1.Blue(), c2.Blue()), saturation = Combined(c1.Saturation(), c2.Saturation());
  for (int i = 0; i < 256; ++i) {
    // Low bits are dropped first, so all later arithmetic runs on 0..31 / 0..63 / 0..31.
    Channels c{palette_[i].red >> 3, palette_[i].green >> 2, palette_[i].blue >> 3};
    c = Saturate(c, saturation);
    c = {TowardsMaximum(c.r, red, 31), TowardsMaximum(c.g, green, 63), TowardsMaximum(c.b, blue, 31)};
    c = Tint(Tint(c, c1), c2);
    c = {TowardsMaximum(c.r, brightness_, 31), TowardsMaximum(c.g, brightness_, 63),
         TowardsMaximum(c.b, brightness_, 31)};
    // Out-of-range control values must not spill into the neighbouring channel.
    colorTable_[i] =
        uint16_t(std::clamp(c.r, 0, 31) << 11 | std::clamp(c.g, 0, 63) << 5 | std::clamp(c.b, 0, 31));
  }
}

namespace {

// Hue in degrees; saturation and value on a 0..255 scale.
struct Hsv {
  double hue, saturation, value;
};

// Grey and black keep hue 0. Pure blue (0,0,255) takes the last branch: 60·(4+0) = 240.
Hsv ToHsv(const RgbColor& c) {
  int maximum = std::max({c.red, c.green, c.blue}), minimum = std::min({c.red, c.green, c.blue});
  Hsv hsv{0, 0, double(maximum)};
  if (maximum == 0) return hsv;
  hsv.saturation = double(maximum - minimum) * 255 / maximum;
  if (hsv.saturation == 0) return hsv;
  double range = maximum - minimum;
  if (c.red == maximum)
    hsv.hue = 60 * ((c.green - c.blue) / range);
  else if (c.green == maximum)
    hsv.hue = 60 * (2 + (c.blue - c.red) / range);
  else
    hsv.hue = 60 * (4 + (c.red - c.green) / range);
  if (hsv.hue < 0) hsv.hue += 360;
  return hsv;
}

// The whole sector picks which of v, p, q and t fills each channel. Hue 240 at full s and v gives
// sector 4 with f=0, so p=0 and t=0, and the row {t,p,v} gives (0,0,255).
RgbColor FromHsv(const Hsv& hsv) {
  double v = hsv.value, s = hsv.saturation / 255;
  double sector = std::fmod(hsv.hue, 360.0) / 60;
  int i = int(std::floor(sector)) % 6;
  double f = sector - std::floor(sector);
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  auto channel = [](double x) { return uint8_t(std::clamp(std::lround(x), 0L, 255L)); };
  return {channel(rgb[i][0]), channel(rgb[i][1]), channel(rgb[i][2])};
}

}  // namespace

// Index 0 keeps its colour; the table is refreshed once after all 255 entries are rotated.
void TPrismSheet::RotateHue(int degrees) {
  if (degrees == 0) return;
  for (int i = 1; i < 256; ++i) {
    Hsv hsv = ToHsv(palette_[i]);
    hsv.hue = std::fmod(hsv.hue + degrees, 360.0);
    // fmod keeps the sign, so a negative turn is moved back into 0..360.
    if (hsv.hue < 0) hsv.hue += 360;
    palette_[i] = FromHsv(hsv);
  }
  RefreshColors();
}

void TPrismSheet::Mirror() {
  // Flips each row left to right.
  for (int y = 0; y < height_; ++y) std::reverse(Row(y), Row(y) + width_);
}

Rect TPrismSheet::ClipToBounds(const Rect& rect) const {
  // The result can come out empty or inverted when `rect` lies wholly outside the sheet.
  return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width_),
          std::min(rect.bottom, height_)};
}

template <class Predicate>
bool TPrismSheet::AllInRegion(const Rect& rect, Predicate predicate) const {
  Rect r = ClipToBounds(rect);
  // An area with no part inside the sheet counts as true, so IsRegionEmpty and IsRegionSolid both
  // report true for it.
  if (r.IsEmpty()) return true;
  for (int y = r.top; y < r.bottom; ++y) {
    if (!std::all_of(Row(y) + r.left, Row(y) + r.right, predicate)) return false;
  }
  return true;
}

bool TPrismSheet::IsRegionEmpty(const Rect& rect) const {
  return AllInRegion(rect, [](uint8_t i) { return i == 0; });
}

bool TPrismSheet::IsRegionSolid(const Rect& rect) const {
  return AllInRegion(rect, [](uint8_t i) { return i != 0; });
}

bool TPrismSheet::SameRegion(const Rect& a, const Rect& b) const {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  // Both rectangles must lie wholly inside the sheet; then rows are compared byte for byte.
  if (ClipToBounds(a) != a || ClipToBounds(b) != b) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(Row(a.top + y) + a.left, Row(b.top + y) + b.left, size_t(std::max(a.Width(), 0))) != 0)
      return false;
  }
  return true;
}

namespace {

// Clips a 1:1 copy of `source` (inside a surface of sourceWidth × sourceHeight)
// to (x, y) of a surface of targetWidth × targetHeight, moving the other side's
// origin along. False when nothing is left.
bool ClipCopy(int& x, int& y, Rect& source, int sourceWidth, int sourceHeight, int targetWidth,
              int targetHeight) {
  // Shifts `to` and `from` together so that neither starts below zero, then cuts `end` to both
  // surfaces. With x=−3 and source columns 0..10 on a 100-wide target: from becomes 3, x becomes
  // 0, end stays 10, and 7 columns starting at source column 3 are copied.
  auto clipAxis = [](int& to, int& from, int& end, int sourceSize, int targetSize) {
    if (from < 0) to -= from, from = 0;
    end = std::min(end, sourceSize);
    if (to < 0) from -= to, to = 0;
    end = std::min(end, from + targetSize - to);
  };
  clipAxis(x, source.left, source.right, sourceWidth, targetWidth);
  clipAxis(y, source.top, source.bottom, sourceHeight, targetHeight);
  return !source.IsEmpty();
}

}  // namespace

void TPrismSheet::CopyRegion(int x, int y, const Rect& sourceRect, const TPrismSheet& source) {
  Rect s = sourceRect;
  if (!ClipCopy(x, y, s, source.width_, source.height_, width_, height_)) return;
  for (int row = 0; row < s.Height(); ++row) {
    const uint8_t* from = source.Row(s.top + row) + s.left;
    uint8_t* to = Row(y + row) + x;
    // Without source transparency whole rows are copied; with it, index 0 leaves the target pixel
    // as it was.
    if (!source.transparent_) {
      std::memcpy(to, from, size_t(s.Width()));
      continue;
    }
    for (int i = 0; i < s.Width(); ++i) {
      if (from[i] != 0) to[i] = from[i];
    }
  }
}

// ---- board ----------------------------------------------------------------

void TPrismBoard::Reallocate(int width, int height) {
  // The board has its own pixel limit, kMaxBoardPixels; new pixels start at 0.
  CheckImageSize(width, height, "Image size is too large", kMaxBoardPixels);
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * height, 0);
}

void TPrismBoard::SetSize(int width, int height) {
  // Either way the board ends up all zero.
  if (width != width_ || height != height_)
    Reallocate(width, height);
  else
    Clear();
}

void TPrismBoard::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
}

void TPrismBoard::FillRect(const Rect& rect, uint16_t color) {
  // Clipped the same way as ClipToBounds.
  Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width_),
         std::min(rect.bottom, height_)};
  if (r.IsEmpty()) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(Row(y) + r.left, Row(y) + r.right, color);
}

void TPrismBoard::CopyBoard(int x, int y, const Rect& sourceRect, const TPrismBoard& source) {
  Rect s = sourceRect;
  if (!ClipCopy(x, y, s, source.width_, source.height_, width_, height_)) return;
  for (int row = 0; row < s.Height(); ++row) {
    // Sizes are in bytes, two per 16-bit pixel.
    std::memmove(Row(y + row) + x, source.Row(s.top + row) + s.left, size_t(s.Width()) * 2);
  }
}

namespace {

// e runs from 1 to 255 here and f=257−e, so the weights sum to 257 over a divisor of 256. With
// opacity 127 (e=128, f=129), red 31 over 0 gives 128·31/256 = 15.
inline uint16_t Blend(uint16_t c, uint16_t d, int e) {
  int f = 257 - e;
  int r = (e * (c >> 11) + f * (d >> 11)) / 256;
  int g = (e * ((c >> 5) & 63) + f * ((d >> 5) & 63)) / 256;
  int b = (e * (c & 31) + f * (d & 31)) / 256;
  return uint16_t(r << 11 | g << 5 | b);
}

// How the pixels of one blit are written, decided once per call.
struct BlitMode {
  // The sheet's 565 colour table, indexed by palette index.
  const uint16_t* table;
  // Index 0 leaves the target pixel untouched.
  bool skipZero;
  // Writes table colours directly instead of blending.
  bool opaque;
  int weight;  // e of the blend, used when not opaque
};

BlitMode ModeOf(TPrismSheet& sheet, const TPrismBoard& board) {
  // The sheet follows the board's brightness, which may recompute its table; this runs before
  // ColorTable() is read below.
  if (sheet.Brightness() != board.Brightness()) sheet.SetBrightness(board.Brightness());
  // Opacity 255 or more counts as opaque; below that the blend weight is opacity + 1.
  int opacity = std::clamp(sheet.Opacity(), 0, 255);
  return {sheet.ColorTable().data(), sheet.Transparent(), opacity >= 255, opacity + 1};
}

// One blit: a rectangle of target pixels, each taking its source pixel. Null
// `columns` or `rows` mean 1:1; otherwise they hold source offsets relative to
// `from`. Rows that repeat the previous source row are copied when opaque.
struct BlitJob {
  uint16_t* to;
  // Strides count elements: 16-bit pixels for `to`, index bytes for `from`.
  int toStride;
  const uint8_t* from;
  int fromStride;
  const int* columns;
  const int* rows;
  int width, height;
};

// The two flags are template parameters, so the per-pixel tests are fixed per instantiation.
template <bool kSkipZero, bool kOpaque>
void BlitRows(const BlitJob& job, const BlitMode& mode) {
  for (int y = 0; y < job.height; ++y) {
    uint16_t* to = job.to + size_t(y) * job.toStride;
    // The reuse is limited to opaque, non-skipping blits, where a target row depends only on its
    // source row; enlarged rows repeat their source row often.
    if (!kSkipZero && kOpaque && job.rows && y > 0 && job.rows[y] == job.rows[y - 1]) {
      std::memcpy(to, to - job.toStride, size_t(job.width) * 2);
      continue;
    }
    const uint8_t* from = job.from + size_t(job.rows ? job.rows[y] : y) * job.fromStride;
    for (int i = 0; i < job.width; ++i) {
      uint8_t index = job.columns ? from[job.columns[i]] : from[i];
      if (kSkipZero && index == 0) continue;
      uint16_t color = mode.table[index];
      to[i] = kOpaque ? color : Blend(color, to[i], mode.weight);
    }
  }
}

void Blit(const BlitJob& job, const BlitMode& mode) {
  // Chooses one of the four BlitRows instantiations from the mode.
  if (mode.skipZero)
    mode.opaque ? BlitRows<true, true>(job, mode) : BlitRows<true, false>(job, mode);
  else
    mode.opaque ? BlitRows<false, true>(job, mode) : BlitRows<false, false>(job, mode);
}

// Nearest-neighbour source coordinates for the target span [from, to) of an
// unclipped target span starting at `targetStart` with `targetSize` pixels,
// trimmed to the part whose source lies inside [0, sourceLimit). The buffer is
// reused between calls, so small blits allocate nothing.
struct AxisMap {
  int first = 0;  // first target coordinate drawn
  int count = 0;
  const int* source = nullptr;
};

// Example: targetStart −2, targetSize 4, sourceSize 2, span [0, 2): start=4, so quotient 1 and
// remainder 0, wholeStep 0, partStep 2. Both target pixels map to source 1, and the remainder
// reaches 4 after the second, moving quotient to 2.
AxisMap MapAxis(std::vector<int>& buffer, int from, int to, int targetStart, int targetSize, int sourceStart,
                int sourceSize, int sourceLimit) {
  if (to <= from) return {};
  buffer.resize(size_t(to - from));
  AxisMap map{from, 0, buffer.data()};
  // (t - targetStart) × sourceSize / targetSize, stepped without a division per pixel.
  const int64_t start = int64_t(from - targetStart) * sourceSize;
  int quotient = int(start / targetSize), remainder = int(start % targetSize);
  const int wholeStep = sourceSize / targetSize, partStep = sourceSize % targetSize;
  for (int t = from; t < to; ++t) {
    const int s = quotient + sourceStart;
    // A source before 0 moves the first drawn target past this pixel; one at or past `sourceLimit`
    // ends the span.
    if (s < 0) {
      map.first = t + 1;
    } else if (s >= sourceLimit) {
      break;
    } else {
      buffer[size_t(map.count++)] = s;
    }
    quotient += wholeStep;
    remainder += partStep;
    if (remainder >= targetSize) remainder -= targetSize, ++quotient;
  }
  return map;
}

}  // namespace

void TPrismBoard::DrawSheet(int x, int y, const Rect& sourceRect, TPrismSheet& sheet) {
  Rect s = sourceRect;
  if (!ClipCopy(x, y, s, sheet.Width(), sheet.Height(), width_, height_)) return;
  // A 1:1 draw: no column or row maps.
  Blit(
      {Row(y) + x, width_, sheet.Row(s.top) + s.left, sheet.Width(), nullptr, nullptr, s.Width(), s.Height()},
      ModeOf(sheet, *this));
}

void TPrismBoard::StretchSheet(const Rect& destination, TPrismSheet& sheet, const Rect& sourceRect) {
  // Equal sizes skip scaling and take the direct path.
  if (destination.Width() == sourceRect.Width() && destination.Height() == sourceRect.Height()) {
    DrawSheet(destination.left, destination.top, sourceRect, sheet);
    return;
  }
  StretchPixels(destination, sheet, sheet.View(), sourceRect);
}

namespace {

// Source offsets k × sourceSize / targetSize for k < targetSize, remembered per
// axis (0 columns, 1 rows): a map view scales thousands of tiles alike.
const int* ScaleOffsets(int axis, int targetSize, int sourceSize) {
  // Example: targetSize 4, sourceSize 2 gives offsets 0, 0, 1, 1.
  struct Cached {
    int targetSize = -1, sourceSize = -1;
    std::vector<int> offsets;
  };
  // One cache per axis and thread holds one size pair, so the pointer stays valid until that axis
  // is asked for another size on the same thread.
  thread_local Cached cache[2];
  Cached& c = cache[axis];
  if (c.targetSize != targetSize || c.sourceSize != sourceSize) {
    c = {targetSize, sourceSize, std::vector<int>(size_t(targetSize))};
    for (int k = 0; k < targetSize; ++k) c.offsets[size_t(k)] = int(int64_t(k) * sourceSize / targetSize);
  }
  return c.offsets.data();
}

}  // namespace

void TPrismBoard::StretchPixels(const Rect& d, TPrismSheet& colors, const IndexedPixels& pixels,
                                const Rect& s) {
  if (d.IsEmpty() || s.IsEmpty()) return;
  // Column offsets relative to `firstColumn`; row offsets relative to `firstRow`.
  AxisMap columns, rows;
  int firstColumn = 0, firstRow = 0;
  // When destination and source both lie wholly inside, the cached offsets relative to s.left and
  // s.top are used; otherwise MapAxis trims both axes to the visible part.
  const bool inside = d.left >= 0 && d.top >= 0 && d.right <= width_ && d.bottom <= height_ && s.left >= 0 &&
                      s.top >= 0 && s.right <= pixels.width && s.bottom <= pixels.height;
  if (inside) {
    columns = {d.left, d.Width(), ScaleOffsets(0, d.Width(), s.Width())};
    rows = {d.top, d.Height(), ScaleOffsets(1, d.Height(), s.Height())};
    firstColumn = s.left, firstRow = s.top;
  } else {
    thread_local std::vector<int> columnBuffer, rowBuffer;
    columns = MapAxis(columnBuffer, std::max(d.left, 0), std::min(d.right, width_), d.left, d.Width(), s.left,
                      s.Width(), pixels.width);
    rows = MapAxis(rowBuffer, std::max(d.top, 0), std::min(d.bottom, height_), d.top, d.Height(), s.top,
                   s.Height(), pixels.height);
    // Nothing visible on either axis means nothing is drawn.
    if (columns.count == 0 || rows.count == 0) return;
    firstColumn = columns.source[0];
    // Columns are rebased onto their first source column so `from` can start there; rows stay
    // absolute, with firstRow 0.
    for (int i = 0; i < columns.count; ++i) columnBuffer[size_t(i)] -= firstColumn;
  }

  const uint8_t* from = pixels.data + size_t(firstRow) * pixels.stride + firstColumn;
  Blit({Row(rows.first) + columns.first, width_, from, pixels.stride, columns.source, rows.source,
        columns.count, rows.count},
       ModeOf(colors, *this));
}

void TPrismBoard::DrawSheetZoomed(double centreX, double centreY, double zoom, int halfHeight, int halfWidth,
                                  const Rect& sourceRect, TPrismSheet& sheet) {
  // With zoom 1 the sheet is drawn unscaled with its top-left at the rounded point.
  auto round = [](double v) { return int(std::lround(v)); };
  if (zoom == 1) {
    DrawSheet(round(centreX - halfWidth), round(centreY - halfHeight), sourceRect, sheet);
    return;
  }
  // Centre (100,50), zoom 2, halfWidth 16 and halfHeight 8 give the rectangle (68,34)–(132,66).
  Rect destination{round(centreX - zoom * halfWidth), round(centreY - zoom * halfHeight),
                   round(centreX + zoom * halfWidth), round(centreY + zoom * halfHeight)};
  StretchSheet(destination, sheet, sourceRect);
}

ImageBitmap TPrismBoard::ToBitmap() const {
  ImageBitmap bitmap(width_, height_, 24);
  for (int y = 0; y < height_; ++y) {
    uint8_t* to = bitmap.Row(y);
    for (int x = 0; x < width_; ++x) {
      RgbColor c = ColorOf565(Row(y)[x]);
      // Each 24-bit pixel is written as blue, green, red.
      to[x * 3] = c.blue, to[x * 3 + 1] = c.green, to[x * 3 + 2] = c.red;
    }
  }
  return bitmap;
}

std::optional<ImageBitmap> TPrismBoard::ToIndexedBitmap() const {
  // Maps each 565 value to its assigned palette index, or −1 before it is first seen.
  std::vector<int16_t> indexOf(65536, -1);
  ImageBitmap bitmap(width_, height_, 8);
  int used = 0;
  for (int y = 0; y < height_; ++y) {
    const uint16_t* from = Row(y);
    uint8_t* to = bitmap.Row(y);
    for (int x = 0; x < width_; ++x) {
      int16_t& index = indexOf[from[x]];
      if (index < 0) {
        // Indices are given out in order of first appearance; the 257th distinct colour makes the
        // conversion fail.
        if (used == 256) return std::nullopt;
        bitmap.Colors()[used] = ColorOf565(from[x]);
        index = int16_t(used++);
      }
      to[x] = uint8_t(index);
    }
  }
  return bitmap;
}

}  // namespace tessaly
