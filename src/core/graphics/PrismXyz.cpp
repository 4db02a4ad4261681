/*
 * Reads and writes XYZ images. The format is an 8-byte header (signature, then little-endian
 * 16-bit width and height) followed by one zlib stream that inflates to 768 palette bytes and then
 * one index byte per pixel. Reading checks the header, inflates into a buffer sized from it in a
 * single call, and splits the result into palette and pixels. Writing converts a copy to 8 bits,
 * packs the palette and pixels the same way, and deflates them in one call. The file helpers add
 * whole-file reading and atomic writing.
 */
#include "core/graphics/PrismXyz.h"

#include <algorithm>
#include <cstring>

#include "core/graphics/ZlibStreams.h"
#include "core/storage/FileIo.h"

namespace tessaly {

namespace {

constexpr char kSignature[4] = {'X', 'Y', 'Z', '1'};
constexpr size_t kHeaderSize = 8;
constexpr size_t kPaletteBytes = 768;
const char* const kInvalid = "Invalid XYZ Image";

// Little-endian: bytes 0x40, 0x01 give 0x0140 = 320.
int ReadU16(const uint8_t* p) {
  return p[0] | p[1] << 8;
}
void WriteU16(Bytes& out, int v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

}  // namespace

ImageBitmap ReadXyz(std::span<const uint8_t> file) {
  // Eight bytes must be present before the width at offset 4 and the height at offset 6 can be
  // read.
  if (file.size() < kHeaderSize || std::memcmp(file.data(), kSignature, 4) != 0) throw GraphicError(kInvalid);
  int width = ReadU16(file.data() + 4);
  int height = ReadU16(file.data() + 6);
  CheckImageSize(width, height, kInvalid);
  ImageBitmap bitmap(width, height, 8);

  Inflater inflater;
  // Zero-filled and sized from the header, for example 768 + 320 × 240 = 77 568 bytes; inflate
  // never writes past this size.
  Bytes raw(kPaletteBytes + size_t(width) * height, 0);
  std::span<const uint8_t> packed = file.subspan(kHeaderSize);
  inflater.z.next_in = const_cast<Bytef*>(packed.data());
  inflater.z.avail_in = uInt(packed.size());
  inflater.z.next_out = raw.data();
  inflater.z.avail_out = uInt(raw.size());
  // Only negative zlib codes raise ZlibError; any non-negative result is accepted as it stands.
  if (inflate(&inflater.z, Z_FINISH) < 0) throw ZlibError();

  // Entries are stored as consecutive red, green and blue bytes, so entry i starts at byte 3i.
  for (int i = 0; i < 256; ++i) bitmap.Colors()[i] = {raw[i * 3], raw[i * 3 + 1], raw[i * 3 + 2]};
  std::copy(raw.begin() + kPaletteBytes, raw.end(), bitmap.Pixels().begin());
  return bitmap;
}

Bytes WriteXyz(const ImageBitmap& bitmap) {
  // The header holds each dimension in 16 bits.
  if (bitmap.Width() > 0xFFFF || bitmap.Height() > 0xFFFF) {
    throw GraphicError("An XYZ image can be at most 65535 pixels wide and high");
  }
  // Converting a copy leaves the caller's bitmap at its own depth.
  ImageBitmap copy = bitmap;
  copy.ConvertTo8Bits();
  Deflater deflater;

  Bytes raw;
  raw.reserve(kPaletteBytes + copy.Pixels().size());
  // The reader takes the first 768 bytes as the palette, so the pixels must follow the palette
  // bytes directly.
  for (const RgbColor& c : copy.Colors()) raw.insert(raw.end(), {c.red, c.green, c.blue});
  raw.insert(raw.end(), copy.Pixels().begin(), copy.Pixels().end());

  Bytes out(kSignature, kSignature + 4);
  WriteU16(out, copy.Width());
  WriteU16(out, copy.Height());
  // deflateBound is the most one Z_FINISH call can produce, so the single deflate call below has
  // room to reach Z_STREAM_END.
  size_t bound = deflateBound(&deflater.z, uLong(raw.size()));
  out.resize(kHeaderSize + bound);
  deflater.z.next_in = raw.data();
  deflater.z.avail_in = uInt(raw.size());
  deflater.z.next_out = out.data() + kHeaderSize;
  deflater.z.avail_out = uInt(bound);
  if (deflate(&deflater.z, Z_FINISH) != Z_STREAM_END) throw ZlibError();
  // Trims the output to the header plus the compressed bytes actually written.
  out.resize(kHeaderSize + deflater.z.total_out);
  return out;
}

ImageBitmap ReadXyzFile(const std::filesystem::path& path) {
  return ReadXyz(ReadWholeFile(path));
}

void WriteXyzFile(const ImageBitmap& bitmap, const std::filesystem::path& path) {
  WriteFileAtomically(path, WriteXyz(bitmap));
}

}  // namespace tessaly
