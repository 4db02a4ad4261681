/*
 * Stores records as tagged chunks and keeps them in catalogs ordered by ID. A record's
 * RecordSchema lists its FieldDef rows in chunk-ID order, each handled through a FieldOps table
 * chosen by kind. Saving writes the fields that are not omitted, merged by ID with unknown chunks
 * kept from loading, then a 0; loading resets the fields and reads chunks up to that 0. A TCatalog
 * owns its items in ascending ID order, creates them through its factory, and passes records to
 * the clipboard without their IDs.
 */
#include "core/storage/Catalog.h"

#include <algorithm>
#include <cstdio>

namespace tessaly {

// ---- field rows ---------------------------------------------------------------

const char* FieldKindName(FieldKind kind) {
  // Any value outside the enumerators gives "?".
  switch (kind) {
    case FieldKind::IntegerField:
      return "IntegerField";
    case FieldKind::FixedBlock:
      return "FixedBlock";
    case FieldKind::DynamicBlock:
      return "DynamicBlock";
    case FieldKind::StringField:
      return "StringField";
    case FieldKind::NestedCatalog:
      return "NestedCatalog";
    case FieldKind::NestedRecord:
      return "NestedRecord";
    case FieldKind::ByteField:
      return "ByteField";
    case FieldKind::FloatField:
      return "FloatField";
    case FieldKind::NoField:
      return "NoField";
  }
  return "?";
}

// The checks run in this order: NoField rows are never written, a shouldWrite that refuses wins
// even over neverOmit, and neverOmit wins over the default test. Block and nested kinds are
// otherwise always written.
bool FieldDef::Omitted(const TCatalogBaseItem& record) const {
  if (kind == FieldKind::NoField) return true;
  if (shouldWrite && !shouldWrite(record)) return true;
  if (neverOmit) return false;
  switch (kind) {
    case FieldKind::IntegerField:
    case FieldKind::ByteField:
    case FieldKind::FloatField:
      return ops->equalsDefault(Of(record), *this);
    case FieldKind::StringField:
      // A string whose reset value is not empty must be written even when empty.
      return omitWhenEmpty && stringDefault[0] == '\0' && ops->equalsDefault(Of(record), *this);
    default:
      return false;
  }
}

// Sorting by chunk ID lets SaveToStream walk Rows() in ascending ID order and merge unknown chunks
// between them. index_ maps each ID to its row position, with -1 meaning no row.
RecordSchema::RecordSchema(const char* typeName, std::initializer_list<FieldDef> fields)
    : typeName_(typeName), fields_(fields) {
  std::sort(fields_.begin(), fields_.end(),
            [](const FieldDef& a, const FieldDef& b) { return a.chunkId < b.chunkId; });
  index_.fill(-1);
  for (size_t i = 0; i < fields_.size(); ++i) {
    int id = fields_[i].chunkId;
    // After sorting, a second row with the same ID finds its index_ slot already set.
    if (id < 1 || id > kMaxChunkId || index_[id] >= 0) {
      std::fprintf(stderr, "%s: chunk ID %d is out of range or declared twice\n", typeName, id);
      std::abort();  // a programming error in a field table, found by any test touching it
    }
    index_[id] = static_cast<int16_t>(i);
  }
}

namespace field_ops {

const FieldOps& IntegerOps() {
  static const FieldOps ops{
      [](void* f, const FieldDef& d) { *static_cast<int32_t*>(f) = d.intDefault; },
      [](const void* f, const FieldDef& d) { return *static_cast<const int32_t*>(f) == d.intDefault; },
      [](const void* f, ByteWriter& out) {
        // The cast writes the bit pattern of a negative value, which is read back through
        // ReadCompressedSigned.
        WriteCompressedInt(out, static_cast<uint32_t>(*static_cast<const int32_t*>(f)));
      },
      [](void* f, ByteReader& in, const FieldDef&) { *static_cast<int32_t*>(f) = ReadCompressedSigned(in); },
      [](const void* f) -> int64_t { return *static_cast<const int32_t*>(f); },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  return ops;
}

const FieldOps& FloatOps() {
  static const FieldOps ops{
      [](void* f, const FieldDef& d) { *static_cast<double*>(f) = d.floatDefault; },
      [](const void* f, const FieldDef& d) { return *static_cast<const double*>(f) == d.floatDefault; },
      [](const void* f, ByteWriter& out) { out.WriteBytes(f, sizeof(double)); },
      [](void* f, ByteReader& in, const FieldDef&) {
        // Only a payload of exactly eight bytes is taken. Any other length leaves the value set by
        // the reset that comes before loading.
        if (in.Remaining() == sizeof(double)) in.ReadBytes(f, sizeof(double));
      },
      nullptr,
      [](const void* f) { return *static_cast<const double*>(f); },
      nullptr,
      nullptr,
      nullptr,
  };
  return ops;
}

const FieldOps& StringOps() {
  static const FieldOps ops{
      [](void* f, const FieldDef& d) { *static_cast<ByteString*>(f) = d.stringDefault; },
      [](const void* f, const FieldDef&) { return static_cast<const ByteString*>(f)->empty(); },
      [](const void* f, ByteWriter& out) {
        auto& s = *static_cast<const ByteString*>(f);
        out.WriteBytes(s.data(), s.size());
      },
      [](void* f, ByteReader& in, const FieldDef&) {
        // The chunk has no inner length; the whole payload is the string.
        auto bytes = in.Take(in.Remaining());
        static_cast<ByteString*>(f)->assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      },
      nullptr,
      nullptr,
      [](const void* f) {
        auto& s = *static_cast<const ByteString*>(f);
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
      },
      nullptr,
      nullptr,
  };
  return ops;
}

const FieldOps& NoFieldOps() {
  // This is the table for NoField rows; its equalsDefault always reports the default.
  static const FieldOps ops{
      [](void*, const FieldDef&) {},
      [](const void*, const FieldDef&) { return true; },
      [](const void*, ByteWriter&) {},
      [](void*, ByteReader&, const FieldDef&) {},
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  return ops;
}

}  // namespace field_ops

// ---- records ------------------------------------------------------------------

void TCatalogBaseItem::ResetFields() {
  for (const FieldDef& row : Schema().Rows()) {
    if (row.kind != FieldKind::NoField) row.ops->reset(row.Of(*this), row);
  }
  // Unknown chunks are dropped so that chunks of earlier content do not survive a reload.
  unknownChunks_.clear();
}

void TCatalogBaseItem::Assign(const TCatalogBaseItem& source) {
  if (&source == this) return;
  // This is a deep copy through an encode-and-decode round trip, unknown chunks included. A field
  // refused by its shouldWrite is not written, so it ends at its reset value rather than the
  // source's value.
  Bytes encoded = source.Encode();
  Decode(encoded);
}

void TCatalogBaseItem::LoadFromStream(ByteReader& in) {
  // Resetting first gives every field that is absent from the stream its reset value.
  ResetFields();
  ReadChunks(in);
}

void TCatalogBaseItem::ReadChunks(ByteReader& in) {
  for (;;) {
    uint32_t id = ReadCompressedInt(in);
    if (id == 0) return;
    uint32_t length = ReadCompressedInt(in);
    if (length > in.Remaining()) {
      in.Fail(std::string(Schema().TypeName()) + " chunk " + std::to_string(id) + " claims " +
              std::to_string(length) + " bytes but only " + std::to_string(in.Remaining()) + " remain");
    }
    // The field reads from a reader bounded to this chunk, so it cannot run into the next chunk.
    ByteReader payload = in.Sub(length);
    ReadChunk(id, payload);
  }
}

void TCatalogBaseItem::ReadChunk(uint32_t id, ByteReader& payload) {
  const FieldDef* row = Schema().Find(id);
  if (!row) {
    // Unknown IDs up to kMaxChunkId are kept so they can be written back; larger IDs are dropped.
    // Payloads of NoField rows are discarded below.
    if (id <= static_cast<uint32_t>(RecordSchema::kMaxChunkId)) KeepUnknownChunk(id, payload.Rest());
    return;
  }
  if (row->kind == FieldKind::NoField) return;
  BeforeReadChunk(static_cast<int>(id));
  try {
    row->ops->read(row->Of(*this), payload, *row);
  } catch (const ReadError& e) {
    // The error gains a description of the record (for a catalog item, its type name and ID), then
    // the chunk ID and the field name.
    throw e.Within(DescribeForErrors() + ", chunk " + std::to_string(id) + " (" + row->name + ")");
  }
}

void TCatalogBaseItem::KeepUnknownChunk(uint32_t id, std::span<const uint8_t> payload) {
  Bytes bytes(payload.begin(), payload.end());
  // unknownChunks_ stays sorted by ID, which is the order SaveToStream merges it in.
  auto at = std::lower_bound(unknownChunks_.begin(), unknownChunks_.end(), id,
                             [](const RawChunk& c, uint32_t v) { return c.id < v; });
  if (at != unknownChunks_.end() && at->id == id) {
    at->payload = std::move(bytes);  // a repeated chunk: the last one counts, as for fields
  } else {
    unknownChunks_.insert(at, RawChunk{static_cast<uint16_t>(id), std::move(bytes)});
  }
}

namespace {

// Writes ID, length and payload; the payload is written in place and its length
// inserted in front of it afterwards, so nested data is never copied twice.
template <class WritePayload>
void WriteChunk(ByteWriter& out, int id, WritePayload&& writePayload) {
  WriteCompressedInt(out, static_cast<uint32_t>(id));
  size_t start = out.Size();
  writePayload();
  size_t length = out.Size() - start;
  uint8_t prefix[5];
  // The length is written in big-endian groups of seven bits, with the high bit set on all but the
  // last. A length of 300 gives n = 2 and the groups 2 and 44, so the bytes are 0x82 0x2C.
  int n = CompressedIntSize(static_cast<uint32_t>(length));
  for (int k = n - 1, i = 0; k >= 0; --k, ++i) {
    uint8_t group = (length >> (7 * k)) & 0x7F;
    prefix[i] = k ? (group | 0x80) : group;
  }
  Bytes& buffer = out.Buffer();
  buffer.insert(buffer.begin() + static_cast<std::ptrdiff_t>(start), prefix, prefix + n);
}

}  // namespace

void TCatalogBaseItem::SaveToStream(ByteWriter& out) const {
  // Each unknown chunk is written just before the first row with a higher ID, and the rest after
  // the last row. Rows 1 and 3 with unknown chunks 2 and 5 are written in the order 1, 2, 3, 5,
  // then the 0 terminator.
  auto unknown = unknownChunks_.begin();
  auto writeUnknownBelow = [&](int limit) {
    for (; unknown != unknownChunks_.end() && unknown->id < limit; ++unknown) {
      WriteChunk(out, unknown->id, [&] { out.WriteBytes(unknown->payload); });
    }
  };
  for (const FieldDef& row : Schema().Rows()) {
    writeUnknownBelow(row.chunkId);
    if (row.Omitted(*this)) continue;
    WriteChunk(out, row.chunkId, [&] { row.ops->write(row.Of(*this), out); });
  }
  writeUnknownBelow(RecordSchema::kMaxChunkId + 1);
  out.WriteByte(0);
}

Bytes TCatalogBaseItem::Encode() const {
  ByteWriter out;
  SaveToStream(out);
  return out.Take();
}

void TCatalogBaseItem::Decode(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  LoadFromStream(in);
}

void TCatalogBaseItem::CopyToClipboard(IClipboard& clipboard, int format) const {
  // The block holds one record, so its count is 1.
  clipboard.SetBlock(format, EncodeClipboardBlock(Encode(), 1));
}

bool TCatalogBaseItem::PasteFromClipboard(const IClipboard& clipboard, int format) {
  auto block = clipboard.GetBlock(format);
  // Without a block of this format, the record is left untouched.
  if (!block) return false;
  ClipboardContent content = DecodeClipboardBlock(*block);
  ByteReader in(content.data);
  LoadFromStream(in);
  return true;
}

std::string TCatalogItem::DescribeForErrors() const {
  return std::string(Schema().TypeName()) + " " + std::to_string(id_);
}

ByteString FormatListEntry(int32_t id, std::string_view name) {
  char prefix[16];
  // "%.4d" pads to at least four digits: 7 gives "0007:", 12345 gives "12345:", and -7 gives
  // "-0007:".
  std::snprintf(prefix, sizeof prefix, "%.4d:", id);
  ByteString text(prefix);
  text.append(name);
  return text;
}

// ---- catalogs -----------------------------------------------------------------

TCatalogItem* TCatalog::ItemAt(int position) const {
  if (position < 0 || position >= Count()) return nullptr;
  return items_[position].get();
}

int TCatalog::IndexOfId(int32_t id) const {
  // An empty catalog, or an ID above the last one, gives -1 at once. When the IDs run densely from
  // 1, the item with ID k sits at k - 1 and is found without a search; otherwise a binary search
  // is used.
  if (items_.empty() || items_.back()->Id() < id) return -1;
  if (id >= 1 && id <= Count() && items_[id - 1]->Id() == id) return id - 1;
  auto it =
      std::lower_bound(items_.begin(), items_.end(), id,
                       [](const std::unique_ptr<TCatalogItem>& item, int32_t v) { return item->Id() < v; });
  if (it == items_.end() || (*it)->Id() != id) return -1;
  return static_cast<int>(it - items_.begin());
}

TCatalogItem* TCatalog::FindById(int32_t id) const {
  int index = IndexOfId(id);
  return index < 0 ? nullptr : items_[index].get();
}

std::unique_ptr<TCatalogItem> TCatalog::NewItem(int32_t id) const {
  return factory_(id);
}

TCatalogItem& TCatalog::Obtain(int32_t id) {
  // An ID above the last is appended. Otherwise lower_bound cannot reach the end, because the last
  // ID is at least id, and the new item goes before the item it finds. No other ID changes.
  if (items_.empty() || items_.back()->Id() < id) {
    items_.push_back(NewItem(id));
    return *items_.back();
  }
  auto it =
      std::lower_bound(items_.begin(), items_.end(), id,
                       [](const std::unique_ptr<TCatalogItem>& item, int32_t v) { return item->Id() < v; });
  if ((*it)->Id() == id) return **it;
  return **items_.insert(it, NewItem(id));
}

void TCatalog::Remove(int32_t id) {
  int index = IndexOfId(id);
  // No ID is shifted, so a gap is left.
  if (index >= 0) items_.erase(items_.begin() + index);
}

TCatalogItem& TCatalog::Append() {
  int32_t id = items_.empty() ? 1 : items_.back()->Id() + 1;
  items_.push_back(NewItem(id));
  return *items_.back();
}

void TCatalog::ShiftIdsFrom(size_t position, int32_t delta) {
  for (size_t i = position; i < items_.size(); ++i) items_[i]->SetId(items_[i]->Id() + delta);
}

// The new item takes the position of the first item whose ID is at least id, and every later ID
// grows by one. IDs 1, 2, 3 with InsertAt(2) give a new 2, with the old 2 and 3 becoming 3 and 4.
TCatalogItem& TCatalog::InsertAt(int32_t id) {
  auto it =
      std::lower_bound(items_.begin(), items_.end(), id,
                       [](const std::unique_ptr<TCatalogItem>& item, int32_t v) { return item->Id() < v; });
  size_t position = static_cast<size_t>(it - items_.begin());
  items_.insert(it, NewItem(id));
  ShiftIdsFrom(position + 1, +1);
  return *items_[position];
}

void TCatalog::DeleteAt(int32_t id) {
  int index = IndexOfId(id);
  if (index < 0) return;
  // IDs after the deleted item shrink by one: deleting 2 from 1, 2, 3, 4 leaves 1, 2, 3.
  items_.erase(items_.begin() + index);
  ShiftIdsFrom(static_cast<size_t>(index), -1);
}

void TCatalog::SortAndRenumber(const Compare& lessThan) {
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const std::unique_ptr<TCatalogItem>& a, const std::unique_ptr<TCatalogItem>& b) {
                     return lessThan(*a, *b);
                   });
  // Renumbering from 1 restores the ascending ID order that the lookups rely on.
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->SetId(static_cast<int32_t>(i + 1));
}

void TCatalog::Recreate(int n) {
  Clear();
  for (int id = 1; id <= n; ++id) Obtain(id);
}

void TCatalog::Resize(int n) {
  // The catalog grows or shrinks by ID: items 1 to 3 become 1 to 5 on Resize(5), and item 1 alone
  // on Resize(1).
  int old = Count();
  for (int id = old + 1; id <= n; ++id) Obtain(id);
  for (int id = n + 1; id <= old; ++id) Remove(id);
}

void TCatalog::Assign(const TCatalog& source) {
  if (&source == this) return;
  Clear();
  for (const auto& item : source.items_) Obtain(item->Id()).Assign(*item);
}

void TCatalog::LoadItem(int position, ByteReader& in) {
  if (TCatalogItem* item = ItemAt(position)) item->LoadFromStream(in);
}

void TCatalog::SaveItem(int position, ByteWriter& out) const {
  if (const TCatalogItem* item = ItemAt(position)) item->SaveToStream(out);
}

void TCatalog::LoadFromStream(ByteReader& in) {
  Clear();
  try {
    uint32_t count = ReadCompressedInt(in);
    // Every item takes at least two bytes (its ID and a terminator).
    if (count > in.Remaining() / 2) {
      in.Fail("catalog of " + std::to_string(count) + " items cannot fit in the " +
              std::to_string(in.Remaining()) + " bytes that remain");
    }
    items_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      int32_t id = ReadCompressedSigned(in);
      // A fresh item is already at its reset values, so ReadChunks is called without
      // LoadFromStream's reset.
      items_.push_back(NewItem(id));  // created at its initial values
      items_.back()->ReadChunks(in);
    }
    SortLoadedItems();
  } catch (...) {
    // A failure leaves an empty catalog rather than a partial one.
    Clear();
    throw;
  }
}

// Files are written in ID order; anything else is put in order here, a repeated
// ID keeping its last record (as reading it again into the same item would).
void TCatalog::SortLoadedItems() {
  auto byId = [](const std::unique_ptr<TCatalogItem>& a, const std::unique_ptr<TCatalogItem>& b) {
    return a->Id() < b->Id();
  };
  // The common case of ascending, unique IDs skips the rebuilding below.
  if (std::is_sorted(items_.begin(), items_.end(), byId) &&
      std::adjacent_find(items_.begin(), items_.end(),
                         [](const auto& a, const auto& b) { return a->Id() == b->Id(); }) == items_.end()) {
    return;
  }
  std::stable_sort(items_.begin(), items_.end(), byId);
  std::vector<std::unique_ptr<TCatalogItem>> unique;
  unique.reserve(items_.size());
  for (auto& item : items_) {
    if (!unique.empty() && unique.back()->Id() == item->Id()) {
      // Stable sorting kept file order among equal IDs, so the later record replaces the earlier
      // one.
      unique.back() = std::move(item);
    } else {
      unique.push_back(std::move(item));
    }
  }
  items_ = std::move(unique);
}

void TCatalog::SaveToStream(ByteWriter& out) const {
  WriteCompressedInt(out, static_cast<uint32_t>(items_.size()));
  for (const auto& item : items_) {
    // The signed ID is written as its bit pattern, and LoadFromStream reads it back with
    // ReadCompressedSigned.
    WriteCompressedInt(out, static_cast<uint32_t>(item->Id()));
    item->SaveToStream(out);
  }
}

void TCatalog::CopyItems(IClipboard& clipboard, int format, int position, int n) const {
  if (position < 0) return;
  // The count is clamped to the items that exist: position 8 and n 5 with ten items copy two. A
  // position at or past the end still sets a block with a count of 0.
  int available = std::max(0, std::min(n, Count() - position));
  ByteWriter data;
  for (int k = 0; k < available; ++k) SaveItem(position + k, data);
  clipboard.SetBlock(format, EncodeClipboardBlock(data.Buffer(), static_cast<uint32_t>(available)));
}

int TCatalog::PasteItems(const IClipboard& clipboard, int format, int position) {
  auto block = clipboard.GetBlock(format);
  if (!block) return 0;
  ClipboardContent content = DecodeClipboardBlock(*block);
  ByteReader in(content.data);
  // Decode everything first: a damaged block changes nothing.
  std::vector<std::unique_ptr<TCatalogItem>> decoded;
  for (uint32_t k = 0; k < content.count; ++k) {
    // Records go to consecutive IDs after position, so position 4 with three records gives 5, 6
    // and 7. The 64-bit sum cannot overflow before the kMaxPasteId check, and records beyond that
    // limit are not decoded.
    int64_t target = static_cast<int64_t>(position) + k + 1;
    if (target > kMaxPasteId) break;
    if (in.AtEnd()) in.Fail("clipboard holds fewer records than it claims");
    auto item = NewItem(static_cast<int32_t>(target));
    item->LoadFromStream(in);
    decoded.push_back(std::move(item));
  }
  // Existing items with these IDs are overwritten and missing ones are created; no ID is shifted.
  for (auto& item : decoded) Obtain(item->Id()).Assign(*item);
  return static_cast<int>(decoded.size());
}

}  // namespace tessaly
