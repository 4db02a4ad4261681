// How a command dialog spreads its groups over columns, without a window.
#pragma once

#include <cstddef>
#include <vector>

namespace tessaly {

// Splits items of the given heights, kept in order, into at most `columns`
// runs so that the tallest run (its heights plus `spacing` between
// neighbours) is as short as possible; of equally short splits the one with
// fewer runs wins, then the one whose earlier runs take more. Returns the first index of each run (empty for
// no items).
std::vector<size_t> BalancedColumns(const std::vector<int>& heights, int columns, int spacing);

}  // namespace tessaly
