#include <gtest/gtest.h>

#include "TestRecords.h"

namespace tessaly {
namespace {
using test::B;
using test::Leaf;
using test::Sample;

const Bytes kDefaultSample = B({0x03, 0x04, 0, 0, 0, 0,  // fixed block: always written
                                0x04, 0x00,              // dynamic block: always written
                                0x06, 0x00,              // string kept when empty
                                0x07, 0x01, 0x00,        // nested empty catalog
                                0x08, 0x01, 0x00,        // nested record at its defaults
                                0x00});

TEST(Record, FieldsAtTheirDefaultsAreLeftOut) {
  EXPECT_EQ(Leaf(1).Encode(), B({0x00}));
  EXPECT_EQ(Sample().Encode(), kDefaultSample);
}

TEST(Record, WritesEveryKindInChunkOrder) {
  Sample s;
  s.scale = 2.0;
  s.mode = 7;
  s.child.level = 0;  // differs from its default 1: ID, 01, 00
  s.minusOne = 5;
  s.count = -1;  // five-byte value, payload length 05
  s.title = "Hi";
  s.pair = {0x0102, -1};
  s.ranks = {9, 8, 7};
  s.leaves.Obtain(3).name = "c";
  s.leaves.Obtain(1);
  Bytes expected = B({0x01, 0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F,                   //
                      0x02, 0x01, 0x05,                                           //
                      0x03, 0x04, 0x02, 0x01, 0xFF, 0xFF,                         //
                      0x04, 0x03, 9,    8,    7,                                  //
                      0x05, 0x02, 'H',  'i',                                      //
                      0x06, 0x00,                                                 //
                      0x07, 0x08, 0x02, 0x01, 0x00, 0x03, 0x01, 0x01, 'c', 0x00,  //
                      0x08, 0x04, 0x02, 0x01, 0x00, 0x00,                         //
                      0x09, 0x01, 0x07,                                           //
                      0x0A, 0x08, 0,    0,    0,    0,    0,    0,    0,   0x40,  //
                      0x00});
  EXPECT_EQ(s.Encode(), expected);

  Sample back;
  back.Decode(expected);
  EXPECT_EQ(back.Encode(), expected);
  EXPECT_EQ(back.count, -1);
  EXPECT_EQ(back.leaves.FindById(3)->name, "c");
  EXPECT_EQ(back.child.level, 0);
  EXPECT_EQ(back.scale, 2.0);
}

TEST(Record, ReadingResetsFirstAndSkipsWhatItCannotUse) {
  Sample s;
  s.title = "stale";
  // A wrongly sized fixed block, a byte chunk of two bytes, a chunk above 999, an
  // ignored chunk: all skipped, and the fields after them still read.
  s.Decode(B({0x03, 0x03, 1,    2,    3,  //
              0x09, 0x02, 1,    2,        //
              0x87, 0x68, 0x01, 0x55,     // chunk 1000
              0x0B, 0x01, 0x42,           // ignored chunk 11
              0x02, 0x01, 0x09,           //
              0x00}));
  EXPECT_EQ(s.title, "");
  EXPECT_EQ(s.pair, (std::array<int16_t, 2>{0, 0}));
  EXPECT_EQ(s.mode, 2);
  EXPECT_EQ(s.minusOne, 9);
  EXPECT_TRUE(s.UnknownChunks().empty());
  EXPECT_EQ(s.Encode()[0], 0x02);  // nothing of the skipped chunks comes back
}

TEST(Record, UnknownChunksSurviveARewriteInChunkOrder) {
  Leaf leaf(1);
  leaf.Decode(B({0x02, 0x01, 0x05, 0x32, 0x02, 0xAA, 0xBB, 0x01, 0x01, 'x', 0x00}));
  ASSERT_EQ(leaf.UnknownChunks().size(), 1u);
  EXPECT_EQ(leaf.Encode(), B({0x01, 0x01, 'x', 0x02, 0x01, 0x05, 0x32, 0x02, 0xAA, 0xBB, 0x00}));
  leaf.ResetFields();
  EXPECT_EQ(leaf.Encode(), B({0x00}));
}

TEST(Record, DamagedInputIsAReadErrorNamingThePlace) {
  const Bytes damaged[] = {
      B({0x02, 0x01}),                    // ends inside a chunk header
      B({0x02, 0x05, 0x01, 0x00}),        // payload longer than the data
      B({0x01, 0x01, 'x'}),               // no terminator
      B({0x08, 0x02, 0x02, 0x01, 0x00}),  // nested record without terminator inside its chunk
      B({0x07, 0x02, 0x7F, 0x00, 0x00}),  // nested catalog count larger than its bytes
      B({0x02, 0x00, 0x00}),              // integer chunk with no payload
  };
  for (const auto& bytes : damaged) {
    Sample s;
    EXPECT_THROW(s.Decode(bytes), ReadError);
  }
  try {
    Sample s;
    s.Decode(B({0x08, 0x02, 0x02, 0x01, 0x00}));
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("Sample, chunk 8 (child)"), std::string::npos) << e.what();
  }
}

TEST(Record, AssignCopiesWhatIsSavedAndKeepsTheId) {
  Leaf a(4), b(9);
  a.name = "Potion";
  a.level = 3;
  b.Assign(a);
  EXPECT_EQ(b.Id(), 9);
  EXPECT_EQ(b.name, "Potion");
  EXPECT_EQ(b.level, 3);
  EXPECT_EQ(a.Encode(), b.Encode());
}

TEST(Record, ClipboardHoldsTheContainerWithCountOne) {
  MemoryClipboard clipboard;
  Leaf a(1);
  a.level = 0;
  a.CopyToClipboard(clipboard, clipformat::kActors);
  EXPECT_EQ(*clipboard.GetBlock(clipformat::kActors), B({4, 0, 0, 0, 1, 0, 0, 0, 0x02, 0x01, 0x00, 0x00}));
  Leaf b(7);
  EXPECT_FALSE(b.PasteFromClipboard(clipboard, clipformat::kSkills));
  EXPECT_TRUE(b.PasteFromClipboard(clipboard, clipformat::kActors));
  EXPECT_EQ(b.level, 0);
  EXPECT_EQ(b.Id(), 7);
}

TEST(Record, ListEntryTextPadsTheId) {
  EXPECT_EQ(FormatListEntry(12, "Potion"), "0012:Potion");
  EXPECT_EQ(FormatListEntry(12345, ""), "12345:");
}

}  // namespace
}  // namespace tessaly
