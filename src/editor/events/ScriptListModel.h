// The rules of the script list that need no window: which rows are command
// lines, the block-aware selection, moves by command line, the pop-up menu's
// enabling, the paste filter for lines foreign to a script's place, the
// command-line clipboard block and the copy-as-text form.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/LD_Event.h"

namespace tessaly {

// What the list needs to know of a row: its indent and whether it is a
// command line (its text begins with "@>" after the indent) rather than a
// continuation, branch header or closer.
struct ScriptRowShape {
  int32_t indent = 0;
  bool command = false;
  bool operator==(const ScriptRowShape&) const = default;
};

// The shape read from a list text: leading two-space pairs and "@>".
ScriptRowShape ShapeOfText(std::string_view text);
// The same shape taken from the line itself, without converting it to text.
ScriptRowShape ShapeOfLine(const TLcfEventScriptLine& line);
std::vector<ScriptRowShape> ShapesOf(const TLcfEventScriptList& script);

// The focused line, the anchor of a Shift range and the selected range
// [start, end]; start -1 when nothing is selected. The end-of-script line is
// selected only alone, as the insertion point in front of which new commands go.
struct ScriptSelection {
  int itemIndex = -1;
  int anchor = -1;
  int start = -1;
  int end = -1;

  bool Empty() const { return start < 0; }
  bool Contains(int row) const { return !Empty() && row >= start && row <= end; }
  int Count() const { return Empty() ? 0 : end - start + 1; }
  bool operator==(const ScriptSelection&) const = default;
};

// Focuses `index` and selects whole commands: the range from the anchor to
// the index snapped to command lines at the range's lowest indent, carrying
// their bodies, branch headers and closers. `extend` keeps the anchor (Shift).
ScriptSelection SelectRow(std::span<const ScriptRowShape> rows, const ScriptSelection& current, int index,
                          bool extend);
// From the first line to the line before the end line.
ScriptSelection SelectAllRows(std::span<const ScriptRowShape> rows);

// The next and the previous command line after / before `row`; `row` itself
// when there is none.
int NextCommandRow(std::span<const ScriptRowShape> rows, int row);
int PreviousCommandRow(std::span<const ScriptRowShape> rows, int row);
// Half a page down or up, then to the nearest command line in that direction.
int PageDownRow(std::span<const ScriptRowShape> rows, int row, int visibleRows);
int PageUpRow(std::span<const ScriptRowShape> rows, int row, int visibleRows);

// The pop-up menu of the script list.
struct ScriptMenuState {
  bool insert = false;
  bool edit = false;
  bool cut = false;
  bool copy = false;
  bool paste = false;
  bool remove = false;
  bool selectAll = false;
  bool operator==(const ScriptMenuState&) const = default;
};

// `hasDialog` tells whether a code can be edited in a dialog; Edit stays
// disabled for a line that has none.
ScriptMenuState MenuStateFor(const TLcfEventScriptList& script, const ScriptSelection& selection,
                             bool clipboardHasLines, const std::function<bool(int32_t)>& hasDialog);

// Where a script lives; decides which pasted lines do not belong there.
enum class ScriptPlace { MapEvent, CommonEvent, BattlePage };

// Battle-only commands in map and common events, map-only commands in troop
// battle pages, and stray end-of-script lines anywhere.
bool IsForeignLine(const TLcfEventScriptLine& line, ScriptPlace place);
bool HasForeignLines(const TLcfEventScriptList& lines, ScriptPlace place);
// Removes each foreign line with the lines that follow it up to the next
// command line at its indent (its block), never past a line of lower indent.
TLcfEventScriptList WithoutForeignLines(const TLcfEventScriptList& lines, ScriptPlace place);

// The lines of a script [first, end) as a list of their own.
TLcfEventScriptList CopyRows(const TLcfEventScriptList& script, int first, int end);

// Clipboard block 566: a 32-bit byte count, then the lines in the script
// encoding.
std::vector<uint8_t> EncodeCommandLinesBlock(const TLcfEventScriptList& lines);
// The whole block decoded, or nothing when it is damaged, its count lies or
// it holds no line.
std::optional<TLcfEventScriptList> DecodeCommandLinesBlock(std::span<const uint8_t> block);

// The texts of the selected rows, each without the first row's leading
// spaces, joined with CR LF.
std::string CommandLinesAsText(std::span<const std::string> texts);

// The working copy of a script always ends in an end-of-script line; a script
// that lacks it gets one. Returns true when a line was added.
bool EnsureEndLine(TLcfEventScriptList& script);

}  // namespace tessaly
