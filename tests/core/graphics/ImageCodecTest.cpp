// The image codecs against fixtures written by Python's zlib and ImageMagick,
// damaged and hostile inputs, and our output read back by those tools.
#include <gtest/gtest.h>

#include <functional>

#include "GraphicsTestUtil.h"
#include "core/graphics/ImageFile.h"
#include "core/graphics/PrismBmp.h"
#include "core/graphics/PrismPng.h"
#include "core/graphics/PrismXyz.h"

namespace tessaly {
namespace {

using namespace test;

// One fixture with the depth the loader must report and the rule giving the expected colour of
// each pixel.
struct FixtureCase {
  const char* file;
  int bits;
  std::function<RgbColor(int, int)> color;
};

RgbColor IndexedColor(int x, int y) {
  return FixturePalette(FixtureIndex(x, y));
}
// White where x + y is a multiple of 3, so (0, 0) and (1, 2) are white and (1, 0) is black.
RgbColor MonoColor(int x, int y) {
  return (x + y) % 3 == 0 ? RgbColor{255, 255, 255} : RgbColor{0, 0, 0};
}

// Each fixture must load at 13 × 5 with its depth and the right colour at every pixel. The 8-bit
// BMP is checked against FixtureRgb, so its palette must reproduce the truecolour rule exactly.
TEST(ImageCodecTest, ReadsFixturesOfIndependentTools) {
  const FixtureCase cases[] = {
      {"indexed_filters.png", 8, IndexedColor},  {"indexed_split_idat.png", 8, IndexedColor},
      {"truecolor_filters.png", 24, FixtureRgb}, {"magick_truecolor.png", 24, FixtureRgb},
      {"indexed.xyz", 8, IndexedColor},          {"magick_24bit.bmp", 24, FixtureRgb},
      {"magick_8bit.bmp", 8, FixtureRgb},        {"magick_4bit.bmp", 4, IndexedColor},
      {"magick_1bit.bmp", 1, MonoColor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ImageBitmap image = LoadImageFile(GraphicsFixture(c.file));
    // ASSERT rather than EXPECT on the size ends this case before ColorAt is asked for pixels
    // outside a wrongly sized image.
    ASSERT_EQ(image.Width(), kFixtureWidth);
    ASSERT_EQ(image.Height(), kFixtureHeight);
    EXPECT_EQ(image.BitsPerPixel(), c.bits);
    for (int y = 0; y < kFixtureHeight; ++y) {
      for (int x = 0; x < kFixtureWidth; ++x) ASSERT_EQ(image.ColorAt(x, y), c.color(x, y)) << x << "," << y;
    }
  }
}

// Reads the raw indices instead of colours, so the decoder must keep the file's index values, and
// palette entries after the file's 16 must equal a default RgbColor.
TEST(ImageCodecTest, IndexedPngKeepsIndicesAndPadsShortPaletteWithBlack) {
  ImageBitmap image = ReadPng(FileBytes(GraphicsFixture("indexed_filters.png")));
  for (int y = 0; y < kFixtureHeight; ++y) {
    for (int x = 0; x < kFixtureWidth; ++x) EXPECT_EQ(image.Row(y)[x], FixtureIndex(x, y));
  }
  EXPECT_EQ(image.Colors()[15], FixturePalette(15));
  for (int i = 16; i < 256; ++i) EXPECT_EQ(image.Colors()[i], RgbColor{});
}

// Both run-length fixtures must give the same 6 × 3 index grid, listed top row first as Row(y)
// addresses it.
TEST(ImageCodecTest, RunLengthBitmapsDecodeRunsLiteralsAndDeltas) {
  const uint8_t expected[3][6] = {{5, 5, 5, 5, 5, 5}, {0, 0, 9, 9, 9, 9}, {1, 1, 1, 2, 3, 4}};
  for (const char* file : {"rle8.bmp", "rle4.bmp"}) {
    SCOPED_TRACE(file);
    ImageBitmap image = LoadImageFile(GraphicsFixture(file));
    ASSERT_EQ(image.Width(), 6);
    ASSERT_EQ(image.Height(), 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 6; ++x) EXPECT_EQ(image.Row(y)[x], expected[y][x]) << x << "," << y;
    }
  }
}

// Even with the pixel stream cut short the palette is read (entry 3 is checked), and every pixel
// must stay 0.
TEST(ImageCodecTest, XyzStreamEndingEarlyLeavesPixelsZero) {
  ImageBitmap image = ReadXyz(FileBytes(GraphicsFixture("short_stream.xyz")));
  EXPECT_EQ(image.Colors()[3], FixturePalette(3));
  for (uint8_t v : image.Pixels()) ASSERT_EQ(v, 0);
}

// ---- damaged and hostile input ------------------------------------------------

Bytes PngWith(const std::function<void(Bytes&)>& chunks) {
  // The callback writes the chunks between the signature and a closing empty IEND, so each case
  // spells out only what differs.
  Bytes file = PngSignature();
  chunks(file);
  AppendChunk(file, "IEND", {});
  return file;
}

Bytes Xyz(uint16_t width, uint16_t height, const Bytes& stream) {
  // Signature "XYZ1", then width and height as little-endian 16-bit values; Xyz(300, 2) gives 2C
  // 01 02 00. The stream follows unchanged.
  Bytes file{'X', 'Y', 'Z', '1', uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

Bytes BmpHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t pixelsAt,
                uint32_t colors) {
  // 54 bytes in all: the 14-byte file header (magic, zero size, zero reserved, pixel offset) and
  // the 40-byte info header. A pixel offset of 54 thus means right after the header, and 1078 = 54
  // + 256 × 4 means after a full palette.
  Bytes b{'B', 'M'};
  auto u32 = [&](uint32_t v) {
    b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
  };
  auto u16 = [&](uint16_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  u32(0), u32(0), u32(pixelsAt), u32(40), u32(uint32_t(width)), u32(uint32_t(height)), u16(1), u16(bits);
  u32(compression), u32(0), u32(0), u32(0), u32(colors), u32(0);
  return b;
}

Bytes WithPalette(Bytes b, int entries) {
  // Adds `entries` palette entries of four bytes each, every byte 0x40.
  b.resize(b.size() + size_t(entries) * 4, 0x40);
  return b;
}

Bytes Append(Bytes b, const Bytes& tail) {
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

// Every damaged or hostile file must make DecodeImage throw with its format's exact message. A
// case with an empty message is a valid file instead; it is retested with its signature changed.
TEST(ImageCodecTest, DamagedFilesGiveTheirFormatsErrors) {
  const std::string invalidPng = kInvalidPng, unsupportedPng = kUnsupportedPng,
                    invalidXyz = "Invalid XYZ Image";
  // Six zero bytes are the filtered rows of the 1 × 3 8-bit indexed IHDR the cases pair them with:
  // per row, filter byte 0 and one index.
  const Bytes rows = Compress(Bytes(2 * 3, 0));  // a 2 × 3 indexed image
  struct Case {
    const char* name;
    Bytes file;
    std::string message;
  };
  // Numbers used below: an XYZ stream inflates to 768 palette bytes plus width × height indices.
  // So 769 fits 1 × 1 exactly, and 50,000,000 far exceeds the 868 of 10 × 10. A 4 × 4 8-bit BMP
  // needs 16 bytes of rows, so 8 are too few. 300 palette entries run past a file that ends at the
  // header. 771 PLTE bytes are 257 entries.
  const Case cases[] = {
      {"2-bit PNG", FileBytes(GraphicsFixture("indexed_2bit.png")), unsupportedPng},
      {"16-bit PNG", FileBytes(GraphicsFixture("truecolor_16bit.png")), unsupportedPng},
      {"interlaced PNG", FileBytes(GraphicsFixture("interlaced.png")), unsupportedPng},
      {"not a PNG signature", Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 0}, invalidPng},
      {"image data before header", PngWith([&](Bytes& f) {
         // IDAT comes before IHDR here, the order that must be refused.
         AppendChunk(f, "IDAT", rows);
         AppendChunk(f, "IHDR", IhdrData(1, 3, 8, 3));
       }),
       invalidPng},
      {"odd palette length", PngWith([&](Bytes& f) {
         AppendChunk(f, "IHDR", IhdrData(1, 3, 8, 3));
         // Seven bytes are not a whole number of three-byte palette entries.
         AppendChunk(f, "PLTE", Bytes(7, 1));
       }),
       invalidPng},
      {"palette above 256 entries", PngWith([&](Bytes& f) {
         AppendChunk(f, "IHDR", IhdrData(1, 3, 8, 3));
         AppendChunk(f, "PLTE", Bytes(771, 1));
       }),
       invalidPng},
      {"filter byte 5", PngWith([&](Bytes& f) {
         AppendChunk(f, "IHDR", IhdrData(1, 1, 8, 3));
         // PNG filter types run from 0 to 4; this row starts with 5.
         AppendChunk(f, "IDAT", Compress(Bytes{5, 0}));
       }),
       invalidPng},
      {"65535 × 65535 header",
       PngWith([&](Bytes& f) { AppendChunk(f, "IHDR", IhdrData(65535, 65535, 8, 2)); }), invalidPng},
      {"long header", PngWith([&](Bytes& f) { AppendChunk(f, "IHDR", Append(IhdrData(1, 1, 8, 3), {0})); }),
       invalidPng},
      {"IEND with data",
       Append(Append(PngSignature(), {}),
              [] {
                // Built without PngWith, since that would add a second, empty IEND after this one,
                // which carries a data byte.
                Bytes f;
                AppendChunk(f, "IHDR", IhdrData(1, 1, 8, 3));
                AppendChunk(f, "IEND", {1});
                return f;
              }()),
       invalidPng},
      {"row continued by another chunk", PngWith([&](Bytes& f) {
         AppendChunk(f, "IHDR", IhdrData(4, 2, 8, 3));
         // Ten zero bytes are the two filtered rows of the 4 × 2 image. The compressed stream is
         // split after 4 bytes, with a tEXt chunk between its two IDAT parts.
         Bytes z = Compress(Bytes(10, 0));
         AppendChunk(f, "IDAT", Bytes(z.begin(), z.begin() + 4));
         AppendChunk(f, "tEXt", {'a', 0, 'b'});
         AppendChunk(f, "IDAT", Bytes(z.begin() + 4, z.end()));
       }),
       invalidPng},
      {"image data needing a preset dictionary", PngWith([&](Bytes& f) {
         AppendChunk(f, "IHDR", IhdrData(1, 1, 8, 3));
         // The second header byte sets zlib's preset-dictionary flag (0x20), followed by a
         // four-byte dictionary id, so the failure comes from zlib and the expected text is "Zlib
         // Error".
         AppendChunk(f, "IDAT", {0x78, 0xBB, 0, 0, 0, 1, 0, 0});
       }),
       "Zlib Error"},
      {"chunk length past the end", Append(PngSignature(), {0, 0, 1, 0, 'I', 'H', 'D', 'R', 0}), invalidPng},
      {"missing IEND",
       Append(PngSignature(),
              [] {
                // Written by hand because PngWith always closes the file with IEND.
                Bytes f;
                AppendChunk(f, "IHDR", IhdrData(1, 1, 8, 3));
                return f;
              }()),
       invalidPng},
      {"XYZ signature", Xyz(1, 1, Compress(Bytes(769, 0))), ""},
      {"XYZ too short", Bytes{'X', 'Y', 'Z', '1', 1}, invalidXyz},
      {"XYZ 65535 × 65535", Xyz(65535, 65535, Compress(Bytes(768, 0))), invalidXyz},
      {"XYZ corrupt stream", Xyz(2, 2, Bytes{0x78, 0x9C, 0xFF, 0xFF, 0xFF}), "Zlib Error"},
      {"XYZ stream longer than the image", Xyz(10, 10, Compress(Bytes(50'000'000, 0))), "Zlib Error"},
      {"BMP pixels beyond the file", WithPalette(BmpHeader(2, 2, 8, 0, 100000, 0), 256), kInvalidBmp},
      {"BMP pixel data too short", Append(WithPalette(BmpHeader(4, 4, 8, 0, 1078, 0), 256), Bytes(8, 1)),
       kInvalidBmp},
      {"BMP palette too long", BmpHeader(2, 2, 8, 0, 54, 300), kInvalidBmp},
      {"BMP 16 bits", BmpHeader(2, 2, 16, 0, 54, 0), kUnsupportedBmp},
      {"BMP 65535 × 65535", WithPalette(BmpHeader(65535, 65535, 8, 0, 1078, 0), 256), kInvalidBmp},
      {"RLE8 run past the row", Append(WithPalette(BmpHeader(4, 2, 8, 1, 1078, 0), 256), {5, 1, 0, 1}),
       kInvalidBmp},
      {"RLE8 literal past the row",
       Append(WithPalette(BmpHeader(4, 2, 8, 1, 1078, 0), 256), {0, 5, 1, 2, 3, 4, 5, 0}), kInvalidBmp},
      {"RLE8 delta past the image",
       Append(WithPalette(BmpHeader(4, 2, 8, 1, 1078, 0), 256), {0, 2, 0, 9, 1, 1}), kInvalidBmp},
      {"RLE8 too many rows", Append(WithPalette(BmpHeader(1, 1, 8, 1, 1078, 0), 256), {0, 0, 1, 1}),
       kInvalidBmp},
      {"RLE4 with 8 bits", WithPalette(BmpHeader(4, 2, 8, 2, 1078, 0), 256), kUnsupportedBmp},
      {"empty XYZ", Xyz(0, 5, Compress(Bytes(768, 0))), "Bitmap is empty."},
      {"empty file", Bytes{}, kInvalidBmp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The valid XYZ case gets "XYZ2" in place of "XYZ1". Only the signature is wrong, so a
    // GraphicError with any text passes.
    if (c.message.empty()) {
      EXPECT_THROW(DecodeImage(Append(Bytes{'X', 'Y', 'Z', '2'}, Bytes(c.file.begin() + 4, c.file.end()))),
                   GraphicError);
      continue;
    }
    try {
      // The format is taken from the bytes alone. Catching std::exception compares the message
      // whatever the error type, and ADD_FAILURE is reached only when nothing was thrown.
      DecodeImage(c.file);
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ImageCodecTest, PngDecompressionStopsAtTheImageSize) {
  // 40 MB of zeros behind a 2 × 2 image: the rows are read, the rest ignored.
  Bytes file = PngWith([](Bytes& f) {
    // A 2 × 2 8-bit indexed image needs 2 × (1 + 2) = 6 filtered bytes. The zeros give filter 0
    // and index 0, so four zero pixels.
    AppendChunk(f, "IHDR", IhdrData(2, 2, 8, 3));
    AppendChunk(f, "IDAT", Compress(Bytes(40'000'000, 0)));
  });
  ImageBitmap image = ReadPng(file);
  EXPECT_EQ(image.Width(), 2);
  EXPECT_EQ(image.Pixels(), Bytes(4, 0));
}

TEST(ImageCodecTest, PngEndingEarlyKeepsMissingRowsZero) {
  Bytes file = PngWith([](Bytes& f) {
    AppendChunk(f, "IHDR", IhdrData(2, 3, 8, 3));
    // Only the first row arrives: filter 0, then indices 7 and 7. Rows 2 and 3 have no data and
    // must read as 0.
    AppendChunk(f, "IDAT", Compress(Bytes{0, 7, 7}));
  });
  ImageBitmap image = ReadPng(file);
  EXPECT_EQ(image.Pixels(), (Bytes{7, 7, 0, 0, 0, 0}));
}

// ---- our output read back by outside tools -----------------------------------

ImageBitmap IndexedSample(int width, int height) {
  ImageBitmap image(width, height, 8);
  // All 256 palette entries are set, and the index formula reaches every byte value over a large
  // image; (1, 1) gives 31 + 17 + 1 = 49.
  for (int i = 0; i < 256; ++i) image.Colors()[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.Row(y)[x] = uint8_t((x * 31 + y * 17 + x * y) % 256);
  }
  return image;
}

ImageBitmap TruecolorSample(int width, int height) {
  ImageBitmap image(width, height, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Three bytes per pixel, stored blue first. The uint8_t casts wrap, so values stay varied
      // across 301 columns.
      uint8_t* p = image.Row(y) + x * 3;
      p[0] = uint8_t(x * 3 + y), p[1] = uint8_t(y * 5), p[2] = uint8_t(x ^ y);  // blue, green, red
    }
  }
  return image;
}

// The image as RGB bytes, top row first.
Bytes RgbBytes(const ImageBitmap& image) {
  // Same layout as ImageMagick's rgb: output at depth 8: red, green, blue per pixel, with no row
  // padding.
  Bytes out;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      RgbColor c = image.ColorAt(x, y);
      out.insert(out.end(), {c.red, c.green, c.blue});
    }
  }
  return out;
}

class ImageOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named only by process id; tests in one process can share the name because
    // TearDown deletes the folder before the next SetUp.
    dir_ = std::filesystem::temp_directory_path() / ("tessaly_graphics_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // ImageMagick's RGB reading of a file. The test command installs
  // ImageMagick; without it the comparison fails instead of passing unchecked.
  Bytes MagickRgb(const std::filesystem::path& file) {
    EXPECT_TRUE(HaveTool("convert")) << "ImageMagick's convert is not installed";
    std::filesystem::path out = dir_ / "magick.rgb";
    // Removing the old output first means a failed convert reads back as empty and mismatches,
    // instead of yielding a previous file's pixels.
    std::filesystem::remove(out);
    // Paths are single-quoted for the shell, so they must not contain a single quote themselves.
    EXPECT_TRUE(RunCommand("convert '" + file.string() + "' -depth 8 rgb:'" + out.string() + "'"));
    return FileBytes(out);
  }

  std::filesystem::path dir_;
};

TEST_F(ImageOutputTest, PngWritesIndexedWithFullPaletteAndTruecolorAsRgb) {
  struct Case {
    ImageBitmap image;
    uint8_t colorType;
  };
  const Case cases[] = {{IndexedSample(300, 260), 3}, {TruecolorSample(301, 200), 2}};
  for (const auto& c : cases) {
    Bytes png = WritePng(c.image);
    // Offset 25 is 8 signature bytes plus chunk length 4, type 4, width 4, height 4 and depth 1:
    // the IHDR colour type byte.
    EXPECT_EQ(png[25], c.colorType);
    if (c.colorType == 3) {  // PLTE right after IHDR, always 768 bytes
      // 33 = 8 + the 25-byte IHDR chunk (4 + 4 + 13 + 4). The length bytes 0, 0, 3, 0 are 768 =
      // 256 × 3.
      EXPECT_EQ(Bytes(png.begin() + 33, png.begin() + 41), (Bytes{0, 0, 3, 0, 'P', 'L', 'T', 'E'}));
    }
    EXPECT_EQ(ReadPng(png), c.image);
    std::filesystem::path file = dir_ / "out.png";
    WriteBytes(file, png);
    EXPECT_EQ(MagickRgb(file), RgbBytes(c.image));
  }
}

// Large enough to be compressed in two halves at once: ImageMagick must read
// the joined stream as the same picture.
TEST_F(ImageOutputTest, LargePngOutputIsSplitIntoIdatChunksOf64KiB) {
  ImageBitmap image(700, 600, 24);
  uint32_t seed = 12345;
  // 700 × 600 × 3 = 1,260,000 pixel bytes, each the top byte of a linear congruential step. Such
  // data barely compresses, so the output needs several chunks.
  for (uint8_t& v : image.Pixels()) v = uint8_t((seed = seed * 1103515245 + 12345) >> 24);
  Bytes png = WritePng(image);
  // Starts after the 8-byte signature. Each step reads a chunk's big-endian length and type, then
  // skips 12 + length bytes (length, type, CRC).
  size_t pos = 8, idatCount = 0;
  while (pos < png.size()) {
    uint32_t length = uint32_t(png[pos]) << 24 | png[pos + 1] << 16 | png[pos + 2] << 8 | png[pos + 3];
    bool idat = std::string(png.begin() + long(pos) + 4, png.begin() + long(pos) + 8) == "IDAT";
    // png.size() - 12 is where the final empty IEND begins. Only an IDAT ending before that point
    // has to be exactly 65536 bytes long, so the last IDAT, which ends at IEND, may be shorter.
    if (idat && pos + 12 + length < png.size() - 12) {
      EXPECT_EQ(length, 65536u);  // all but the last
    }
    idatCount += idat;
    pos += 12 + length;
  }
  EXPECT_GT(idatCount, 1u);
  EXPECT_EQ(ReadPng(png), image);
  WriteBytes(dir_ / "large.png", png);
  EXPECT_EQ(MagickRgb(dir_ / "large.png"), RgbBytes(image));
}

TEST_F(ImageOutputTest, XyzReadsBackInPython) {
  ImageBitmap image = IndexedSample(37, 11);
  std::filesystem::path file = dir_ / "out.xyz";
  WriteBytes(file, WriteXyz(image));
  EXPECT_EQ(ReadXyzFile(file), image);
  ASSERT_TRUE(HaveTool("python3")) << "python3 is not installed";
  std::filesystem::path raw = dir_ / "raw.bin";
  // The script checks "XYZ1", unpacks width and height as little-endian 16-bit values and inflates
  // the rest. It requires 768 + w × h bytes, here 768 + 37 × 11 = 1175, and writes them to raw.
  ASSERT_TRUE(
      RunCommand("python3 -c \"import sys,zlib,struct; d=open(sys.argv[1],'rb').read(); "
                 "assert d[:4]==b'XYZ1'; w,h=struct.unpack('<HH',d[4:8]); r=zlib.decompress(d[8:]); "
                 "assert len(r)==768+w*h; open(sys.argv[2],'wb').write(r)\" '" +
                 file.string() + "' '" + raw.string() + "'"));
  Bytes expected;
  // The expected inflated content: each palette colour as red, green, blue, then the pixel indices
  // as stored in the bitmap.
  for (const RgbColor& c : image.Colors()) expected.insert(expected.end(), {c.red, c.green, c.blue});
  expected.insert(expected.end(), image.Pixels().begin(), image.Pixels().end());
  EXPECT_EQ(FileBytes(raw), expected);
}

TEST_F(ImageOutputTest, PngCannotHoldAnEmptyImage) {
  EXPECT_THROW(WritePng(ImageBitmap()), GraphicError);
}

TEST_F(ImageOutputTest, XyzRefusesSizesItCannotStore) {
  // Sizes are stored in 16 bits, so 65536 in either dimension is refused while 65535 is accepted.
  EXPECT_THROW(WriteXyz(ImageBitmap(65536, 1, 8)), GraphicError);
  EXPECT_THROW(WriteXyz(ImageBitmap(1, 65536, 8)), GraphicError);
  EXPECT_NO_THROW(WriteXyz(ImageBitmap(65535, 1, 8)));
}

TEST_F(ImageOutputTest, BmpReadsBackInImageMagick) {
  for (const ImageBitmap& image : {IndexedSample(13, 7), TruecolorSample(15, 6)}) {
    std::filesystem::path file = dir_ / "out.bmp";
    // The .bmp extension picks the BMP writer. Each image must survive both our reader and
    // ImageMagick's.
    SaveImageFile(image, file);
    EXPECT_EQ(LoadImageFile(file), image);
    EXPECT_EQ(MagickRgb(file), RgbBytes(image));
  }
}

TEST_F(ImageOutputTest, ContentDecidesLoadingAndLowerCasedExtensionDecidesSaving) {
  std::filesystem::path fake = dir_ / "really_a_bitmap.png";
  // A BMP under a .png name must still load as the 8-bit BMP, because the bytes, not the name,
  // choose the decoder.
  std::filesystem::copy_file(GraphicsFixture("magick_8bit.bmp"), fake);
  EXPECT_EQ(LoadImageFile(fake).BitsPerPixel(), 8);

  ImageBitmap image = IndexedSample(5, 5);
  // Mixed-case .PNG and .Xyz must still pick their formats, and an unknown .dat gets BMP, as its
  // 'B' 'M' start shows.
  const std::pair<const char*, Bytes> saves[] = {{"a.PNG", PngSignature()},
                                                 {"b.Xyz", {'X', 'Y', 'Z', '1'}},
                                                 {"c.bmp", {'B', 'M'}},
                                                 {"d.dat", {'B', 'M'}}};
  for (const auto& [name, magic] : saves) {
    SaveImageFile(image, dir_ / name);
    Bytes written = FileBytes(dir_ / name);
    // Compares only the leading signature bytes of the written file.
    EXPECT_TRUE(std::equal(magic.begin(), magic.end(), written.begin())) << name;
    EXPECT_EQ(LoadImageFile(dir_ / name), image) << name;
  }
}

TEST_F(ImageOutputTest, ConvertTurnsTruecolorIntoAnIndexedXyzWithTheSameColours) {
  std::filesystem::path xyz = dir_ / "out.xyz";
  // The truecolour fixture has at most 13 × 5 = 65 colours, so an 8-bit palette can hold them all
  // and every pixel must keep its exact colour.
  ConvertImageFile(GraphicsFixture("magick_truecolor.png"), xyz);
  ImageBitmap image = LoadImageFile(xyz);
  EXPECT_EQ(image.BitsPerPixel(), 8);
  for (int y = 0; y < kFixtureHeight; ++y) {
    for (int x = 0; x < kFixtureWidth; ++x) EXPECT_EQ(image.ColorAt(x, y), FixtureRgb(x, y));
  }
}

}  // namespace
}  // namespace tessaly
