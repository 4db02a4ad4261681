// Tile IDs: the 16-bit values stored in map layers, their ranges, tile groups,
// neighbour masks and the 47 autotile/water neighbour patterns.
//
// Header-only and free of heavy includes: the tile renderer and the map editor
// include it as well as the map model.
#pragma once

#include <array>
#include <cstdint>

namespace tessaly::tile {

// ---- ID ranges ----------------------------------------------------------------

inline constexpr int kWaterA = 0;       // 0..999
inline constexpr int kWaterB = 1000;    // 1000..1999
inline constexpr int kWaterC = 2000;    // 2000..2999
inline constexpr int kAnimated = 3000;  // 3000..3149: three animated tiles, 50 IDs each
inline constexpr int kAutotile = 4000;  // 4000..4599: twelve autotiles, 50 IDs each
inline constexpr int kLower = 5000;     // 5000..5143: the ordinary lower-layer tiles
inline constexpr int kUpper = 10000;    // 10000..10143: the upper-layer tiles
inline constexpr int kAnimatedCount = 3;
inline constexpr int kAutotileCount = 12;
inline constexpr int kLowerCount = 144;
inline constexpr int kUpperCount = 144;
inline constexpr int kIdsPerPatternGroup = 50;

inline constexpr int kLowerFill = kWaterA;  // fill tile of a new lower layer
inline constexpr int kUpperFill = kUpper;   // fill tile of a new upper layer (the empty upper tile)

// ---- tile groups --------------------------------------------------------------

// Groups 0..2 water A..C, 3..5 animated tiles, 6..17 autotiles 1..12,
// 18..161 the ordinary lower tiles.
inline constexpr int kFirstAnimatedGroup = 3;
inline constexpr int kFirstAutotileGroup = 6;
inline constexpr int kLastAutotileGroup = 17;
inline constexpr int kFirstLowerGroup = 18;
inline constexpr int kGroupCount = 162;

// The group of a tile ID; -1 for a negative ID (a cell off the map). IDs above
// the known ranges give groups above 161 (their own ID minus 4982).
constexpr int ChipGroupOf(int id) {
  if (id < 0) return -1;
  if (id < kAnimated) return id / 1000;
  if (id < kAutotile) return (id - kAnimated) / 50 + kFirstAnimatedGroup;
  if (id < kLower) return (id - kAutotile) / 50 + kFirstAutotileGroup;
  return id - (kLower - kFirstLowerGroup);
}

// The first tile ID of a group; -1 for a negative group.
constexpr int ChipGroupBase(int group) {
  if (group < 0) return -1;
  if (group < kFirstAnimatedGroup) return group * 1000;
  if (group < kFirstAutotileGroup) return group * 50 + (kAnimated - kFirstAnimatedGroup * 50);
  if (group < kFirstLowerGroup) return group * 50 + (kAutotile - kFirstAutotileGroup * 50);
  return group + (kLower - kFirstLowerGroup);
}

constexpr bool IsWaterGroup(int group) {
  return group >= 0 && group < kFirstAnimatedGroup;
}
constexpr bool IsAutotileGroup(int group) {
  return group >= kFirstAutotileGroup && group <= kLastAutotileGroup;
}

enum class TileKind : uint8_t { Water, Animated, Autotile, Lower, Upper, Unknown };

// The range an ID belongs to; IDs between the ranges (3150..3999, 4600..4999,
// 5144..9999, 10144 up) are Unknown: they are kept as stored and drawn as nothing.
constexpr TileKind KindOf(int id) {
  if (id < 0) return TileKind::Unknown;
  if (id < kAnimated) return TileKind::Water;
  if (id < kAnimated + kAnimatedCount * 50) return TileKind::Animated;
  if (id < kAutotile) return TileKind::Unknown;
  if (id < kAutotile + kAutotileCount * 50) return TileKind::Autotile;
  if (id < kLower) return TileKind::Unknown;
  if (id < kLower + kLowerCount) return TileKind::Lower;
  if (id < kUpper) return TileKind::Unknown;
  if (id < kUpper + kUpperCount) return TileKind::Upper;
  return TileKind::Unknown;
}

// Water and autotiles carry a neighbour pattern in their low part.
constexpr bool HasPattern(int id) {
  TileKind kind = KindOf(id);
  return kind == TileKind::Water || kind == TileKind::Autotile;
}

// ---- neighbour masks and patterns ---------------------------------------------

// A set bit means that neighbour "differs" (the tile draws a border towards it).
namespace mask {
inline constexpr uint8_t kUpperLeft = 1;
inline constexpr uint8_t kUpperRight = 2;
inline constexpr uint8_t kLowerRight = 4;
inline constexpr uint8_t kLowerLeft = 8;
inline constexpr uint8_t kLeft = 16;
inline constexpr uint8_t kTop = 32;
inline constexpr uint8_t kRight = 64;
inline constexpr uint8_t kBottom = 128;
inline constexpr uint8_t kAll = 255;
}  // namespace mask

inline constexpr int kPatternCount = 47;
inline constexpr int kIconPattern = 49;  // the palette's form of a water kind or autotile

// The canonical mask of each pattern number; patterns 47, 48 and 49 stand for
// mask 0. This table decides the stored IDs.
inline constexpr std::array<uint8_t, kIdsPerPatternGroup> kPatternMasks = {
    0,  1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15, 25,
    27, 29, 31,  35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143, 95, 175,
    59, 63, 103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255, 0,   0,   0};

// A set edge bit implies both corner bits beside that edge.
constexpr uint8_t CanonicalMask(uint8_t raw) {
  uint8_t m = raw;
  if (raw & mask::kLeft) m |= mask::kUpperLeft | mask::kLowerLeft;
  if (raw & mask::kTop) m |= mask::kUpperLeft | mask::kUpperRight;
  if (raw & mask::kRight) m |= mask::kUpperRight | mask::kLowerRight;
  if (raw & mask::kBottom) m |= mask::kLowerRight | mask::kLowerLeft;
  return m;
}

namespace detail {
constexpr std::array<uint8_t, 256> BuildMaskToPattern() {
  std::array<uint8_t, 256> table{};
  for (int raw = 0; raw < 256; ++raw) {
    uint8_t canonical = CanonicalMask(static_cast<uint8_t>(raw));
    for (int p = 0; p < kPatternCount; ++p) {
      if (kPatternMasks[p] == canonical) table[raw] = static_cast<uint8_t>(p);
    }
  }
  return table;
}
}  // namespace detail

// Any 8-bit neighbour mask to its pattern number 0..46.
inline constexpr std::array<uint8_t, 256> kMaskToPattern = detail::BuildMaskToPattern();

constexpr int PatternOfMask(uint8_t raw) {
  return kMaskToPattern[raw];
}

// The pattern part of a water or autotile ID (0..49).
constexpr int PatternOf(int id) {
  return id < 0 ? 0 : id % kIdsPerPatternGroup;
}
// The mask a stored pattern stands for (0 for 47, 48, 49).
constexpr uint8_t MaskOfPattern(int pattern) {
  return pattern >= 0 && pattern < kIdsPerPatternGroup ? kPatternMasks[pattern] : 0;
}

// ---- water corner variants ----------------------------------------------------

// A set bit draws that quarter of a water tile from its kind's corner pieces.
namespace corner {
inline constexpr int kUpperLeft = 1;
inline constexpr int kUpperRight = 2;
inline constexpr int kLowerLeft = 4;
inline constexpr int kLowerRight = 8;
}  // namespace corner

// The corner variant of a water ID, 0..15 (stored as (ID mod 1000) / 50).
constexpr int CornerVariantOf(int id) {
  return id < 0 ? 0 : ((id % 1000) / kIdsPerPatternGroup) & 15;
}

// ---- autotile connection groups -----------------------------------------------

// For each autotile group, the autotile group it blends into (no border towards
// it), or -1. The relation is one-way. The tile set renderer computes it from
// the tile set image; a map without a tile set has none.
class ConnectionGroups {
 public:
  constexpr ConnectionGroups() { targets_.fill(-1); }
  // -1 for every group that is not an autotile or has no connection.
  constexpr int Of(int group) const {
    return IsAutotileGroup(group) ? targets_[group - kFirstAutotileGroup] : -1;
  }
  // Ignored for a group that is not an autotile; a target outside the autotile
  // groups means no connection.
  constexpr void Set(int group, int target) {
    if (!IsAutotileGroup(group)) return;
    targets_[group - kFirstAutotileGroup] = static_cast<int8_t>(IsAutotileGroup(target) ? target : -1);
  }
  constexpr bool operator==(const ConnectionGroups&) const = default;

 private:
  std::array<int8_t, kAutotileCount> targets_{};
};

}  // namespace tessaly::tile
