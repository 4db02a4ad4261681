/*
 * Stores event script lines in compressed-integer form and describes event pages, their conditions
 * and map events as chunked records. A script list loaded from a stream checks every line at once
 * but keeps the raw bytes. Its first access then parses them into lines, and saving a list that
 * was never parsed writes those bytes back unchanged. The script size and script bytes chunk
 * operations connect the list to the record schemas. The lookups by ID throw when the ID is
 * absent.
 */
#include "core/events/LD_Event.h"

#include "core/events/EventCode.h"

#include <algorithm>
#include <cstdio>

namespace tessaly {

// ---- script lines -------------------------------------------------------------

namespace {

// Signed values go through a uint32_t cast, so a negative value is written as its two's-complement
// bit pattern.
void WriteInt(ByteWriter& out, int32_t value) {
  WriteCompressedInt(out, static_cast<uint32_t>(value));
}

size_t IntSize(int64_t value) {
  return static_cast<size_t>(CompressedIntSize(static_cast<uint32_t>(value)));
}

// This must add up exactly the fields that WriteLine writes, in the same encoding. EncodedSize and
// the script size chunk depend on it matching the bytes actually saved.
size_t LineSize(const TLcfEventScriptLine& line) {
  size_t size = IntSize(line.code) + IntSize(line.indent) + IntSize(static_cast<int64_t>(line.text.size())) +
                line.text.size() + IntSize(line.ParamCount());
  for (int32_t p : line.params) size += IntSize(p);
  return size;
}

void WriteLine(ByteWriter& out, const TLcfEventScriptLine& line) {
  WriteInt(out, line.code);
  WriteInt(out, line.indent);
  WriteLcfString(out, line.text);
  WriteInt(out, line.ParamCount());
  for (int32_t p : line.params) WriteInt(out, p);
}

// Reads one line; with `line` null only checks that it is complete.
void ReadLine(ByteReader& in, TLcfEventScriptLine* line) {
  // The parameter count is checked against the remaining bytes before any parameter is read. For
  // example, a count of 1000 with 40 bytes left fails at the count's position instead of resizing
  // params to 1000 entries.
  int32_t code = ReadCompressedSigned(in);
  int32_t indent = ReadCompressedSigned(in);
  uint32_t textLength = ReadCompressedInt(in);
  auto text = in.Take(textLength);
  size_t countAt = in.Position();
  uint32_t count = ReadCompressedInt(in);
  if (count > in.Remaining()) {  // every parameter takes at least one byte
    in.FailAt("script line claims " + std::to_string(count) + " parameters but only " +
                  std::to_string(in.Remaining()) + " bytes remain",
              countAt);
  }
  if (!line) {
    for (uint32_t i = 0; i < count; ++i) ReadCompressedInt(in);
    return;
  }
  // The line is filled only after every field and the count check have been read, so a read that
  // stops early leaves the line's fields unchanged.
  line->code = code;
  line->indent = indent;
  line->text.assign(reinterpret_cast<const char*>(text.data()), text.size());
  line->params.resize(count);
  for (uint32_t i = 0; i < count; ++i) line->params[i] = ReadCompressedSigned(in);
}

}  // namespace

// ---- scripts ------------------------------------------------------------------

TLcfEventScriptList TLcfEventScriptList::WithEndLine() {
  // The result holds a single default-constructed line.
  TLcfEventScriptList list;
  list.ResetToEndLine();
  return list;
}

void TLcfEventScriptList::ResetToEndLine() {
  lines_.assign(1, TLcfEventScriptLine{});
  unparsed_.clear();
  parsed_ = true;
}

// The lines were all checked in LoadFromStream, so this parse is only replaying that check.
// Swapping with an empty buffer frees the raw bytes rather than just emptying them.
void TLcfEventScriptList::EnsureParsed() const {
  if (parsed_) return;
  ByteReader in(unparsed_);
  std::vector<TLcfEventScriptLine> lines;
  while (!in.AtEnd()) ReadLine(in, &lines.emplace_back());  // checked when read: cannot fail
  lines_ = std::move(lines);
  Bytes().swap(unparsed_);
  parsed_ = true;
}

int TLcfEventScriptList::Count() const {
  return static_cast<int>(Lines().size());
}

const std::vector<TLcfEventScriptLine>& TLcfEventScriptList::Lines() const {
  EnsureParsed();
  return lines_;
}

// at() throws std::out_of_range for an index outside 0..Count()-1.
const TLcfEventScriptLine& TLcfEventScriptList::Line(int index) const {
  return Lines().at(static_cast<size_t>(index));
}

TLcfEventScriptLine& TLcfEventScriptList::Line(int index) {
  EnsureParsed();
  return lines_.at(static_cast<size_t>(index));
}

void TLcfEventScriptList::Append(TLcfEventScriptLine line) {
  EnsureParsed();
  lines_.push_back(std::move(line));
}

void TLcfEventScriptList::Insert(int index, TLcfEventScriptLine line) {
  EnsureParsed();
  // The index is clamped: -3 inserts at the front, and 99 on a five-line list inserts at the end.
  size_t at = std::min(static_cast<size_t>(std::max(index, 0)), lines_.size());
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void TLcfEventScriptList::Delete(int index) {
  EnsureParsed();
  // An out-of-range index is ignored instead of throwing.
  if (index < 0 || static_cast<size_t>(index) >= lines_.size()) return;
  lines_.erase(lines_.begin() + index);
}

// The list ends empty and marked parsed, so saving it writes no lines.
void TLcfEventScriptList::Clear() {
  lines_.clear();
  unparsed_.clear();
  parsed_ = true;
}

void TLcfEventScriptList::InsertCopies(int index, const TLcfEventScriptList& source, int extraIndent) {
  // The index may equal Count(), which appends. An empty source or an index outside 0..Count()
  // throws.
  if (index < 0 || index > Count() || source.Count() == 0) throw AssertionFailure("LD_Event");
  std::vector<TLcfEventScriptLine> copies = source.Lines();  // copied first: source may be this list
  // Indents are rebased onto the line at the index, or onto the last line when appending. With
  // base 2, extra 1 and source indents 3, 4, 3, the copies get 3, 4, 3.
  int baseIndent = Count() == 0 ? 0 : Line(std::min(index, Count() - 1)).indent;
  int sourceBase = copies.front().indent;
  for (TLcfEventScriptLine& line : copies) {
    // Indents from a file may be anything: computed wide, then clamped.
    line.indent = ClampIndent(static_cast<int64_t>(baseIndent) + extraIndent + line.indent - sourceBase);
  }
  lines_.insert(lines_.begin() + index, std::make_move_iterator(copies.begin()),
                std::make_move_iterator(copies.end()));
}

void TLcfEventScriptList::LoadFromStream(ByteReader& in) {
  // Every line from here to the reader's end is checked first, without being stored, so the reader
  // must end where the script ends. The raw bytes are then kept and parsed only when first used.
  auto start = in.Rest();
  while (!in.AtEnd()) ReadLine(in, nullptr);
  lines_.clear();
  unparsed_.assign(start.begin(), start.end());
  parsed_ = false;
}

// A list that was never parsed is written byte for byte as it was read.
void TLcfEventScriptList::SaveToStream(ByteWriter& out) const {
  if (!parsed_) {
    out.WriteBytes(unparsed_);
    return;
  }
  for (const TLcfEventScriptLine& line : lines_) WriteLine(out, line);
}

size_t TLcfEventScriptList::EncodedSize() const {
  if (!parsed_) return unparsed_.size();
  size_t size = 0;
  for (const TLcfEventScriptLine& line : lines_) size += LineSize(line);
  return size;
}

// ---- script chunks ------------------------------------------------------------

namespace {

const TLcfEventScriptList& ScriptOf(const void* field) {
  return *static_cast<const TLcfEventScriptList*>(field);
}

size_t ScriptSize(const TLcfEventScriptList& script) {
  return script.EncodedSize();
}

}  // namespace

// The size chunk is computed from EncodedSize, so it follows the script's current content in
// either its raw or its parsed state.
const FieldOps& ScriptSizeOps() {
  return field_ops::DerivedCountOps<TLcfEventScriptList, &ScriptSize>();
}

const FieldOps& ScriptBytesOps() {
  // A reset leaves the script holding the single default line.
  static const FieldOps ops{
      [](void* f, const FieldDef&) { static_cast<TLcfEventScriptList*>(f)->ResetToEndLine(); },
      [](const void*, const FieldDef&) { return false; },
      [](const void* f, ByteWriter& out) { ScriptOf(f).SaveToStream(out); },
      [](void* f, ByteReader& in, const FieldDef&) {
        static_cast<TLcfEventScriptList*>(f)->LoadFromStream(in);
      },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  return ops;
}

// ---- page condition and page --------------------------------------------------

const RecordSchema& TLcfEventCondition::Schema() const {
  using F = Fields<TLcfEventCondition>;
  using X = Fields<TLcfEventCondition>;
  using C = TLcfEventCondition;
  static const RecordSchema schema("TLcfEventCondition",
                                   {
                                       X::RawByte<&C::flags>(1, "flags", 0),
                                       F::Int<&C::switchA>(2, "switchA", 1),
                                       F::Int<&C::switchB>(3, "switchB", 1),
                                       F::Int<&C::variable>(4, "variable", 1),
                                       F::Int<&C::variableValue>(5, "variableValue", 0),
                                       F::Int<&C::item>(6, "item", 1),
                                       // Reset to 1: always written, also when 0, so that actor 0
                                       // does not read back as actor 1.
                                       F::Int<&C::actor>(7, "actor", 1).NeverOmit(),
                                       F::Int<&C::timer1>(8, "timer1", 0),
                                       F::Int<&C::timer2>(9, "timer2", 0),
                                       F::Int<&C::variableCompare>(10, "variableCompare", 1),
                                   });
  return schema;
}

const RecordSchema& TLcfEventPageItem::Schema() const {
  using F = Fields<TLcfEventPageItem>;
  using X = Fields<TLcfEventPageItem>;
  using S = ScriptFields<TLcfEventPageItem>;
  using P = TLcfEventPageItem;
  static const RecordSchema schema("TLcfEventPageItem",
                                   {
                                       F::Record<&P::condition>(2, "condition"),
                                       F::String<&P::graphicName>(21, "graphicName"),
                                       F::Int<&P::graphicIndex>(22, "graphicIndex", 0),
                                       X::RawByte<&P::direction>(23, "direction", 2),
                                       F::Int<&P::pattern>(24, "pattern", 1),
                                       X::RawByte<&P::transparent>(25, "transparent", 0),
                                       X::RawByte<&P::moveType>(31, "moveType", 0),
                                       F::Int<&P::moveFrequency>(32, "moveFrequency", 3),
                                       X::RawByte<&P::trigger>(33, "trigger", 0),
                                       X::RawByte<&P::priority>(34, "priority", 0),
                                       X::RawByte<&P::overlapForbidden>(35, "overlapForbidden", 0),
                                       X::RawByte<&P::animationType>(36, "animationType", 0),
                                       F::Int<&P::moveSpeed>(37, "moveSpeed", 3),
                                       F::Record<&P::moveRoute>(41, "moveRoute"),
                                       S::Size<&P::script>(51, "scriptSize"),
                                       S::Bytes<&P::script>(52, "script"),
                                   });
  return schema;
}

// A named graphic gives no tile ID. With an empty name the index is offset by 10000, so index 5
// gives 10005.
std::optional<int32_t> TLcfEventPageItem::GraphicTileId() const {
  if (!graphicName.empty()) return std::nullopt;
  return 10000 + graphicIndex;
}

TLcfEventPageItem& TLcfEventPage::Get(int32_t id) const {
  if (TLcfEventPageItem* page = FindById(id)) return *page;
  throw InvalidIdError("An invalid event page was specified.");
}

// ---- map events ---------------------------------------------------------------

const RecordSchema& TLcfEventItem::Schema() const {
  using F = Fields<TLcfEventItem>;
  static const RecordSchema schema("TLcfEventItem", {
                                                        F::String<&TLcfEventItem::name>(1, "name"),
                                                        F::Int<&TLcfEventItem::x>(2, "x", 0),
                                                        F::Int<&TLcfEventItem::y>(3, "y", 0),
                                                        F::Catalog<&TLcfEventItem::pages>(5, "pages"),
                                                    });
  return schema;
}

void TLcfEventItem::ResetFields() {
  // After the base reset, page ID 1 is obtained from the page catalog.
  TCatalogItem::ResetFields();
  pages.Obtain(1);
}

TLcfEventItem& TLcfEvent::Get(int32_t id) const {
  // An absent ID throws InvalidIdError instead of returning null.
  if (TLcfEventItem* event = FindById(id)) return *event;
  throw InvalidIdError("An invalid event was specified.");
}

ByteString FormatIdLabel(int32_t id, std::string_view name) {
  // A named entry uses the list-entry form. An unnamed one is zero-padded to at least four digits:
  // 7 gives "0007", 12345 gives "12345", and -7 gives "-0007". Sixteen bytes hold any int32_t.
  if (!name.empty()) return FormatListEntry(id, name);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.4d", id);
  return digits;
}

}  // namespace tessaly
