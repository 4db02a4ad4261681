// Battle animations: frame count, and the kept bytes that spare unchanged
// animations from being encoded and decoded again.
#include <gtest/gtest.h>

#include "RecordBytes.h"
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

// An animation of `n` frames whose frame k holds one visible cell with x = k.
void Number(TLcfAnimationItem& animation, int n) {
  animation.ResetFields();
  animation.SetFrameCount(n);
  for (int k = 1; k <= n; ++k) animation.Frame(k)->cells.Obtain(1).x = k;
}
std::vector<int> Xs(const TLcfAnimationItem& animation) {
  std::vector<int> xs;
  for (int k = 1; k <= animation.FrameCount(); ++k) {
    const TLcfAnimationCellItem* cell = animation.Frame(k)->cells.FindById(1);
    xs.push_back(cell ? cell->x : 0);
  }
  return xs;
}
TLcfAnimationTimingItem& TimingAt(TLcfAnimationItem& animation, int frame) {
  auto& timing = animation.timings.Append();
  timing.frame = frame;
  return timing;
}

TEST(AnimationFrames, InsertDuplicatesAndDeleteCloses) {
  TLcfAnimationItem animation(1);
  Number(animation, 3);
  TimingAt(animation, 1);
  TimingAt(animation, 2);
  TimingAt(animation, 3);
  EXPECT_TRUE(animation.InsertFrame(2));
  EXPECT_EQ(Xs(animation), (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(animation.timings.ItemAt(0)->frame, 1);
  EXPECT_EQ(animation.timings.ItemAt(1)->frame, 3);  // at or after frame 2: one later
  EXPECT_EQ(animation.timings.ItemAt(2)->frame, 4);
  EXPECT_TRUE(animation.Modified());

  EXPECT_TRUE(animation.DeleteFrame(1));
  EXPECT_EQ(Xs(animation), (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(animation.timings.ItemAt(0)->frame, 1);  // not after frame 1: stays
  EXPECT_EQ(animation.timings.ItemAt(1)->frame, 2);
  EXPECT_FALSE(animation.InsertFrame(9));

  TLcfAnimationItem one(1);
  Number(one, 1);
  EXPECT_FALSE(one.DeleteFrame(1));
  TLcfAnimationItem full(1);
  Number(full, TLcfAnimationItem::kMaxFrames);
  EXPECT_FALSE(full.InsertFrame(1));
}

TEST(AnimationFrames, CopyRunsInTheOrderThatKeepsItsSource) {
  struct Case {
    int from, to, target;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {2, 4, 3, {1, 2, 2, 3, 4, 6}},  // overlapping forward: copied from the end
      {3, 5, 2, {1, 3, 4, 5, 5, 6}},  // overlapping backward: copied from the start
      {5, 4, 1, {4, 5, 3, 4, 5, 6}},  // from > to: swapped
      {4, 6, 5, {1, 2, 3, 4, 4, 5}},  // targets beyond the last frame are skipped
      {2, 3, 2, {1, 2, 3, 4, 5, 6}},  // onto itself: nothing
  };
  for (const Case& c : cases) {
    TLcfAnimationItem animation(1);
    Number(animation, 6);
    animation.CopyFrames(c.from, c.to, c.target);
    EXPECT_EQ(Xs(animation), c.expected) << c.from << ".." << c.to << " -> " << c.target;
  }
  TLcfAnimationItem animation(1);
  Number(animation, 4);
  EXPECT_TRUE(animation.ClearFrames(3, 2));
  EXPECT_EQ(Xs(animation), (std::vector<int>{1, 0, 0, 4}));
  EXPECT_TRUE(animation.CloneLastFrame(4));
  EXPECT_EQ(Xs(animation), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_FALSE(animation.CloneLastFrame(1));
}

TEST(AnimationFrames, TweenFillsTheFramesBetweenOnAStraightLine) {
  TLcfAnimationItem animation(1);
  Number(animation, 5);
  TLcfAnimationCellItem& start = *animation.Frame(1)->cells.FindById(1);
  start.x = 0;
  start.zoom = 100;
  start.transparency = 10;
  TLcfAnimationCellItem& end = *animation.Frame(5)->cells.FindById(1);
  end.x = 10;
  end.zoom = 101;
  end.transparency = 90;
  animation.Frame(3)->cells.Clear();  // the cell is created on the way
  // Cell 2 is visible only in frame 1: skipped.
  animation.Frame(1)->cells.Obtain(2).x = 50;
  EXPECT_TRUE(animation.Tween(5, 1, 2, 1, TweenObjects{true, true, false}));
  EXPECT_EQ(Xs(animation), (std::vector<int>{0, 2, 5, 8, 10}));       // 2.5 → 2, 7.5 → 8: halves to even
  EXPECT_EQ(animation.Frame(3)->cells.FindById(1)->zoom, 100);        // 100.5 → 100
  EXPECT_EQ(animation.Frame(2)->cells.FindById(1)->transparency, 0);  // not asked for
  EXPECT_EQ(animation.Frame(3)->cells.Count(), 1);
  EXPECT_EQ(animation.Frame(2)->cells.FindById(2), nullptr);

  // A cell of a higher index gets invisible cells in front of it.
  TLcfAnimationItem spaced(1);
  Number(spaced, 3);
  spaced.Frame(1)->cells.Obtain(3).x = 4;
  spaced.Frame(3)->cells.Obtain(3).x = 8;
  spaced.Frame(2)->cells.Clear();
  spaced.Tween(1, 3, 3, 3, TweenObjects{});
  ASSERT_EQ(spaced.Frame(2)->cells.Count(), 3);
  EXPECT_FALSE(spaced.Frame(2)->cells.FindById(1)->visible);
  EXPECT_TRUE(spaced.Frame(2)->cells.FindById(3)->visible);
  EXPECT_EQ(spaced.Frame(2)->cells.FindById(3)->x, 6);
}

TEST(AnimationFrames, CellBatchSetsOnlyTheChosenGroupsOfVisibleCells) {
  TLcfAnimationItem animation(1);
  Number(animation, 3);
  animation.Frame(2)->cells.Obtain(2).visible = false;
  CellBatchSettings batch;
  batch.frames = {2, 3, 9};
  batch.cells[0] = batch.cells[1] = true;
  batch.zoom = 300;
  batch.colour = std::array<int32_t, 4>{10, 20, 30, 40};
  EXPECT_TRUE(animation.ApplyCellBatch(batch));
  const TLcfAnimationCellItem& cell = *animation.Frame(2)->cells.FindById(1);
  EXPECT_EQ(cell.zoom, 300);
  EXPECT_EQ(cell.saturation, 40);
  EXPECT_EQ(cell.pattern, 0);
  EXPECT_EQ(animation.Frame(2)->cells.FindById(2)->zoom, 100);  // invisible
  EXPECT_EQ(animation.Frame(1)->cells.FindById(1)->zoom, 100);  // frame not marked
}

TEST(AnimationTimings, SortedByFrameThenSoundThenShake) {
  TLcfAnimationItem animation(1);
  animation.ResetFields();
  TimingAt(animation, 2).sound.fileName = "b";
  TimingAt(animation, 1);  // "(OFF)"
  TimingAt(animation, 1).sound.fileName = "z";
  TimingAt(animation, 2).sound.fileName = "a";
  auto& shaking = TimingAt(animation, 2);
  shaking.sound.fileName = "a";
  shaking.shakeScope = 2;
  TimingAt(animation, 2).sound.fileName = "\xE0";
  animation.SortTimings();
  std::vector<std::string> order;
  for (int i = 0; i < animation.timings.Count(); ++i) {
    const auto& t = *animation.timings.ItemAt(i);
    order.push_back(std::to_string(t.frame) + t.sound.fileName + std::to_string(t.shakeScope));
    EXPECT_EQ(t.Id(), i + 1);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"1z0", "1(OFF)0", "2a0", "2a2", "2b0",
                                             "2\xE0"
                                             "0"}));
}

TEST(AnimationCache, ChangesWithoutMarkModifiedStillReachTheFile) {
  // Database pages write straight into the fields; the kept bytes must not
  // hide such a change, neither on writing nor on re-reading.
  TLcfAnimation catalog;
  Fill(catalog);
  Bytes first = Write(catalog);
  EXPECT_FALSE(catalog.ItemAt(0)->Modified());
  EXPECT_EQ(Write(catalog), first);

  catalog.ItemAt(1)->name = "Fire";
  catalog.ItemAt(2)->frames.ItemAt(0)->cells.Obtain(1).x = 7;
  Bytes second = Write(catalog);
  TLcfAnimation fresh;
  Read(fresh, second);
  EXPECT_EQ(fresh.ItemAt(0)->name, "A");
  EXPECT_EQ(fresh.ItemAt(1)->name, "Fire");
  ASSERT_NE(fresh.ItemAt(2)->frames.ItemAt(0)->cells.FindById(1), nullptr);
  EXPECT_EQ(fresh.ItemAt(2)->frames.ItemAt(0)->cells.FindById(1)->x, 7);
  // Each record is written exactly as its plain encoding.
  for (int i = 0; i < fresh.Count(); ++i) EXPECT_EQ(fresh.ItemAt(i)->Encode(), catalog.ItemAt(i)->Encode());
}

TEST(AnimationCache, RereadingSkipsOnlyAnimationsThatStillMatchTheirBytes) {
  TLcfAnimation catalog;
  Fill(catalog);
  Bytes file = Write(catalog);
  TLcfAnimationItem* first = catalog.ItemAt(0);
  TLcfAnimationItem* second = catalog.ItemAt(1);
  // Unchanged: skipped, keeping its object.
  Read(catalog, file);
  EXPECT_EQ(catalog.ItemAt(1), second);
  // An unmarked in-memory change is not what the file holds: re-reading
  // decodes it and brings back the file's value.
  first->graphic = "changed";
  Read(catalog, file);
  EXPECT_EQ(first->graphic, "");
  EXPECT_EQ(Write(catalog), file);
  // A marked one is decoded again as well.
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
