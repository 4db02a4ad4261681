#include "editor/evcmd/EvCmdLayout.h"

#include <algorithm>
#include <climits>

namespace tessaly {

std::vector<size_t> BalancedColumns(const std::vector<int>& heights, int columns, int spacing) {
  const size_t count = heights.size();
  if (count == 0) return {};
  const size_t runs = std::clamp<size_t>(static_cast<size_t>(std::max(columns, 1)), 1, count);
  // Height of the run [first, end).
  auto runHeight = [&](size_t first, size_t end) {
    int height = 0;
    for (size_t i = first; i < end; ++i) height += heights[i] + (i > first ? spacing : 0);
    return height;
  };
  // tallest[r][end]: the shortest tallest run when items [0, end) fill r + 1 runs;
  // start[r][end]: where the last of those runs begins.
  std::vector<std::vector<int>> tallest(runs, std::vector<int>(count + 1, INT_MAX));
  std::vector<std::vector<size_t>> start(runs, std::vector<size_t>(count + 1, 0));
  for (size_t end = 1; end <= count; ++end) tallest[0][end] = runHeight(0, end);
  for (size_t r = 1; r < runs; ++r) {
    for (size_t end = r + 1; end <= count; ++end) {
      for (size_t first = r; first < end; ++first) {
        const int candidate = std::max(tallest[r - 1][first], runHeight(first, end));
        if (candidate <= tallest[r][end]) {  // on a tie the earlier runs take more
          tallest[r][end] = candidate;
          start[r][end] = first;
        }
      }
    }
  }
  size_t used = 0;  // the fewest runs that reach the shortest tallest run, minus one
  for (size_t r = 1; r < runs; ++r)
    if (tallest[r][count] < tallest[used][count]) used = r;
  std::vector<size_t> firsts(used + 1, 0);
  for (size_t r = used, end = count; r > 0; --r) {
    firsts[r] = start[r][end];
    end = firsts[r];
  }
  return firsts;
}

}  // namespace tessaly
