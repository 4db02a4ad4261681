/*
 * Turns the runtime's argument words into RuntimeOptions. An optional mode word may lead. After
 * it, display words set flags through member pointers in kDisplayWords, and integers are collected
 * only in battle-test mode, then checked one by one against kBattleFields in that table's order.
 * Any other word raises CommandLineError with a message naming it.
 */
#include "runtime/game/RuntimeCommandLine.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/AsciiCase.h"

namespace tessaly::runtime {

namespace {

// The display words and what each one sets.
struct DisplayWord {
  const char* word;
  bool RuntimeOptions::*flag;
  bool value;
};
constexpr DisplayWord kDisplayWords[] = {
    {"ShowTitle", &RuntimeOptions::showTitle, true},
    {"HideTitle", &RuntimeOptions::showTitle, false},
    {"FullScreen", &RuntimeOptions::fullScreen, true},
    {"Window", &RuntimeOptions::fullScreen, false},
};

struct ModeWord {
  const char* word;
  RuntimeMode mode;
};
constexpr ModeWord kModeWords[] = {{"TestPlay", RuntimeMode::TestPlay},
                                   {"BattleTest", RuntimeMode::BattleTest}};

std::optional<int> ParseInteger(const std::string& word) {
  int value = 0;
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, value);
  // Partial numbers are rejected: "12x" stops parsing at 'x', so `at` falls short of `end` and
  // nothing is returned.
  if (error != std::errc() || at != end || word.empty()) return std::nullopt;
  return value;
}

std::optional<RuntimeMode> ModeOf(const std::string& word) {
  for (const ModeWord& mode : kModeWords) {
    if (EqualsIgnoringAsciiCase(word, mode.word)) return mode.mode;
  }
  return std::nullopt;
}

const DisplayWord* DisplayWordOf(const std::string& word) {
  for (const DisplayWord& display : kDisplayWords) {
    if (EqualsIgnoringAsciiCase(word, display.word)) return &display;
  }
  return nullptr;
}

struct BattleField {
  const char* name;
  int BattleTestSetup::*value;
  int minimum;
  int maximum;
};
constexpr BattleField kBattleFields[] = {
    {"troop ID", &BattleTestSetup::troopId, 1, 9999},
    {"field depth option", &BattleTestSetup::fieldDepth, 0, 2},
    {"formation", &BattleTestSetup::formation, 0, 4},
    {"terrain ID", &BattleTestSetup::terrainId, 0, 9999},
};

BattleTestSetup ReadBattleNumbers(const std::vector<int>& numbers) {
  // The table's order is the order the numbers must come in, and its size is the count needed.
  constexpr size_t kCount = std::size(kBattleFields);
  if (numbers.size() != kCount) {
    throw CommandLineError(
        "BattleTest needs four numbers (troop ID, field depth option, formation, terrain ID); " +
        std::to_string(numbers.size()) + " given.");
  }
  BattleTestSetup setup;
  for (size_t i = 0; i < kCount; ++i) {
    const BattleField& field = kBattleFields[i];
    // Both bounds are inclusive: formation 4 passes, and 5 throws.
    if (numbers[i] < field.minimum || numbers[i] > field.maximum) {
      throw CommandLineError("The " + std::string(field.name) + " " + std::to_string(numbers[i]) +
                             " of BattleTest is out of range (" + std::to_string(field.minimum) + " to " +
                             std::to_string(field.maximum) + ").");
    }
    setup.*field.value = numbers[i];
  }
  return setup;
}

}  // namespace

RuntimeOptions ParseRuntimeCommandLine(std::span<const std::string> words) {
  RuntimeOptions options;
  size_t next = 0;
  if (!words.empty()) {
    // Only the first word may name a mode; a mode word further on is an error in the loop below.
    if (auto mode = ModeOf(words[0])) {
      options.mode = *mode;
      options.showTitle = false;  // test play shows the title only when asked
      next = 1;
    }
  }

  std::vector<int> numbers;
  for (; next < words.size(); ++next) {
    const std::string& word = words[next];
    if (const DisplayWord* display = DisplayWordOf(word)) {
      options.*display->flag = display->value;
    } else if (ModeOf(word)) {
      throw CommandLineError("\"" + word + "\" must be the first word of the command line.");
    } else if (auto number = ParseInteger(word); number && options.mode == RuntimeMode::BattleTest) {
      numbers.push_back(*number);
    } else {
      throw CommandLineError("Unknown word \"" + word + "\" on the command line.");
    }
  }

  if (options.mode == RuntimeMode::BattleTest) {
    // Example: "battletest hidetitle 3 1 0 0" gives troop 3, depth 1, formation 0 and terrain 0;
    // three numbers alone throw.
    options.battle = ReadBattleNumbers(numbers);
    // This comes after the loop, so it overrides a ShowTitle given on the line.
    options.showTitle = false;  // a battle test goes straight into the battle
  }
  return options;
}

}  // namespace tessaly::runtime
