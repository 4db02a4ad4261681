/*
 * Checks actor and class records: bounds-checked accessors, how Normalize trims rank arrays
 * against the state count, decoding of damaged chunks, the cumulative experience formula and its
 * off-scale cap, parameter-curve bending and random presets, copying class settings onto an actor,
 * and learned-skill sorting. Byte expectations are built with test::B and searched for in
 * encodings with test::Contains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "RecordBytes.h"
#include "core/database/LD_Job.h"
#include "core/database/LD_Player.h"

namespace tessaly {
namespace {
using test::B;
using test::Contains;

// Parameter index 6, level 0 and level 100 read 0 and take no writes, while agility at level 99 is
// the last curve entry. Condition ranks read 2 for any id without an entry, setting one needs
// ResizeConditionRanks first, and id 3 is index 2. Equipment slot 5 reads 0, and battle command
// slot 6 reads -1 and ignores writes.
TEST(ActorAccessors, OutOfRangeReadsAndWritesAreHarmless) {
  TLcfPlayerItem actor(1);
  actor.ResetFields();
  EXPECT_EQ(actor.Parameter(kMaxMp, 50), 0);
  EXPECT_EQ(actor.Parameter(kMaxHp, 50), 1);
  EXPECT_EQ(actor.Parameter(6, 1), 0);
  EXPECT_EQ(actor.Parameter(0, 0), 0);
  EXPECT_EQ(actor.Parameter(0, 100), 0);
  actor.SetParameter(6, 1, 5);
  actor.SetParameter(0, 100, 5);
  actor.SetParameter(kAgility, 99, 999);
  EXPECT_EQ(actor.parameterCurves.back(), 999);

  EXPECT_EQ(actor.ConditionRank(1), 2);
  actor.SetConditionRank(1, 0);  // no entries yet: ignored
  EXPECT_EQ(actor.ConditionRank(1), 2);
  actor.ResizeConditionRanks(3);
  actor.SetConditionRank(3, 4);
  EXPECT_EQ(actor.conditionRanks, B({2, 2, 4}));
  EXPECT_EQ(actor.ConditionRank(4), 2);
  EXPECT_EQ(actor.ConditionRank(0), 2);

  EXPECT_EQ(actor.Equipment(5), 0);
  actor.SetEquipment(4, 77);
  actor.SetEquipment(5, 1);
  EXPECT_EQ(actor.Equipment(4), 77);

  EXPECT_EQ(actor.BattleCommand(6), -1);
  actor.SetBattleCommand(6, 3);
  EXPECT_EQ(actor.battleCommands[6], -1);
  actor.SetBattleCommand(5, 3);
  EXPECT_EQ(actor.BattleCommand(5), 3);
}

// Trailing 2s, the default rank, are trimmed and entries past the state count are cut. {2,2,0,2,2}
// with 10 states keeps {2,2,0}, twelve zeros keep ten, and zero states leave nothing.
TEST(ActorNormalize, TrimsTrailingInitialRanksAndRanksOfMissingStates) {
  struct Case {
    Bytes ranks;
    int32_t states;
    Bytes expected;
  };
  const Case cases[] = {
      {B({2, 2, 0, 2, 2}), 10, B({2, 2, 0})},
      {B({2, 2, 2}), 10, B({})},
      {Bytes(12, 0), 10, Bytes(10, 0)},
      {B({0, 1}), 0, B({})},
  };
  for (const Case& c : cases) {
    TLcfPlayerItem actor(1);
    actor.conditionRanks = c.ranks;
    actor.attributeRanks = c.ranks;
    actor.Normalize(c.states, c.states);
    EXPECT_EQ(actor.conditionRanks, c.expected);
    EXPECT_EQ(actor.attributeRanks, c.expected);
  }
}

TEST(ActorNormalize, EncodingNeverTrimsAndCountsFollowTheArray) {
  TLcfPlayerItem actor(1);
  actor.ResetFields();
  actor.conditionRanks = B({2, 2, 0, 2, 2});
  Bytes before = actor.Encode();
  EXPECT_EQ(actor.conditionRanks.size(), 5u);  // the source record is left alone
  EXPECT_TRUE(Contains(before, B({0x47, 0x01, 0x05}))) << "chunk 71 carries 5";

  // The class catalog's Normalize trims each of its items the same way.
  TLcfJob classes;
  classes.Obtain(1).conditionRanks = B({2, 2, 0, 2, 2});
  classes.Normalize(10, 10);
  EXPECT_EQ(classes.ItemAt(0)->conditionRanks, B({2, 2, 0}));
}

TEST(ActorRead, CountChunkDisagreeingWithItsArrayNeverReadsPastTheArray) {
  TLcfPlayerItem actor(1);
  // Count 9 beside three ranks; attribute count 0 beside two ranks.
  actor.Decode(B({0x47, 0x01, 0x09, 0x48, 0x03, 0, 1, 3, 0x49, 0x01, 0x00, 0x4A, 0x02, 4, 4, 0x00}));
  // The array decides. Rank 9 falls back to 2, the attribute rank at 2 is still read as 4, and
  // encoding writes counts 3 and 2 from the array sizes.
  EXPECT_EQ(actor.conditionRanks, B({0, 1, 3}));
  EXPECT_EQ(actor.ConditionRank(9), 2);
  EXPECT_EQ(actor.AttributeRank(2), 4);
  Bytes written = actor.Encode();
  EXPECT_TRUE(Contains(written, B({0x47, 0x01, 0x03, 0x48, 0x03})));
  EXPECT_TRUE(Contains(written, B({0x49, 0x01, 0x02, 0x4A, 0x02})));
}

TEST(ActorRead, WronglySizedCurveBlockKeepsInitialCurves) {
  TLcfPlayerItem actor(1);
  Bytes damaged = {0x1F, 0x89, 0x23};  // chunk 31 with 1187 bytes
  damaged.insert(damaged.end(), 1187, 0x07);
  damaged.insert(damaged.end(), {0x07, 0x01, 0x05, 0x00});  // initial level 5 after it
  // The size bytes 0x89 0x23 form a continued number, (9 << 7) + 35 = 1187. A curve block of that
  // size is skipped whole, so max HP keeps its initial 1 and the following chunk still sets level
  // 5.
  actor.Decode(damaged);
  EXPECT_EQ(actor.Parameter(kMaxHp, 1), 1);
  EXPECT_EQ(actor.initialLevel, 5);
}

TEST(Experience, CumulativeTotalsAndOffScale) {
  // Totals are cumulative, and here the step into level L is 300 × L: 600, then 1500, then 2700.
  EXPECT_EQ(ExperienceForLevel(1, 300, 300, 0), 0);
  EXPECT_EQ(ExperienceForLevel(2, 300, 300, 0), 600);
  EXPECT_EQ(ExperienceForLevel(3, 300, 300, 0), 1500);
  EXPECT_EQ(ExperienceForLevel(4, 300, 300, 0), 2700);
  // Acceleration adds like the basic value.
  EXPECT_EQ(ExperienceForLevel(3, 300, 300, 100), 1700);
  // 2000/2000/2000: level L totals 4000 (L-1) + 1000 L (L-1), shown exactly up
  // to 9,999,999 and off the scale from the first level above it.
  int firstOff = 0;
  // Level 98 totals 97 × 102000 = 9,894,000 and level 99 totals 98 × 103000 = 10,094,000, so the
  // loop stops with 99 as the first off-scale level.
  for (int level = 1; level <= 99 && !firstOff; ++level) {
    int64_t exact = int64_t{4000} * (level - 1) + int64_t{1000} * level * (level - 1);
    int32_t shown = ExperienceForLevel(level, 2000, 2000, 2000);
    if (exact > 9999999) {
      firstOff = level;
      EXPECT_EQ(shown, kExperienceOffScale);
    } else {
      EXPECT_EQ(shown, exact) << level;
    }
  }
  EXPECT_GT(firstOff, 0);
  EXPECT_EQ(ExperienceForLevel(99, 2000, 2000, 2000), kExperienceOffScale);
  // A reset class gives the same 600 for level 2.
  TLcfJobItem job(1);
  job.ResetFields();
  EXPECT_EQ(job.ExperienceForLevel(2), 600);
}

// Bending keeps indices 0 and 98 (levels 1 and 99), never lets the curve fall, and lifts the
// middle above the start for every bend from -2 to 8.
TEST(ParameterCurve, BendKeepsEndsAndGrowsMonotonically) {
  for (int bend : {-2, 0, 3, 8}) {
    ParameterCurves curves{};
    ParameterCurve curve(curves.data(), kMaxLevel);
    curve[0] = 100;
    curve[98] = 9000;
    BendParameterCurve(curve, bend);
    EXPECT_EQ(curve[0], 100);
    EXPECT_EQ(curve[98], 9000);
    EXPECT_TRUE(std::is_sorted(curve.begin(), curve.end())) << bend;
    EXPECT_GT(curve[50], 100);
  }
  // A larger bend grows later: lower values in the middle.
  auto middle = [](int bend) {
    ParameterCurves curves{};
    ParameterCurve curve(curves.data(), kMaxLevel);
    curve[0] = 1;
    curve[98] = 999;
    BendParameterCurve(curve, bend);
    return curve[49];
  };
  EXPECT_LT(middle(8), middle(-2));
}

TEST(ParameterCurve, EqualEndsGiveAFlatCurve) {
  ParameterCurves curves{};
  ParameterCurve curve(curves.data(), kMaxLevel);
  curve[0] = curve[98] = 250;
  BendParameterCurve(curve, 3);
  EXPECT_TRUE(std::all_of(curve.begin(), curve.end(), [](uint16_t v) { return v == 250; }));
}

// A fixed seed keeps the draws repeatable, and the source returns 0 to n - 1. Curves share one
// array with kMaxLevel entries per parameter, so the attack curve starts at 2 × kMaxLevel.
TEST(ParameterCurve, GeniusPresetStaysInItsRanges) {
  std::mt19937 engine(7);
  RandomSource random = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
  for (int run = 0; run < 50; ++run) {
    ParameterCurves curves{};
    ParameterCurve hp(curves.data(), kMaxLevel);
    RandomParameterCurve(hp, kMaxHp, CurvePreset::kGenius, random);
    EXPECT_GE(hp[0], 500);
    EXPECT_LE(hp[0], 600);
    EXPECT_GE(hp[98], 8000);
    EXPECT_LE(hp[98], 9999);
    ParameterCurve attack(curves.data() + 2 * kMaxLevel, kMaxLevel);
    RandomParameterCurve(attack, kAttack, CurvePreset::kInferior, random);
    EXPECT_GE(attack[0], 25);  // 2 × 10 + 5 and up
    EXPECT_LE(attack[0], 35);
  }
}

TEST(ClassSettings, CopyReplacesLearnedSkillsAndKeepsActorOnlyFields) {
  TLcfJobItem job(2);
  job.ResetFields();
  job.dualWield = true;
  job.experienceBase = 777;
  job.battlerAnimation = 4;
  job.attributeRanks = B({0, 4});
  job.SetParameter(kMind, 10, 321);
  for (int skill : {5, 6, 7}) {
    auto& entry = job.learnedSkills.Append();
    entry.level = skill;
    entry.skill = skill;
  }
  for (int slot = 0; slot < 6; ++slot) job.SetBattleCommand(slot, slot + 1);

  TLcfPlayerItem actor(1);
  actor.ResetFields();
  actor.name = "Hero";
  for (int i = 0; i < 5; ++i) actor.learnedSkills.Append();
  // Class fields overwrite the actor's, except its name. The five learned skills are replaced by
  // the class's three, renumbered from 1, and only the first six battle command slots are copied.
  actor.CopyClassSettingsFrom(job);
  EXPECT_EQ(actor.name, "Hero");
  EXPECT_TRUE(actor.dualWield);
  EXPECT_EQ(actor.experienceBase, 777);
  EXPECT_EQ(actor.battlerAnimation, 4);
  EXPECT_EQ(actor.attributeRanks, B({0, 4}));
  EXPECT_EQ(actor.Parameter(kMind, 10), 321);
  ASSERT_EQ(actor.learnedSkills.Count(), 3);
  EXPECT_EQ(actor.learnedSkills.ItemAt(2)->skill, 7);
  EXPECT_EQ(actor.learnedSkills.ItemAt(2)->Id(), 3);
  EXPECT_EQ(actor.BattleCommand(5), 6);
  EXPECT_EQ(actor.battleCommands[6], -1);  // the seventh slot is not copied
}

TEST(LearnedSkills, SortByLevelThenSkill) {
  TLcfPlayerItem actor(1);
  for (auto [level, skill] : {std::pair{5, 2}, {1, 9}, {5, 1}}) {
    auto& entry = actor.learnedSkills.Append();
    entry.level = level;
    entry.skill = skill;
  }
  // The order is level first, then skill id, so (1,9) comes before (5,1) and (5,2); ids are
  // renumbered after sorting.
  actor.SortLearnedSkills();
  EXPECT_EQ(actor.learnedSkills.ItemAt(0)->skill, 9);
  EXPECT_EQ(actor.learnedSkills.ItemAt(1)->skill, 1);
  EXPECT_EQ(actor.learnedSkills.ItemAt(2)->skill, 2);
  EXPECT_EQ(actor.learnedSkills.ItemAt(2)->Id(), 3);
}

}  // namespace
}  // namespace tessaly
