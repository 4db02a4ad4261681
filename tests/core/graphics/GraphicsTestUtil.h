// Helpers shared by the graphics tests: fixture paths, the pixel rules of the
// fixtures (tests/data/graphics/make_fixtures.py), PNG chunk building with
// zlib, and running outside tools when they are installed.
#pragma once

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/graphics/ImageBitmap.h"

namespace tessaly::test {

// Joins the data directory given by the TESSALY_TEST_DATA_DIR macro with its graphics folder and
// the file name.
inline std::filesystem::path GraphicsFixture(const std::string& name) {
  return std::filesystem::path(TESSALY_TEST_DATA_DIR) / "graphics" / name;
}

// Reads the whole file in binary mode; if the file cannot be opened the result is simply empty,
// not an error.
inline Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Pixel rules of the fixtures.
constexpr int kFixtureWidth = 13, kFixtureHeight = 5;
// Palette index of fixture pixel (x, y), always 0 to 15; for example (3, 2) gives (21 + 26) % 16 =
// 15.
inline int FixtureIndex(int x, int y) {
  return (x * 7 + y * 13) % 16;
}
// Colour of palette entry i; for i = 15 that is {255, 0, 600 % 256 = 88}.
inline RgbColor FixturePalette(int i) {
  return {uint8_t(17 * i), uint8_t(255 - 17 * i), uint8_t(i * 40 % 256)};
}
// Within the 13 × 5 fixture no channel wraps: the largest values are 12 × 19 = 228, 4 × 60 = 240
// and 16 × 15 = 240.
inline RgbColor FixtureRgb(int x, int y) {
  return {uint8_t(x * 19), uint8_t(y * 60), uint8_t((x + y) * 15)};
}

inline void PutU32BE(Bytes& out, uint32_t v) {
  out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

// Length counts only the data, and the CRC covers type plus data, which is why `at` marks where
// the type starts. The type must have four characters.
inline void AppendChunk(Bytes& out, const char* type, const Bytes& data) {
  PutU32BE(out, uint32_t(data.size()));
  size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32BE(out, uint32_t(crc32(0, out.data() + at, uInt(out.size() - at))));
}

inline Bytes PngSignature() {
  return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
}

// Thirteen bytes: big-endian width and height, depth, colour type, then zero compression, filter
// and interlace methods.
inline Bytes IhdrData(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType) {
  Bytes d;
  PutU32BE(d, width);
  PutU32BE(d, height);
  d.insert(d.end(), {depth, colorType, 0, 0, 0});
  return d;
}

// compressBound sizes the buffer for the worst case, and the buffer is then cut to the length
// compress reports.
inline Bytes Compress(const Bytes& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  Bytes out(size);
  compress(out.data(), &size, raw.data(), uLong(raw.size()));
  out.resize(size);
  return out;
}

inline bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command; true on exit status 0.
inline bool RunCommand(const std::string& command) {
  return std::system(command.c_str()) == 0;
}

}  // namespace tessaly::test
