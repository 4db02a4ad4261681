#include "core/graphics/PrismPng.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>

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

constexpr size_t kIdatSize = 65536;

// One band of rows compressed on its own: raw deflate data, and the Adler-32
// and length of what went in.
struct DeflatedPart {
  Bytes data;
  uLong adler = 1;
  size_t length = 0;
};

// The image row as PNG stores it (truecolour in RGB order), without a filter byte.
void RawRow(const ImageBitmap& image, int y, uint8_t* out) {
  std::memcpy(out, image.Row(y), image.RowBytes());
  if (!image.Indexed()) {
    for (size_t i = 0; i + 2 < image.RowBytes(); i += 3) std::swap(out[i], out[i + 2]);
  }
}

// Writes filter type and filtered bytes of `raw` to `out` (length + 1 bytes).
// Indexed rows are not filtered (the recommended choice for palette pictures,
// and the one that keeps tile patterns repeating byte for byte); truecolour
// rows take the filter whose bytes have the smallest sum of magnitudes.
void FilterRow(const uint8_t* raw, const uint8_t* prior, size_t length, bool indexed, Bytes& candidate,
               uint8_t* out) {
  if (indexed) {
    out[0] = 0;
    std::memcpy(out + 1, raw, length);
    return;
  }
  constexpr size_t kBpp = 3;
  uint64_t best = UINT64_MAX;
  for (uint8_t type = 0; type <= 4; ++type) {
    if (prior == nullptr && (type == 2 || type == 3 || type == 4))
      continue;  // same as 0 or 1 on the first row
    uint64_t sum = 0;
    for (size_t i = 0; i < length; ++i) {
      const int left = i >= kBpp ? raw[i - kBpp] : 0;
      const int up = prior ? prior[i] : 0;
      const int upLeft = prior && i >= kBpp ? prior[i - kBpp] : 0;
      const int predictor = type == 0   ? 0
                            : type == 1 ? left
                            : type == 2 ? up
                            : type == 3 ? (left + up) / 2
                                        : Paeth(left, up, upLeft);
      const auto value = uint8_t(raw[i] - predictor);
      candidate[i] = value;
      sum += value < 128 ? value : 256 - value;
    }
    if (sum < best) {
      best = sum;
      out[0] = type;
      std::memcpy(out + 1, candidate.data(), length);
    }
  }
}

// The rows [firstRow, endRow) as PNG stores them, each after its filter type
// byte, deflated. Only the last part ends the stream; the others end on a
// byte boundary so that the parts can be joined.
DeflatedPart DeflateRows(const ImageBitmap& image, int firstRow, int endRow, bool last) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw ZlibError();
  DeflatedPart part;
  Bytes row(image.RowBytes() + 1, 0);
  Bytes buffer(kIdatSize);
  auto pump = [&](int flush) {
    for (;;) {
      z.next_out = buffer.data();
      z.avail_out = uInt(buffer.size());
      int result = deflate(&z, flush);
      if (result == Z_STREAM_ERROR) {
        deflateEnd(&z);
        throw ZlibError();
      }
      part.data.insert(part.data.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
      if (z.avail_out != 0 && z.avail_in == 0 && (flush != Z_FINISH || result == Z_STREAM_END)) break;
    }
  };
  const size_t length = image.RowBytes();
  Bytes raw(length), prior(length), candidate(length);
  if (firstRow > 0) RawRow(image, firstRow - 1, prior.data());
  for (int y = firstRow; y < endRow; ++y) {
    RawRow(image, y, raw.data());
    FilterRow(raw.data(), y > 0 ? prior.data() : nullptr, length, image.Indexed(), candidate, row.data());
    std::swap(raw, prior);
    part.adler = adler32(part.adler, row.data(), uInt(row.size()));
    part.length += row.size();
    z.next_in = row.data();
    z.avail_in = uInt(row.size());
    pump(Z_NO_FLUSH);
  }
  pump(last ? Z_FINISH : Z_SYNC_FLUSH);
  deflateEnd(&z);
  return part;
}

// The zlib stream of the image's rows. A large picture is compressed in two
// halves at once, joined the way parallel gzip tools join theirs: the second
// half starts without the first one's history, which costs a few bytes.
Bytes CompressedRows(const ImageBitmap& image) {
  constexpr size_t kParallelFrom = size_t(1) << 20;
  const bool split = image.RowBytes() * size_t(image.Height()) >= kParallelFrom && image.Height() >= 2;
  const int middle = split ? image.Height() / 2 : image.Height();
  DeflatedPart second;
  std::exception_ptr failure;
  std::thread worker;
  if (split) {
    worker = std::thread([&] {
      try {
        second = DeflateRows(image, middle, image.Height(), true);
      } catch (...) {
        failure = std::current_exception();
      }
    });
  }
  DeflatedPart first;
  try {
    first = DeflateRows(image, 0, middle, !split);
  } catch (...) {
    if (worker.joinable()) worker.join();
    throw;
  }
  if (worker.joinable()) worker.join();
  if (failure) std::rethrow_exception(failure);

  Bytes stream = {0x78, 0x9C};  // deflate, 32 KiB window, default level
  stream.insert(stream.end(), first.data.begin(), first.data.end());
  uLong adler = first.adler;
  if (split) {
    stream.insert(stream.end(), second.data.begin(), second.data.end());
    adler = adler32_combine(first.adler, second.adler, z_off_t(second.length));
  }
  WriteU32(stream, uint32_t(adler));
  return stream;
}

}  // namespace

Bytes WritePng(const ImageBitmap& bitmap) {
  if (bitmap.Empty()) throw GraphicError("Bitmap is empty.");  // PNG has no empty images
  const ImageBitmap* image = &bitmap;
  ImageBitmap converted;
  if (bitmap.BitsPerPixel() != 8 && bitmap.BitsPerPixel() != 24) {
    converted = bitmap;
    if (converted.Indexed())
      converted.ConvertTo8Bits();
    else
      converted.ConvertTo24Bits();
    image = &converted;
  }

  Bytes out(kSignature, kSignature + 8);
  Bytes header;
  WriteU32(header, uint32_t(image->Width()));
  WriteU32(header, uint32_t(image->Height()));
  header.insert(header.end(), {8, uint8_t(image->Indexed() ? 3 : 2), 0, 0, 0});
  WriteChunk(out, kIHDR, header);
  if (image->Indexed()) {
    Bytes palette;
    for (const RgbColor& c : image->Colors()) palette.insert(palette.end(), {c.red, c.green, c.blue});
    WriteChunk(out, kPLTE, palette);
  }
  const Bytes stream = CompressedRows(*image);
  for (size_t at = 0; at < stream.size(); at += kIdatSize) {
    WriteChunk(out, kIDAT,
               std::span<const uint8_t>(stream).subspan(at, std::min(kIdatSize, stream.size() - at)));
  }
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
