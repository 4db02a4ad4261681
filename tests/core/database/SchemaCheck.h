// Compares a record type's field table with a hand-written table of expected
// rows (chunk ID, kind, initial value), and checks that leaving a field out at
// its declared default loses nothing: the default must be the value a reader
// resets the field to, or the field must never be omitted.
//
//   ExpectSchema(TLcfSwitchItem(1), {
//       {1, FieldKind::StringField, Text("")},
//   });
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/storage/Catalog.h"

namespace tessaly::test {

// The value a field holds after a reset, as its chunk payload would show it.
struct Initial {
  enum Kind { kAny, kNumber, kText, kElements } kind = kAny;
  int64_t number = 0;
  std::string text;
  std::vector<int64_t> elements;  // unsigned little-endian values of the block's element size
};

inline Initial Number(int64_t value) {
  return {Initial::kNumber, value, {}, {}};
}
inline Initial Text(std::string text) {
  return {Initial::kText, 0, std::move(text), {}};
}
inline Initial Elements(std::vector<int64_t> values) {
  return {Initial::kElements, 0, {}, std::move(values)};
}
inline Initial Filled(size_t count, int64_t value) {
  return Elements(std::vector<int64_t>(count, value));
}
// Nested records and catalogs: checked by their own tables.
inline Initial Nested() {
  return {};
}

struct ExpectedRow {
  int chunkId;
  FieldKind kind;
  Initial initial;
};

namespace schema_check {

inline Bytes Payload(const FieldDef& def, const TCatalogBaseItem& record) {
  ByteWriter out;
  def.ops->write(def.Of(record), out);
  return out.Take();
}

inline std::vector<int64_t> SplitElements(const Bytes& payload, size_t elementSize) {
  std::vector<int64_t> values;
  for (size_t at = 0; at + elementSize <= payload.size(); at += elementSize) {
    uint64_t value = 0;
    std::memcpy(&value, payload.data() + at, elementSize);
    values.push_back(static_cast<int64_t>(value));
  }
  return values;
}

inline void ExpectInitial(const FieldDef& def, const TCatalogBaseItem& record, const Initial& initial) {
  switch (initial.kind) {
    case Initial::kAny:
      break;
    case Initial::kNumber:
      ASSERT_NE(def.ops->number, nullptr) << "chunk " << def.chunkId << " has no numeric view";
      EXPECT_EQ(def.ops->number(def.Of(record)), initial.number) << "initial value of chunk " << def.chunkId;
      break;
    case Initial::kText: {
      Bytes payload = Payload(def, record);
      EXPECT_EQ(std::string(payload.begin(), payload.end()), initial.text)
          << "initial text of chunk " << def.chunkId;
      break;
    }
    case Initial::kElements:
      EXPECT_EQ(SplitElements(Payload(def, record), def.elementSize), initial.elements)
          << "initial block of chunk " << def.chunkId;
      break;
  }
}

// A field left out at its declared default reads back as its reset value only
// when the two agree.
inline void ExpectLosslessOmission(const FieldDef& def, const TCatalogBaseItem& fresh) {
  if (def.neverOmit || def.shouldWrite) return;
  switch (def.kind) {
    case FieldKind::IntegerField:
    case FieldKind::ByteField:
    case FieldKind::FloatField:
      EXPECT_TRUE(def.ops->equalsDefault(def.Of(fresh), def))
          << fresh.Schema().TypeName() << " chunk " << def.chunkId << " (" << def.name
          << "): declared default differs from the reset value, so omitting it would lose data";
      break;
    default:
      break;
  }
}

}  // namespace schema_check

// `fresh` must be a freshly constructed (reset) record.
inline void ExpectSchema(const TCatalogBaseItem& fresh, std::initializer_list<ExpectedRow> expected) {
  const RecordSchema& schema = fresh.Schema();
  SCOPED_TRACE(schema.TypeName());
  size_t described = 0;
  for (const FieldDef& def : schema.Rows()) {
    if (def.kind != FieldKind::NoField) ++described;
    schema_check::ExpectLosslessOmission(def, fresh);
  }
  EXPECT_EQ(described, expected.size()) << "the table and the expected rows list different chunks";
  for (const ExpectedRow& row : expected) {
    const FieldDef* def = schema.Find(static_cast<uint32_t>(row.chunkId));
    if (!def) {
      ADD_FAILURE() << "chunk " << row.chunkId << " is not described";
      continue;
    }
    EXPECT_EQ(FieldKindName(def->kind), std::string(FieldKindName(row.kind)))
        << "kind of chunk " << row.chunkId;
    schema_check::ExpectInitial(*def, fresh, row.initial);
  }
}

}  // namespace tessaly::test
