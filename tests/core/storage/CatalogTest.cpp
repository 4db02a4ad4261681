/*
 * Exercises the id-keyed catalog through the LeafCatalog test record: items stay sorted by id,
 * positional inserts and deletes renumber what follows, and lookups of absent ids or positions
 * give null. The stream form is a count followed by id and record per item; reading sorts, lets a
 * repeated id's last record win, and on damage throws ReadError with the catalog emptied.
 * Clipboard copy and paste move a run of records by position, stop at id 5000, and leave the
 * target untouched when the block is damaged.
 */
#include <gtest/gtest.h>

#include "TestRecords.h"

namespace tessaly {
namespace {
using test::B;
using test::Leaf;
using test::LeafCatalog;

// Ids in position order, so the tests see both order and gaps.
std::vector<int32_t> Ids(const TCatalog& c) {
  std::vector<int32_t> ids;
  for (int i = 0; i < c.Count(); ++i) ids.push_back(c.ItemAt(i)->Id());
  return ids;
}

LeafCatalog WithIds(std::initializer_list<int32_t> ids) {
  LeafCatalog c;
  for (int32_t id : ids) c.Obtain(id).name = "n" + std::to_string(id);
  return c;
}

// Append takes the last id plus one, 8 after 7, and 1 on an empty catalog.
TEST(Catalog, ObtainKeepsIdOrderAndReturnsExistingItems) {
  LeafCatalog c = WithIds({1, 2, 7});
  Leaf& five = c.Obtain(5);
  EXPECT_EQ(Ids(c), (std::vector<int32_t>{1, 2, 5, 7}));
  EXPECT_EQ(&c.Obtain(5), &five);
  EXPECT_EQ(c.Append().Id(), 8);
  EXPECT_EQ(LeafCatalog().Append().Id(), 1);
}

// InsertAt(2) puts the new item at id 2 and shifts the old 2 and 3 to 3 and 4; DeleteAt(2) shifts
// 3 down to 2. DeleteAt and Remove with an absent id change nothing.
TEST(Catalog, InsertAtAndDeleteAtRenumberTheItemsAfter) {
  LeafCatalog c = WithIds({1, 2, 3});
  c.InsertAt(2).name = "new";
  EXPECT_EQ(Ids(c), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(c.FindById(2)->name, "new");
  EXPECT_EQ(c.FindById(3)->name, "n2");

  LeafCatalog d = WithIds({1, 2, 3});
  d.DeleteAt(2);
  EXPECT_EQ(Ids(d), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(d.FindById(2)->name, "n3");
  d.DeleteAt(42);
  d.Remove(42);
  EXPECT_EQ(d.Count(), 2);
}

// FindById gives null for 0, past the last id and inside a gap; ItemAt takes a zero-based
// position, so 3 is already past the end.
TEST(Catalog, LookupsOfMissingThingsYieldNothing) {
  LeafCatalog c = WithIds({1, 2, 7});
  EXPECT_EQ(c.FindById(0), nullptr);
  EXPECT_EQ(c.FindById(8), nullptr);
  EXPECT_EQ(c.FindById(3), nullptr);
  EXPECT_EQ(c.FindById(7)->name, "n7");
  EXPECT_EQ(c.ItemAt(3), nullptr);
  EXPECT_EQ(c.ItemAt(-1), nullptr);
}

TEST(Catalog, ResizeRecreateSortAndAssign) {
  LeafCatalog c;
  c.Resize(20);
  EXPECT_EQ(c.Count(), 20);
  c.Resize(15);
  EXPECT_EQ(Ids(c).back(), 15);
  c.Recreate(3);
  EXPECT_EQ(Ids(c), (std::vector<int32_t>{1, 2, 3}));

  LeafCatalog s = WithIds({1, 2, 3});
  // Sorting by descending id and renumbering leaves ids 1 to 3, but id 1 now holds the former item
  // 3.
  s.SortAndRenumber([](const TCatalogItem& a, const TCatalogItem& b) { return a.Id() > b.Id(); });
  EXPECT_EQ(s.FindById(1)->name, "n3");
  EXPECT_EQ(Ids(s), (std::vector<int32_t>{1, 2, 3}));

  LeafCatalog copy;
  copy.Assign(WithIds({2, 9}));
  // Assign keeps the source's ids, gap included.
  EXPECT_EQ(Ids(copy), (std::vector<int32_t>{2, 9}));
  EXPECT_EQ(copy.FindById(9)->name, "n9");
}

TEST(Catalog, EncodesCountThenIdAndRecord) {
  ByteWriter empty;
  LeafCatalog().SaveToStream(empty);
  EXPECT_EQ(empty.Buffer(), B({0x00}));

  LeafCatalog c;
  c.Obtain(1);
  c.Obtain(3).level = 0;
  ByteWriter out;
  c.SaveToStream(out);
  EXPECT_EQ(out.Buffer(), B({0x02, 0x01, 0x00, 0x03, 0x02, 0x01, 0x00, 0x00}));
}

// The count of 3 covers id 5, id 2 and id 5 again: ids come out sorted and the second 5 replaces
// the first.
TEST(Catalog, ReadingPutsItemsInOrderAndTheLastRepeatWins) {
  LeafCatalog c;
  Bytes bytes = B({0x03, 0x05, 0x00, 0x02, 0x01, 0x01, 'a', 0x00, 0x05, 0x01, 0x01, 'b', 0x00});
  ByteReader in(bytes);
  c.LoadFromStream(in);
  EXPECT_EQ(Ids(c), (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(c.FindById(5)->name, "b");
}

TEST(Catalog, ADamagedStreamLeavesTheCatalogEmpty) {
  const Bytes damaged[] = {
      B({0x8F, 0xFF, 0xFF, 0xFF, 0x7F}),  // a count of four billion
      B({0x02, 0x01, 0x00}),              // second item missing
      B({0x01, 0x01, 0x01, 0x09, 0x00}),  // chunk longer than the data
  };
  // Each stream fails partway; the catalog, which held id 1, must be empty afterwards.
  for (const auto& bytes : damaged) {
    LeafCatalog c = WithIds({1});
    ByteReader in(bytes);
    EXPECT_THROW(c.LoadFromStream(in), ReadError);
    EXPECT_EQ(c.Count(), 0);
  }
}

// Copying from position 1 with room for 10 takes the three items that exist, and byte 4 of the
// block holds that count. Pasting at position 1 overwrites ids 2 to 4 and returns 3, leaving id 5
// as it was; a block of another format pastes nothing.
TEST(Catalog, CopyAndPasteSeveralItems) {
  MemoryClipboard clipboard;
  LeafCatalog source = WithIds({1, 2, 3, 4});
  source.CopyItems(clipboard, clipformat::kItems, 1, 10);  // only 3 exist from position 1
  auto block = *clipboard.GetBlock(clipformat::kItems);
  EXPECT_EQ(block[4], 3);

  LeafCatalog target;
  target.Resize(5);
  EXPECT_EQ(target.PasteItems(clipboard, clipformat::kItems, 1), 3);
  EXPECT_EQ(target.FindById(2)->name, "n2");
  EXPECT_EQ(target.FindById(4)->name, "n4");
  EXPECT_EQ(target.FindById(5)->name, "");
  EXPECT_EQ(target.PasteItems(clipboard, clipformat::kSkills, 0), 0);
}

// Three items pasted at position 4998 start at id 4999, so the catalog grows to 5000 and the third
// item is dropped.
TEST(Catalog, PasteStopsAtId5000) {
  MemoryClipboard clipboard;
  WithIds({1, 2, 3}).CopyItems(clipboard, clipformat::kItems, 0, 3);
  LeafCatalog target;
  target.Resize(4998);
  EXPECT_EQ(target.PasteItems(clipboard, clipformat::kItems, 4998), 2);
  EXPECT_EQ(target.Count(), 5000);
  EXPECT_EQ(target.FindById(5000)->name, "n2");
}

TEST(Catalog, ADamagedClipboardBlockPastesNothing) {
  const Bytes blocks[] = {
      B({1, 0, 0}),                                   // shorter than the header
      B({9, 0, 0, 0, 1, 0, 0, 0, 0x00}),              // claims more data than it has
      B({3, 0, 0, 0, 2, 0, 0, 0, 0x00, 0x01, 0x01}),  // second record cut short
  };
  // The target must keep its old names after the throw.
  for (const auto& block : blocks) {
    MemoryClipboard clipboard;
    clipboard.SetBlock(clipformat::kItems, block);
    LeafCatalog target = WithIds({1, 2});
    EXPECT_THROW(target.PasteItems(clipboard, clipformat::kItems, 0), ReadError);
    EXPECT_EQ(target.FindById(1)->name, "n1");
  }
}

}  // namespace
}  // namespace tessaly
