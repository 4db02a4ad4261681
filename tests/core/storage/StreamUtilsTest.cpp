/*
 * Tests the byte-level helpers of the storage format: the compressed integer, length-prefixed
 * strings with their signature check, and the bounded sub-reader of ByteReader. Every value is
 * written through a ByteWriter, compared with its expected bytes, and read back through a
 * ByteReader over those bytes. Damaged input must throw ReadError, which carries a message and an
 * absolute offset.
 */
#include "core/storage/StreamUtils.h"

#include <gtest/gtest.h>

#include "TestRecords.h"

namespace tessaly {
namespace {
using test::B;

// One value with its exact encoding; the same bytes drive the write, size and read checks below.
struct IntCase {
  uint32_t value;
  Bytes bytes;
};

TEST(CompressedInt, EncodesAndDecodesTheDocumentedExamples) {
  // Groups of 7 bits go most significant first, and every byte but the last has its high bit set.
  // For example, 300 = 2 * 128 + 44, so it becomes 0x82 (0x80 | 2) and then 0x2C (44). 0xFFFFFFFF
  // needs five groups, and its first byte 0x8F holds only the top 4 bits.
  const IntCase cases[] = {
      {0, B({0x00})},
      {127, B({0x7F})},
      {128, B({0x81, 0x00})},
      {300, B({0x82, 0x2C})},
      {16383, B({0xFF, 0x7F})},
      {16384, B({0x81, 0x80, 0x00})},
      {2097151, B({0xFF, 0xFF, 0x7F})},
      {268435455, B({0xFF, 0xFF, 0xFF, 0x7F})},
      {268435456, B({0x81, 0x80, 0x80, 0x80, 0x00})},
      {0xFFFFFFFFu, B({0x8F, 0xFF, 0xFF, 0xFF, 0x7F})},
  };
  for (const auto& c : cases) {
    ByteWriter out;
    WriteCompressedInt(out, c.value);
    EXPECT_EQ(out.Buffer(), c.bytes) << c.value;
    // CompressedIntSize must predict the written length without writing, so a chunk's length can
    // be computed before its payload is written.
    EXPECT_EQ(CompressedIntSize(c.value), static_cast<int>(c.bytes.size())) << c.value;
    ByteReader in(c.bytes);
    EXPECT_EQ(ReadCompressedInt(in), c.value);
    // AtEnd proves the reader used exactly the encoded bytes and did not stop early.
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(CompressedInt, WithCountPrefixesTheByteCount) {
  ByteWriter out;
  // -1 cast to unsigned is 0xFFFFFFFF, which takes five bytes, so the prefixed count is 0x05,
  // followed by the same five bytes as in the table above.
  WriteCompressedInt(out, static_cast<uint32_t>(-1), true);
  EXPECT_EQ(out.Buffer(), B({0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST(CompressedInt, RejectsDamagedForms) {
  const Bytes damaged[] = {
      B({}),                                    // nothing to read
      B({0x81}),                                // continuation bit with no next byte
      B({0x90, 0x80, 0x80, 0x80, 0x00}),        // a fifth group that overflows 32 bits
      B({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),  // six bytes
  };
  for (const auto& bytes : damaged) {
    ByteReader in(bytes);
    EXPECT_THROW(ReadCompressedInt(in), ReadError);
  }
}

TEST(ByteString, RoundTripsAndChecksItsLength) {
  ByteWriter out;
  WriteLcfString(out, "LcfDataBase");
  // The prefix is the string length as a compressed integer: 11 characters fit in the single byte
  // 0x0B.
  Bytes expected = B({0x0B});
  for (char c : std::string("LcfDataBase")) expected.push_back(static_cast<uint8_t>(c));
  EXPECT_EQ(out.Buffer(), expected);

  ByteReader in(expected);
  EXPECT_NO_THROW(ExpectSignature(in, "LcfDataBase"));

  ByteReader wrong(expected);
  try {
    // A signature of a different text fails with this fixed message rather than returning false.
    ExpectSignature(wrong, "LcfMapTree");
    FAIL();
  } catch (const ReadError& e) {
    EXPECT_EQ(e.Message(), "Invalid signature.");
  }

  // The length byte promises five characters but only two follow, so reading must throw rather
  // than return a shorter string.
  Bytes truncated = B({0x05, 'a', 'b'});
  ByteReader in2(truncated);
  EXPECT_THROW(ReadLcfString(in2), ReadError);
}

TEST(ByteReader, SubReaderStaysInsideItsBytesAndReportsAbsoluteOffsets) {
  Bytes data = B({1, 2, 3, 4, 5});
  ByteReader in(data);
  in.Skip(1);
  // Sub(2) takes the bytes at positions 1 and 2 and moves the parent past them to 3, so the parent
  // never sees them again.
  ByteReader sub = in.Sub(2);
  EXPECT_EQ(in.Position(), 3u);
  EXPECT_EQ(sub.ReadByte(), 2);
  EXPECT_EQ(sub.ReadByte(), 3);
  try {
    sub.ReadByte();
    FAIL();
  } catch (const ReadError& e) {
    // The offset is counted in the parent's data: the sub-reader began at 1 and used two bytes, so
    // the failed read is at 3, not at its own position 2.
    EXPECT_EQ(e.Offset(), 3u);
  }
}

}  // namespace
}  // namespace tessaly
