#include "core/graphics/PrismPng.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/graphics/ZlibStreams.h"
#include "core/storage/FileIo.h"

namespace tessaly {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

constexpr uint32_t ChunkType(const char (&name)[5]) {
  return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 |
         uint32_t(uint8_t(name[2])) << 8 | uint8_t(name[3]);
}
constexpr uint32_t kIHDR = ChunkType("IHDR");
constexpr uint32_t kPLTE = ChunkType("PLTE");
constexpr uint32_t kIDAT = ChunkType("IDAT");
constexpr uint32_t kIEND = ChunkType("IEND");

[[noreturn]] void Invalid() {
  throw GraphicError(kInvalidPng);
}

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void WriteU32(Bytes& out, uint32_t v) {
  out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return uint8_t(a);
  return uint8_t(pb <= pc ? b : c);
}

// Reverses the standard filter of one row in place; `row[0]` is the filter type.
void Unfilter(uint8_t* row, const uint8_t* previous, size_t length, size_t bpp) {
  uint8_t* cur = row + 1;
  const uint8_t* up = previous + 1;
  size_t n = length - 1;
  switch (row[0]) {
    case 0:
      break;
    case 1:
      for (size_t i = bpp; i < n; ++i) cur[i] = uint8_t(cur[i] + cur[i - bpp]);
      break;
    case 2:
      for (size_t i = 0; i < n; ++i) cur[i] = uint8_t(cur[i] + up[i]);
      break;
    case 3:
      for (size_t i = 0; i < n; ++i) cur[i] = uint8_t(cur[i] + ((i >= bpp ? cur[i - bpp] : 0) + up[i]) / 2);
      break;
    case 4:
      for (size_t i = 0; i < n; ++i) {
        int left = i >= bpp ? cur[i - bpp] : 0, upLeft = i >= bpp ? up[i - bpp] : 0;
        cur[i] = uint8_t(cur[i] + Paeth(left, up[i], upLeft));
      }
      break;
    default:
      Invalid();
  }
}

// Decodes the rows of the image from the IDAT data as it arrives.
class RowDecoder {
 public:
  explicit RowDecoder(ImageBitmap& bitmap)
      : bitmap_(bitmap),
        bpp_(bitmap.BytesPerPixel()),
        rowLength_(bitmap.RowBytes() + 1),
        current_(rowLength_, 0),
        previous_(rowLength_, 0) {}

  // Feeds the data of one IDAT chunk.
  void Feed(std::span<const uint8_t> data) {
    inflater_.z.next_in = const_cast<Bytef*>(data.data());
    inflater_.z.avail_in = uInt(data.size());
    while (!Finished() && inflater_.z.avail_in > 0) {
      inflater_.z.next_out = current_.data() + filled_;
      inflater_.z.avail_out = uInt(rowLength_ - filled_);
      int result = inflate(&inflater_.z, Z_NO_FLUSH);
      // Anything but progress or a clean end (a preset dictionary, corrupt data) is an error.
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) throw ZlibError();
      filled_ = rowLength_ - inflater_.z.avail_out;
      if (filled_ == rowLength_) FinishRow();
      if (result == Z_STREAM_END) streamEnded_ = true;
      if (result == Z_BUF_ERROR) break;
    }
  }

  // A row is half decoded and its data has to continue in the next chunk.
  bool InsideRow() const { return !Finished() && filled_ > 0; }

 private:
  bool Finished() const { return streamEnded_ || nextRow_ >= bitmap_.Height(); }

  void FinishRow() {
    Unfilter(current_.data(), previous_.data(), rowLength_, bpp_);
    uint8_t* target = bitmap_.Row(nextRow_);
    std::memcpy(target, current_.data() + 1, rowLength_ - 1);
    if (bpp_ == 3) {
      for (size_t i = 0; i + 2 < rowLength_ - 1; i += 3) std::swap(target[i], target[i + 2]);
    }
    std::swap(current_, previous_);
    filled_ = 0;
    ++nextRow_;
  }

  ImageBitmap& bitmap_;
  size_t bpp_;
  size_t rowLength_;
  Bytes current_, previous_;
  size_t filled_ = 0;
  int nextRow_ = 0;
  bool streamEnded_ = false;
  Inflater inflater_;
};

ImageBitmap HeaderBitmap(std::span<const uint8_t> data) {
  if (data.size() != 13) Invalid();
  uint32_t width = ReadU32(data.data()), height = ReadU32(data.data() + 4);
  uint8_t depth = data[8], colorType = data[9], interlace = data[12];
  if (depth != 8 || (colorType != 2 && colorType != 3) || interlace != 0) throw GraphicError(kUnsupportedPng);
  if (width == 0 || height == 0 || width > kMaxChunkLength || height > kMaxChunkLength) Invalid();
  CheckImageSize(width, height, kInvalidPng);
  return ImageBitmap(int(width), int(height), colorType == 3 ? 8 : 24);
}

void ApplyPalette(ImageBitmap& bitmap, std::span<const uint8_t> data) {
  if (data.size() > 768 || data.size() % 3 != 0) Invalid();
  bitmap.Colors() = Palette{};
  for (size_t i = 0; i * 3 < data.size(); ++i)
    bitmap.Colors()[i] = {data[i * 3], data[i * 3 + 1], data[i * 3 + 2]};
}

}  // namespace

ImageBitmap ReadPng(std::span<const uint8_t> file) {
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) Invalid();
  ImageBitmap bitmap;
  std::optional<RowDecoder> rows;
  size_t pos = 8;
  for (;;) {
    if (file.size() - pos < 8) Invalid();
    uint32_t length = ReadU32(file.data() + pos);
    uint32_t type = ReadU32(file.data() + pos + 4);
    pos += 8;
    if (length > kMaxChunkLength || file.size() - pos < size_t(length) + 4) Invalid();
    std::span<const uint8_t> data = file.subspan(pos, length);
    pos += size_t(length) + 4;  // the CRC is not checked

    if (rows && rows->InsideRow() && type != kIDAT) Invalid();
    if (type == kIHDR) {
      if (rows) Invalid();
      bitmap = HeaderBitmap(data);
      rows.emplace(bitmap);
    } else if (type == kPLTE) {
      if (!rows) Invalid();
      ApplyPalette(bitmap, data);
    } else if (type == kIDAT) {
      if (!rows) Invalid();
      rows->Feed(data);
    } else if (type == kIEND) {
      if (length != 0) Invalid();
      break;
    }
  }
  return bitmap;
}

namespace {

void WriteChunk(Bytes& out, uint32_t type, std::span<const uint8_t> data) {
  WriteU32(out, uint32_t(data.size()));
  size_t typeAt = out.size();
  WriteU32(out, type);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + typeAt, uInt(out.size() - typeAt));
  WriteU32(out, uint32_t(crc));
}

// Feeds bytes to the compressor and writes every full 64 KiB of output as one IDAT chunk.
class IdatWriter {
 public:
  explicit IdatWriter(Bytes& out) : out_(out), buffer_(kBufferSize) { Reset(); }

  void Write(const uint8_t* data, size_t size, int flush) {
    deflater_.z.next_in = const_cast<Bytef*>(data);
    deflater_.z.avail_in = uInt(size);
    for (;;) {
      int result = deflate(&deflater_.z, flush);
      if (result < 0 && result != Z_BUF_ERROR) throw ZlibError();
      if (deflater_.z.avail_out == 0) {
        WriteChunk(out_, kIDAT, buffer_);
        Reset();
        continue;
      }
      if (flush == Z_FINISH ? result == Z_STREAM_END : deflater_.z.avail_in == 0) break;
    }
  }

  void Finish() {
    Write(nullptr, 0, Z_FINISH);
    size_t used = kBufferSize - deflater_.z.avail_out;
    if (used > 0) WriteChunk(out_, kIDAT, std::span<const uint8_t>(buffer_.data(), used));
  }

 private:
  static constexpr size_t kBufferSize = 65536;
  void Reset() {
    deflater_.z.next_out = buffer_.data();
    deflater_.z.avail_out = uInt(kBufferSize);
  }
  Bytes& out_;
  Bytes buffer_;
  Deflater deflater_;
};

}  // namespace

Bytes WritePng(const ImageBitmap& bitmap) {
  if (bitmap.Empty()) throw GraphicError("Bitmap is empty.");  // PNG has no empty images
  ImageBitmap copy = bitmap;
  if (copy.Indexed())
    copy.ConvertTo8Bits();
  else
    copy.ConvertTo24Bits();

  Bytes out(kSignature, kSignature + 8);
  Bytes header;
  WriteU32(header, uint32_t(copy.Width()));
  WriteU32(header, uint32_t(copy.Height()));
  header.insert(header.end(), {8, uint8_t(copy.Indexed() ? 3 : 2), 0, 0, 0});
  WriteChunk(out, kIHDR, header);
  if (copy.Indexed()) {
    Bytes palette;
    for (const RgbColor& c : copy.Colors()) palette.insert(palette.end(), {c.red, c.green, c.blue});
    WriteChunk(out, kPLTE, palette);
  }
  IdatWriter idat(out);
  Bytes row(copy.RowBytes() + 1, 0);
  for (int y = 0; y < copy.Height(); ++y) {
    std::memcpy(row.data() + 1, copy.Row(y), copy.RowBytes());
    if (!copy.Indexed()) {
      for (size_t i = 1; i + 2 < row.size(); i += 3) std::swap(row[i], row[i + 2]);
    }
    idat.Write(row.data(), row.size(), Z_NO_FLUSH);
  }
  idat.Finish();
  WriteChunk(out, kIEND, {});
  return out;
}

ImageBitmap ReadPngFile(const std::filesystem::path& path) {
  return ReadPng(ReadWholeFile(path));
}

void WritePngFile(const ImageBitmap& bitmap, const std::filesystem::path& path) {
  WriteFileAtomically(path, WritePng(bitmap));
}

}  // namespace tessaly
