/*
 * Reads and writes Windows BMP files. ReadBmp parses the header in either the 12-byte core form or
 * the 40-byte-or-larger info form, checks depth, compression and size, then fills the palette and
 * the pixels from plain rows or from RLE8 or RLE4 runs. WriteBmp always writes an uncompressed
 * bottom-up file with a 40-byte header: 8 bits with a full 256-entry palette for indexed images,
 * otherwise 24 bits.
 */
#include "core/graphics/PrismBmp.h"

#include <cstring>

namespace tessaly {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kCoreHeaderSize = 12;
// Compression codes of the info header; CheckHeader rejects any other value.
enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2 };

[[noreturn]] void Invalid() {
  throw GraphicError(kInvalidBmp);
}

uint32_t U16(const uint8_t* p) {
  return p[0] | p[1] << 8;
}
uint32_t U32(const uint8_t* p) {
  // Little-endian readers; p[3] is widened before the shift by 24 so a byte above 127 does not
  // overflow a signed int.
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

struct BmpHeader {
  int64_t width = 0;
  int64_t height = 0;  // negative: rows stored top first
  uint32_t bits = 0;
  uint32_t compression = kRgb;
  uint32_t colorsUsed = 0;
  size_t paletteAt = 0;
  size_t paletteEntrySize = 4;
  size_t pixelsAt = 0;
};

BmpHeader ReadHeader(std::span<const uint8_t> file) {
  // The 14-byte file header and the 4-byte info size must be present before any field is read.
  if (file.size() < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') Invalid();
  BmpHeader h;
  h.pixelsAt = U32(file.data() + 10);
  const uint8_t* info = file.data() + kFileHeaderSize;
  uint32_t infoSize = U32(info);
  // The whole info header must fit in the file; subtraction is used because the file holds at
  // least 18 bytes here.
  if (infoSize < kCoreHeaderSize || file.size() - kFileHeaderSize < infoSize) Invalid();
  if (infoSize == kCoreHeaderSize) {
    // Core headers carry 16-bit unsigned dimensions, no compression and 3-byte palette entries.
    h.width = U16(info + 4);
    h.height = U16(info + 6);
    h.bits = U16(info + 10);
    h.paletteEntrySize = 3;
  } else {
    if (infoSize < kInfoHeaderSize) Invalid();
    // The signed 32-bit fields are kept in 64 bits, so the later negation of a negative height
    // cannot overflow.
    h.width = int32_t(U32(info + 4));
    h.height = int32_t(U32(info + 8));
    h.bits = U16(info + 14);
    h.compression = U32(info + 16);
    h.colorsUsed = U32(info + 32);
  }
  // The palette follows the info header directly, whatever size that header has.
  h.paletteAt = kFileHeaderSize + infoSize;
  return h;
}

void CheckHeader(const BmpHeader& h) {
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24) throw GraphicError(kUnsupportedBmp);
  // RLE8 is accepted only at 8 bits and RLE4 only at 4 bits.
  bool rleFits = (h.compression == kRle8 && h.bits == 8) || (h.compression == kRle4 && h.bits == 4);
  if (h.compression != kRgb && !rleFits) throw GraphicError(kUnsupportedBmp);
  if (h.width < 0 || h.height == INT32_MIN) Invalid();
  // Run-length data is always stored bottom up, so a top-down height with compression is refused.
  if (h.compression != kRgb && h.height < 0) Invalid();
  CheckImageSize(h.width, h.height < 0 ? -h.height : h.height, kInvalidBmp);
}

void ReadPalette(std::span<const uint8_t> file, const BmpHeader& h, ImageBitmap& bitmap) {
  if (h.bits > 8) return;
  // A colorsUsed of 0 means the full 2^bits entries; 4 bits gives 16.
  size_t count = h.colorsUsed ? h.colorsUsed : size_t(1) << h.bits;
  if (count > 256) Invalid();
  // Division is used so that count × entry size cannot overflow.
  if (h.paletteAt > file.size() || (file.size() - h.paletteAt) / h.paletteEntrySize < count) Invalid();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = file.data() + h.paletteAt + i * h.paletteEntrySize;
    bitmap.Colors()[i] = {e[2], e[1], e[0]};
  }
}

// Index of pixel x in a packed row of 1, 4 or 8 bits per pixel.
uint8_t PackedIndex(const uint8_t* row, int x, uint32_t bits) {
  if (bits == 8) return row[x];
  // At 4 bits the high nibble is the left pixel: x = 3 reads the low nibble of byte 1.
  if (bits == 4) return (x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4;
  // At 1 bit the most significant bit is the leftmost pixel: x = 10 reads bit 5 of byte 1.
  return (row[x / 8] >> (7 - x % 8)) & 1;
}

void ReadUncompressed(std::span<const uint8_t> pixels, const BmpHeader& h, ImageBitmap& bitmap) {
  // Rows are padded to four bytes: width 5 at 4 bits gives (20 + 31) / 32 × 4 = 4 bytes.
  size_t stride = (size_t(h.width) * h.bits + 31) / 32 * 4;
  // Division is used so that stride × height cannot overflow.
  if (pixels.size() / stride < size_t(bitmap.Height())) Invalid();
  for (int row = 0; row < bitmap.Height(); ++row) {
    const uint8_t* source = pixels.data() + size_t(row) * stride;
    // A positive height stores the bottom row first, so rows are flipped into the top-first
    // bitmap.
    uint8_t* target = bitmap.Row(h.height < 0 ? row : bitmap.Height() - 1 - row);
    if (h.bits == 24) {
      // 24-bit BMP rows are already blue, green, red, the bitmap's own layout.
      std::memcpy(target, source, bitmap.RowBytes());
    } else {
      for (int x = 0; x < bitmap.Width(); ++x) target[x] = PackedIndex(source, x, h.bits);
    }
  }
}

// Run-length data (RLE8 or RLE4), rows bottom first. Encoders may run into the
// row's padding (up to the next 4-byte boundary); those pixels are dropped.
// Runs beyond the padding and deltas that leave the image are errors.
void ReadRunLength(std::span<const uint8_t> data, const BmpHeader& h, ImageBitmap& bitmap) {
  const bool nibbles = h.compression == kRle4;
  const int width = bitmap.Width(), height = bitmap.Height();
  // The pixel count up to the row's 4-byte boundary: width 5 at 8 bits gives (40 + 31) / 32 × 32 /
  // 8 = 8.
  const int paddedWidth = int((size_t(width) * h.bits + 31) / 32 * 32 / h.bits);
  int x = 0, y = 0;  // y counts from the bottom row
  size_t pos = 0;
  auto next = [&]() -> uint8_t {
    if (pos >= data.size()) Invalid();
    return data[pos++];
  };
  auto put = [&](int count, auto valueAt) {
    // A run must end within the padded row; pixels past the width still advance x but are not
    // stored.
    if (y >= height || count > paddedWidth - x) Invalid();
    uint8_t* row = bitmap.Row(height - 1 - y);
    for (int i = 0; i < count && x + i < width; ++i) row[x + i] = valueAt(i);
    x += count;
  };
  // Data that ends without an end-of-bitmap code leaves the remaining pixels at zero.
  while (pos < data.size()) {
    int count = next();
    uint8_t value = next();
    if (count > 0) {
      // An encoded run repeats one byte; in RLE4 its two nibbles alternate, high nibble first.
      put(count, [&](int i) { return nibbles ? uint8_t(i % 2 ? value & 0x0F : value >> 4) : value; });
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      // Delta offsets are unsigned bytes that move right and towards the top; x and y may reach
      // the width or height but not pass them, and put checks again before any pixel is written.
      x += next();
      y += next();
      if (x > width || y > height) Invalid();
    } else {
      // Absolute mode: `value` literal pixels follow, packed two per byte in RLE4, so 5 pixels
      // take 3 bytes.
      size_t bytes = nibbles ? (value + 1) / 2 : value;
      if (data.size() - pos < bytes) Invalid();
      const uint8_t* literal = data.data() + pos;
      put(value, [&](int i) {
        return nibbles ? uint8_t(i % 2 ? literal[i / 2] & 0x0F : literal[i / 2] >> 4) : literal[i];
      });
      // Literal data is padded to an even byte count: 3 bytes advance pos by 4.
      pos += (bytes + 1) / 2 * 2;
    }
  }
}

void WriteU16(Bytes& out, uint32_t v) {
  out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
}
void WriteU32(Bytes& out, uint32_t v) {
  out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

}  // namespace

ImageBitmap ReadBmp(std::span<const uint8_t> file) {
  BmpHeader h = ReadHeader(file);
  CheckHeader(h);
  ImageBitmap bitmap(int(h.width), int(h.height < 0 ? -h.height : h.height), h.bits == 24 ? 24 : int(h.bits));
  ReadPalette(file, h, bitmap);
  if (h.pixelsAt > file.size()) Invalid();
  std::span<const uint8_t> pixels = file.subspan(h.pixelsAt);
  // An empty image returns before the pixel data is examined; DecodeImage rejects it afterwards.
  if (bitmap.Empty()) return bitmap;
  if (h.compression == kRgb)
    ReadUncompressed(pixels, h, bitmap);
  else
    ReadRunLength(pixels, h, bitmap);
  return bitmap;
}

Bytes WriteBmp(const ImageBitmap& bitmap) {
  const bool indexed = bitmap.Indexed();
  // Indexed images of any depth are written at 8 bits with all 256 palette entries.
  const uint32_t bits = indexed ? 8 : 24;
  const size_t stride = (size_t(bitmap.Width()) * bits + 31) / 32 * 4;
  const uint32_t paletteBytes = indexed ? 1024 : 0;
  const uint32_t pixelsAt = uint32_t(kFileHeaderSize + kInfoHeaderSize + paletteBytes);
  const size_t imageBytes = stride * size_t(bitmap.Height());

  Bytes out{'B', 'M'};
  // File size is the pixel offset plus the pixel bytes: 10 × 2 indexed gives 14 + 40 + 1024 + 12 ×
  // 2 = 1102.
  WriteU32(out, uint32_t(pixelsAt + imageBytes));
  // The two reserved 16-bit fields are zero.
  WriteU32(out, 0);
  WriteU32(out, pixelsAt);
  WriteU32(out, kInfoHeaderSize);
  WriteU32(out, uint32_t(bitmap.Width()));
  WriteU32(out, uint32_t(bitmap.Height()));
  // One colour plane, as the format requires.
  WriteU16(out, 1);
  WriteU16(out, bits);
  WriteU32(out, kRgb);
  WriteU32(out, uint32_t(imageBytes));
  WriteU32(out, 2835);  // 72 dots per inch
  WriteU32(out, 2835);
  // Number of palette colours in use, followed by the important-colour count, where 0 means all.
  WriteU32(out, indexed ? 256 : 0);
  WriteU32(out, 0);
  if (indexed) {
    for (const RgbColor& c : bitmap.Colors()) out.insert(out.end(), {c.blue, c.green, c.red, 0});
  }
  out.reserve(out.size() + imageBytes);
  // Rows go out bottom first to match the positive height, each padded with zeros to the stride.
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    out.insert(out.end(), bitmap.Row(y), bitmap.Row(y) + bitmap.RowBytes());
    out.resize(out.size() + stride - bitmap.RowBytes(), 0);
  }
  return out;
}

}  // namespace tessaly
