// The marks the map editor draws for start positions and events: five square
// marks (player, boat, ship, airship, event) at each cell size 32, 16, 8 and 4.
#pragma once

#include <array>

#include "core/graphics/PrismSheet.h"

namespace tessaly {

class TStartPosMark {
 public:
  enum Kind { kPlayer = 0, kBoat = 1, kShip = 2, kAirship = 3, kEvent = 4 };
  static constexpr int kKindCount = 5;
  static constexpr std::array<int, 4> kCellSizes = {32, 16, 8, 4};

  TStartPosMark();

  // Draws mark `kind` as a cellSize square at (x, y), at half opacity when
  // dimmed; nothing for a cell size without images or an unknown kind.
  void Draw(TPrismBoard& board, int x, int y, bool dimmed, int cellSize, int kind);

  // The image for a cell size (cellSize × 5 by cellSize), or nothing.
  const TPrismSheet* ImageFor(int cellSize) const;

 private:
  std::array<TPrismSheet, kCellSizes.size()> images_;
};

}  // namespace tessaly
