// Small record types that exercise every field kind.
#pragma once

#include <array>

#include "core/storage/Catalog.h"

namespace tessaly::test {

// A minimal catalog item. Its `name` field comes from TCatalogItem, and the constructor, which
// takes the ID, is inherited.
class Leaf : public TCatalogItem {
 public:
  using TCatalogItem::TCatalogItem;
  // The initializer and the default given to F::Int in the schema must match. The record tests
  // expect a fresh Leaf to encode to the terminator alone.
  int32_t level = 1;
  bool flag = false;
  const RecordSchema& Schema() const override {
    using F = Fields<Leaf>;
    // The function-local static is built on the first call and then shared by every Leaf. Each
    // entry gives the chunk ID, a label and, where present, a default.
    static const RecordSchema schema("Leaf", {
                                                 F::String<&Leaf::name>(1, "name"),
                                                 F::Int<&Leaf::level>(2, "level", 1),
                                                 F::Bool<&Leaf::flag>(3, "flag"),
                                             });
    return schema;
  }
};
using LeafCatalog = TTypedCatalog<Leaf>;

// Holds one field of each kind with chunk IDs 1 to 11, declared in ascending order. The record
// tests expect chunks to be written in that order.
class Sample : public TCatalogBaseItem {
 public:
  int32_t count = 0;
  int32_t minusOne = -1;
  std::array<int16_t, 2> pair{};
  std::vector<uint8_t> ranks;
  ByteString title;
  // The `true` passed to F::String for chunk 6 is what makes this field written when empty.
  ByteString note;  // written even when empty
  LeafCatalog leaves;
  Leaf child;
  // This default and the one for scale repeat the schema defaults 2 and 1.5; a mismatch would make
  // a fresh Sample write these chunks.
  uint8_t mode = 2;
  double scale = 1.5;

  const RecordSchema& Schema() const override {
    using F = Fields<Sample>;
    // Chunk 11 is declared Ignored: the record tests expect reading to drop it, so it is neither
    // kept among the unknown chunks nor written again.
    static const RecordSchema schema("Sample", {
                                                   F::Int<&Sample::count>(1, "count"),
                                                   F::Int<&Sample::minusOne>(2, "minusOne", -1),
                                                   F::Fixed<&Sample::pair>(3, "pair"),
                                                   F::Dynamic<&Sample::ranks>(4, "ranks"),
                                                   F::String<&Sample::title>(5, "title"),
                                                   F::String<&Sample::note>(6, "note", true),
                                                   F::Catalog<&Sample::leaves>(7, "leaves"),
                                                   F::Record<&Sample::child>(8, "child"),
                                                   F::Byte<&Sample::mode>(9, "mode", 2),
                                                   F::Float<&Sample::scale>(10, "scale", 1.5),
                                                   F::Ignored(11, "obsolete"),
                                               });
    return schema;
  }
};

// Each int is narrowed with static_cast, so it keeps only its low 8 bits. The callers pass 0 to
// 255 or character literals.
inline Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

}  // namespace tessaly::test
