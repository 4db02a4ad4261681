// What actors and classes share: six parameter curves over levels 1 to 99, the
// experience curve, battle flags, skills learned by level, condition and
// attribute resistance ranks, the battler animation and the battle commands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <tuple>

#include "core/database/IdByteArray.h"
#include "core/storage/Catalog.h"

namespace tessaly {

inline constexpr int kParameterCount = 6;  // max HP, max MP, attack, defense, mind, agility
inline constexpr int kMaxLevel = 99;
enum Parameter : int { kMaxHp = 0, kMaxMp = 1, kAttack = 2, kDefense = 3, kMind = 4, kAgility = 5 };

// Parameter-major: the value of parameter p at level L is element p × 99 + (L - 1).
using ParameterCurves = std::array<uint16_t, kParameterCount * kMaxLevel>;
using ParameterCurve = std::span<uint16_t, kMaxLevel>;

// ---- experience and curve building --------------------------------------------

// Marks an experience total off the scale of the previews.
inline constexpr int32_t kExperienceOffScale = 10000000;

// Cumulative experience needed for `level` (1 to 99; a higher level counts as
// 99): 0 at level 1; each further level adds
// basic + extra × (level reached - 1) + acceleration. A total above 9,999,999 is
// kExperienceOffScale.
int32_t ExperienceForLevel(int level, int32_t basic, int32_t extra, int32_t acceleration);

// Rebuilds levels 2 to 98 of a curve from its level-1 and level-99 values along a
// cubic Bézier curve; a larger `bend` makes the values grow later.
void BendParameterCurve(ParameterCurve curve, int bend);

// The four presets of random curves.
enum class CurvePreset { kGenius, kSuperior, kStandard, kInferior };
// Random(n): a uniform integer from 0 to n - 1.
using RandomSource = std::function<int(int)>;
// Sets a whole curve of `parameter` at random in the style of the preset.
void RandomParameterCurve(ParameterCurve curve, int parameter, CurvePreset preset,
                          const RandomSource& random);

// ---- records --------------------------------------------------------------------

// A skill learned at a level; its own ID only orders the list.
class TLcfLearningItem : public TCatalogItem {
 public:
  using TCatalogItem::TCatalogItem;
  int32_t level = 1;
  int32_t skill = 1;

 protected:
  static RecordSchema MakeSchema(const char* typeName);
};

class TLcfPlayerBaseItem : public TCatalogItem {
 public:
  using TCatalogItem::TCatalogItem;

  static constexpr uint8_t kInitialRank = 2;  // rank C
  static constexpr int kBattleCommandSlots = 7;
  static constexpr int kEditableCommandSlots = 6;
  static constexpr int32_t kEmptyCommand = -1;

  bool dualWield = false;
  bool fixedEquipment = false;
  bool automaticBattle = false;
  bool strongGuard = false;
  ParameterCurves parameterCurves{};
  int32_t experienceBase = 300;
  int32_t experienceExtra = 300;
  int32_t experienceAcceleration = 0;
  int32_t battlerAnimation = 1;
  Bytes conditionRanks;
  Bytes attributeRanks;
  std::array<int32_t, kBattleCommandSlots> battleCommands{};

  void ResetFields() override;

  // The value for 0 ≤ p ≤ 5 and 1 ≤ level ≤ 99, else 0; setting outside does nothing.
  int Parameter(int p, int level) const;
  void SetParameter(int p, int level, int value);
  // The 99 values of parameter 0 ≤ p ≤ 5 (std::out_of_range for another p).
  ParameterCurve Curve(int p);

  // Rank 0 to 4 (A to E); 2 for IDs beyond the stored entries.
  uint8_t ConditionRank(int32_t stateId) const { return idbytes::Get(conditionRanks, stateId, kInitialRank); }
  void SetConditionRank(int32_t stateId, uint8_t rank) { idbytes::Set(conditionRanks, stateId, rank); }
  void ResizeConditionRanks(int32_t n) { idbytes::Resize(conditionRanks, n, kInitialRank); }
  uint8_t AttributeRank(int32_t attributeId) const {
    return idbytes::Get(attributeRanks, attributeId, kInitialRank);
  }
  void SetAttributeRank(int32_t attributeId, uint8_t rank) {
    idbytes::Set(attributeRanks, attributeId, rank);
  }
  void ResizeAttributeRanks(int32_t n) { idbytes::Resize(attributeRanks, n, kInitialRank); }

  // Slots 0 to 5; other slots read -1 and cannot be set.
  int32_t BattleCommand(int slot) const;
  void SetBattleCommand(int slot, int32_t commandId);

  int32_t ExperienceForLevel(int level) const {
    return tessaly::ExperienceForLevel(level, experienceBase, experienceExtra, experienceAcceleration);
  }

  virtual TCatalog& LearnedSkills() = 0;
  virtual const TCatalog& LearnedSkills() const = 0;
  TLcfLearningItem* LearnedSkillAt(int position) const {
    return static_cast<TLcfLearningItem*>(LearnedSkills().ItemAt(position));
  }
  // Orders the learned skills by level, then by skill ID, and renumbers them.
  void SortLearnedSkills();

  // Before saving: drops trailing rank C entries and those of states and
  // attributes that no longer exist.
  void Normalize(int32_t stateCount, int32_t attributeCount);

  // Copies a class's settings: the four flags, every rank, the curves, the
  // experience values, the learned skills (in the source's order), the battler
  // animation and the six editable battle command slots.
  void CopyClassSettingsFrom(const TLcfPlayerBaseItem& source);

 protected:
  // The rows both record types declare alike (everything but the learned skills,
  // whose item classes differ, and the fields of one type only).
  template <class Rec>
  static auto SharedRows();
};

template <class Rec>
auto TLcfPlayerBaseItem::SharedRows() {
  using F = Fields<Rec>;
  using B = TLcfPlayerBaseItem;
  return std::make_tuple(F::template Bool<&B::dualWield>(21, "dual wield"),
                         F::template Bool<&B::fixedEquipment>(22, "fixed equipment"),
                         F::template Bool<&B::automaticBattle>(23, "automatic battle"),
                         F::template Bool<&B::strongGuard>(24, "strong guard"),
                         F::template Fixed<&B::parameterCurves>(31, "parameter curves"),
                         F::template Int<&B::experienceBase>(41, "experience base value", 300),
                         F::template Int<&B::experienceExtra>(42, "experience extra value", 300),
                         F::template Int<&B::experienceAcceleration>(43, "experience acceleration", 0),
                         F::template Int<&B::battlerAnimation>(62, "battler animation", 1),
                         CountOf<Rec, &B::conditionRanks>(71, "condition rank count"),
                         F::template Dynamic<&B::conditionRanks>(72, "condition ranks"),
                         CountOf<Rec, &B::attributeRanks>(73, "attribute rank count"),
                         F::template Dynamic<&B::attributeRanks>(74, "attribute ranks"),
                         F::template Fixed<&B::battleCommands>(80, "battle commands"));
}

// Builds a schema from the rows of one record type plus the shared rows.
template <class... Own, class Shared>
RecordSchema SchemaWithShared(const char* typeName, Shared shared, Own... own) {
  return std::apply([&](auto... rows) { return RecordSchema(typeName, {own..., rows...}); }, shared);
}

}  // namespace tessaly
