// Battle animations: a sprite sheet, frames of placed cells and timed sound,
// flash and shake effects (database section 19).
//
// Animations are the largest records of the database, so each keeps the bytes
// it was last read from or written as. The catalog's own LoadFromStream uses
// them: when the file holds the kept bytes at an animation's place and the
// animation still encodes to them, it is skipped instead of decoded. Writing
// always encodes, so a change made without MarkModified is never lost;
// MarkModified only forces the next read to decode.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/database/LD_Sound.h"
#include "core/storage/Catalog.h"

namespace tessaly {

class TLcfAnimationCellItem : public TCatalogItem {
 public:
  explicit TLcfAnimationCellItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  bool visible = true;
  int32_t pattern = 0;  // cell of the sheet, 0 to 24, row by row
  int32_t x = 0;
  int32_t y = 0;
  int32_t zoom = 100;
  int32_t red = 100;
  int32_t green = 100;
  int32_t blue = 100;
  int32_t saturation = 100;
  int32_t transparency = 0;

  const RecordSchema& Schema() const override;
};
using TLcfAnimationCell = TTypedCatalog<TLcfAnimationCellItem>;

// One frame; its ID is the frame number.
class TLcfAnimationPatternItem : public TCatalogItem {
 public:
  explicit TLcfAnimationPatternItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  TLcfAnimationCell cells;
  const RecordSchema& Schema() const override;
};
using TLcfAnimationPattern = TTypedCatalog<TLcfAnimationPatternItem>;

class TLcfAnimationTimingItem : public TCatalogItem {
 public:
  explicit TLcfAnimationTimingItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  enum Scope : uint8_t { kNone = 0, kTarget = 1, kScreen = 2 };

  int32_t frame = 0;  // 1-based frame at which the effects start
  TLcfSound sound;
  uint8_t flashScope = kNone;
  int32_t flashRed = 31;
  int32_t flashGreen = 31;
  int32_t flashBlue = 31;
  int32_t flashStrength = 31;
  int32_t shakeScope = kNone;

  const RecordSchema& Schema() const override;
};
using TLcfAnimationTiming = TTypedCatalog<TLcfAnimationTimingItem>;

// What a cell batch sets on the chosen cells; a group left empty is not changed.
struct CellBatchSettings {
  std::vector<int> frames;      // frame numbers
  std::array<bool, 8> cells{};  // cells 1 to 8
  std::optional<int32_t> pattern;
  std::optional<int32_t> zoom;
  std::optional<int32_t> transparency;
  std::optional<std::array<int32_t, 4>> colour;  // red, green, blue, saturation
};

// Which values tweening interpolates.
struct TweenObjects {
  bool pattern = true;
  bool positionZoom = true;  // x, y, zoom
  bool transparency = true;  // red, green, blue, saturation, transparency
};

class TLcfAnimationItem : public TCatalogItem {
 public:
  explicit TLcfAnimationItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  static constexpr int kInitialFrames = 20;
  static constexpr int kMaxFrames = 500;
  static constexpr int kMaxCells = 8;
  enum Scope : uint8_t { kSingle = 0, kScreen = 1 };
  enum YPosition : uint8_t { kHead = 0, kCenter = 1, kFeet = 2 };

  ByteString graphic;         // "Battle" folder, or "Battle2" when large
  bool largeGraphic = false;  // 128 × 128 cells instead of 96 × 96
  TLcfAnimationTiming timings;
  uint8_t scope = kSingle;
  uint8_t yPosition = kFeet;
  TLcfAnimationPattern frames;

  const RecordSchema& Schema() const override;
  // Twenty empty frames; the animation counts as modified and drops its bytes.
  void ResetFields() override;

  int FrameCount() const { return frames.Count(); }
  // Appends empty frames with the next IDs, or deletes frames from the end.
  void SetFrameCount(int n);

  TLcfAnimationPatternItem* Frame(int number) const { return frames.FindById(number); }

  // Frame editing; frame numbers are 1-based. Each marks the animation modified
  // when it changes anything, and returns whether it did.
  //
  // Duplicates frame `number` into a new frame after it; timings at or after it
  // move one frame later. Refused at kMaxFrames frames.
  bool InsertFrame(int number);
  // Removes frame `number`; timings after it move one frame earlier. The last
  // remaining frame is never removed.
  bool DeleteFrame(int number);
  bool ClearFrame(int number);
  // Copies the frame before `number` into it.
  bool CloneLastFrame(int number);
  // Copies frames from … to onto target … target + (to - from), in the order
  // that never overwrites a frame before it is read; targets beyond the last
  // frame are skipped.
  bool CopyFrames(int from, int to, int target);
  // Empties frames from … to.
  bool ClearFrames(int from, int to);
  // For every cell c … d visible in both frames a and b, sets that cell in
  // frames a … b - 1 on the straight line between its values in a and b.
  bool Tween(int a, int b, int c, int d, const TweenObjects& objects);
  // Sets the chosen groups of every visible chosen cell of the chosen frames.
  bool ApplyCellBatch(const CellBatchSettings& settings);
  // Orders the timings by frame, then sound name ("(OFF)" after every name),
  // then shake scope, and renumbers them.
  void SortTimings();

  void MarkModified() { modified_ = true; }
  bool Modified() const { return modified_; }

  // Encodes the record, keeps the bytes and writes them. The record's fields
  // are never changed.
  void SaveCachedToStream(ByteWriter& out) const;
  // Skips the input when unmodified, the input holds the kept bytes at this
  // place and the record still encodes to them; otherwise decodes and keeps
  // the bytes read.
  void LoadCachedFromStream(ByteReader& in);

 private:
  mutable Bytes cache_;
  mutable bool modified_ = true;
};

// The battle animation catalog reads and writes its items through their kept
// bytes; the result is byte for byte what the plain catalog encoding gives.
class TLcfAnimation : public TTypedCatalog<TLcfAnimationItem> {
 public:
  // Reads over the items already held: an item keeps its object (and its kept
  // bytes) when its ID is read again; items the stream does not hold are
  // removed. The result equals a fresh read; on an error the catalog is cleared.
  void LoadFromStream(ByteReader& in) override;
  // The ordinary catalog encoding, each item through its kept bytes.
  void SaveToStream(ByteWriter& out) const override;
};

}  // namespace tessaly
