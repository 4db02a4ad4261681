// Event scripts and map events: command lines, scripts, the records that hold a
// script (map event pages, troop battle pages, common events), page conditions
// and map events.
#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "core/events/LD_MoveRoute.h"
#include "core/storage/Catalog.h"

namespace tessaly {

// A broken precondition of an operation ("Assertion failure" in unit LD_Event).
class AssertionFailure : public std::logic_error {
 public:
  explicit AssertionFailure(std::string unit)
      : std::logic_error("Assertion failure"), unit_(std::move(unit)) {}
  const std::string& Unit() const { return unit_; }

 private:
  std::string unit_;
};

// A lookup of an event or page ID that does not exist, where the caller asked
// for an error rather than nothing.
class InvalidIdError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One command line of a script.
struct TLcfEventScriptLine {
  int32_t code = 0;  // 0 is the end-of-script line
  int32_t indent = 0;
  ByteString text;
  std::vector<int32_t> params;

  int ParamCount() const { return static_cast<int>(params.size()); }
  // Reallocates the parameters; new entries hold 0.
  void SetParamCount(int count) { params.resize(count > 0 ? static_cast<size_t>(count) : 0); }
  // 0 for an index outside the parameters, so a short line reads as zeros.
  int32_t Param(int i) const { return i >= 0 && i < ParamCount() ? params[static_cast<size_t>(i)] : 0; }
  // Ignored for an index outside the parameters.
  void SetParam(int i, int32_t value) {
    if (i >= 0 && i < ParamCount()) params[static_cast<size_t>(i)] = value;
  }

  bool operator==(const TLcfEventScriptLine&) const = default;
};

// A script: command lines in order. Its encoding is the lines one after another
// (code, indent, string, parameter count, parameters), without count or end mark.
//
// A script that was read and not touched since keeps its bytes and is parsed
// into lines only when someone looks at them, so a whole database can be read
// and written back without building every line.
class TLcfEventScriptList {
 public:
  TLcfEventScriptList() = default;

  // The script of a fresh record: one end-of-script line.
  static TLcfEventScriptList WithEndLine();
  void ResetToEndLine();

  int Count() const;
  const TLcfEventScriptLine& Line(int index) const;
  TLcfEventScriptLine& Line(int index);
  const std::vector<TLcfEventScriptLine>& Lines() const;
  auto begin() const { return Lines().begin(); }
  auto end() const { return Lines().end(); }

  void Append(TLcfEventScriptLine line);
  void Insert(int index, TLcfEventScriptLine line);
  void Delete(int index);
  void Clear();

  // Inserts copies of `source`'s lines at `index`, placed at the indent of the
  // line they go in front of (plus `extraIndent`) and keeping their inner
  // structure. Throws AssertionFailure when index > Count() or source is empty.
  void InsertCopies(int index, const TLcfEventScriptList& source, int extraIndent);

  // Reads lines until `in` is exhausted; a line cut short is a read error and
  // leaves the list unchanged.
  void LoadFromStream(ByteReader& in);
  void SaveToStream(ByteWriter& out) const;
  size_t EncodedSize() const;

  bool operator==(const TLcfEventScriptList& other) const { return Lines() == other.Lines(); }

 private:
  void EnsureParsed() const;

  mutable std::vector<TLcfEventScriptLine> lines_;
  mutable Bytes unparsed_;  // the bytes as read, until the lines are first needed
  mutable bool parsed_ = true;
};

// Field operations of the script's two chunks: its byte size (derived from the
// script, never stored) and its bytes.
const FieldOps& ScriptSizeOps();
const FieldOps& ScriptBytesOps();

template <class Rec>
struct ScriptFields {
  template <auto M>
  static FieldDef Size(int id, const char* name) {
    // Always written: a reader starts from the four-byte end-line script.
    FieldDef d = Fields<Rec>::Row(id, FieldKind::IntegerField, name, &Fields<Rec>::template Address<M>,
                                  &ScriptSizeOps());
    return d.NeverOmit();
  }
  template <auto M>
  static FieldDef Bytes(int id, const char* name) {
    return Fields<Rec>::Row(id, FieldKind::DynamicBlock, name, &Fields<Rec>::template Address<M>,
                            &ScriptBytesOps());
  }
};

// Base of every record that holds one script. Subclasses declare the script's
// two chunks in their field tables with ScriptFields.
class TLcfBaseEventPageItem : public TCatalogItem {
 public:
  using TCatalogItem::TCatalogItem;
  TLcfEventScriptList script;
};

// Start conditions of a map event page.
class TLcfEventCondition final : public TCatalogBaseItem {
 public:
  enum Flag : uint8_t {
    kSwitchA = 1,
    kSwitchB = 2,
    kVariable = 4,
    kItem = 8,
    kActor = 16,
    kTimer1 = 32,
    kTimer2 = 64,
  };

  TLcfEventCondition() { ResetFields(); }
  const RecordSchema& Schema() const override;

  uint8_t flags = 0;
  int32_t switchA = 1;
  int32_t switchB = 1;
  int32_t variable = 1;
  int32_t variableValue = 0;
  int32_t item = 1;
  int32_t actor = 1;
  int32_t timer1 = 0;
  int32_t timer2 = 0;
  int32_t variableCompare = 1;  // 0 =, 1 >=, 2 <=, 3 >, 4 <, 5 !=
};

// One page of a map event; its ID is the page number.
class TLcfEventPageItem final : public TLcfBaseEventPageItem {
 public:
  explicit TLcfEventPageItem(int32_t id = 0) : TLcfBaseEventPageItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;

  // Without a character graphic the page shows upper-layer tile 10000 + index.
  std::optional<int32_t> GraphicTileId() const;

  TLcfEventCondition condition;
  ByteString graphicName;
  int32_t graphicIndex = 0;
  uint8_t direction = 2;  // 0 up, 1 right, 2 down, 3 left
  int32_t pattern = 1;
  uint8_t transparent = 0;
  uint8_t moveType = 0;
  int32_t moveFrequency = 3;
  uint8_t trigger = 0;
  uint8_t priority = 0;
  uint8_t overlapForbidden = 0;
  uint8_t animationType = 0;
  int32_t moveSpeed = 3;
  TLcfMoveRoute moveRoute;
};

// The pages of one map event, numbered 1 … n.
class TLcfEventPage : public TTypedCatalog<TLcfEventPageItem> {
 public:
  // Throws InvalidIdError("An invalid event page was specified.") when absent.
  TLcfEventPageItem& Get(int32_t id) const;
};

// One map event.
class TLcfEventItem final : public TCatalogItem {
 public:
  explicit TLcfEventItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;
  // Clears name and position and leaves exactly page 1 with its defaults.
  void ResetFields() override;

  int32_t x = 0;
  int32_t y = 0;
  TLcfEventPage pages;
};

// The events of one map.
class TLcfEvent : public TTypedCatalog<TLcfEventItem> {
 public:
  // Throws InvalidIdError("An invalid event was specified.") when absent.
  TLcfEventItem& Get(int32_t id) const;
};

// "%.4d:%s" with a name, "%.4d" without: the label of events, switches,
// variables and common events in pickers and command texts.
ByteString FormatIdLabel(int32_t id, std::string_view name);

}  // namespace tessaly
