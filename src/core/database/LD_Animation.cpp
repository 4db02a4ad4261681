/*
 * Implements the battle animation records: the field schemas of cells, frames, timings and
 * animations, the frame-editing operations, and reading and writing through kept bytes. Each
 * schema is built once as a function-local static and gives, for every field, its chunk ID, name
 * and initial value. The editing methods find frames and cells by ID through Frame and FindById,
 * change them in place, and call MarkModified only when something changed, which makes the next
 * read decode. TLcfAnimation reads and writes item by item through LoadCachedFromStream and
 * SaveCachedToStream, so an unchanged animation whose bytes match the file is skipped instead of
 * decoded.
 */
#include "core/database/LD_Animation.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace tessaly {

const RecordSchema& TLcfAnimationCellItem::Schema() const {
  using F = Fields<TLcfAnimationCellItem>;
  using R = TLcfAnimationCellItem;
  // The initial values make a fresh cell visible, at zoom 100, with red, green, blue and
  // saturation at 100 and transparency 0.
  static const RecordSchema schema("TLcfAnimationCellItem",
                                   {
                                       F::Bool<&R::visible>(1, "visible", true),
                                       F::Int<&R::pattern>(2, "pattern", 0),
                                       F::Int<&R::x>(3, "x", 0),
                                       F::Int<&R::y>(4, "y", 0),
                                       F::Int<&R::zoom>(5, "zoom", 100),
                                       F::Int<&R::red>(6, "red", 100),
                                       F::Int<&R::green>(7, "green", 100),
                                       F::Int<&R::blue>(8, "blue", 100),
                                       F::Int<&R::saturation>(9, "saturation", 100),
                                       F::Int<&R::transparency>(10, "transparency", 0),
                                   });
  return schema;
}

const RecordSchema& TLcfAnimationPatternItem::Schema() const {
  using F = Fields<TLcfAnimationPatternItem>;
  static const RecordSchema schema("TLcfAnimationPatternItem",
                                   {
                                       F::Catalog<&TLcfAnimationPatternItem::cells>(1, "cells"),
                                   });
  return schema;
}

const RecordSchema& TLcfAnimationTimingItem::Schema() const {
  using F = Fields<TLcfAnimationTimingItem>;
  using R = TLcfAnimationTimingItem;
  // Flash colour and strength start at 31 and both scopes at none.
  static const RecordSchema schema("TLcfAnimationTimingItem",
                                   {
                                       F::Int<&R::frame>(1, "frame", 0),
                                       F::Record<&R::sound>(2, "sound"),
                                       F::Fixed<&R::flashScope>(3, "flash scope"),
                                       F::Int<&R::flashRed>(4, "flash red", 31),
                                       F::Int<&R::flashGreen>(5, "flash green", 31),
                                       F::Int<&R::flashBlue>(6, "flash blue", 31),
                                       F::Int<&R::flashStrength>(7, "flash strength", 31),
                                       F::Int<&R::shakeScope>(8, "shake scope", 0),
                                   });
  return schema;
}

const RecordSchema& TLcfAnimationItem::Schema() const {
  using F = Fields<TLcfAnimationItem>;
  using R = TLcfAnimationItem;
  static const RecordSchema schema("TLcfAnimationItem",
                                   {
                                       F::String<&R::name>(1, "name"),
                                       F::String<&R::graphic>(2, "graphic"),
                                       F::Bool<&R::largeGraphic>(3, "large graphic", false),
                                       F::Catalog<&R::timings>(6, "timings"),
                                       F::Fixed<&R::scope>(9, "scope"),
                                       F::Fixed<&R::yPosition>(10, "Y-position"),
                                       F::Catalog<&R::frames>(12, "frames"),
                                   });
  return schema;
}

void TLcfAnimationItem::ResetFields() {
  TCatalogItem::ResetFields();
  // The Y-position is set after the base reset, so a reset animation is placed at the feet.
  yPosition = kFeet;
  // Recreate gives the animation kInitialFrames, that is twenty, empty frames.
  frames.Recreate(kInitialFrames);
  // Dropping the kept bytes together with setting modified_ makes the next LoadCachedFromStream
  // decode instead of skip.
  cache_.clear();
  modified_ = true;
}

void TLcfAnimationItem::SetFrameCount(int n) {
  // A negative count becomes 0, so SetFrameCount(-3) leaves no frames at all; DeleteFrame never
  // goes below one frame.
  frames.Resize(std::max(n, 0));
  MarkModified();
}

// ---- frame editing ----------------------------------------------------------------

namespace {

// Shifts every timing whose frame is at or after fromFrame by delta; earlier timings stay where
// they are.
void MoveTimings(TLcfAnimationTiming& timings, int fromFrame, int delta) {
  for (int i = 0; i < timings.Count(); ++i) {
    TLcfAnimationTimingItem& timing = *timings.ItemAt(i);
    if (timing.frame >= fromFrame) timing.frame += delta;
  }
}

void CopyCells(const TLcfAnimationPatternItem& from, TLcfAnimationPatternItem& to) {
  to.cells.Assign(from.cells);
}

// Rounds to the nearest integer, halves to even.
int32_t Interpolate(int32_t atA, int32_t atB, int t, int n) {
  // Computed in double, so atB - atA cannot overflow. From 0 to 5 at t 1 of n 2 this gives 2.5,
  // which rounds to 2.
  double value = double(t) * (double(atB) - double(atA)) / n + atA;
  double rounded = std::nearbyint(value);  // the default rounding mode: to nearest, ties to even
  return static_cast<int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

TLcfAnimationCellItem* VisibleCell(const TLcfAnimationPatternItem* frame, int index) {
  // A null frame, a missing cell and a hidden cell all give nullptr, so callers treat them alike.
  TLcfAnimationCellItem* cell = frame ? frame->cells.FindById(index) : nullptr;
  return cell && cell->visible ? cell : nullptr;
}

}  // namespace

bool TLcfAnimationItem::InsertFrame(int number) {
  const TLcfAnimationPatternItem* current = Frame(number);
  // A frame number that does not exist, or an animation already at 500 frames, is refused before
  // anything changes.
  if (!current || FrameCount() >= kMaxFrames) return false;
  frames.InsertAt(number + 1);
  CopyCells(*Frame(number), *Frame(number + 1));
  // Shifting starts at `number` itself. With frames 1 to 5, InsertFrame(3) adds a copy of frame 3
  // as frame 4, and a timing at frame 3 moves to 4.
  MoveTimings(timings, number, +1);
  MarkModified();
  return true;
}

bool TLcfAnimationItem::DeleteFrame(int number) {
  // Refused when the frame does not exist or is the only one left.
  if (!Frame(number) || FrameCount() <= 1) return false;
  frames.DeleteAt(number);
  // Shifting starts at number + 1, so a timing on the deleted frame keeps its number and now falls
  // on the frame that followed. Deleting frame 5 leaves a timing at 5 at 5 and moves one at 7 to
  // 6.
  MoveTimings(timings, number + 1, -1);
  MarkModified();
  return true;
}

bool TLcfAnimationItem::ClearFrame(int number) {
  return ClearFrames(number, number);
}

bool TLcfAnimationItem::CloneLastFrame(int number) {
  const TLcfAnimationPatternItem* previous = Frame(number - 1);
  TLcfAnimationPatternItem* current = Frame(number);
  // Frame 1 has no previous frame, so CloneLastFrame(1) returns false.
  if (!previous || !current) return false;
  CopyCells(*previous, *current);
  MarkModified();
  return true;
}

bool TLcfAnimationItem::CopyFrames(int from, int to, int target) {
  // The range may be given in either order.
  if (from > to) std::swap(from, to);
  // A target equal to the first frame would copy every frame onto itself, so it is refused.
  if (target == from) return false;
  bool changed = false;
  auto copyOne = [&](int k) {
    const TLcfAnimationPatternItem* source = Frame(from + k);
    TLcfAnimationPatternItem* destination = Frame(target + k);
    // A missing source or destination is skipped, and the other frames are still copied.
    if (!source || !destination) return;
    CopyCells(*source, *destination);
    changed = true;
  };
  // Copies from 3 to 5 onto 4 run backward: 5 to 6, then 4 to 5, then 3 to 4. Copying forward
  // would read frame 4 after frame 3 had already overwritten it.
  if (target < from) {
    for (int k = 0; k <= to - from; ++k) copyOne(k);
  } else {
    for (int k = to - from; k >= 0; --k) copyOne(k);
  }
  if (changed) MarkModified();
  return changed;
}

bool TLcfAnimationItem::ClearFrames(int from, int to) {
  if (from > to) std::swap(from, to);
  bool changed = false;
  // The range is clamped to 1 … FrameCount. Every existing frame in the range counts as changed,
  // even one that was already empty.
  for (int number = std::max(from, 1); number <= std::min(to, FrameCount()); ++number) {
    if (TLcfAnimationPatternItem* frame = Frame(number)) {
      // Removes the cells themselves, not only their visibility.
      frame->cells.Clear();
      changed = true;
    }
  }
  if (changed) MarkModified();
  return changed;
}

bool TLcfAnimationItem::Tween(int a, int b, int c, int d, const TweenObjects& objects) {
  if (a > b) std::swap(a, b);
  if (c > d) std::swap(c, d);
  // Frames a … b - 1 are written, and frame b keeps its own values. When a equals b, n is 0 and
  // nothing is written.
  const int n = b - a;
  bool changed = false;
  // Cell numbers outside 1 … 8 are dropped from the range.
  for (int h = std::max(c, 1); h <= std::min(d, kMaxCells); ++h) {
    const TLcfAnimationCellItem* first = VisibleCell(Frame(a), h);
    const TLcfAnimationCellItem* last = VisibleCell(Frame(b), h);
    // A cell that is hidden or missing in either end frame is not tweened at all.
    if (!first || !last) continue;
    // With x 0 in frame 1 and 40 in frame 5, n is 4, and frames 1 to 4 get x 0, 10, 20 and 30.
    for (int t = 0; t < n; ++t) {
      TLcfAnimationPatternItem* frame = Frame(a + t);
      if (!frame) continue;
      while (frame->cells.Count() < h) frame->cells.Append().visible = false;
      // The loop above appends hidden cells until the frame holds h cells, and this lookup relies
      // on cell h then existing. The cell is then made visible even if it was hidden.
      TLcfAnimationCellItem& cell = *frame->cells.FindById(h);
      cell.visible = true;
      auto set = [&](int32_t TLcfAnimationCellItem::*value) {
        cell.*value = Interpolate(first->*value, last->*value, t, n);  // t = 0 keeps frame a's values
      };
      if (objects.pattern) set(&TLcfAnimationCellItem::pattern);
      if (objects.positionZoom) {
        for (auto value :
             {&TLcfAnimationCellItem::x, &TLcfAnimationCellItem::y, &TLcfAnimationCellItem::zoom}) {
          set(value);
        }
      }
      if (objects.transparency) {
        for (auto value :
             {&TLcfAnimationCellItem::red, &TLcfAnimationCellItem::green, &TLcfAnimationCellItem::blue,
              &TLcfAnimationCellItem::saturation, &TLcfAnimationCellItem::transparency}) {
          set(value);
        }
      }
      changed = true;
    }
  }
  if (changed) MarkModified();
  return changed;
}

bool TLcfAnimationItem::ApplyCellBatch(const CellBatchSettings& settings) {
  bool changed = false;
  for (int number : settings.frames) {
    const TLcfAnimationPatternItem* frame = Frame(number);
    // Frame numbers that do not exist are skipped.
    if (!frame) continue;
    for (int h = 1; h <= kMaxCells; ++h) {
      TLcfAnimationCellItem* cell =
          settings.cells[static_cast<size_t>(h - 1)] ? VisibleCell(frame, h) : nullptr;
      if (!cell) continue;
      if (settings.pattern) cell->pattern = *settings.pattern;
      if (settings.zoom) cell->zoom = *settings.zoom;
      if (settings.transparency) cell->transparency = *settings.transparency;
      if (settings.colour) {
        // The colour is set as one group, so red, green, blue and saturation always change
        // together.
        const auto& [red, green, blue, saturation] = *settings.colour;
        std::tie(cell->red, cell->green, cell->blue, cell->saturation) =
            std::tie(red, green, blue, saturation);
      }
      changed = true;
    }
  }
  if (changed) MarkModified();
  return changed;
}

void TLcfAnimationItem::SortTimings() {
  timings.SortAndRenumber([](const TCatalogItem& x, const TCatalogItem& y) {
    auto& a = static_cast<const TLcfAnimationTimingItem&>(x);
    auto& b = static_cast<const TLcfAnimationTimingItem&>(y);
    if (a.frame != b.frame) return a.frame < b.frame;
    bool aOff = a.sound.fileName == kSoundOff, bOff = b.sound.fileName == kSoundOff;
    // When exactly one of the two sounds is the off sound, the other sorts first: a goes before b
    // only when b is the off one.
    if (aOff != bOff) return bOff;
    if (a.sound.fileName != b.sound.fileName) {
      // Names compare as unsigned bytes, so bytes of 0x80 and above sort after every ASCII
      // character.
      return std::lexicographical_compare(a.sound.fileName.begin(), a.sound.fileName.end(),
                                          b.sound.fileName.begin(), b.sound.fileName.end(),
                                          [](char p, char q) { return uint8_t(p) < uint8_t(q); });
    }
    return a.shakeScope < b.shakeScope;
  });
  // Marks the animation modified even when the order did not change.
  MarkModified();
}

// ---- kept bytes ---------------------------------------------------------------------

void TLcfAnimationItem::SaveCachedToStream(ByteWriter& out) const {
  // Database pages write straight into the public fields, so the kept bytes are
  // never trusted on their own: the record is encoded and the result kept.
  cache_ = Encode();
  // Clearing modified_ lets the next read skip this record if the file still holds these bytes.
  modified_ = false;
  out.WriteBytes(cache_);
}

void TLcfAnimationItem::LoadCachedFromStream(ByteReader& in) {
  auto ahead = in.Rest();
  // Compares the kept bytes with the input without consuming any of it.
  const bool fileHoldsKept = !modified_ && !cache_.empty() && ahead.size() >= cache_.size() &&
                             std::equal(cache_.begin(), cache_.end(), ahead.begin());
  // Skipping is only right when the record still is what the kept bytes say.
  if (fileHoldsKept && Encode() == cache_) {
    in.Skip(cache_.size());
    return;
  }
  size_t start = in.Position();
  LoadFromStream(in);
  // Keeps exactly the bytes this record consumed, taken from the view captured before reading.
  size_t used = in.Position() - start;
  cache_.assign(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(used));
  modified_ = false;
}

void TLcfAnimation::LoadFromStream(ByteReader& in) {
  try {
    uint32_t count = ReadCompressedInt(in);
    // Every item takes at least two bytes (its ID and a terminator).
    if (count > in.Remaining() / 2) {
      in.Fail("animation catalog of " + std::to_string(count) + " items cannot fit in the " +
              std::to_string(in.Remaining()) + " bytes that remain");
    }
    while (static_cast<uint32_t>(Count()) > count) Remove(ItemAt(Count() - 1)->Id());
    std::unordered_set<int32_t> read;
    for (uint32_t i = 0; i < count; ++i) {
      int32_t id = ReadCompressedSigned(in);
      // Obtain gives the held item of this ID, or a new one, so an item read again can reuse its
      // kept bytes.
      Obtain(id).LoadCachedFromStream(in);
      read.insert(id);
    }
    // A size mismatch means some held IDs were not in the stream. They are collected first and
    // removed afterwards, so the removals do not disturb the index loop.
    if (read.size() != static_cast<size_t>(Count())) {
      std::vector<int32_t> stale;
      for (int i = 0; i < Count(); ++i) {
        if (!read.count(ItemAt(i)->Id())) stale.push_back(ItemAt(i)->Id());
      }
      for (int32_t id : stale) Remove(id);
    }
  } catch (...) {
    // A partial read never remains: the catalog is emptied and the error is passed on.
    Clear();
    throw;
  }
}

void TLcfAnimation::SaveToStream(ByteWriter& out) const {
  // Writes the count, then each item's ID followed by its bytes, the layout that LoadFromStream
  // reads.
  WriteCompressedInt(out, static_cast<uint32_t>(Count()));
  for (int i = 0; i < Count(); ++i) {
    WriteCompressedInt(out, static_cast<uint32_t>(ItemAt(i)->Id()));
    ItemAt(i)->SaveCachedToStream(out);
  }
}

}  // namespace tessaly
