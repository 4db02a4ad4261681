// Per-ID byte arrays of records: resistance ranks, state and attribute flags,
// usability and terrain flags. Entry i belongs to ID i + 1; IDs beyond the
// stored entries have an implied value that each array names.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/storage/Catalog.h"

namespace tessaly {

namespace idbytes {

// The entry of `id`, or `implied` for an ID outside 1 … size.
inline uint8_t Get(const Bytes& entries, int32_t id, uint8_t implied) {
  if (id < 1 || static_cast<size_t>(id) > entries.size()) return implied;
  return entries[static_cast<size_t>(id) - 1];
}

// Stores the entry of `id`; ignored outside 1 … size.
inline void Set(Bytes& entries, int32_t id, uint8_t value) {
  if (id < 1 || static_cast<size_t>(id) > entries.size()) return;
  entries[static_cast<size_t>(id) - 1] = value;
}

// Reallocates to n entries (none for n below 1); new entries get `fill`.
inline void Resize(Bytes& entries, int32_t n, uint8_t fill) {
  entries.resize(static_cast<size_t>(std::max(n, 0)), fill);
}

// Drops the trailing entries equal to `implied` and every entry beyond `limit`
// IDs, so that only what differs from the implied value for existing IDs stays.
inline void Trim(Bytes& entries, uint8_t implied, int32_t limit) {
  size_t keep = entries.size();
  while (keep > 0 && entries[keep - 1] == implied) --keep;
  entries.resize(std::min(keep, static_cast<size_t>(std::max(limit, 0))));
}

}  // namespace idbytes

// The state and attribute flags of skills and items: 1 where the effect applies
// to that state or attribute, 0 (also beyond the stored entries) where not.
class EffectFlags {
 public:
  Bytes stateFlags;
  Bytes attributeFlags;

  uint8_t StateFlag(int32_t stateId) const { return idbytes::Get(stateFlags, stateId, 0); }
  void SetStateFlag(int32_t stateId, uint8_t flag) { idbytes::Set(stateFlags, stateId, flag); }
  void ResizeStateFlags(int32_t n) { idbytes::Resize(stateFlags, n, 0); }
  uint8_t AttributeFlag(int32_t attributeId) const { return idbytes::Get(attributeFlags, attributeId, 0); }
  void SetAttributeFlag(int32_t attributeId, uint8_t flag) {
    idbytes::Set(attributeFlags, attributeId, flag);
  }
  void ResizeAttributeFlags(int32_t n) { idbytes::Resize(attributeFlags, n, 0); }

  // Before saving: drops trailing zero flags and those of states and attributes
  // that no longer exist.
  void Normalize(int32_t stateCount, int32_t attributeCount) {
    idbytes::Trim(stateFlags, 0, stateCount);
    idbytes::Trim(attributeFlags, 0, attributeCount);
  }
};

// A catalog whose records trim their per-state and per-attribute arrays before
// the database is saved (actors, classes, skills, items, enemies).
template <class Item>
class TNormalizedCatalog : public TTypedCatalog<Item> {
 public:
  void Normalize(int32_t stateCount, int32_t attributeCount) {
    for (int i = 0; i < this->Count(); ++i) this->ItemAt(i)->Normalize(stateCount, attributeCount);
  }
};

namespace field_ops {

inline size_t ArraySize(const Bytes& array) {
  return array.size();
}

// A count chunk stored beside a byte array: its size.
inline const FieldOps& ArrayCountOps() {
  return DerivedCountOps<Bytes, &ArraySize>();
}

}  // namespace field_ops

// The integer row of a count chunk that belongs to the byte array `Array` of
// record type Rec (initial value 0, left out when the array is empty).
template <class Rec, auto Array>
FieldDef CountOf(int id, const char* name) {
  static_assert(std::is_same_v<typename Fields<Rec>::template MemberType<Array>, Bytes>);
  FieldDef d;
  d.chunkId = id;
  d.kind = FieldKind::IntegerField;
  d.name = name;
  d.address = &Fields<Rec>::template Address<Array>;
  d.ops = &field_ops::ArrayCountOps();
  d.intDefault = 0;
  return d;
}

}  // namespace tessaly
