// The display text of a command line: what the script list shows and what
// copy-as-text writes. Names of database entries, events and maps are looked
// up live in the context, so the text is rebuilt on every refresh.
#pragma once

#include <functional>
#include <string_view>

#include "core/events/LD_Event.h"

namespace tessaly {

class TLcfDataBase;
class TLcfMap;
class TLcfMapTree;
class TLcfMonGroupItem;
struct EventScriptContext;

// The text of a Show, Move or Erase Picture line (without the indent prefix).
// The plug-in installs its own; without one the converter's plain text is used.
using PictureTextHook = std::function<ByteString(const EventScriptContext&, const TLcfEventScriptLine&)>;

// What names are resolved against. Every pointer may be null: lookups then
// give "?".
struct EventScriptContext {
  int32_t eventId = 0;                      // the event being edited
  const TLcfEventItem* event = nullptr;     // its copy, with the current (unsaved) name
  const TLcfMap* map = nullptr;             // the map's events
  const TLcfMapTree* mapTree = nullptr;     // map names
  const TLcfMonGroupItem* troop = nullptr;  // troop members (battle pages)
  const TLcfDataBase* database = nullptr;
  PictureTextHook pictureText;  // empty: the converter's own picture text
};

inline constexpr std::string_view kCorruptedLineText = "@> Data is corrupted.";
inline constexpr std::string_view kUnknownCommandText = "@> Unknown Command";

class TEventScriptConverter {
 public:
  explicit TEventScriptConverter(EventScriptContext context) : context_(std::move(context)) {}

  const EventScriptContext& Context() const { return context_; }
  EventScriptContext& Context() { return context_; }

  // The indent prefix (two spaces a level) and the command text. A line that
  // cannot be converted gives the prefix and "@> Data is corrupted.". Never
  // throws.
  ByteString Convert(const TLcfEventScriptLine& line) const;
  // The command text alone; may throw on a line that cannot be converted.
  ByteString CommandText(const TLcfEventScriptLine& line) const;

  // The converter's own text of a picture command, used when no hook is set.
  static ByteString PlainPictureText(const TLcfEventScriptLine& line);

 private:
  EventScriptContext context_;
};

// Two spaces per level; the level is clamped to 0..kMaxIndent.
ByteString IndentPrefix(int32_t indent);

// One-shot form of TEventScriptConverter::Convert.
ByteString ConvertEventLine(const EventScriptContext& context, const TLcfEventScriptLine& line);

}  // namespace tessaly
