/*
 * Checks how tile ids map to chip groups and kinds, the base id of each group and its inverse, how
 * an eight-bit neighbour mask reduces to an autotile pattern, how an id splits into pattern and
 * corner variant, and which group links ConnectionGroups keeps. The table tests stream the failing
 * id or index into the message, so a bad row can be found.
 */
#include <gtest/gtest.h>

#include "core/maps/MapEditUtils.h"
#include "core/maps/TileId.h"

namespace tessaly {
namespace {

using namespace tile;

TEST(TileId, GroupsOfTheRangeEnds) {
  struct Case {
    int id, group;
    TileKind kind;
  };
  // The rows trace the group widths. Ids 0–999 are group 0, then each water group is 1000 ids
  // wide. Animated and autotile groups are 50 ids each, so 4599 is group 17, and lower and upper
  // groups are one id each, so 10000 is group 5018. Ids between ranges, such as 3150 or 4600, are
  // Unknown but already carry the next group number, and 65535 keeps counting one group per id.
  const Case cases[] = {
      {-1, -1, TileKind::Unknown},       {0, 0, TileKind::Water},        {999, 0, TileKind::Water},
      {1000, 1, TileKind::Water},        {2999, 2, TileKind::Water},     {3000, 3, TileKind::Animated},
      {3049, 3, TileKind::Animated},     {3050, 4, TileKind::Animated},  {3149, 5, TileKind::Animated},
      {3150, 6, TileKind::Unknown},      {4000, 6, TileKind::Autotile},  {4049, 6, TileKind::Autotile},
      {4050, 7, TileKind::Autotile},     {4599, 17, TileKind::Autotile}, {4600, 18, TileKind::Unknown},
      {5000, 18, TileKind::Lower},       {5143, 161, TileKind::Lower},   {5144, 162, TileKind::Unknown},
      {10000, 5018, TileKind::Upper},    {10143, 5161, TileKind::Upper}, {10144, 5162, TileKind::Unknown},
      {65535, 60553, TileKind::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChipGroupOf(c.id), c.group) << c.id;
    EXPECT_EQ(KindOf(c.id), c.kind) << c.id;
  }
}

TEST(TileId, GroupBasesAndTheirInverse) {
  const std::pair<int, int> bases[] = {{0, 0},    {1, 1000},  {2, 2000},  {3, 3000},   {5, 3100},
                                       {6, 4000}, {17, 4550}, {18, 5000}, {161, 5143}, {5018, 10000}};
  for (auto [group, base] : bases) EXPECT_EQ(ChipGroupBase(group), base) << group;
  for (int g = 0; g < kGroupCount; ++g) EXPECT_EQ(ChipGroupOf(ChipGroupBase(g)), g) << g;
}

TEST(TileId, RawMasksMapToTheirPatterns) {
  // Edge bits pull in their corner bits before the table lookup.
  const std::pair<int, int> cases[] = {
      {0, 0},         {1, 1},         {15, 15},                           // corners only
      {16, 16},       {16 | 1, 16},   {16 | 2, 17},                       // left edge
      {32, 20},       {64, 24},       {128, 28},                          // top, right, bottom
      {16 | 64, 32},  {32 | 128, 33}, {16 | 32, 34},      {32 | 64, 36},  // two edges
      {64 | 128, 38}, {16 | 128, 40}, {16 | 32 | 64, 42},                 //
      {240, 46},      {255, 46},      {64 | 128 | 4, 38},
  };
  for (auto [raw, pattern] : cases) EXPECT_EQ(PatternOfMask(static_cast<uint8_t>(raw)), pattern) << raw;
  // Each table mask must already be canonical and must map back to its own pattern index, while
  // indices 47 to 49 have no mask and give 0.
  for (int p = 0; p < kPatternCount; ++p) {
    EXPECT_EQ(CanonicalMask(kPatternMasks[p]), kPatternMasks[p]) << p;
    EXPECT_EQ(PatternOfMask(kPatternMasks[p]), p) << p;
  }
  for (int p : {47, 48, 49}) EXPECT_EQ(MaskOfPattern(p), 0) << p;
}

// Both parts come from the id minus its group base. The pattern is that offset modulo 50 (788 % 50
// = 38). The variant is the offset divided by 50 and kept to four bits (999 / 50 = 19, 19 & 15 =
// 3).
TEST(TileId, PatternAndCornerVariantParts) {
  EXPECT_EQ(PatternOf(4046), 46);
  EXPECT_EQ(PatternOf(1788), 38);
  EXPECT_EQ(CornerVariantOf(1788), 15);  // 788 / 50
  EXPECT_EQ(CornerVariantOf(999), 3);    // 19 stays inside the four flag bits
}

TEST(TileId, ConnectionGroupsOnlyLinkAutotiles) {
  ConnectionGroups links;
  links.Set(6, 7);
  links.Set(8, 40);  // not an autotile: no connection
  links.Set(2, 7);   // water has none
  // Links are kept only from an autotile group to an autotile group, and Of reads one direction: 6
  // links to 7 but 7 links nowhere. Group 40 is a lower tile and group 2 is water, so both of
  // those links are dropped.
  EXPECT_EQ(links.Of(6), 7);
  EXPECT_EQ(links.Of(7), -1);
  EXPECT_EQ(links.Of(8), -1);
  EXPECT_EQ(links.Of(2), -1);
  EXPECT_EQ(links.Of(200), -1);
}

}  // namespace
}  // namespace tessaly
