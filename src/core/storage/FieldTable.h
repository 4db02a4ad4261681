// The field table of a record type: one row per chunk ID naming the field, its
// kind, its initial value and its omission rule. Reading, writing, reset,
// assignment, clipboard transfer and dumps are generic over these rows.
//
//   const RecordSchema& TLcfSwitchItem::Schema() const {
//     using F = Fields<TLcfSwitchItem>;
//     static const RecordSchema schema("TLcfSwitchItem", {
//         F::String<&TLcfSwitchItem::name>(1, "name"),
//     });
//     return schema;
//   }
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/storage/StreamUtils.h"

namespace tessaly {

class TCatalog;
class TCatalogBaseItem;

enum class FieldKind : uint8_t {
  IntegerField = 0,
  FixedBlock = 1,
  DynamicBlock = 2,
  StringField = 3,
  NestedCatalog = 4,
  NestedRecord = 5,
  ByteField = 6,
  FloatField = 7,
  NoField = 8,
};

const char* FieldKindName(FieldKind kind);

struct FieldDef;

// What generic code may do with one field's storage; one instance per storage type.
struct FieldOps {
  void (*reset)(void* field, const FieldDef& def);
  bool (*equalsDefault)(const void* field, const FieldDef& def);
  void (*write)(const void* field, ByteWriter& out);                    // the payload only
  void (*read)(void* field, ByteReader& payload, const FieldDef& def);  // bounded to the chunk
  // Read access for dumps and comparisons (null where the kind has no such view).
  int64_t (*number)(const void* field);
  double (*real)(const void* field);
  std::span<const uint8_t> (*bytes)(const void* field);
  TCatalog* (*catalog)(void* field);
  TCatalogBaseItem* (*record)(void* field);
};

struct FieldDef {
  int chunkId = 0;
  FieldKind kind = FieldKind::NoField;
  const char* name = "";
  void* (*address)(TCatalogBaseItem* record) = nullptr;
  const FieldOps* ops = nullptr;
  int32_t intDefault = 0;
  uint8_t byteDefault = 0;
  double floatDefault = 0.0;
  const char* stringDefault = "";
  bool omitWhenEmpty = false;
  bool neverOmit = false;   // the reset value differs from the declared default
  size_t elementSize = 1;   // blocks: bytes per element (for dumps)
  size_t declaredSize = 0;  // fixed blocks of fixed storage, byte fields, floats
  bool (*shouldWrite)(const TCatalogBaseItem& record) = nullptr;  // false leaves the chunk out

  void* Of(TCatalogBaseItem& record) const { return address(&record); }
  const void* Of(const TCatalogBaseItem& record) const {
    return address(const_cast<TCatalogBaseItem*>(&record));
  }

  // Always written, even when equal to the declared default.
  FieldDef NeverOmit() const {
    FieldDef copy = *this;
    copy.neverOmit = true;
    return copy;
  }
  // Written only when the predicate holds for the record.
  FieldDef WrittenWhen(bool (*predicate)(const TCatalogBaseItem&)) const {
    FieldDef copy = *this;
    copy.shouldWrite = predicate;
    return copy;
  }
  // Whether the omission rules leave this field out of the record's encoding.
  bool Omitted(const TCatalogBaseItem& record) const;
};

// The rows of one record type, sorted by chunk ID, with O(1) lookup.
class RecordSchema {
 public:
  static constexpr int kMaxChunkId = 999;
  RecordSchema(const char* typeName, std::initializer_list<FieldDef> fields);
  const char* TypeName() const { return typeName_; }
  const FieldDef* Find(uint32_t chunkId) const {
    if (chunkId == 0 || chunkId > kMaxChunkId) return nullptr;
    int16_t index = index_[chunkId];
    return index < 0 ? nullptr : &fields_[index];
  }
  std::span<const FieldDef> Rows() const { return fields_; }

 private:
  const char* typeName_;
  std::vector<FieldDef> fields_;
  std::array<int16_t, kMaxChunkId + 1> index_;
};

namespace field_ops {

template <class T>
struct IsStdArray : std::false_type {};
template <class E, size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
std::span<const uint8_t> RawBytes(const T& value) {
  if constexpr (IsVector<T>::value) {
    return {reinterpret_cast<const uint8_t*>(value.data()), value.size() * sizeof(typename T::value_type)};
  } else {
    return {reinterpret_cast<const uint8_t*>(&value), sizeof(T)};
  }
}

template <class T>
size_t ElementSize() {
  if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
    return sizeof(typename T::value_type);
  } else {
    return 1;
  }
}

const FieldOps& IntegerOps();
const FieldOps& FloatOps();
const FieldOps& StringOps();
const FieldOps& NoFieldOps();

// A count chunk derived from another field: written as `Count` of that field,
// so count and data never disagree in a file we write; a count read from a
// file is skipped, because the chunk that holds the data decides. The row's
// address is the counted field's.
template <class Field, size_t (*Count)(const Field&)>
const FieldOps& DerivedCountOps() {
  static const FieldOps ops{
      [](void*, const FieldDef&) {},  // the counted field's row resets it
      [](const void* f, const FieldDef& d) {
        return static_cast<int64_t>(Count(*static_cast<const Field*>(f))) == d.intDefault;
      },
      [](const void* f, ByteWriter& out) {
        WriteCompressedInt(out, static_cast<uint32_t>(Count(*static_cast<const Field*>(f))));
      },
      [](void*, ByteReader& in, const FieldDef&) { (void)ReadCompressedInt(in); },
      [](const void* f) -> int64_t { return static_cast<int64_t>(Count(*static_cast<const Field*>(f))); },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  return ops;
}

template <class T>
const FieldOps& ByteOps() {
  static_assert(sizeof(T) == 1 && std::is_trivially_copyable_v<T>, "byte fields are one byte");
  static const FieldOps ops{
      [](void* f, const FieldDef& d) { std::memcpy(f, &d.byteDefault, 1); },
      [](const void* f, const FieldDef& d) { return *static_cast<const uint8_t*>(f) == d.byteDefault; },
      [](const void* f, ByteWriter& out) { out.WriteByte(*static_cast<const uint8_t*>(f)); },
      [](void* f, ByteReader& in, const FieldDef&) {
        if (in.Remaining() != 1) return;
        uint8_t b = in.ReadByte();
        if constexpr (std::is_same_v<T, bool>) {
          *static_cast<bool*>(f) = b != 0;  // any other value is not a valid bool object
        } else {
          std::memcpy(f, &b, 1);
        }
      },
      [](const void* f) -> int64_t { return *static_cast<const uint8_t*>(f); },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  return ops;
}

// Fixed blocks: fixed-size storage (std::array or a trivially copyable struct),
// or a vector whose current size the record prepares before the chunk is read.
template <class T>
const FieldOps& FixedBlockOps() {
  static const FieldOps ops{
      [](void* f, const FieldDef&) {
        if constexpr (IsVector<T>::value) {
          static_cast<T*>(f)->clear();
        } else {
          *static_cast<T*>(f) = T{};
        }
      },
      [](const void*, const FieldDef&) { return false; },
      [](const void* f, ByteWriter& out) { out.WriteBytes(RawBytes(*static_cast<const T*>(f))); },
      [](void* f, ByteReader& in, const FieldDef&) {
        T& value = *static_cast<T*>(f);
        auto target = RawBytes(value);
        if (in.Remaining() != target.size()) return;  // wrong size: the field keeps its value
        in.ReadBytes(const_cast<uint8_t*>(target.data()), target.size());
      },
      nullptr,
      nullptr,
      [](const void* f) { return RawBytes(*static_cast<const T*>(f)); },
      nullptr,
      nullptr,
  };
  return ops;
}

// Dynamic blocks: a vector reallocated to the payload's length.
template <class T>
const FieldOps& DynamicBlockOps() {
  static_assert(IsVector<T>::value && std::is_trivially_copyable_v<typename T::value_type>);
  using E = typename T::value_type;
  static const FieldOps ops{
      [](void* f, const FieldDef&) { static_cast<T*>(f)->clear(); },
      [](const void*, const FieldDef&) { return false; },
      [](const void* f, ByteWriter& out) { out.WriteBytes(RawBytes(*static_cast<const T*>(f))); },
      [](void* f, ByteReader& in, const FieldDef&) {
        T& value = *static_cast<T*>(f);
        value.resize(in.Remaining() / sizeof(E));  // a trailing partial element is dropped
        in.ReadBytes(value.data(), value.size() * sizeof(E));
      },
      nullptr,
      nullptr,
      [](const void* f) { return RawBytes(*static_cast<const T*>(f)); },
      nullptr,
      nullptr,
  };
  return ops;
}

template <class C>
const FieldOps& CatalogOps();
template <class R>
const FieldOps& RecordOps();

}  // namespace field_ops

// Builders of table rows for record type Rec; M is a pointer to a member of Rec
// (or of one of its bases).
template <class Rec>
struct Fields {
  template <auto M>
  using MemberType = std::remove_cvref_t<decltype(std::declval<Rec&>().*M)>;

  template <auto M>
  static void* Address(TCatalogBaseItem* record) {
    return &(static_cast<Rec*>(record)->*M);
  }

  template <auto M>
  static FieldDef Int(int id, const char* name, int32_t initial = 0) {
    static_assert(std::is_same_v<MemberType<M>, int32_t>, "integer fields are int32_t");
    FieldDef d = Row<M>(id, FieldKind::IntegerField, name, &field_ops::IntegerOps());
    d.intDefault = initial;
    return d;
  }
  template <auto M>
  static FieldDef Byte(int id, const char* name, uint8_t initial = 0) {
    FieldDef d = Row<M>(id, FieldKind::ByteField, name, &field_ops::ByteOps<MemberType<M>>());
    d.byteDefault = initial;
    d.declaredSize = 1;
    return d;
  }
  template <auto M>
  static FieldDef Bool(int id, const char* name, bool initial = false) {
    static_assert(std::is_same_v<MemberType<M>, bool>);
    return Byte<M>(id, name, initial ? 1 : 0);
  }
  template <auto M>
  static FieldDef Float(int id, const char* name, double initial = 0.0) {
    static_assert(std::is_same_v<MemberType<M>, double>);
    FieldDef d = Row<M>(id, FieldKind::FloatField, name, &field_ops::FloatOps());
    d.floatDefault = initial;
    d.declaredSize = 8;
    return d;
  }
  // Omitted when empty unless `keepEmpty`; `initial` is the value after reset.
  template <auto M>
  static FieldDef String(int id, const char* name, bool keepEmpty = false, const char* initial = "") {
    static_assert(std::is_same_v<MemberType<M>, ByteString>);
    FieldDef d = Row<M>(id, FieldKind::StringField, name, &field_ops::StringOps());
    d.omitWhenEmpty = !keepEmpty;
    d.stringDefault = initial;
    return d;
  }
  template <auto M>
  static FieldDef Fixed(int id, const char* name) {
    using T = MemberType<M>;
    FieldDef d = Row<M>(id, FieldKind::FixedBlock, name, &field_ops::FixedBlockOps<T>());
    d.elementSize = field_ops::ElementSize<T>();
    if constexpr (!field_ops::IsVector<T>::value) d.declaredSize = sizeof(T);
    return d;
  }
  template <auto M>
  static FieldDef Dynamic(int id, const char* name) {
    using T = MemberType<M>;
    FieldDef d = Row<M>(id, FieldKind::DynamicBlock, name, &field_ops::DynamicBlockOps<T>());
    d.elementSize = field_ops::ElementSize<T>();
    return d;
  }
  template <auto M>
  static FieldDef Catalog(int id, const char* name) {
    return Row<M>(id, FieldKind::NestedCatalog, name, &field_ops::CatalogOps<MemberType<M>>());
  }
  template <auto M>
  static FieldDef Record(int id, const char* name) {
    return Row<M>(id, FieldKind::NestedRecord, name, &field_ops::RecordOps<MemberType<M>>());
  }
  // A chunk ID that names no field: skipped on read, never written.
  static FieldDef Ignored(int id, const char* name) {
    FieldDef d;
    d.chunkId = id;
    d.kind = FieldKind::NoField;
    d.name = name;
    d.ops = &field_ops::NoFieldOps();
    return d;
  }

  // A fixed block of exactly one byte: never omitted, read only when its
  // payload is one byte long, reset to `initial`.
  template <auto M>
  static FieldDef RawByte(int id, const char* name, uint8_t initial = 0) {
    FieldDef d = Byte<M>(id, name, initial);
    d.kind = FieldKind::FixedBlock;
    return d;
  }

  // Rows over element I of the array member M: a nested record, or a one-byte
  // fixed block of a byte array.
  template <auto M, size_t I>
  static void* ElementAddress(TCatalogBaseItem* record) {
    return &(static_cast<Rec*>(record)->*M)[I];
  }
  template <auto M, size_t I>
  static FieldDef RecordAt(int id, const char* name) {
    using Element = std::remove_cvref_t<decltype((std::declval<Rec&>().*M)[0])>;
    return Row(id, FieldKind::NestedRecord, name, &ElementAddress<M, I>, &field_ops::RecordOps<Element>());
  }
  template <auto M, size_t I>
  static FieldDef RawByteAt(int id, const char* name, uint8_t initial = 0) {
    FieldDef d = Row(id, FieldKind::FixedBlock, name, &ElementAddress<M, I>, &field_ops::ByteOps<uint8_t>());
    d.byteDefault = initial;
    d.declaredSize = 1;
    return d;
  }

  // A row with hand-made storage access and operations.
  static FieldDef Row(int id, FieldKind kind, const char* name, void* (*address)(TCatalogBaseItem*),
                      const FieldOps* ops) {
    FieldDef d;
    d.chunkId = id;
    d.kind = kind;
    d.name = name;
    d.address = address;
    d.ops = ops;
    return d;
  }

 private:
  template <auto M>
  static FieldDef Row(int id, FieldKind kind, const char* name, const FieldOps* ops) {
    return Row(id, kind, name, &Address<M>, ops);
  }
};

}  // namespace tessaly
