/*
 * Reduces each script row to an indent and a command flag, taken from its list text or from the
 * line itself, and runs the list's selection and cursor-movement rules on those shapes alone.
 * SelectRow widens a range to whole commands at the lowest indent it touches, and the move
 * functions land only on command lines. The remaining functions work on script lines: they enable
 * menu entries for a selection, strip lines foreign to a script's place before a paste, copy and
 * clipboard-encode line ranges, join row texts for copying, and keep the trailing end-of-script
 * line.
 */
#include "editor/events/ScriptListModel.h"

#include <algorithm>
#include <array>

#include "core/events/EventCode.h"
#include "core/storage/Clipboard.h"

namespace tessaly {

namespace {

constexpr std::array<int32_t, 13> kBattleOnlyCodes = {1005,  1006,  1007,  13110, 13120, 13130, 13150,
                                                      13210, 13260, 13310, 13410, 23310, 23311};

bool IsCommandAt(std::span<const ScriptRowShape> rows, int row, int32_t indent) {
  return rows[static_cast<size_t>(row)].command && rows[static_cast<size_t>(row)].indent == indent;
}

int Last(std::span<const ScriptRowShape> rows) {
  return static_cast<int>(rows.size()) - 1;
}

// The command line at `indent` that the range [lo, hi] starts in: lo itself
// when it is one; else the nearest one before it at that indent, the opener of
// the block lo lies in (lo is a closer, branch header, continuation or body
// line); else the first one inside the range.
int FirstCommandAt(std::span<const ScriptRowShape> rows, int lo, int hi, int32_t indent) {
  for (int row = lo; row >= 0; --row) {
    // A shallower row lies outside the block lo belongs to, so no opener for lo at this indent can
    // come before it.
    if (rows[static_cast<size_t>(row)].indent < indent) break;
    if (IsCommandAt(rows, row, indent)) return row;
  }
  for (int row = lo + 1; row <= hi; ++row) {
    if (IsCommandAt(rows, row, indent)) return row;
  }
  // No command line at that indent is in reach, as in a range of closers alone, so the range
  // starts at lo.
  return lo;
}

}  // namespace

ScriptRowShape ShapeOfText(std::string_view text) {
  ScriptRowShape shape;
  size_t pos = 0;
  // Counts whole two-space pairs only: "   @>x" (three spaces) gives indent 1 and leaves " @>x",
  // which is not a command.
  while (pos + 1 < text.size() && text[pos] == ' ' && text[pos + 1] == ' ') {
    ++shape.indent;
    pos += 2;
  }
  shape.command = text.substr(pos).starts_with("@>");
  return shape;
}

ScriptRowShape ShapeOfLine(const TLcfEventScriptLine& line) {
  // Companion lines show " :" texts; everything else, unknown codes included, "@>".
  const EventCodeInfo* info = FindEventCode(line.code);
  return {ClampIndent(line.indent), !(info && info->IsCompanion())};
}

std::vector<ScriptRowShape> ShapesOf(const TLcfEventScriptList& script) {
  std::vector<ScriptRowShape> shapes;
  shapes.reserve(static_cast<size_t>(script.Count()));
  for (const TLcfEventScriptLine& line : script) shapes.push_back(ShapeOfLine(line));
  return shapes;
}

ScriptSelection SelectRow(std::span<const ScriptRowShape> rows, const ScriptSelection& current, int index,
                          bool extend) {
  ScriptSelection next;
  const int last = Last(rows);
  index = std::clamp(index, -1, last);
  next.itemIndex = index;
  // Shift keeps the old anchor, cut back to the last row if the list shrank; otherwise the focused
  // row is its own anchor. On an empty list last is -1, so the early return below yields an empty
  // selection.
  next.anchor = extend && current.anchor >= 0 ? std::min(current.anchor, last) : index;
  if (index < 0 || next.anchor < 0) return next;

  const int lo = std::min(index, next.anchor);
  const int hi = std::max(index, next.anchor);
  int32_t indent = rows[static_cast<size_t>(lo)].indent;
  // The range snaps to the lowest indent it touches, so a range from a body line out to its
  // block's closer is taken at the outer indent.
  for (int row = lo; row <= hi; ++row) indent = std::min(indent, rows[static_cast<size_t>(row)].indent);

  next.start = FirstCommandAt(rows, lo, hi, indent);
  // The end steps back to the last command line at that indent within the range, then forward over
  // its trailing lines until the next command line at that indent or a shallower line. For rows 0
  // @> indent 0, 1 @> indent 1, 2 closer indent 0 and 3 @> indent 0, clicking row 2 gives start 0,
  // end back to 0 and then forward to 2, so [0, 2].
  int end = hi;
  while (end > next.start && !IsCommandAt(rows, end, indent)) --end;
  while (end < last && rows[static_cast<size_t>(end) + 1].indent >= indent &&
         !IsCommandAt(rows, end + 1, indent)) {
    ++end;
  }
  // The end line is never part of a range; alone it is the insertion point.
  if (end == last && next.start < last) --end;
  next.end = end;
  return next;
}

ScriptSelection SelectAllRows(std::span<const ScriptRowShape> rows) {
  ScriptSelection all;
  if (rows.size() < 2) return all;
  all.itemIndex = 0;
  all.anchor = 0;
  all.start = 0;
  all.end = Last(rows) - 1;
  return all;
}

int NextCommandRow(std::span<const ScriptRowShape> rows, int row) {
  for (int next = std::max(row + 1, 0); next <= Last(rows); ++next) {
    if (rows[static_cast<size_t>(next)].command) return next;
  }
  return row;
}

int PreviousCommandRow(std::span<const ScriptRowShape> rows, int row) {
  for (int previous = std::min(row - 1, Last(rows)); previous >= 0; --previous) {
    if (rows[static_cast<size_t>(previous)].command) return previous;
  }
  return row;
}

int PageDownRow(std::span<const ScriptRowShape> rows, int row, int visibleRows) {
  if (rows.empty()) return -1;
  // The step is half the visible rows but at least one, clamped to the last row: row 3 with 20
  // visible rows targets 13, then the next command line, or the previous one when none follows.
  const int target = std::min(std::max(row, 0) + std::max(visibleRows / 2, 1), Last(rows));
  if (rows[static_cast<size_t>(target)].command) return target;
  const int next = NextCommandRow(rows, target);
  return next != target ? next : PreviousCommandRow(rows, target);
}

int PageUpRow(std::span<const ScriptRowShape> rows, int row, int visibleRows) {
  if (rows.empty()) return -1;
  const int target = std::max(std::min(row, Last(rows)) - std::max(visibleRows / 2, 1), 0);
  if (rows[static_cast<size_t>(target)].command) return target;
  const int previous = PreviousCommandRow(rows, target);
  return previous != target ? previous : NextCommandRow(rows, target);
}

ScriptMenuState MenuStateFor(const TLcfEventScriptList& script, const ScriptSelection& selection,
                             bool clipboardHasLines, const std::function<bool(int32_t)>& hasDialog) {
  ScriptMenuState state;
  state.selectAll = script.Count() > 1;
  if (selection.Empty() || selection.end >= script.Count()) return state;

  state.insert = state.edit = state.cut = state.copy = state.remove = true;
  state.paste = clipboardHasLines;
  // Only lines at the first selected line's indent are examined; deeper body lines neither count
  // nor disable anything.
  const int32_t indent = script.Line(selection.start).indent;
  int commands = 0;
  for (int row = selection.start; row <= selection.end; ++row) {
    const TLcfEventScriptLine& line = script.Line(row);
    if (line.indent != indent) continue;
    // An end-of-script line anywhere but last is a stray and counts as an empty line.
    if (line.code == evcode::kEndOfScript || line.code == evcode::kFreeLine) {
      state.edit = state.cut = state.copy = state.remove = false;
    }
    // Lines with a code below 20000 count as commands; more than one of them disables Insert and
    // Edit below.
    if (line.code < 20000) ++commands;
  }
  if (commands > 1) state.insert = state.edit = false;
  // Edit also needs a hasDialog callback that accepts the first selected line's code; an empty
  // callback disables it.
  if (state.edit && !(hasDialog && hasDialog(script.Line(selection.start).code))) state.edit = false;
  return state;
}

bool IsForeignLine(const TLcfEventScriptLine& line, ScriptPlace place) {
  if (line.code == evcode::kEndOfScript) return true;
  if (place != ScriptPlace::BattlePage) {
    return std::find(kBattleOnlyCodes.begin(), kBattleOnlyCodes.end(), line.code) != kBattleOnlyCodes.end();
  }
  const EventCodeInfo* info = FindEventCode(line.code);
  if (!info || line.code == evcode::kFreeLine) return false;
  if (info->IsCompanion()) {
    // A companion line follows its opener's battle flag; if the opener code is unknown, the line
    // is kept.
    const EventCodeInfo* opener = FindEventCode(info->opener);
    return opener && !opener->InBattle();
  }
  return !info->InBattle();
}

bool HasForeignLines(const TLcfEventScriptList& lines, ScriptPlace place) {
  return std::any_of(lines.begin(), lines.end(),
                     [place](const TLcfEventScriptLine& line) { return IsForeignLine(line, place); });
}

TLcfEventScriptList WithoutForeignLines(const TLcfEventScriptList& lines, ScriptPlace place) {
  TLcfEventScriptList kept;
  int row = 0;
  while (row < lines.Count()) {
    const TLcfEventScriptLine& line = lines.Line(row);
    if (!IsForeignLine(line, place)) {
      kept.Append(line);
      ++row;
      continue;
    }
    // The foreign line is dropped with the lines after it until one at a lower indent, or one at
    // its indent with a code below 20000; scanning resumes at that stopping line, which is tested
    // in turn.
    const int32_t indent = line.indent;
    for (++row; row < lines.Count(); ++row) {
      const TLcfEventScriptLine& next = lines.Line(row);
      if (next.indent < indent || (next.indent == indent && next.code < 20000)) break;
    }
  }
  return kept;
}

TLcfEventScriptList CopyRows(const TLcfEventScriptList& script, int first, int end) {
  TLcfEventScriptList rows;
  for (int row = std::max(first, 0); row < std::min(end, script.Count()); ++row)
    rows.Append(script.Line(row));
  return rows;
}

std::vector<uint8_t> EncodeCommandLinesBlock(const TLcfEventScriptList& lines) {
  ByteWriter body;
  lines.SaveToStream(body);
  return EncodeSizedBlock(body.Buffer());
}

std::optional<TLcfEventScriptList> DecodeCommandLinesBlock(std::span<const uint8_t> block) {
  const std::optional<std::span<const uint8_t>> data = DecodeSizedBlock(block);
  if (!data) return std::nullopt;
  try {
    ByteReader in(*data);
    TLcfEventScriptList lines;
    // A read failure raises ReadError, caught below; a block that loads no lines is rejected too,
    // so a present result holds at least one line.
    lines.LoadFromStream(in);
    if (lines.Count() == 0) return std::nullopt;
    return lines;
  } catch (const ReadError&) {
    return std::nullopt;
  }
}

std::string CommandLinesAsText(std::span<const std::string> texts) {
  if (texts.empty()) return {};
  // The first text's leading-space count caps how many spaces each text loses: "  @>A", "    B", "
  // C" give "@>A", "  B" and "C". When the first text is empty or all spaces, the cap is npos and
  // every text loses all its leading spaces.
  const size_t ownIndent = texts.front().find_first_not_of(' ');
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string_view text = texts[i];
    const size_t spaces = std::min(text.find_first_not_of(' '), text.size());
    text.remove_prefix(std::min(spaces, ownIndent == std::string::npos ? text.size() : ownIndent));
    if (i > 0) joined += "\r\n";
    joined += text;
  }
  return joined;
}

bool EnsureEndLine(TLcfEventScriptList& script) {
  if (script.Count() > 0 && script.Line(script.Count() - 1).code == evcode::kEndOfScript) return false;
  script.Append(TLcfEventScriptLine{});
  return true;
}

}  // namespace tessaly
