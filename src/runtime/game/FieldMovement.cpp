/*
 * Decides whether the walker may step from cell to cell and moves it there over several frames.
 * TFieldPassability checks the map's two tile layers against the chip set's flags and a set of
 * blocked cells, and TFieldWalker consults it. Walk moves the walker's cell to the target at once
 * and records the pixels still to go. Tick counts those pixels down, and PixelX and PixelY back
 * off from the new cell by that amount along the facing.
 */
#include "runtime/game/FieldMovement.h"

namespace tessaly::runtime {

namespace {
// 16 / 8 = 2 pixels per frame, so a step's 16 pixels run out exactly at 0.
constexpr int kPixelsPerFrame = TFieldWalker::kCellSize / TFieldWalker::kStepFrames;

// Per direction, in the order of Direction: the cell step and the passability bit.
struct DirectionFacts {
  CellStep step;
  uint8_t bit;
};
// Indexed by the Direction value, so the rows must follow Up, Right, Down, Left; y grows downward.
constexpr DirectionFacts kDirectionFacts[] = {
    {{0, -1}, passability::kUp},
    {{1, 0}, passability::kRight},
    {{0, 1}, passability::kDown},
    {{-1, 0}, passability::kLeft},
};

}  // namespace

CellStep StepOf(Direction direction) {
  return kDirectionFacts[uint8_t(direction) % 4].step;
}

Direction Opposite(Direction direction) {
  // Adding 2 turns Up (0) into Down (2), and Left (3) into Right (5 % 4 = 1).
  return Direction((uint8_t(direction) + 2) % 4);
}

uint8_t PassabilityBit(Direction direction) {
  return kDirectionFacts[uint8_t(direction) % 4].bit;
}

uint8_t TFieldPassability::LowerFlags(int tileId) const {
  // Upper and unknown ids give 0: no direction open and no star.
  if (tile::KindOf(tileId) == tile::TileKind::Upper || tile::KindOf(tileId) == tile::TileKind::Unknown)
    return 0;
  return chipSet_.LowerPassability(tile::ChipGroupOf(tileId));
}

uint8_t TFieldPassability::UpperFlags(int tileId) const {
  if (tile::KindOf(tileId) != tile::TileKind::Upper) return TLcfChipSetItem::kEmptyUpperTilePassability;
  if (tileId == tile::kUpperFill) return TLcfChipSetItem::kEmptyUpperTilePassability;
  return chipSet_.UpperPassability(tileId - tile::kUpper);
}

uint8_t TFieldPassability::DirectionsAt(int x, int y) const {
  const int lower = map_.Lower().TileAt(x, y);
  const int upper = map_.Upper().TileAt(x, y);
  if (lower < 0) return 0;
  const uint8_t upperFlags = upper < 0 ? TLcfChipSetItem::kEmptyUpperTilePassability : UpperFlags(upper);
  // A starred upper tile, including the empty one, hands the decision to the lower tile.
  const uint8_t flags = (upperFlags & passability::kStar) ? LowerFlags(lower) : upperFlags;
  // Keeps only the direction bits, dropping the star.
  return flags & passability::kAllDirections;
}

bool TFieldPassability::AboveCharacters(int layer, int x, int y) const {
  const int id = (layer == 0 ? map_.Lower() : map_.Upper()).TileAt(x, y);
  if (id < 0) return false;
  if (layer == 0) return (LowerFlags(id) & passability::kStar) != 0;
  // The empty upper tile carries the star in its flags but is excluded here.
  return id != tile::kUpperFill && tile::KindOf(id) == tile::TileKind::Upper &&
         (UpperFlags(id) & passability::kStar) != 0;
}

std::optional<std::pair<int, int>> TFieldPassability::Neighbour(int x, int y, Direction direction) const {
  const CellStep step = StepOf(direction);
  int nx = x + step.dx, ny = y + step.dy;
  const TLcfMapLayer& layer = map_.Lower();
  // The double modulo wraps negatives too: stepping left from x 0 on a 20 wide map gives (-1 % 20
  // + 20) % 20 = 19.
  if (layer.LoopHorizontal()) nx = (nx % layer.Width() + layer.Width()) % layer.Width();
  if (layer.LoopVertical()) ny = (ny % layer.Height() + layer.Height()) % layer.Height();
  if (!layer.Contains(nx, ny)) return std::nullopt;
  return std::pair{nx, ny};
}

bool TFieldPassability::CanMove(int x, int y, Direction direction) const {
  const auto target = Neighbour(x, y, direction);
  if (!target || obstacles_.contains(*target)) return false;
  // Moving Right needs kRight at the source cell and kLeft at the target.
  return (DirectionsAt(x, y) & PassabilityBit(direction)) &&
         (DirectionsAt(target->first, target->second) & PassabilityBit(Opposite(direction)));
}

void TFieldWalker::Walk(Direction direction) {
  if (Moving()) return;
  // Facing changes even when the way is blocked, so the player turns toward the wall.
  facing_ = direction;
  if (!passability_.CanMove(x_, y_, direction)) return;
  const auto target = passability_.Neighbour(x_, y_, direction);
  x_ = target->first;
  y_ = target->second;
  remaining_ = kCellSize;
  leftFoot_ = !leftFoot_;
}

void TFieldWalker::Tick() {
  if (Moving()) remaining_ -= kPixelsPerFrame;
}

int TFieldWalker::PixelX() const {
  // Walking Right from x 3 to 4, one tick in leaves remaining at 14: 4 * 16 - 14 = 50, two pixels
  // past cell 3's 48. Facing cannot change mid-step, because Walk is ignored while moving.
  return x_ * kCellSize - StepOf(facing_).dx * remaining_;
}
int TFieldWalker::PixelY() const {
  return y_ * kCellSize - StepOf(facing_).dy * remaining_;
}

int TFieldWalker::Pattern() const {
  // The stride shows during the first half of a step.
  if (remaining_ <= kCellSize / 2) return 1;
  return leftFoot_ ? 0 : 2;
}

}  // namespace tessaly::runtime
