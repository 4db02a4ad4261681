// The script list's colours and copied text, checked on the pure functions.
#include <gtest/gtest.h>

#include "extension/ScriptListColors.h"

namespace kestrel {
namespace {

// Each of the low three bytes is complemented: 0x12345678 gives 0x12CBA987 (0x34 becomes 0xCB,
// 0x56 becomes 0xA9, 0x78 becomes 0x87).
TEST(ScriptListColors, InversionComplementsRedGreenBlueAndKeepsTheTopByte) {
  const struct {
    DeviceColor in, out;
  } rows[] = {
      {Rgb(0, 0, 255), Rgb(255, 255, 0)},
      {Rgb(228, 235, 242), Rgb(27, 20, 13)},
      {0x12345678u, 0x12CBA987u},
  };
  for (const auto& row : rows) EXPECT_EQ(InvertColor(row.in), row.out) << std::hex << row.in;
}

// A non-null forced value decides on its own: "1" and "maybe" invert, "off" does not, whatever the
// window colour. When it is unset, grey 103,103,103 inverts but 103,104,0 does not.
TEST(ScriptListColors, InversionIsForcedByTheEnvironmentElseFollowsADarkWindowColour) {
  const struct {
    const char* forced;
    DeviceColor window;
    bool inverted;
  } rows[] = {
      {nullptr, Rgb(255, 255, 255), false}, {nullptr, Rgb(103, 103, 103), true},
      {nullptr, Rgb(103, 104, 0), false},   {"1", Rgb(255, 255, 255), true},
      {"off", Rgb(0, 0, 0), false},         {"maybe", Rgb(20, 20, 20), true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ShouldInvertColors(row.forced, row.window), row.inverted)
        << (row.forced ? row.forced : "(unset)") << " " << std::hex << row.window;
  }
}

// The built-in table has 129 names, and an unknown name reads 0. The ini text counts only in
// [Color], so Wait in [Other] is ignored. Spaces around '=' are allowed, and lower-case hex is
// accepted. A value that is not six hex digits reads 0. Names outside the built-in table are
// ignored, so the size stays 129.
TEST(ScriptListColors, BuiltInThemeAndIniFileGiveEachCommandItsColour) {
  ColorTheme builtIn;
  EXPECT_EQ(builtIn.ColorOf("ShowMessage"), 0x000080u);
  EXPECT_EQ(builtIn.ColorOf("Wait"), 0xC00040u);
  EXPECT_EQ(builtIn.ColorOf("ChangeBackdrop"), 0xF60061u);
  EXPECT_EQ(builtIn.ColorOf("NoSuchCommand"), 0u);
  EXPECT_EQ(builtIn.Size(), 129u) << "the whole built-in table, its last name included";

  const ColorTheme fromFile = ColorTheme::FromIni(
      "; my colours\r\n[Other]\r\nWait=112233\r\n[Color]\r\nShowMessage = 00ff80\r\nWait=zz0000\r\n"
      "ChangeSwitch=12345\r\nMyCommand=ABCDEF\r\nChangeBackdrop=010203\r\n");
  EXPECT_EQ(fromFile.ColorOf("ShowMessage"), 0x00FF80u);
  EXPECT_EQ(fromFile.ColorOf("Wait"), 0u) << "not hexadecimal reads as black";
  EXPECT_EQ(fromFile.ColorOf("ChangeSwitch"), 0u) << "five digits are not a colour";
  EXPECT_EQ(fromFile.ColorOf("Comment"), 0u) << "a missing key reads 000000";
  EXPECT_EQ(fromFile.ColorOf("MyCommand"), 0u) << "not a command name";
  EXPECT_EQ(fromFile.ColorOf("ChangeBackdrop"), 0x010203u);
  EXPECT_EQ(fromFile.Size(), 129u);
}

// The tag is "@@!CLX!" followed by eight hex digits, 15 characters in all. A trailing tag is cut
// only when text precedes it, the marker matches and the digits are hex. Otherwise the split gives
// nothing, and stripping returns the input unchanged.
TEST(ScriptListColors, ColourTagRoundTripsAndOnlyAValidTagIsCut) {
  const std::string tag = MakeColorTag(0xE07000);
  EXPECT_EQ(tag, "@@!CLX!00E07000");
  const std::string text = "  @> Change Money: + 100" + tag;
  auto split = SplitColorTag(text);
  ASSERT_TRUE(split);
  EXPECT_EQ(split->text, "  @> Change Money: + 100");
  EXPECT_EQ(split->rrggbb, 0xE07000u);

  const char* untagged[] = {
      "@@!CLX!00E07000",         // exactly 15 characters: drawn unchanged
      "@> Wait: 1.0s",           // no marker
      "@> Wait@@!CLX!00GG0000",  // not hexadecimal
      "@> Wait@@!CLY!00E07000",  // another marker
  };
  for (const char* row : untagged) {
    EXPECT_FALSE(SplitColorTag(row)) << row;
    EXPECT_EQ(StripColorTag(row), row);
  }
}

TEST(ScriptListColors, RowBackgroundAlternatesOnlyOnTheSystemWindowColour) {
  const DeviceColor window = Rgb(255, 255, 255);
  const struct {
    int32_t line;
    DeviceColor list;
    bool invert;
    DeviceColor expected;
  } rows[] = {
      {0, window, false, Rgb(255, 255, 255)},      {1, window, false, Rgb(228, 235, 242)},
      {1, window, true, Rgb(27, 20, 13)},          {2, window, true, Rgb(0, 0, 0)},
      {1, Rgb(10, 20, 30), true, Rgb(10, 20, 30)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ScriptListBackground(row.line, row.list, window, row.invert), row.expected) << row.line;
  }
}

// `kRed` serves as the command colour and `kWhite` as the plain background in the tests below.
const LineColors kColors{Rgb(0, 0, 0), Rgb(0, 0, 128), Rgb(255, 255, 255)};
const DeviceColor kWhite = Rgb(255, 255, 255);
const DeviceColor kRed = Rgb(255, 0, 0);

// The line splits into three pieces. The four-space indent comes first. The command part in `kRed`
// runs from index 4 to the end. Last, the two marker characters are drawn again at index 4,
// transparently and in the window text colour.
TEST(ScriptListColors, CommandPartIsColouredAndItsMarkerDrawnOverInTheTextColour) {
  const DrawnLine line = LayOutScriptLine("    @> Wait: 1.0s", kRed, kWhite, kColors);
  EXPECT_EQ(line.text, "    @>Wait: 1.0s") << "the space after the marker is dropped";
  ASSERT_EQ(line.pieces.size(), 3u);
  EXPECT_EQ(line.pieces[0].start, 0u);
  EXPECT_EQ(line.pieces[0].length, 4u);
  EXPECT_EQ(line.pieces[1].start, 4u);
  EXPECT_EQ(line.pieces[1].length, line.text.size() - 4);
  EXPECT_EQ(line.pieces[1].color, kRed);
  EXPECT_FALSE(line.pieces[1].transparent);
  EXPECT_EQ(line.pieces[2].start, 4u);
  EXPECT_EQ(line.pieces[2].length, 2u);
  EXPECT_EQ(line.pieces[2].color, kColors.windowText);
  EXPECT_TRUE(line.pieces[2].transparent);
}

// A single space after ':' becomes two, two spaces are kept, and a bare ':' is left alone. In
// every row the last piece is two characters long.
TEST(ScriptListColors, CompanionMarkerSpacingFollowsTheCharacterAfterIt) {
  const struct {
    const char* in;
    const char* out;
  } rows[] = {
      {"  : Else", "  :  Else"},
      {"  :  Wide", "  :  Wide"},
      {"  :", "  :"},
  };
  for (const auto& row : rows) {
    const DrawnLine line = LayOutScriptLine(row.in, kRed, kWhite, kColors);
    EXPECT_EQ(line.text, row.out) << row.in;
    EXPECT_EQ(line.pieces.back().length, 2u) << row.in;
  }
}

// On the highlight background, a line is one piece in the highlight text colour, whether or not it
// has a command colour. Without a command colour, or without a marker, a line on white is one
// piece in the window text colour. A line with no marker keeps its text unchanged.
TEST(ScriptListColors, SelectedOrUntaggedLinesAreDrawnInOneColour) {
  const struct {
    std::optional<DeviceColor> command;
    DeviceColor background;
    DeviceColor expected;
    const char* text;
  } rows[] = {
      {kRed, kColors.highlight, kColors.highlightText, "  @>Wait: 1.0s"},
      {std::nullopt, kColors.highlight, kColors.highlightText, "  @> Wait: 1.0s"},
      {std::nullopt, kWhite, kColors.windowText, "  @> Wait: 1.0s"},
      {kRed, kWhite, kColors.windowText, "no marker at all"},
  };
  for (const auto& row : rows) {
    const DrawnLine line = LayOutScriptLine(row.text, row.command, row.background, kColors);
    ASSERT_EQ(line.pieces.size(), 1u);
    EXPECT_EQ(line.pieces[0].color, row.expected);
    EXPECT_EQ(line.pieces[0].length, line.text.size());
  }
  EXPECT_EQ(LayOutScriptLine("no marker at all", kRed, kWhite, kColors).text, "no marker at all");
}

// The first line's four-space indent comes off every line, the tags are removed, and the lines are
// joined by "\r\n" with none after the last. An empty selection gives empty text.
TEST(ScriptListColors, CopyAsTextRemovesTheSelectionsOwnIndentAndTheTags) {
  const std::string tag = MakeColorTag(0x0000FF);
  EXPECT_EQ(
      CopyAsText({"    @> Loop" + tag, "      @> Wait: 1.0s" + MakeColorTag(0xC00040), "    : Repeat" + tag}),
      "@> Loop\r\n  @> Wait: 1.0s\r\n: Repeat");
  // A later line indented less than the first keeps its text.
  EXPECT_EQ(CopyAsText({"    @> A", "  @> B", "@> C"}), "@> A\r\n@> B\r\n@> C");
  EXPECT_EQ(CopyAsText({}), "");
}

}  // namespace
}  // namespace kestrel
