// Compares a record type's field table, and the values a reset gives, with a
// table of expected rows written out from the record layouts: chunk ID, kind and
// initial value.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "core/storage/Catalog.h"

namespace tessaly::test {

struct ExpectedRow {
  int chunk;
  FieldKind kind;
  // Integers and bytes: the number; strings: the text (and whether an empty one
  // is left out); blocks: the bytes; catalogs: the item count; records: nothing.
  std::variant<std::monostate, int64_t, std::string, Bytes> initial;
  bool omitWhenEmpty = true;
};

inline ExpectedRow Int(int chunk, int64_t initial) { return {chunk, FieldKind::IntegerField, initial}; }
inline ExpectedRow Byte(int chunk, int64_t initial) { return {chunk, FieldKind::ByteField, initial}; }
inline ExpectedRow Str(int chunk) { return {chunk, FieldKind::StringField, std::string()}; }
inline ExpectedRow Fixed(int chunk, Bytes initial) { return {chunk, FieldKind::FixedBlock, std::move(initial)}; }
inline ExpectedRow Fixed1(int chunk, uint8_t initial) { return Fixed(chunk, Bytes{initial}); }
inline ExpectedRow Dyn(int chunk) { return {chunk, FieldKind::DynamicBlock, Bytes{}}; }
// The bytes chunk of an event script, which is checked by its own tests.
inline ExpectedRow ScriptBytes(int chunk) { return {chunk, FieldKind::DynamicBlock, std::monostate{}}; }
inline ExpectedRow Cat(int chunk, int64_t count) { return {chunk, FieldKind::NestedCatalog, count}; }
inline ExpectedRow Rec(int chunk) { return {chunk, FieldKind::NestedRecord, std::monostate{}}; }

// `record` must be freshly reset.
inline void ExpectFieldTable(TCatalogBaseItem& record, const std::vector<ExpectedRow>& expected) {
  const RecordSchema& schema = record.Schema();
  SCOPED_TRACE(schema.TypeName());
  auto rows = schema.Rows();
  ASSERT_EQ(rows.size(), expected.size()) << "number of rows";
  for (size_t i = 0; i < rows.size(); ++i) {
    const FieldDef& row = rows[i];
    const ExpectedRow& want = expected[i];
    SCOPED_TRACE("chunk " + std::to_string(want.chunk) + " (" + row.name + ")");
    ASSERT_EQ(row.chunkId, want.chunk);
    ASSERT_EQ(FieldKindName(row.kind), std::string(FieldKindName(want.kind)));
    void* field = row.Of(record);
    switch (row.kind) {
      case FieldKind::IntegerField:
        // A row that is always written has no default that matters.
        if (!row.neverOmit) {
          EXPECT_EQ(row.intDefault, std::get<int64_t>(want.initial)) << "declared default";
        }
        EXPECT_EQ(row.ops->number(field), std::get<int64_t>(want.initial)) << "value after reset";
        break;
      case FieldKind::ByteField:
        EXPECT_EQ(row.byteDefault, std::get<int64_t>(want.initial)) << "declared default";
        EXPECT_EQ(row.ops->number(field), std::get<int64_t>(want.initial)) << "value after reset";
        break;
      case FieldKind::StringField: {
        auto text = row.ops->bytes(field);
        EXPECT_EQ(std::string(text.begin(), text.end()), std::get<std::string>(want.initial));
        EXPECT_EQ(row.omitWhenEmpty, want.omitWhenEmpty);
        break;
      }
      case FieldKind::FixedBlock:
      case FieldKind::DynamicBlock: {
        if (std::holds_alternative<std::monostate>(want.initial)) break;  // not a plain byte block
        auto bytes = row.ops->bytes(field);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), std::get<Bytes>(want.initial));
        break;
      }
      case FieldKind::NestedCatalog:
        EXPECT_EQ(row.ops->catalog(field)->Count(), std::get<int64_t>(want.initial));
        break;
      default: break;
    }
  }
}

// The bytes of n little-endian 16-bit values, or n 32-bit ones.
inline Bytes Words16(std::initializer_list<std::pair<int, uint16_t>> runs) {
  Bytes out;
  for (auto [n, v] : runs) {
    for (int i = 0; i < n; ++i) {
      out.push_back(static_cast<uint8_t>(v & 0xFF));
      out.push_back(static_cast<uint8_t>(v >> 8));
    }
  }
  return out;
}
inline Bytes Words32(std::initializer_list<std::pair<int, int32_t>> runs) {
  Bytes out;
  for (auto [n, v] : runs) {
    for (int i = 0; i < n; ++i) {
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    }
  }
  return out;
}

inline Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}
inline bool Contains(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}
inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace tessaly::test
