/*
 * Computes cumulative experience, builds parameter curves and gives range-checked access to what
 * actors and classes share. RandomParameterCurve picks a curve's level-1 and level-99 values and
 * hands the curve to BendParameterCurve, which fills levels 2 to 98 between those ends by sampling
 * a cubic Bézier curve. Curve, Parameter and SetParameter address one flat parameterCurves array;
 * Curve throws on a bad parameter, while the other two ignore it.
 */
#include "core/database/LD_PlayerBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace tessaly {

// ---- experience and curve building --------------------------------------------

int32_t ExperienceForLevel(int level, int32_t basic, int32_t extra, int32_t acceleration) {
  // 64-bit so that adding the three int32 terms cannot overflow before the off-scale check.
  // Example: level 3 with 300, 300 and 0 adds 600, then 900, giving 1500; level 1 or less never
  // enters the loop and gives 0.
  int64_t total = 0;
  for (int reached = 1; reached < std::min(level, kMaxLevel); ++reached) {
    total += int64_t{basic} + int64_t{extra} * reached + acceleration;
    if (total > kExperienceOffScale - 1) return kExperienceOffScale;
  }
  return static_cast<int32_t>(total);
}

namespace {

struct Point {
  double x, y;
};

Point Bezier(const std::array<Point, 4>& p, double t) {
  double u = 1 - t;
  double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
          a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

}  // namespace

void BendParameterCurve(ParameterCurve curve, int bend) {
  const int first = curve[0];
  const int last = curve[kMaxLevel - 1];
  const int rise = last - first;
  // The inner control points sit at x = m + 16 and m + 32, and a larger bend moves them right and
  // down. Example: bend 2, first 35 and last 535 give (20, 95) and (36, 176) by integer division.
  const int m = 2 * bend;
  const std::array<Point, 4> control{{
      {1, double(first)},
      {double(m + 16), double(first + rise * (16 - m) / 99)},
      {double(m + 32), double(first + rise * (32 - m) / 99)},
      {double(kMaxLevel), double(last)},
  }};
  // Sampled finely enough that successive points are less than half a row and
  // half a column apart, which is what a one-pixel pen would touch.
  constexpr int kSamples = 1 << 16;
  // Indexed by rounded x, taken as the level. Each column keeps the smallest rounded y that any
  // sample lands on, and max() marks a column no sample reached, whose level keeps its old value.
  std::array<long, kMaxLevel + 2> lowest;
  lowest.fill(std::numeric_limits<long>::max());
  for (int i = 0; i <= kSamples; ++i) {
    Point p = Bezier(control, double(i) / kSamples);
    long column = std::lround(p.x);
    // Levels 1 and 99 are the fixed ends and are never rewritten.
    if (column < 2 || column > kMaxLevel - 1) continue;
    lowest[column] = std::min(lowest[column], std::lround(p.y));
  }
  for (int level = 2; level < kMaxLevel; ++level) {
    if (lowest[level] == std::numeric_limits<long>::max()) continue;
    curve[level - 1] = static_cast<uint16_t>(std::clamp<long>(lowest[level], 0, 0xFFFF));
  }
}

void RandomParameterCurve(ParameterCurve curve, int parameter, CurvePreset preset,
                          const RandomSource& random) {
  struct Style {
    int a, b;
  };
  static constexpr Style kStyles[] = {{5, 80}, {4, 60}, {3, 40}, {2, 20}};
  const Style style = kStyles[static_cast<int>(preset)];
  const int c = parameter == kMaxHp ? 100 : 10;
  // The inner random(2) runs first, so the draw spans c or c + 1 values. Example: standard attack
  // (c = 10) gives 35 to 45 after the bonus, and level 99 gets (40 + 0..19) × 10 + 0..9, which is
  // 400 to 599.
  int levelOne = random(c + random(2)) + c * style.a;
  if (parameter == kAttack || parameter == kDefense) levelOne += 5;
  int step = random(20);
  int levelLast = (style.b + step) * c + random(c);
  curve[0] = static_cast<uint16_t>(levelOne);
  curve[kMaxLevel - 1] = static_cast<uint16_t>(levelLast);
  BendParameterCurve(curve, random(3) + 2);
}

// ---- records --------------------------------------------------------------------

RecordSchema TLcfLearningItem::MakeSchema(const char* typeName) {
  using F = Fields<TLcfLearningItem>;
  return RecordSchema(typeName, {
                                    F::Int<&TLcfLearningItem::level>(1, "level", 1),
                                    F::Int<&TLcfLearningItem::skill>(2, "skill", 1),
                                });
}

void TLcfPlayerBaseItem::ResetFields() {
  TCatalogItem::ResetFields();
  // After the base reset, max MP starts at 0 on every level and the other parameters at 1; all
  // seven command slots, the uneditable one too, become -1.
  for (int p = 0; p < kParameterCount; ++p) std::ranges::fill(Curve(p), p == kMaxMp ? 0 : 1);
  battleCommands.fill(kEmptyCommand);
}

ParameterCurve TLcfPlayerBaseItem::Curve(int p) {
  if (p < 0 || p >= kParameterCount) throw std::out_of_range("no parameter " + std::to_string(p));
  // The span writes straight into parameterCurves, so it is usable only while this record lives;
  // parameter 2 covers elements 198 to 296.
  return ParameterCurve(parameterCurves.data() + static_cast<size_t>(p) * kMaxLevel, kMaxLevel);
}

int TLcfPlayerBaseItem::Parameter(int p, int level) const {
  if (p < 0 || p >= kParameterCount || level < 1 || level > kMaxLevel) return 0;
  return parameterCurves[static_cast<size_t>(p * kMaxLevel + level - 1)];
}

void TLcfPlayerBaseItem::SetParameter(int p, int level, int value) {
  if (p < 0 || p >= kParameterCount || level < 1 || level > kMaxLevel) return;
  parameterCurves[static_cast<size_t>(p * kMaxLevel + level - 1)] = static_cast<uint16_t>(value);
}

int32_t TLcfPlayerBaseItem::BattleCommand(int slot) const {
  if (slot < 0 || slot >= kEditableCommandSlots) return kEmptyCommand;
  return battleCommands[static_cast<size_t>(slot)];
}

void TLcfPlayerBaseItem::SetBattleCommand(int slot, int32_t commandId) {
  if (slot < 0 || slot >= kEditableCommandSlots) return;
  battleCommands[static_cast<size_t>(slot)] = commandId;
}

void TLcfPlayerBaseItem::SortLearnedSkills() {
  LearnedSkills().SortAndRenumber([](const TCatalogItem& a, const TCatalogItem& b) {
    auto& x = static_cast<const TLcfLearningItem&>(a);
    auto& y = static_cast<const TLcfLearningItem&>(b);
    return std::tie(x.level, x.skill) < std::tie(y.level, y.skill);
  });
}

void TLcfPlayerBaseItem::Normalize(int32_t stateCount, int32_t attributeCount) {
  idbytes::Trim(conditionRanks, kInitialRank, stateCount);
  idbytes::Trim(attributeRanks, kInitialRank, attributeCount);
}

void TLcfPlayerBaseItem::CopyClassSettingsFrom(const TLcfPlayerBaseItem& source) {
  // Needed because clearing the learned skills below would otherwise empty the source while it is
  // being read.
  if (&source == this) return;
  dualWield = source.dualWield;
  fixedEquipment = source.fixedEquipment;
  automaticBattle = source.automaticBattle;
  strongGuard = source.strongGuard;
  conditionRanks = source.conditionRanks;
  attributeRanks = source.attributeRanks;
  parameterCurves = source.parameterCurves;
  experienceBase = source.experienceBase;
  experienceExtra = source.experienceExtra;
  experienceAcceleration = source.experienceAcceleration;
  LearnedSkills().Clear();
  for (int i = 0; i < source.LearnedSkills().Count(); ++i) {
    const TLcfLearningItem* from = source.LearnedSkillAt(i);
    // Append gives each copy its own ID; only level and skill come from the source.
    auto& to = static_cast<TLcfLearningItem&>(LearnedSkills().Append());
    to.level = from->level;
    to.skill = from->skill;
  }
  battlerAnimation = source.battlerAnimation;
  // Slot 6 keeps its own value, since only slots 0 to 5 are copied.
  for (int slot = 0; slot < kEditableCommandSlots; ++slot) SetBattleCommand(slot, source.BattleCommand(slot));
}

}  // namespace tessaly
