#include "core/database/LD_Animation.h"

#include <algorithm>
#include <unordered_set>

namespace tessaly {

const RecordSchema& TLcfAnimationCellItem::Schema() const {
  using F = Fields<TLcfAnimationCellItem>;
  using R = TLcfAnimationCellItem;
  static const RecordSchema schema("TLcfAnimationCellItem", {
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
  static const RecordSchema schema("TLcfAnimationPatternItem", {
      F::Catalog<&TLcfAnimationPatternItem::cells>(1, "cells"),
  });
  return schema;
}

const RecordSchema& TLcfAnimationTimingItem::Schema() const {
  using F = Fields<TLcfAnimationTimingItem>;
  using R = TLcfAnimationTimingItem;
  static const RecordSchema schema("TLcfAnimationTimingItem", {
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
  static const RecordSchema schema("TLcfAnimationItem", {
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
  yPosition = kFeet;
  frames.Recreate(kInitialFrames);
  cache_.clear();
  modified_ = true;
}

void TLcfAnimationItem::SetFrameCount(int n) {
  frames.Resize(std::max(n, 0));
  MarkModified();
}

void TLcfAnimationItem::SaveCachedToStream(ByteWriter& out) const {
  if (modified_ || cache_.empty()) {
    cache_ = Encode();
    modified_ = false;
  }
  out.WriteBytes(cache_);
}

void TLcfAnimationItem::LoadCachedFromStream(ByteReader& in) {
  auto ahead = in.Rest();
  if (!modified_ && !cache_.empty() && ahead.size() >= cache_.size() &&
      std::equal(cache_.begin(), cache_.end(), ahead.begin())) {
    in.Skip(cache_.size());
    return;
  }
  size_t start = in.Position();
  LoadFromStream(in);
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
      Obtain(id).LoadCachedFromStream(in);
      read.insert(id);
    }
    if (read.size() != static_cast<size_t>(Count())) {
      std::vector<int32_t> stale;
      for (const TLcfAnimationItem& item : *this) {
        if (!read.count(item.Id())) stale.push_back(item.Id());
      }
      for (int32_t id : stale) Remove(id);
    }
  } catch (...) {
    Clear();
    throw;
  }
}

void TLcfAnimation::SaveToStream(ByteWriter& out) const {
  WriteCompressedInt(out, static_cast<uint32_t>(Count()));
  for (const TLcfAnimationItem& item : *this) {
    WriteCompressedInt(out, static_cast<uint32_t>(item.Id()));
    item.SaveCachedToStream(out);
  }
}

}  // namespace tessaly
