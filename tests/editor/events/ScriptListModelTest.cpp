// The script list's rules over small scripts written as list texts: block
// selection, moves by command line, the pop-up enabling, the paste filter and
// the command-line clipboard block.
#include <gtest/gtest.h>

#include "core/events/EventCode.h"
#include "editor/events/ScriptListModel.h"

namespace tessaly {
namespace {

std::vector<ScriptRowShape> Shapes(std::initializer_list<std::string_view> texts) {
  std::vector<ScriptRowShape> shapes;
  for (std::string_view text : texts) shapes.push_back(ShapeOfText(text));
  return shapes;
}

// A conditional branch with a two-line body and an else part, a text block,
// and the end line.
const std::vector<ScriptRowShape> kBranchScript = Shapes({
    "@> Control Switches: [0001:] = ON",  // 0
    "@> Conditional Branch: Switch ON",   // 1
    "  @> Play SE: 'Bell'",               // 2
    "  @> Wait: 1.0 sec",                 // 3
    " : Else",                            // 4
    "  @>",                               // 5
    " : Branch End",                      // 6
    "@> Text: Hello",                     // 7
    " :         : World",                 // 8
    "@>",                                 // 9
});

struct SelectCase {
  const char* what;
  int anchor;  // -1: a plain click
  int click;
  int start;
  int end;
};

TEST(ScriptSelection, SnapsToWholeCommands) {
  const SelectCase cases[] = {
      {"a single command", -1, 0, 0, 0},
      {"the opener takes its body, else part and closer", -1, 1, 1, 6},
      {"the closer selects the whole branch from its opener", -1, 6, 1, 6},
      {"a branch header selects the whole branch", -1, 4, 1, 6},
      {"a continuation selects its text block", -1, 8, 7, 8},
      {"a body line alone", -1, 3, 3, 3},
      {"the end line alone is the insertion point", -1, 9, 9, 9},
      {"body to after the branch: the branch and the command", 2, 7, 1, 8},
      {"upwards from the text to the first command", 7, 0, 0, 8},
      {"a range reaching the end line stops before it", 7, 9, 7, 8},
      {"beyond the last line clamps to it", -1, 42, 9, 9},
  };
  for (const SelectCase& c : cases) {
    ScriptSelection current;
    if (c.anchor >= 0) current = SelectRow(kBranchScript, {}, c.anchor, false);
    const ScriptSelection got = SelectRow(kBranchScript, current, c.click, c.anchor >= 0);
    EXPECT_EQ(got.start, c.start) << c.what;
    EXPECT_EQ(got.end, c.end) << c.what;
  }
}

TEST(ScriptSelection, MinusOneSelectsNothingAndShiftKeepsTheAnchor) {
  EXPECT_TRUE(SelectRow(kBranchScript, {}, -1, false).Empty());
  const ScriptSelection first = SelectRow(kBranchScript, {}, 3, false);
  const ScriptSelection extended = SelectRow(kBranchScript, first, 0, true);
  EXPECT_EQ(extended.anchor, 3);
  EXPECT_EQ(extended.itemIndex, 0);
  const ScriptSelection fresh = SelectRow(kBranchScript, extended, 0, false);
  EXPECT_EQ(fresh.anchor, 0);
}

TEST(ScriptSelection, SelectAllStopsBeforeTheEndLine) {
  const ScriptSelection all = SelectAllRows(kBranchScript);
  EXPECT_EQ(all.start, 0);
  EXPECT_EQ(all.end, 8);
  EXPECT_TRUE(SelectAllRows(Shapes({"@>"})).Empty());
}

TEST(ScriptSelection, KeysMoveByCommandLine) {
  EXPECT_EQ(NextCommandRow(kBranchScript, 3), 5);  // over the else header
  EXPECT_EQ(NextCommandRow(kBranchScript, 5), 7);
  EXPECT_EQ(PreviousCommandRow(kBranchScript, 7), 5);
  EXPECT_EQ(NextCommandRow(kBranchScript, 9), 9);
  EXPECT_EQ(PreviousCommandRow(kBranchScript, 0), 0);
  // Half of eight visible rows from row 0 lands on the header 4, then moves on to 5.
  EXPECT_EQ(PageDownRow(kBranchScript, 0, 8), 5);
  EXPECT_EQ(PageUpRow(kBranchScript, 8, 8), 3);
}

TEST(ScriptSelection, ShapeFromLinesMatchesShapeFromTexts) {
  EXPECT_EQ(ShapeOfText("    @> Wait"), (ScriptRowShape{2, true}));
  EXPECT_EQ(ShapeOfText("   : Else"), (ScriptRowShape{1, false}));
  EXPECT_EQ(ShapeOfLine({evcode::kForkEnd, 3, {}, {}}), (ScriptRowShape{3, false}));
  EXPECT_EQ(ShapeOfLine({evcode::kFork, 1, {}, {}}), (ScriptRowShape{1, true}));
  EXPECT_EQ(ShapeOfLine({29999, 0, {}, {}}), (ScriptRowShape{0, true}));  // "@> Unknown Command"
  EXPECT_EQ(ShapeOfLine({evcode::kEndOfScript, 0, {}, {}}), (ScriptRowShape{0, true}));
}

// ---- the pop-up menu ----

TLcfEventScriptList Script(std::initializer_list<std::pair<int32_t, int32_t>> codeAndIndent) {
  TLcfEventScriptList script;
  for (auto [code, indent] : codeAndIndent) script.Append({code, indent, {}, {}});
  return script;
}

TEST(ScriptMenu, EnablingMatrix) {
  const TLcfEventScriptList script =
      Script({{10110, 0}, {20110, 0}, {12010, 0}, {10, 1}, {22011, 0}, {0, 0}});
  const auto hasDialog = [](int32_t code) { return code == 10110 || code == 12010; };
  struct Case {
    const char* what;
    int start;
    int end;
    bool clip;
    ScriptMenuState want;  // insert, edit, cut, copy, paste, delete, select all
  };
  const Case cases[] = {
      {"nothing selected", -1, -1, true, {false, false, false, false, false, false, true}},
      {"one command", 0, 1, false, {true, true, true, true, false, true, true}},
      {"two commands", 0, 4, true, {false, false, true, true, true, true, true}},
      {"the end line", 5, 5, true, {true, false, false, false, true, false, true}},
      {"an empty body line", 3, 3, false, {true, false, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    ScriptSelection selection;
    selection.start = c.start;
    selection.end = c.end;
    EXPECT_EQ(MenuStateFor(script, selection, c.clip, hasDialog), c.want) << c.what;
  }
  // Without a dialog for the command, Edit stays disabled.
  ScriptSelection first{0, 0, 0, 1};
  EXPECT_FALSE(MenuStateFor(script, first, false, [](int32_t) { return false; }).edit);
  // Select All needs more than the end line.
  EXPECT_FALSE(MenuStateFor(Script({{0, 0}}), {}, false, hasDialog).selectAll);
}

TEST(ScriptMenu, StrayEndLineInsideAScriptCountsAsAnEmptyLine) {
  const TLcfEventScriptList script = Script({{11410, 0}, {0, 0}, {11410, 0}, {0, 0}});
  ScriptSelection stray{1, 1, 1, 1};
  const ScriptMenuState state = MenuStateFor(script, stray, false, [](int32_t) { return true; });
  EXPECT_TRUE(state.insert);
  EXPECT_FALSE(state.remove);
  EXPECT_FALSE(state.edit);
}

// ---- paste filter ----

TEST(ScriptPaste, ForeignLinesGoWithTheirBlocks) {
  // A battle branch with its body and closers between two map commands, a
  // stray end line and a battle-only single command.
  const TLcfEventScriptList pasted = Script(
      {{11410, 0}, {13310, 0}, {10110, 1}, {23310, 0}, {10, 1}, {23311, 0}, {0, 0}, {1005, 0}, {12410, 0}});
  ASSERT_TRUE(HasForeignLines(pasted, ScriptPlace::MapEvent));
  const TLcfEventScriptList kept = WithoutForeignLines(pasted, ScriptPlace::MapEvent);
  EXPECT_EQ(kept, Script({{11410, 0}, {12410, 0}}));
  // In a troop page the battle lines belong; the map-only wait does not.
  EXPECT_TRUE(HasForeignLines(Script({{11340, 0}}), ScriptPlace::BattlePage));
  EXPECT_FALSE(HasForeignLines(Script({{13310, 0}, {10, 1}, {23311, 0}, {10110, 0}, {20110, 0}}),
                               ScriptPlace::BattlePage));
}

TEST(ScriptPaste, ForeignBlockNeverReachesPastALowerIndent) {
  const TLcfEventScriptList pasted = Script({{1005, 1}, {20110, 1}, {22011, 0}, {11410, 0}});
  EXPECT_EQ(WithoutForeignLines(pasted, ScriptPlace::CommonEvent), Script({{22011, 0}, {11410, 0}}));
}

TEST(ScriptClipboard, BlockIsCountThenScriptEncoding) {
  TLcfEventScriptList lines;
  lines.Append({10110, 0, "Hi", {}});
  lines.Append({11410, 1, {}, {-1}});
  // Code 10110 = 0xCE 0x7E, indent 0, "Hi", no parameters; 11410 = 0xD9 0x12,
  // indent 1, empty, one parameter -1 (five bytes).
  const std::vector<uint8_t> expected = {17,   0,    0, 0, 0xCE, 0x7E, 0,    2,    'H',  'i', 0,
                                         0xD9, 0x12, 1, 0, 1,    0x8F, 0xFF, 0xFF, 0xFF, 0x7F};
  ASSERT_EQ(EncodeCommandLinesBlock(lines), expected);
  EXPECT_EQ(DecodeCommandLinesBlock(expected), lines);
}

TEST(ScriptClipboard, DamagedBlocksDecodeToNothing) {
  const std::vector<std::vector<uint8_t>> damaged = {
      {},                                    // no header
      {0, 0, 0, 0},                          // no line
      {9, 0, 0, 0, 0xCE, 0x7E},              // count beyond the data
      {3, 0, 0, 0, 0xCE, 0x7E, 0},           // a line cut short
      {6, 0, 0, 0, 0, 0, 5, 'a', 'b', 'c'},  // a string cut short
  };
  for (const auto& block : damaged) EXPECT_FALSE(DecodeCommandLinesBlock(block).has_value()) << block.size();
}

TEST(ScriptClipboard, TextDropsTheSelectionsOwnIndent) {
  const std::vector<std::string> texts = {"    @> Wait", "      @> Play SE", "    @> Wait"};
  EXPECT_EQ(CommandLinesAsText(texts), "@> Wait\r\n  @> Play SE\r\n@> Wait");
}

TEST(ScriptWorkingCopy, EndLineIsAddedOnlyWhenMissing) {
  TLcfEventScriptList script = Script({{11410, 0}});
  EXPECT_TRUE(EnsureEndLine(script));
  EXPECT_EQ(script, Script({{11410, 0}, {0, 0}}));
  EXPECT_FALSE(EnsureEndLine(script));
  TLcfEventScriptList empty;
  EXPECT_TRUE(EnsureEndLine(empty));
  EXPECT_EQ(empty.Count(), 1);
}

}  // namespace
}  // namespace tessaly
