/*
 * Defines the chunk layout of the battle settings and its command list, and works out automatic
 * battler positions on the 320-pixel-wide screen. Each Auto* function first checks index and
 * count, then builds a Slot from the terrain's perspective or the default of the field depth. It
 * reads fixed tables by count and index and combines them per formation. X comes from a spread,
 * taken from the width and the kT1 fraction, plus per-slot pixel offsets. Y adds a height step,
 * taken from the angle and a table fraction, to the field top.
 */
#include "core/database/LD_Battle.h"

#include <cmath>

namespace tessaly {

const RecordSchema& TLcfBattleCMDItem::Schema() const {
  using F = Fields<TLcfBattleCMDItem>;
  static const RecordSchema schema("TLcfBattleCMDItem",
                                   {
                                       F::String<&TLcfBattleCMDItem::name>(1, "name", true),
                                       F::Int<&TLcfBattleCMDItem::type>(2, "type", 0),
                                   });
  return schema;
}

const RecordSchema& TLcfBattle::Schema() const {
  using F = Fields<TLcfBattle>;
  using B = TLcfBattle;
  // The schema is built once, on the first call, and shared by every TLcfBattle. The name strings
  // only label the fields; the chunk numbers are what the layout rests on.
  static const RecordSchema schema(
      "TLcfBattle",
      {
          F::Int<&B::placement>(2, "placement", 0),
          F::Int<&B::deathHandler>(4, "deathHandler", 0),
          F::Int<&B::actorRow>(6, "actorRow", 0),
          F::Int<&B::interfaceType>(7, "interfaceType", 0),
          F::Bool<&B::normalParameters>(9, "normalParameters", true),
          F::Catalog<&B::commands>(10, "commands"),
          F::Int<&B::deathHandler>(15, "deathHandlerAgain", 0),  // the same field; the later chunk wins
          F::Int<&B::deathCommonEvent>(16, "deathCommonEvent", 1),
          F::Int<&B::windowSize>(20, "windowSize", 0),
          F::Bool<&B::transparentWindows>(24, "transparentWindows", false),
          F::Bool<&B::transferAfterDeath>(25, "transferAfterDeath", false),
          F::Int<&B::transferMap>(26, "transferMap", 1),
          F::Int<&B::transferX>(27, "transferX", 0),
          F::Int<&B::transferY>(28, "transferY", 0),
          F::Int<&B::transferFacing>(29, "transferFacing", 0),
      });
  return schema;
}

void TLcfBattle::ResetFields() {
  TCatalogBaseItem::ResetFields();
  commands.Obtain(1);
}

// ---- automatic positions ------------------------------------------------------

namespace {

using Table = double[8][8];  // [count - 1][index]

// Rows are count - 1 and columns are index. Only the first count entries of a row are ever read,
// because InRange bounds index. Spread uses 1 minus this fraction, so 0 gives the widest spread
// and 1 gives none.
constexpr Table kT1 = {
    {0.5},
    {0, 1},
    {0, 0.5, 1},
    {0, 0.33, 0.66, 1},
    {0, 0.25, 0.5, 0.75, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
};
// Enemy height fractions. With a terrain, the pincer formation uses kT3 instead.
constexpr Table kT2 = {
    {0.5},
    {0, 1},
    {0, 1, 0.5},
    {0, 0.75, 0.25, 1},
    {0, 0.5, 1, 0.25, 0.75},
    {0, 0.4, 0.8, 0.2, 0.6, 1},
    {0, 0.33, 0.66, 1, 0.25, 0.5, 1},
    {0, 0.28, 0.56, 0.84, 0.14, 0.42, 0.7, 0.98},
};
// Read only for enemy height in pincer with a terrain, and for actor height in surround.
constexpr Table kT3 = {
    {0.5},
    {0.5, 0.5},
    {0, 0.5, 1},
    {0, 0, 1, 1},
    {0, 0.33, 0.5, 0.66, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
};
// Extra X pixels for enemies outside surround and pincer. For example, with five enemies the first
// three get 56 and the last two get 8.
constexpr int kI[8][8] = {
    {0},
    {24, 0},
    {48, 48, 0},
    {48, 48, 0, 0},
    {56, 56, 56, 8, 8},
    {56, 56, 56, 8, 8, 0},
    {64, 64, 64, 64, 16, 16, 16},
    {64, 64, 64, 64, 16, 16, 16, 16},
};
// These alternate by index parity. kK puts even enemies at 144 and odd ones at 176 in surround. kS
// sends odd slots to the left side and even slots to the right in enemy pincer and actor surround.
constexpr int kK[8] = {-1, 1, -1, 1, -1, 1, -1, 1};
constexpr int kS[8] = {1, -1, 1, -1, 1, -1, 1, -1};

// The values match the formation argument. Preemptive has no case of its own, so it falls through
// to the default, the same as normal.
enum Formation { kNormal = 0, kPreemptive = 1, kSurprise = 2, kSurround = 3, kPincer = 4 };

// One member's place in the tables, and the field it stands on.
struct Slot {
  int count;
  int index;
  BattleFieldPerspective field;

  double At(const Table& table) const { return table[count - 1][index]; }
  // Worked example with no terrain and depth 1: width 16000 and one member (fraction 0.5) give
  // trunc(0.5 × 16000 / 1000) = 8.
  int Spread() const { return static_cast<int>(std::trunc((1 - At(kT1)) * field.width / 1000)); }
  int HeightStep(const Table& table) const {
    // angle / 1000 goes to sin as radians. Depth 2 gives sin(0.196) ≈ 0.195, times 120 is about 23
    // at fraction 1. Depth 1 gives sin(0.392) × 120 ≈ 45.
    return static_cast<int>(std::trunc(std::sin(field.angle / 1000) * 120 * At(table)));
  }
  int Top() const { return static_cast<int>(field.top); }
};

// The tables are 8 × 8, so this keeps both count - 1 and index inside them.
bool InRange(int index, int count) {
  return count >= 1 && count <= 8 && index >= 0 && index < count;
}

Slot MakeSlot(int fieldDepth, int index, int count, const BattleFieldPerspective* terrain) {
  // A non-null terrain is copied and takes precedence, so fieldDepth matters only when terrain is
  // null.
  return Slot{count, index, terrain ? *terrain : DefaultFieldPerspective(fieldDepth)};
}

}  // namespace

BattleFieldPerspective DefaultFieldPerspective(int fieldDepth) {
  if (fieldDepth == 2) return {132, 196, 24000};
  return {112, 392, 16000};
}

int AutoEnemyX(int formation, int fieldDepth, int offset, int index, int count,
               const BattleFieldPerspective* terrain) {
  if (!InRange(index, count)) return 0;
  Slot slot = MakeSlot(fieldDepth, index, count, terrain);
  int f = slot.Spread();
  switch (formation) {
    case kSurprise:
      // Surprise mirrors the normal X across the screen. One enemy at depth 1 with offset 0 gives
      // 320 - 8 = 312 instead of 8.
      return 320 - (f + kI[count - 1][index] + offset);
    case kSurround:
      // Surround ignores both spread and offset.
      return kK[index] * 16 + 160;
    case kPincer:
      return kS[index] < 0 ? f + 16 + offset : 320 - (f + 16 + offset);
    default:
      return f + kI[count - 1][index] + offset;
  }
}

int AutoEnemyY(int formation, int fieldDepth, int index, int count, const BattleFieldPerspective* terrain) {
  if (!InRange(index, count)) return 0;
  Slot slot = MakeSlot(fieldDepth, index, count, terrain);
  // Without a terrain, pincer still uses kT2.
  const Table& table = terrain && formation == kPincer ? kT3 : kT2;
  return slot.Top() + slot.HeightStep(table);
}

int AutoActorX(int formation, int fieldDepth, int offset, int index, int count,
               const BattleFieldPerspective* terrain) {
  if (!InRange(index, count)) return 0;
  Slot slot = MakeSlot(fieldDepth, index, count, terrain);
  int f = slot.Spread();
  switch (formation) {
    case kSurprise:
      // Here the offset moves actors left, while it moves them right in the enemy formulas.
      return f + 48 - offset;
    case kSurround:
      return kS[index] < 0 ? f + 24 + offset : 320 - (f + 24 + offset);
    case kPincer:
      // Every actor gets the same X in pincer, whatever its index or spread.
      return 172 - offset;
    default:
      // Example with one actor, depth 1 and offset 0: 320 - (8 + 24) = 288.
      return 320 - (f + 24 + offset);
  }
}

int AutoActorY(int formation, int fieldDepth, int index, int count, const BattleFieldPerspective* terrain) {
  if (!InRange(index, count)) return 0;
  Slot slot = MakeSlot(fieldDepth, index, count, terrain);
  // Example with one actor, no terrain and depth 1: 112 + trunc(sin(0.392) × 120 × 0.5) = 112 + 22
  // = 134.
  return slot.Top() + slot.HeightStep(formation == kSurround ? kT3 : kT1);
}

}  // namespace tessaly
