// The character sheets of a map's events, kept by name while they are in use.
#pragma once

#include <memory>
#include <vector>

#include "core/graphics/MaterialSource.h"
#include "core/graphics/PrismSheet.h"

namespace tessaly {

class TLcfCharSetGraphic {
 public:
  static constexpr int kSheetWidth = 288;
  static constexpr int kSheetHeight = 256;
  static constexpr int kFrameWidth = 24;
  static constexpr int kFrameHeight = 32;
  // Unused sheets are dropped by EndRefresh only while at least this many are kept.
  static constexpr int kKeptSheets = 20;

  // `editorMode` swallows load errors (the sheet stays empty).
  explicit TLcfCharSetGraphic(MaterialResolver resolver = {}, bool editorMode = true);

  // The frame of character c (0..7), pattern p (0..2), direction d (0 up, 1 right, 2 down, 3 left).
  static Rect FrameRect(int character, int pattern, int direction);

  // Marks the sheet in use, loading it from "CharSet" first when it is new.
  int Use(const ByteString& name);
  int IndexOf(const ByteString& name) const;
  TPrismSheet& SheetAt(int index) { return *entries_.at(size_t(index)).sheet; }
  int Count() const { return int(entries_.size()); }

  void BeginRefresh();
  // Drops unmarked sheets (never the last one) while 20 or more are kept.
  void EndRefresh();
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    ByteString name;
    std::unique_ptr<TPrismSheet> sheet;
    bool inUse = false;
  };
  MaterialResolver resolver_;
  bool editorMode_;
  std::vector<Entry> entries_;
};

}  // namespace tessaly
