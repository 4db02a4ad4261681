// The picture command texts, one row per piece of the text.
#include <gtest/gtest.h>

#include <vector>

#include "extension/PictureText.h"

namespace kestrel {
namespace {

// Builds `count` zeros, then writes each (index, value) pair over them, so every index used must
// be below `count`. For example, `Params(3, {{0, 4}, {1, 2}})` gives {4, 2, 0}.
std::vector<int32_t> Params(size_t count, std::initializer_list<std::pair<size_t, int32_t>> set) {
  std::vector<int32_t> params(count, 0);
  for (const auto& [index, value] : set) params[index] = value;
  return params;
}

// Each row passes one command code and its parameters, with "Sun" as the picture name, and expects
// the exact text. The "short line" row passes no parameters and still expects text with zeros
// filled in. A code outside the picture commands expects an empty string.
TEST(PictureText, EachSettingAddsItsPiece) {
  const struct {
    const char* name;
    int32_t code;
    std::vector<int32_t> params;
    const char* text;
  } rows[] = {
      {"plain show", 11110, Params(30, {{0, 3}, {2, 160}, {3, -40}}), "@> Show Picture: 3, 'Sun', (160,-40)"},
      {"number and position by variables", 11110, Params(30, {{17, 1}, {0, 7}, {1, 1}, {2, 8}, {3, 9}}),
       "@> Show Picture: Variable [0007], 'Sun', Variable [0008][0009]"},
      {"name replacement", 11110, Params(30, {{0, 1}, {18, 2}, {19, 12}}),
       "@> Show Picture: 1, 'Sun' <- V[0012], (0,0)"},
      {"sprite frame", 11110, Params(30, {{0, 1}, {22, 4}, {23, 2}, {24, 0}, {25, 5}}),
       "@> Show Picture: 1, 'Sun', (0,0), Spr. #5"},
      {"sprite frame by variable", 11110, Params(30, {{0, 1}, {22, 4}, {24, 1}, {25, 30}}),
       "@> Show Picture: 1, 'Sun', (0,0), Spr. V[0030]"},
      {"animation once", 11110, Params(30, {{0, 1}, {22, 4}, {24, 2}, {25, 6}, {26, 1}}),
       "@> Show Picture: 1, 'Sun', (0,0), Anim. @6, Once"},
      {"zoom and transparency by variables, map layer", 11110,
       Params(30, {{0, 1}, {20, 1}, {5, 21}, {21, 1}, {6, 22}, {27, 7}}),
       "@> Show Picture: 1, 'Sun', (0,0), V[0021], V[0022], M6"},
      {"move with wait", 11120, Params(22, {{0, 2}, {2, 10}, {3, 20}, {14, 15}, {15, 1}}),
       "@> Move Picture: 2, (10,20), @1.5s, Wait"},
      {"erase a range", 11130, Params(3, {{0, 4}, {1, 2}, {2, 9}}), "@> Erase Picture: 4..9"},
      {"erase by variable", 11130, Params(3, {{0, 4}, {1, 1}}), "@> Erase Picture: Variable [0004]"},
      {"short line", 11120, {}, "@> Move Picture: 0, (0,0), @0.0s"},
      {"not a picture command", 11410, Params(2, {}), ""},
  };
  // The row name is streamed after the check so that a failure names its row.
  for (const auto& row : rows)
    EXPECT_EQ(PictureCommandText(row.code, row.params, "Sun"), row.text) << row.name;
}

// The first two fields appear as the "4x2" size in the summary, and the first row's settings give
// no summary at all. The last check shows that `FromParams` reads parameters 22 to 25 into the
// first four fields, matching the {4, 2, 1, 12, 0} row.
TEST(PictureText, SpritesheetSummaryNamesTheSheetAndTheFrame) {
  const struct {
    SpritesheetSettings sheet;
    const char* text;
  } rows[] = {
      {{0, 1, 0, 0, 0}, ""},
      {{4, 2, 0, 3, 0}, "4x2, Show #3"},
      {{4, 2, 1, 12, 0}, "4x2, Show V[0012]"},
      {{3, 1, 2, 5, 0}, "3x1, Anim. interval 5, Loop"},
      {{3, 1, 2, 5, 1}, "3x1, Anim. interval 5, Once"},
  };
  for (const auto& row : rows) EXPECT_EQ(SpritesheetSummary(row.sheet), row.text);
  const std::vector<int32_t> params = Params(30, {{22, 4}, {23, 2}, {24, 1}, {25, 12}});
  EXPECT_EQ(SpritesheetSummary(SpritesheetSettings::FromParams(params)), "4x2, Show V[0012]");
}

}  // namespace
}  // namespace kestrel
