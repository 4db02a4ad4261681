// Table rows that the generic builders of FieldTable.h do not offer: one-byte
// raw blocks with an initial value other than 0, and rows over one element of
// an array member (the eight music references of the system record, the
// equipment slots of a test party member…).
#pragma once

#include "core/storage/Catalog.h"

namespace tessaly {

template <class Rec>
struct ExtraFields {
  // A fixed block of exactly one byte: never omitted, read only when its
  // payload is one byte long, reset to `initial`.
  template <auto M>
  static FieldDef RawByte(int id, const char* name, uint8_t initial = 0) {
    FieldDef d = Fields<Rec>::template Byte<M>(id, name, initial);
    d.kind = FieldKind::FixedBlock;
    return d;
  }

  // The address of element I of the array member M.
  template <auto M, size_t I>
  static void* ElementAddress(TCatalogBaseItem* record) {
    return &(static_cast<Rec*>(record)->*M)[I];
  }

  // A nested record stored as element I of the array member M.
  template <auto M, size_t I>
  static FieldDef RecordAt(int id, const char* name) {
    using Element = std::remove_cvref_t<decltype((std::declval<Rec&>().*M)[0])>;
    return Row(id, FieldKind::NestedRecord, name, &ElementAddress<M, I>, &field_ops::RecordOps<Element>());
  }

  // A one-byte fixed block stored as element I of the byte array member M.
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
};

}  // namespace tessaly
