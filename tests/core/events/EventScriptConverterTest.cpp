/*
 * Tests the converter that turns event script lines into display text. The main test reads
 * display_texts.txt; each row gives a context letter, code, indent, quoted text, parameter list
 * and expected text, and every code in EventCodes must appear in some row. Other tests cover the
 * picture-text hook, the fallback text when conversion throws, indent clamping, values at the
 * int32 limits, and a seeded random sweep. In that sweep Convert must never throw, and each text
 * must stay under a size bound.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "EventFixture.h"
#include "core/events/EventCode.h"

namespace tessaly {
namespace {

// ---- the table of display texts ----------------------------------------------

struct TextRow {
  // Line of display_texts.txt this row came from, printed when the row fails.
  int lineNumber = 0;
  // 'T' selects the troop context and 'N' an empty one. Any other letter selects the map context.
  char context = 'M';
  TLcfEventScriptLine line;
  ByteString expected;
};

// A quoted string with \" \\ and \xNN escapes; advances `at` past it.
ByteString ReadQuoted(const std::string& row, size_t& at) {
  // The search starts at `at`, so anything before the opening quote is skipped. A missing opening
  // quote throws.
  at = row.find('"', at);
  if (at == std::string::npos) throw std::runtime_error("string expected");
  ByteString out;
  for (++at; at < row.size() && row[at] != '"'; ++at) {
    if (row[at] != '\\') {
      out += row[at];
    } else if (row[++at] == 'x') {
      // The two hex digits after 'x' form one byte. `at` moves onto the second digit, and the loop
      // increment then steps past it.
      out += static_cast<char>(std::stoi(row.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else {
      out += row[at];
    }
  }
  // Leaving the loop at the end of the row means no closing quote was found.
  if (at >= row.size()) throw std::runtime_error("unterminated string");
  ++at;
  return out;
}

// "[1 2 0*3]": parameters, "v*n" being n times v.
std::vector<int32_t> ReadParams(const std::string& row, size_t& at) {
  // The list runs from the first '[' at or after `at` to the next ']'. For example, "[1 0*3]"
  // yields 1, 0, 0, 0, because a word without '*' counts once.
  size_t open = row.find('[', at), close = row.find(']', open);
  if (open == std::string::npos || close == std::string::npos)
    throw std::runtime_error("parameters expected");
  std::istringstream words(row.substr(open + 1, close - open - 1));
  std::vector<int32_t> params;
  for (std::string word; words >> word;) {
    size_t star = word.find('*');
    int repeat = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
    params.insert(params.end(), static_cast<size_t>(repeat), std::stoi(word.substr(0, star)));
  }
  at = close + 1;
  return params;
}

// Blank lines and '#' lines are skipped but still counted, so lineNumber matches the file.
std::vector<TextRow> ReadTextRows() {
  // If the file is missing, EXPECT_TRUE records a failure and no rows are returned. The caller's
  // ASSERT_FALSE(rows.empty()) then stops the test.
  std::ifstream in(std::string(TESSALY_TEST_DATA_DIR) + "/events/display_texts.txt");
  EXPECT_TRUE(in) << "display_texts.txt missing";
  std::vector<TextRow> rows;
  std::string row;
  for (int number = 1; std::getline(in, row); ++number) {
    if (row.empty() || row[0] == '#') continue;
    TextRow r;
    r.lineNumber = number;
    std::istringstream head(row);
    head >> r.context >> r.line.code >> r.line.indent;
    // tellg gives the position where code and indent ended. The quoted text is searched from
    // there.
    size_t at = static_cast<size_t>(head.tellg());
    r.line.text = ReadQuoted(row, at);
    r.line.params = ReadParams(row, at);
    r.expected = ReadQuoted(row, at);
    rows.push_back(std::move(r));
  }
  return rows;
}

TEST(DisplayText, EveryRowOfTheTableReadsAsExpected) {
  test::EventFixture fixture;
  const TEventScriptConverter map(fixture.MapContext());
  const TEventScriptConverter troop(fixture.TroopContext());
  const TEventScriptConverter none{EventScriptContext{}};
  std::vector<TextRow> rows = ReadTextRows();
  ASSERT_FALSE(rows.empty());
  std::set<int32_t> covered;
  for (const TextRow& r : rows) {
    const TEventScriptConverter& converter = r.context == 'T' ? troop : r.context == 'N' ? none : map;
    EXPECT_EQ(converter.Convert(r.line), r.expected) << "display_texts.txt line " << r.lineNumber;
    covered.insert(r.line.code);
  }
  // Every code listed by EventCodes must be exercised by at least one row. A code added without a
  // table row fails here.
  for (const EventCodeInfo& info : EventCodes()) EXPECT_TRUE(covered.contains(info.code)) << info.code;
}

// ---- hooks, faults and bounds --------------------------------------------------

TLcfEventScriptLine Line(int32_t code, int32_t indent, std::vector<int32_t> params, ByteString text = {}) {
  return TLcfEventScriptLine{code, indent, std::move(text), std::move(params)};
}

// The hook receives the converter's own context and the line. The converter still adds the prefix,
// two spaces for indent 1.
TEST(DisplayText, PictureTextsComeFromTheHookWhenOneIsSet) {
  test::EventFixture fixture;
  EventScriptContext context = fixture.MapContext();
  context.pictureText = [](const EventScriptContext& c, const TLcfEventScriptLine& line) {
    return "@> Picture " + std::to_string(line.code) + (c.database ? " with database" : "");
  };
  TEventScriptConverter converter(context);
  EXPECT_EQ(converter.Convert(Line(11130, 1, {1, 0, 0})), "  @> Picture 11130 with database");
  EXPECT_EQ(converter.Convert(Line(10110, 0, {}, "x")), "@> Text: x");  // other codes are ours
}

// Convert catches the hook's exception and prints the indent-2 prefix with the corrupted message.
// CommandText lets the same exception through.
TEST(DisplayText, AnErrorWhileConvertingShowsTheLineAsCorruptedWithItsPrefix) {
  EventScriptContext context;
  context.pictureText = [](const EventScriptContext&, const TLcfEventScriptLine&) -> ByteString {
    throw std::runtime_error("broken");
  };
  TEventScriptConverter converter(context);
  EXPECT_EQ(converter.Convert(Line(11110, 2, {})), "    @> Data is corrupted.");
  EXPECT_THROW(converter.CommandText(Line(11110, 2, {})), std::runtime_error);
}

// Negative indents, including INT32_MIN, give no padding. INT32_MAX is capped at kMaxIndent, so
// the text is two characters per level plus the two of "@>".
TEST(DisplayText, IndentsFromAFileAreClampedInThePrefix) {
  TEventScriptConverter converter{EventScriptContext{}};
  EXPECT_EQ(converter.Convert(Line(10, -5, {})), "@>");
  EXPECT_EQ(converter.Convert(Line(10, INT32_MIN, {})), "@>");
  EXPECT_EQ(converter.Convert(Line(10, INT32_MAX, {})).size(), static_cast<size_t>(kMaxIndent) * 2 + 2);
}

// Values at the int32 limits print with their sign. For example, INT32_MIN in the wait line reads
// as -214748364.8 seconds, -1500 in the BGM line as @-1.5s, and -75 in the timer branch as -1
// minutes 15 seconds.
TEST(DisplayText, ExtremeValuesPrintWithTheirSign) {
  TEventScriptConverter converter{EventScriptContext{}};
  EXPECT_EQ(converter.Convert(Line(11410, 0, {INT32_MIN, 0})), "@> Wait: -214748364.8 seconds");
  EXPECT_EQ(converter.Convert(Line(11750, 0, {0, INT32_MAX, -1})),
            "@> Change Tile: Lower Tile #2147483648 to Tile #000");
  EXPECT_EQ(converter.Convert(Line(11510, 0, {-1500, 1, 2, 3}, "a")), "@> Play BGM: 'a', 1, 2, 3, @-1.5s");
  EXPECT_EQ(converter.Convert(Line(12010, 0, {2, -75, 0, 0, 0, 0})),
            "@> Conditional Branch: Timer 1 is -1 minutes 15 seconds or more");
}

// Every code with random parameters and random garbage lines: the converter
// never throws and its texts stay short.
TEST(DisplayText, SweepOfRandomLinesNeverThrowsAndStaysShort) {
  test::EventFixture fixture;
  const TEventScriptConverter converters[] = {TEventScriptConverter(fixture.MapContext()),
                                              TEventScriptConverter(fixture.TroopContext()),
                                              TEventScriptConverter(EventScriptContext{})};
  // The fixed seed 15 makes every run sweep the same lines, so a failure can be reproduced.
  std::mt19937 random(15);
  // Each draw picks one of four ranges with equal odds: 0..11, 0..255, -1000..1000, or any 32-bit
  // value.
  auto value = [&random]() -> int32_t {
    switch (random() % 4) {
      case 0:
        return static_cast<int32_t>(random() % 12);
      case 1:
        return static_cast<int32_t>(random() % 256);
      case 2:
        return static_cast<int32_t>(random() % 2001) - 1000;
      default:
        return static_cast<int32_t>(random());
    }
  };
  std::vector<int32_t> codes;
  for (const EventCodeInfo& info : EventCodes()) codes.push_back(info.code);
  for (int round = 0; round < 20000; ++round) {
    TLcfEventScriptLine line;
    // Every eighth round uses a code drawn from value(), which may be unknown. The other rounds
    // cycle through all known codes.
    line.code = round % 8 == 7 ? value() : codes[static_cast<size_t>(round) % codes.size()];
    // In every fifth round the indent comes from value(), so it may be negative or very large.
    // Other rounds use 0..5.
    line.indent = round % 5 == 4 ? value() : static_cast<int32_t>(random() % 6);
    // The text is up to 23 copies of one character, taken from 'A' up to 'A' plus 59.
    line.text.assign(random() % 24, static_cast<char>('A' + random() % 60));
    // Up to 39 parameters, so lines both shorter and longer than a command expects are tried.
    line.params.resize(random() % 40);
    for (int32_t& p : line.params) p = value();
    for (const TEventScriptConverter& converter : converters) {
      ByteString text;
      ASSERT_NO_THROW(text = converter.Convert(line)) << line.code;
      // The bound is the longest indent prefix plus 2048 bytes of text.
      EXPECT_LT(text.size(), 2 * static_cast<size_t>(kMaxIndent) + 2048) << line.code;
    }
  }
}

}  // namespace
}  // namespace tessaly
