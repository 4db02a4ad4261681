// Records (chunk sequences) and catalogs (ID-ordered record lists).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/storage/Clipboard.h"
#include "core/storage/FieldTable.h"
#include "core/storage/StreamUtils.h"

namespace tessaly {

// A chunk the record type does not describe, kept so that a rewrite loses nothing.
struct RawChunk {
  uint16_t id = 0;
  Bytes payload;
};

// Base of every record. Each record type describes its fields once, in its
// `Schema()`; everything here works from that table.
class TCatalogBaseItem {
 public:
  TCatalogBaseItem() = default;
  TCatalogBaseItem(const TCatalogBaseItem&) = delete;
  TCatalogBaseItem& operator=(const TCatalogBaseItem&) = delete;
  virtual ~TCatalogBaseItem() = default;

  virtual const RecordSchema& Schema() const = 0;
  const FieldDef* DescribeField(int chunkId) const { return Schema().Find(static_cast<uint32_t>(chunkId)); }

  // Every field back to its initial value; kept unknown chunks are dropped.
  // Overrides call the base first and then set what a table cannot express.
  virtual void ResetFields();
  // Becomes exactly what `source` would save (the target's ID stays).
  void Assign(const TCatalogBaseItem& source);

  // Reads chunks up to and including the terminating chunk ID 0.
  void LoadFromStream(ByteReader& in);
  // Writes the chunks in ascending ID order and the terminator. Never changes the record.
  void SaveToStream(ByteWriter& out) const;
  Bytes Encode() const;
  // Decodes a whole buffer holding exactly one record encoding.
  void Decode(std::span<const uint8_t> bytes);

  void CopyToClipboard(IClipboard& clipboard, int format) const;
  // Reads the record from the clipboard; false (record unchanged) when absent.
  bool PasteFromClipboard(const IClipboard& clipboard, int format);

  const std::vector<RawChunk>& UnknownChunks() const { return unknownChunks_; }

 protected:
  // Called before a described chunk is read; a record prepares storage here
  // (a map sizes its layers before reading them).
  virtual void BeforeReadChunk(int chunkId) { (void)chunkId; }
  // A name for read errors ("TLcfActor 3").
  virtual std::string DescribeForErrors() const { return Schema().TypeName(); }

 private:
  friend class TCatalog;
  // Reads chunks into a record that is already at its initial values.
  void ReadChunks(ByteReader& in);
  void ReadChunk(uint32_t id, ByteReader& payload);
  void KeepUnknownChunk(uint32_t id, std::span<const uint8_t> payload);

  std::vector<RawChunk> unknownChunks_;
};

// A record that lives in a catalog: an ID (not part of its encoding) and a name
// (stored under the chunk ID each subclass declares).
class TCatalogItem : public TCatalogBaseItem {
 public:
  explicit TCatalogItem(int32_t id = 0) : id_(id) {}
  int32_t Id() const { return id_; }
  virtual void SetId(int32_t id) { id_ = id; }

  ByteString name;

 protected:
  std::string DescribeForErrors() const override;

 private:
  int32_t id_;
};

// The list entry "%.4d:%s": record 12 named Potion is "0012:Potion".
ByteString FormatListEntry(int32_t id, std::string_view name);

// An ID-ordered list of owned records of one item class.
class TCatalog {
 public:
  // Creates an item with the ID at its initial values (ResetFields done).
  using ItemFactory = std::unique_ptr<TCatalogItem> (*)(int32_t id);
  using Compare = std::function<bool(const TCatalogItem&, const TCatalogItem&)>;
  static constexpr int32_t kMaxPasteId = 5000;

  explicit TCatalog(ItemFactory factory) : factory_(factory) {}
  TCatalog(const TCatalog&) = delete;
  TCatalog& operator=(const TCatalog&) = delete;
  TCatalog(TCatalog&&) = default;
  TCatalog& operator=(TCatalog&&) = default;
  virtual ~TCatalog() = default;

  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  TCatalogItem* ItemAt(int position) const;
  TCatalogItem* FindById(int32_t id) const;
  // The position of the item with that ID, or -1.
  int IndexOfId(int32_t id) const;

  TCatalogItem& Obtain(int32_t id);
  void Remove(int32_t id);
  TCatalogItem& Append();
  TCatalogItem& InsertAt(int32_t id);
  void DeleteAt(int32_t id);
  void SortAndRenumber(const Compare& lessThan);
  void Recreate(int n);
  void Resize(int n);
  void Assign(const TCatalog& source);

  // A fresh item of this catalog's class, not added to the list.
  std::unique_ptr<TCatalogItem> NewItem(int32_t id) const;

  void LoadItem(int position, ByteReader& in);
  void SaveItem(int position, ByteWriter& out) const;
  // Virtual so that a catalog with a cache of its items' bytes is read and
  // written through it wherever it sits.
  virtual void LoadFromStream(ByteReader& in);
  virtual void SaveToStream(ByteWriter& out) const;

  // Puts the records at positions position … position + n - 1 (as many as exist)
  // on the clipboard.
  void CopyItems(IClipboard& clipboard, int format, int position, int n) const;
  // Pastes the clipboard's records over IDs position + 1, position + 2 …, none
  // above 5000; returns how many were pasted. A damaged block pastes nothing.
  int PasteItems(const IClipboard& clipboard, int format, int position);

 protected:
  std::vector<std::unique_ptr<TCatalogItem>>& Items() { return items_; }
  const std::vector<std::unique_ptr<TCatalogItem>>& Items() const { return items_; }

 private:
  void ShiftIdsFrom(size_t position, int32_t delta);
  void SortLoadedItems();

  ItemFactory factory_;
  std::vector<std::unique_ptr<TCatalogItem>> items_;
};

// A catalog of one concrete record class, with typed access and iteration.
template <class Item>
class TTypedCatalog : public TCatalog {
 public:
  TTypedCatalog() : TCatalog(&Make) {}

  Item* ItemAt(int position) const { return static_cast<Item*>(TCatalog::ItemAt(position)); }
  Item* FindById(int32_t id) const { return static_cast<Item*>(TCatalog::FindById(id)); }
  Item& Obtain(int32_t id) { return static_cast<Item&>(TCatalog::Obtain(id)); }
  Item& Append() { return static_cast<Item&>(TCatalog::Append()); }
  Item& InsertAt(int32_t id) { return static_cast<Item&>(TCatalog::InsertAt(id)); }

  template <class It>
  class Iterator {
   public:
    explicit Iterator(It it) : it_(it) {}
    Item& operator*() const { return static_cast<Item&>(**it_); }
    Item* operator->() const { return static_cast<Item*>(it_->get()); }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }

   private:
    It it_;
  };
  using const_iterator = Iterator<typename std::vector<std::unique_ptr<TCatalogItem>>::const_iterator>;
  const_iterator begin() const { return const_iterator(Items().begin()); }
  const_iterator end() const { return const_iterator(Items().end()); }

 private:
  static std::unique_ptr<TCatalogItem> Make(int32_t id) {
    auto item = std::make_unique<Item>(id);
    item->ResetFields();
    return item;
  }
};

namespace field_ops {

template <class C>
const FieldOps& CatalogOps() {
  static_assert(std::is_base_of_v<TCatalog, C>, "nested catalogs derive from TCatalog");
  static const FieldOps ops{
      [](void* f, const FieldDef&) { static_cast<C*>(f)->Clear(); },
      [](const void*, const FieldDef&) { return false; },
      [](const void* f, ByteWriter& out) { static_cast<const C*>(f)->SaveToStream(out); },
      [](void* f, ByteReader& in, const FieldDef&) { static_cast<C*>(f)->LoadFromStream(in); },
      nullptr,
      nullptr,
      nullptr,
      [](void* f) -> TCatalog* { return static_cast<C*>(f); },
      nullptr,
  };
  return ops;
}

template <class R>
const FieldOps& RecordOps() {
  static_assert(std::is_base_of_v<TCatalogBaseItem, R>, "nested records derive from TCatalogBaseItem");
  static const FieldOps ops{
      [](void* f, const FieldDef&) { static_cast<R*>(f)->ResetFields(); },
      [](const void*, const FieldDef&) { return false; },
      [](const void* f, ByteWriter& out) { static_cast<const R*>(f)->SaveToStream(out); },
      [](void* f, ByteReader& in, const FieldDef&) { static_cast<R*>(f)->LoadFromStream(in); },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      [](void* f) -> TCatalogBaseItem* { return static_cast<R*>(f); },
  };
  return ops;
}

}  // namespace field_ops

}  // namespace tessaly
