/*
 * Turns decoded records into ordered JSON by walking each record's schema rows. Record pushes
 * itself on `records_`, and Field dispatches on the row's kind to numbers, text, nested records or
 * catalogs, or Block. Block gives scripts and move routes structured entries and other blocks as
 * number arrays. Because `records_` holds the nesting, the script text callback sees every record
 * around the line being exported.
 */
#include "RecordJson.h"

#include <cstring>

#include "core/events/LD_Event.h"

namespace tessaly::cli {

namespace {

// Serialises the field with its own write operation, which yields its payload bytes as they would
// be stored.
Bytes Payload(const FieldDef& row, const TCatalogBaseItem& record) {
  ByteWriter out;
  row.ops->write(row.Of(record), out);
  return out.Take();
}

}  // namespace

Json RecordJson::Text(std::string_view bytes) const {
  return DecodeToUtf8(bytes, codePage_);
}

Json RecordJson::Numbers(std::span<const uint8_t> bytes, size_t elementSize) {
  Json values = Json::array();
  // An element size outside 1..8 is treated as 1. Trailing bytes that do not fill a whole element
  // are dropped.
  if (elementSize == 0 || elementSize > 8) elementSize = 1;
  for (size_t at = 0; at + elementSize <= bytes.size(); at += elementSize) {
    uint64_t value = 0;
    // The element is copied into the low bytes of a zeroed uint64. On a little-endian host, {0x34,
    // 0x12, 0x05} with size 2 gives [4660] and the 0x05 is dropped.
    std::memcpy(&value, bytes.data() + at, elementSize);
    values.push_back(value);
  }
  return values;
}

Json RecordJson::RawChunks(const std::map<uint32_t, Bytes>& chunks) {
  Json list = Json::array();
  // std::map iterates in ascending id order, so the chunks come out sorted by id.
  for (const auto& [id, payload] : chunks) list.push_back(Json{{"id", id}, {"bytes", Numbers(payload, 1)}});
  return list;
}

Json RecordJson::Block(const FieldDef& row, const TCatalogBaseItem& record) const {
  // Scripts and move routes are recognised by their ops pointer matching the shared ops instances.
  if (row.ops == &ScriptBytesOps()) {
    Json lines = Json::array();
    for (const TLcfEventScriptLine& line : *static_cast<const TLcfEventScriptList*>(row.Of(record))) {
      Json entry{
          {"code", line.code}, {"indent", line.indent}, {"string", Text(line.text)}, {"params", line.params}};
      // `records_` holds the record being exported and all records enclosing it, as pushed by
      // Record.
      if (scriptText_) entry["text"] = Text(scriptText_(records_, line));
      lines.push_back(std::move(entry));
    }
    return lines;
  }
  if (row.ops == &MoveRouteBytesOps()) {
    Json commands = Json::array();
    for (const TLcfMoveRouteItem& c : *static_cast<const std::vector<TLcfMoveRouteItem>*>(row.Of(record))) {
      Json command{{"code", c.code}, {"name", Text(MoveCommandName(c.code))}};
      // Only the members that belong to the command's code are added; every other command gets
      // just its code and name.
      if (c.code == movecode::kSwitchOn || c.code == movecode::kSwitchOff) command["switchId"] = c.switchId;
      if (c.code == movecode::kChangeGraphic) {
        command["fileName"] = Text(c.fileName);
        command["index"] = c.index;
      }
      if (c.code == movecode::kPlaySe) {
        command["fileName"] = Text(c.fileName);
        command["volume"] = c.volume;
        command["tempo"] = c.tempo;
        command["balance"] = c.balance;
      }
      commands.push_back(std::move(command));
    }
    return commands;
  }
  // A row with a number accessor becomes a single JSON number.
  if (row.ops->number) return row.ops->number(row.Of(record));  // a one-byte block
  if (row.ops->bytes) {
    const Json values = Numbers(row.ops->bytes(row.Of(record)), row.elementSize);
    // A fixed block of a single byte is a number, not a list of one.
    if (row.kind == FieldKind::FixedBlock && row.declaredSize == 1 && values.size() == 1) return values[0];
    return values;
  }
  // With neither accessor, the serialised payload is split into numbers instead.
  return Numbers(Payload(row, record), row.elementSize);
}

Json RecordJson::Field(const FieldDef& row, const TCatalogBaseItem& record) const {
  const void* field = row.Of(record);
  switch (row.kind) {
    case FieldKind::IntegerField:
    case FieldKind::ByteField:
      return row.ops->number(field);
    case FieldKind::FloatField:
      return row.ops->real(field);
    case FieldKind::StringField: {
      Bytes payload = Payload(row, record);
      return Text(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
    }
    case FieldKind::FixedBlock:
    case FieldKind::DynamicBlock:
      return Block(row, record);
    case FieldKind::NestedCatalog:
      // The ops accessors take a mutable pointer, so the const field is cast for them.
      return Catalog(*row.ops->catalog(const_cast<void*>(field)));
    case FieldKind::NestedRecord:
      return Record(*row.ops->record(const_cast<void*>(field)));
    case FieldKind::NoField:
      break;
  }
  // NoField, and any kind not listed above, gives null; Record never calls this for NoField rows.
  return nullptr;
}

Json RecordJson::Record(const TCatalogBaseItem& record) const {
  // The record is pushed before its fields are walked, so script lines nested inside it see it as
  // the innermost record. Pop's destructor removes it even when an exception leaves early.
  records_.push_back(&record);
  struct Pop {
    std::vector<const TCatalogBaseItem*>& records;
    ~Pop() { records.pop_back(); }
  } pop{records_};
  Json object = Json::object();
  for (const FieldDef& row : record.Schema().Rows()) {
    // Keys follow the schema's row order, because Json is an ordered_json.
    if (row.kind != FieldKind::NoField) object[row.name] = Field(row, record);
  }
  if (!record.UnknownChunks().empty()) {
    std::map<uint32_t, Bytes> unknown;
    // If two chunks share an id, the later one replaces the earlier.
    for (const RawChunk& chunk : record.UnknownChunks()) unknown[chunk.id] = chunk.payload;
    object["unknownChunks"] = RawChunks(unknown);
  }
  return object;
}

Json RecordJson::Catalog(const TCatalog& catalog) const {
  Json items = Json::array();
  for (int i = 0; i < catalog.Count(); ++i) {
    const TCatalogItem& item = *catalog.ItemAt(i);
    Json object{{"id", item.Id()}};
    // The "id" member is added before the record's fields, which makes it the first member of each
    // item.
    object.update(Record(item));
    items.push_back(std::move(object));
  }
  return items;
}

}  // namespace tessaly::cli
