/*
 * Checks ParseRuntimeCommandLine on every line the editor sends, and on normal play. Malformed
 * lines must throw CommandLineError with a message naming the reason. Words splits a line on
 * whitespace. Parse hands those words to the parser, and Options builds the expected
 * RuntimeOptions, with a default battle setup for modes other than BattleTest.
 */
#include "runtime/game/RuntimeCommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace tessaly::runtime {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  // Splits on any run of whitespace. An empty line gives no words, which parses as normal play
  // with the title shown in a window.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

RuntimeOptions Parse(const std::string& line) {
  const auto words = Words(line);
  return ParseRuntimeCommandLine(words);
}

struct ValidLine {
  const char* line;
  RuntimeOptions expected;
};

// The argument order mode, showTitle, fullScreen, battle follows the aggregate order of
// RuntimeOptions.
RuntimeOptions Options(RuntimeMode mode, bool showTitle, bool fullScreen, BattleTestSetup battle = {}) {
  return {mode, showTitle, fullScreen, battle};
}

TEST(RuntimeCommandLine, EveryLineTheEditorSendsAndNormalPlay) {
  using enum RuntimeMode;
  // The defaults differ by mode. An empty line shows the title, but "TestPlay" alone hides it.
  // Display words without a mode word keep normal play. The four battle numbers follow the display
  // words.
  const ValidLine lines[] = {
      {"", Options(NormalPlay, true, false)},
      {"TestPlay ShowTitle Window", Options(TestPlay, true, false)},
      {"TestPlay ShowTitle FullScreen", Options(TestPlay, true, true)},
      {"TestPlay HideTitle Window", Options(TestPlay, false, false)},
      {"TestPlay HideTitle FullScreen", Options(TestPlay, false, true)},
      {"BattleTest HideTitle Window 5 0 0 3", Options(BattleTest, false, false, {5, 0, 0, 3})},
      {"BattleTest HideTitle FullScreen 12 2 4 0", Options(BattleTest, false, true, {12, 2, 4, 0})},
      {"BattleTest HideTitle Window 1 1 1 0", Options(BattleTest, false, false, {1, 1, 1, 0})},
      // Windows compares the words without regard to case; display words alone set up normal play.
      {"testplay showtitle WINDOW", Options(TestPlay, true, false)},
      {"TestPlay", Options(TestPlay, false, false)},
      {"FullScreen", Options(NormalPlay, true, true)},
      {"Window HideTitle", Options(NormalPlay, false, false)},
  };
  for (const ValidLine& line : lines) {
    SCOPED_TRACE(line.line);
    EXPECT_EQ(Parse(line.line), line.expected);
  }
}

TEST(RuntimeCommandLine, GarbageIsRefusedWithAReason) {
  // The cases pin the rules down. A mode word is allowed only as the first word. BattleTest takes
  // exactly four numbers, in the order troop, field depth, formation and terrain. A number outside
  // its range is named in the message: troop 0, depth 3, formation 5 or -1, terrain -2. A number
  // too large to read is reported as an unknown word.
  const std::pair<const char*, const char*> lines[] = {
      {"Play", "Unknown word \"Play\""},
      {"TestPlay ShowTitle Window 5", "Unknown word \"5\""},
      {"ShowTitle TestPlay", "must be the first word"},
      {"TestPlay BattleTest", "must be the first word"},
      {"BattleTest HideTitle Window", "four numbers"},
      {"BattleTest HideTitle Window 5 0 0", "four numbers"},
      {"BattleTest HideTitle Window 5 0 0 3 9", "four numbers"},
      {"BattleTest HideTitle Window five 0 0 3", "Unknown word \"five\""},
      {"BattleTest HideTitle Window 5x 0 0 3", "Unknown word \"5x\""},
      {"BattleTest HideTitle Window 0 0 0 3", "troop ID 0"},
      {"BattleTest HideTitle Window 5 3 0 3", "field depth option 3"},
      {"BattleTest HideTitle Window 5 0 5 3", "formation 5"},
      {"BattleTest HideTitle Window 5 0 -1 3", "formation -1"},
      {"BattleTest HideTitle Window 5 0 0 -2", "terrain ID -2"},
      {"BattleTest HideTitle Window 99999999999 0 0 3", "Unknown word"},
  };
  for (const auto& [line, reason] : lines) {
    SCOPED_TRACE(line);
    try {
      Parse(line);
      // Reached only when parsing returns normally. An exception of another type escapes the loop
      // and fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const CommandLineError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(reason));
    }
  }
}

}  // namespace
}  // namespace tessaly::runtime
