// Battle animations: frame count, and the kept bytes that spare unchanged
// animations from being encoded and decoded again.
#include <gtest/gtest.h>

#include "FieldTableCheck.h"
#include "core/database/LD_Animation.h"

namespace tessaly {
namespace {
using test::B;

Bytes Write(const TLcfAnimation& catalog) {
  ByteWriter out;
  catalog.SaveToStream(out);
  return out.Take();
}

void Read(TLcfAnimation& catalog, const Bytes& bytes) {
  ByteReader in(bytes);
  catalog.LoadFromStream(in);
  EXPECT_TRUE(in.AtEnd());
}

// Three animations named A, B, C.
void Fill(TLcfAnimation& catalog, int n = 3) {
  catalog.Clear();
  for (int id = 1; id <= n; ++id) catalog.Obtain(id).name = std::string(1, char('A' + id - 1));
}

TEST(AnimationFrames, FrameCountAppendsAndDeletesAtTheEnd) {
  TLcfAnimationItem animation(1);
  animation.ResetFields();
  EXPECT_EQ(animation.FrameCount(), 20);
  animation.frames.FindById(20)->cells.Obtain(1).x = 5;
  animation.SetFrameCount(22);
  EXPECT_EQ(animation.frames.ItemAt(21)->Id(), 22);
  EXPECT_EQ(animation.frames.FindById(20)->cells.Count(), 1);
  animation.SetFrameCount(3);
  EXPECT_EQ(animation.FrameCount(), 3);
  EXPECT_EQ(animation.frames.ItemAt(2)->Id(), 3);
  animation.SetFrameCount(-4);
  EXPECT_EQ(animation.FrameCount(), 0);
}

TEST(AnimationCache, UnchangedAnimationsAreWrittenFromTheirKeptBytes) {
  TLcfAnimation catalog;
  Fill(catalog);
  Bytes first = Write(catalog);
  EXPECT_FALSE(catalog.ItemAt(0)->Modified());
  EXPECT_EQ(Write(catalog), first);

  // A change that is not marked does not reach the file: the kept bytes are used.
  catalog.ItemAt(1)->name = "Q";
  EXPECT_EQ(Write(catalog), first);
  // Marked, only that animation is encoded again.
  catalog.ItemAt(1)->MarkModified();
  Bytes second = Write(catalog);
  TLcfAnimation fresh;
  Read(fresh, second);
  EXPECT_EQ(fresh.ItemAt(0)->name, "A");
  EXPECT_EQ(fresh.ItemAt(1)->name, "Q");
  // The plain record encoding is never affected by the kept bytes.
  catalog.ItemAt(2)->name = "Z";
  EXPECT_EQ(catalog.ItemAt(2)->Encode(), [] {
    TLcfAnimationItem z(3);
    z.ResetFields();
    z.name = "Z";
    return z.Encode();
  }());
}

TEST(AnimationCache, RereadingSkipsUnchangedAnimationsWhoseBytesMatch) {
  TLcfAnimation catalog;
  Fill(catalog);
  Bytes file = Write(catalog);
  TLcfAnimationItem* first = catalog.ItemAt(0);
  // An unmarked in-memory change survives a re-read of the same bytes: the
  // animation was skipped, not decoded, and keeps its object.
  first->graphic = "kept";
  Read(catalog, file);
  EXPECT_EQ(catalog.ItemAt(0), first);
  EXPECT_EQ(first->graphic, "kept");
  // A marked one is decoded again.
  first->MarkModified();
  Read(catalog, file);
  EXPECT_EQ(first->graphic, "");
  EXPECT_FALSE(first->Modified());
}

TEST(AnimationCache, DifferentBytesOfTheSameLengthAreDecoded) {
  TLcfAnimation catalog;
  Fill(catalog);
  Bytes file = Write(catalog);
  TLcfAnimation other;
  Fill(other);
  other.ItemAt(1)->name = "X";  // same length as "B"
  Bytes changed = Write(other);
  ASSERT_EQ(changed.size(), file.size());
  Read(catalog, changed);
  EXPECT_EQ(catalog.ItemAt(1)->name, "X");
  EXPECT_EQ(Write(catalog), changed);
}

TEST(AnimationCache, ReadingFewerItemsRemovesTheRest) {
  TLcfAnimation three;
  Fill(three, 3);
  Bytes file = Write(three);
  TLcfAnimation catalog;
  Fill(catalog, 5);
  Write(catalog);
  Read(catalog, file);
  ASSERT_EQ(catalog.Count(), 3);
  EXPECT_EQ(catalog.ItemAt(2)->Id(), 3);
  EXPECT_EQ(catalog.FindById(4), nullptr);

  // IDs the stream does not hold are removed even when they are not at the end.
  TLcfAnimation gaps;
  gaps.Obtain(1);
  gaps.Obtain(7).name = "seven";
  TLcfAnimation target;
  Fill(target, 2);
  Read(target, Write(gaps));
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(target.ItemAt(1)->Id(), 7);
  EXPECT_EQ(target.ItemAt(1)->name, "seven");
  EXPECT_EQ(target.FindById(2), nullptr);
}

TEST(AnimationCache, DamagedCatalogIsAReadErrorAndLeavesItEmpty) {
  TLcfAnimation source;
  Fill(source, 2);
  Bytes file = Write(source);
  const Bytes damaged[] = {
      Bytes(file.begin(), file.end() - 3),  // ends inside the second animation
      B({0x7F, 0x01, 0x00}),                // count larger than the data
      B({}),                                // no count at all
  };
  for (const Bytes& bytes : damaged) {
    TLcfAnimation catalog;
    Fill(catalog, 2);
    Write(catalog);  // unmodified, with kept bytes
    ByteReader in(bytes);
    EXPECT_THROW(catalog.LoadFromStream(in), ReadError);
    EXPECT_EQ(catalog.Count(), 0);
  }
}

TEST(AnimationCache, ResetAssignAndPasteMarkTheAnimationModified) {
  TLcfAnimation catalog;
  Fill(catalog, 2);
  Write(catalog);
  TLcfAnimationItem& target = *catalog.ItemAt(0);
  ASSERT_FALSE(target.Modified());
  target.Assign(*catalog.ItemAt(1));
  EXPECT_TRUE(target.Modified());
  EXPECT_EQ(target.name, "B");

  Write(catalog);
  MemoryClipboard clipboard;
  catalog.CopyItems(clipboard, clipformat::kAnimations, 1, 1);
  EXPECT_EQ(catalog.PasteItems(clipboard, clipformat::kAnimations, 0), 1);
  EXPECT_TRUE(catalog.ItemAt(0)->Modified());
}

}  // namespace
}  // namespace tessaly
