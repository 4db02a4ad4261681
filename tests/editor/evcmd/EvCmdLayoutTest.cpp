// Spreading a dialog's groups over columns.
#include <gtest/gtest.h>

#include "editor/evcmd/EvCmdLayout.h"

namespace tessaly {
namespace {

// Each case gives group heights, a column count and the gap between stacked groups, and expects
// the index of the first group in each column. No groups give no columns, and a count below one or
// a single group gives one column starting at 0.
TEST(EvCmdLayout, BalancedColumnsKeepTheTallestColumnShort) {
  struct Case {
    const char* what;
    std::vector<int> heights;
    int columns;
    int spacing;
    std::vector<size_t> firsts;
  };
  // Worked case "a tall group second": the split {0,2} gives columns of 85+6+259=350 and
  // 89+6+61+6+61=223, while {0,1} would stack 259+89+61+61+3*6=488 in the second column.
  const Case cases[] = {
      {"nothing to place", {}, 2, 6, {}},
      {"one column", {80, 120, 40}, 1, 6, {0}},
      {"no columns asked", {80, 120}, 0, 6, {0}},
      {"a tall group second", {85, 259, 89, 61, 61}, 2, 6, {0, 2}},
      {"a tall group first", {259, 85, 89, 61}, 2, 6, {0, 1}},
      {"more columns than groups", {100, 50}, 3, 6, {0, 1}},
      {"a third column would not be shorter", {200, 50, 50}, 3, 0, {0, 1}},
      {"a lone group", {300}, 2, 6, {0}},
      {"even heights, the first column takes more", {50, 50, 50}, 2, 0, {0, 2}},
      {"spacing counts", {50, 10, 10, 10, 10, 10}, 2, 20, {0, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(BalancedColumns(c.heights, c.columns, c.spacing), c.firsts) << c.what;
}

}  // namespace
}  // namespace tessaly
