// Where the player may walk on a map and how a step proceeds.
//
// A cell's passability comes from its upper tile unless that tile is marked
// with the star (drawn above characters; the empty upper tile always is), in
// which case the lower tile decides. A step from one cell to the next needs
// the first cell to let the player out in that direction and the second to let
// him in from the opposite side, and no obstacle may stand there.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "core/database/LD_ChipSet.h"
#include "core/maps/LD_Map.h"

namespace tessaly::runtime {

// In the order of the rows of a character sheet.
enum class Direction : uint8_t { Up = 0, Right = 1, Down = 2, Left = 3 };

struct CellStep {
  int dx, dy;
};
CellStep StepOf(Direction direction);
Direction Opposite(Direction direction);
// The passability bit for moving in that direction.
uint8_t PassabilityBit(Direction direction);

class TFieldPassability {
 public:
  TFieldPassability(const TLcfMap& map, const TLcfChipSetItem& chipSet) : map_(map), chipSet_(chipSet) {}

  // The direction bits of a cell (coordinates wrap on looping maps); 0 off the map.
  uint8_t DirectionsAt(int x, int y) const;
  // Whether the tile of that layer is drawn above characters (the empty
  // upper tile is not: it draws nothing).
  bool AboveCharacters(int layer, int x, int y) const;
  // The cell one step away, wrapped on looping maps; nothing off the map.
  std::optional<std::pair<int, int>> Neighbour(int x, int y, Direction direction) const;
  bool CanMove(int x, int y, Direction direction) const;
  // Cells taken by something in the player's way (events among the characters).
  void SetObstacles(std::set<std::pair<int, int>> cells) { obstacles_ = std::move(cells); }

 private:
  uint8_t LowerFlags(int tileId) const;
  uint8_t UpperFlags(int tileId) const;

  const TLcfMap& map_;
  const TLcfChipSetItem& chipSet_;
  std::set<std::pair<int, int>> obstacles_;
};

// The player on the map: a cell, a facing and, while stepping, the pixels of
// the step still to go. A step takes kStepFrames frames.
class TFieldWalker {
 public:
  static constexpr int kCellSize = 16;
  static constexpr int kStepFrames = 8;

  TFieldWalker(const TFieldPassability& passability, int x, int y, Direction facing = Direction::Down)
      : passability_(passability), x_(x), y_(y), facing_(facing) {}

  // Between steps: turns to the direction and starts a step when the way is
  // free. Ignored while a step is under way.
  void Walk(Direction direction);
  // One frame: advances the step under way.
  void Tick();

  int X() const { return x_; }
  int Y() const { return y_; }
  Direction Facing() const { return facing_; }
  bool Moving() const { return remaining_ > 0; }
  // The walker's top-left in map pixels, between the cells while stepping
  // (unwrapped: on a looping map it may lie just off the map).
  int PixelX() const;
  int PixelY() const;
  // The frame of the walking pattern: 1 standing, 0 and 2 the two strides.
  int Pattern() const;

 private:
  const TFieldPassability& passability_;
  int x_, y_;
  Direction facing_;
  int remaining_ = 0;  // pixels of the current step still to go
  bool leftFoot_ = false;
};

}  // namespace tessaly::runtime
