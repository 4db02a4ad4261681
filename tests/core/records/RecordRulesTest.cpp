// Accessors, save normalisation and reset rules of skills, items, enemies,
// troops, states and attributes.
#include <gtest/gtest.h>

#include "RecordBytes.h"
#include "core/database/LD_Attrib.h"
#include "core/database/LD_Item.h"
#include "core/database/LD_MonGroup.h"
#include "core/database/LD_Monster.h"
#include "core/database/LD_Skill.h"
#include "core/database/LD_Status.h"

namespace tessaly {
namespace {
using test::B;
using test::Contains;

// Normalize is the only step that shortens the flag arrays: before it the encoding still carries
// the four-entry state array, after it the two-entry one. The expected values show trailing zeros
// dropped ({0, 1, 0, 0} becomes {0, 1}) and the attribute array cut to the second argument ({1, 1,
// 1} becomes {1, 1} with 2).
TEST(SkillAndItemFlags, TrimmedOnNormalizeOnly) {
  TLcfSkillItem skill(1);
  skill.ResetFields();
  skill.stateFlags = B({0, 1, 0, 0});
  skill.attributeFlags = B({1, 1, 1});
  EXPECT_TRUE(Contains(skill.Encode(), B({0x29, 0x01, 0x04, 0x2A, 0x04, 0, 1, 0, 0})));
  skill.Normalize(10, 2);
  EXPECT_EQ(skill.stateFlags, B({0, 1}));
  EXPECT_EQ(skill.attributeFlags, B({1, 1}));
  EXPECT_TRUE(Contains(skill.Encode(), B({0x29, 0x01, 0x02, 0x2A, 0x02, 0, 1})));

  TLcfItem items;
  // Obtain(1) hands back a reference into the catalog, so the checks below see what the
  // catalog-wide Normalize did to this item.
  TLcfItemItem& item = items.Obtain(1);
  item.stateFlags = B({0, 0, 1, 0});
  item.attributeFlags = B({0, 0});
  item.actorUsability = B({0, 1, 0, 0});  // usability is kept as it is
  // With 3 and 5 the state array {0, 0, 1, 0} loses only its trailing zero, and the all-zero
  // attribute array {0, 0} becomes empty.
  items.Normalize(3, 5);
  EXPECT_EQ(item.stateFlags, B({0, 0, 1}));
  EXPECT_EQ(item.attributeFlags, B({}));
  EXPECT_EQ(item.actorUsability, B({0, 1, 0, 0}));
}

// Flag ids start at 1: SetStateFlag(2, 1) sets the second byte. Reads outside the array, id -1
// included, give 0, and a write to id 1 of an empty array leaves it empty instead of growing it.
TEST(SkillAndItemFlags, AccessorsReadZeroOutsideAndIgnoreWritesOutside) {
  TLcfSkillItem skill(1);
  EXPECT_EQ(skill.StateFlag(1), 0);
  skill.SetStateFlag(1, 1);
  EXPECT_TRUE(skill.stateFlags.empty());
  skill.ResizeStateFlags(2);
  skill.SetStateFlag(2, 1);
  EXPECT_EQ(skill.stateFlags, B({0, 1}));
  EXPECT_EQ(skill.AttributeFlag(-1), 0);
}

// The bool picks the array: false the actor array, true the class array. Ids beyond the chosen
// array read 1, so an empty array allows everyone; id 5 reads 1 although the actor array holds two
// entries.
TEST(ItemUsability, SelectedArrayWithEveryoneAllowedBeyondIt) {
  TLcfItemItem item(1);
  item.ResetFields();
  EXPECT_EQ(item.Usability(1, false), 1);
  EXPECT_EQ(item.Usability(3, true), 1);
  item.ResizeUsability(2, false);  // new entries are 0 until the page writes them
  EXPECT_EQ(item.Usability(1, false), 0);
  item.SetUsability(2, false, 1);
  item.SetUsability(1, true, 0);  // the class array is empty: ignored
  EXPECT_EQ(item.actorUsability, B({0, 1}));
  EXPECT_TRUE(item.classUsability.empty());
  EXPECT_EQ(item.Usability(5, false), 1);
}

// Setting type does not clear the fields of the previous type: the medicine recovery amount
// survives the switch to weapon and is copied by Assign.
TEST(ItemType, ChangingTheTypeKeepsEveryField) {
  TLcfItemItem item(1);
  item.ResetFields();
  item.type = TLcfItemItem::kMedicine;
  item.hpRecoveryAmount = 500;
  item.attackSeed = 3;
  item.type = TLcfItemItem::kWeapon;
  TLcfItemItem copy(2);
  copy.Assign(item);
  EXPECT_EQ(copy.type, TLcfItemItem::kWeapon);
  EXPECT_EQ(copy.hpRecoveryAmount, 500);
  EXPECT_EQ(copy.attackSeed, 3);
}

// PrepareForEditing(n) brings battlerSettings to n entries and keeps the existing ones. A preview
// actor equal to n is reset, to 0 for skills and to -1 for items, while one below n (2 of 3) is
// kept.
TEST(BattlerSettings, PreparedForEditingPerActor) {
  TLcfSkillItem skill(1);
  skill.ResetFields();
  skill.previewActor = 4;
  skill.battlerSettings.FindById(1)->movement = 2;
  skill.PrepareForEditing(4);
  EXPECT_EQ(skill.battlerSettings.Count(), 4);
  EXPECT_EQ(skill.battlerSettings.FindById(1)->movement, 2);
  EXPECT_EQ(skill.previewActor, 0);

  TLcfItemItem item(1);
  item.ResetFields();
  item.previewActor = 3;
  item.PrepareForEditing(3);
  EXPECT_EQ(item.battlerSettings.Count(), 3);
  EXPECT_EQ(item.previewActor, -1);
  item.previewActor = 2;
  item.PrepareForEditing(3);
  EXPECT_EQ(item.previewActor, 2);
}

// An empty rank array reads the implied rank for every id, 1 for conditions and 2 for attributes,
// and resizing fills new entries with those same ranks.
TEST(EnemyRanks, ImpliedRanksAndTrimming) {
  TLcfMonsterItem enemy(1);
  enemy.ResetFields();
  EXPECT_EQ(enemy.ConditionRank(1), 1);
  EXPECT_EQ(enemy.AttributeRank(1), 2);
  enemy.ResizeConditionRanks(2);
  enemy.ResizeAttributeRanks(2);
  EXPECT_EQ(enemy.conditionRanks, B({1, 1}));
  EXPECT_EQ(enemy.attributeRanks, B({2, 2}));

  struct Case {
    Bytes conditions, attributes;
    Bytes conditionsAfter, attributesAfter;
  };
  const Case cases[] = {
      {B({1, 1, 3}), B({2, 0, 2}), B({1, 1, 3}), B({2, 0})},
      {B({3, 1, 1}), B({2, 2}), B({3}), B({})},
  };
  TLcfMonster enemies;
  // Obtain(1) returns the same enemy on each pass, so each case overwrites the previous arrays.
  // With counts of 10 nothing is cut by length; only trailing implied ranks go: {2, 0, 2} ends as
  // {2, 0}, and {2, 2} as {}.
  for (const Case& c : cases) {
    TLcfMonsterItem& e = enemies.Obtain(1);
    e.conditionRanks = c.conditions;
    e.attributeRanks = c.attributes;
    enemies.Normalize(10, 10);
    EXPECT_EQ(e.conditionRanks, c.conditionsAfter);
    EXPECT_EQ(e.attributeRanks, c.attributesAfter);
  }
}

// Unlike the skill flags, an empty terrain array means every terrain, and ResizeTerrainFlags fills
// new entries with 1.
TEST(TroopTerrain, EmptyFlagsMeetOnEveryTerrain) {
  TLcfMonGroupItem troop(1);
  troop.ResetFields();
  EXPECT_EQ(troop.TerrainFlag(1), 1);
  EXPECT_EQ(troop.TerrainFlag(99), 1);
  troop.ResizeTerrainFlags(3);
  troop.SetTerrainFlag(2, 0);
  EXPECT_EQ(troop.terrainFlags, B({1, 0, 1}));
  // Written as they are, count from the array.
  EXPECT_TRUE(Contains(troop.Encode(), B({0x04, 0x01, 0x03, 0x05, 0x03, 1, 0, 1})));
}

// State 1 starts from colour 5, rating 100 and restriction 1, as the last block shows, so 6 and 50
// differ from its start values and must be written and read back.
TEST(StateReset, KnockOutValuesSurviveEveryRoundTrip) {
  // State 1 with the colour and rating other states start with keeps them.
  TLcfStatusItem knockOut(1);
  knockOut.ResetFields();
  knockOut.colour = 6;
  knockOut.rating = 50;
  TLcfStatusItem reread(1);
  reread.Decode(knockOut.Encode());
  EXPECT_EQ(reread.colour, 6);
  EXPECT_EQ(reread.rating, 50);

  // Copying state 2 onto state 1 copies its colour too.
  TLcfStatusItem other(2);
  other.ResetFields();
  // Assign copies every value from state 2, even where it equals state 2's start values, so the
  // knock-out state takes colour 6 and restriction 0.
  knockOut.Assign(other);
  EXPECT_EQ(knockOut.colour, 6);
  EXPECT_EQ(knockOut.persistence, 0);
  EXPECT_EQ(knockOut.restriction, 0);

  // And the other way round.
  TLcfStatusItem fresh1(1);
  fresh1.ResetFields();
  // Assigning a fresh state 1 onto state 2 likewise brings state 1's start values over state 2's.
  other.Assign(fresh1);
  EXPECT_EQ(other.colour, 5);
  EXPECT_EQ(other.rating, 100);
  EXPECT_EQ(other.restriction, 1);
}

// Rank 0 maps to field A, so SetChance(2, …) writes chanceC and SetMultiplier(3, …) writes
// multiplierD. A fresh state 3 reads 100 at rank 0 and 0 at ranks 4 and 5; a fresh attribute reads
// 200 at rank 1.
TEST(RankTables, ChanceAndMultiplierByRank) {
  TLcfStatusItem state(3);
  state.ResetFields();
  EXPECT_EQ(state.Chance(0), 100);
  EXPECT_EQ(state.Chance(4), 0);
  EXPECT_EQ(state.Chance(5), 0);
  state.SetChance(2, 55);
  EXPECT_EQ(state.chanceC, 55);
  TLcfAttribItem attribute(1);
  attribute.ResetFields();
  EXPECT_EQ(attribute.Multiplier(1), 200);
  attribute.SetMultiplier(-1, 9);
  attribute.SetMultiplier(3, 75);
  EXPECT_EQ(attribute.multiplierD, 75);
}

}  // namespace
}  // namespace tessaly
