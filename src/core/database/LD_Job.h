// Classes: templates of actor settings (database section 30).
#pragma once

#include "core/database/LD_PlayerBase.h"

namespace tessaly {

class TLcfJobLearningItem : public TLcfLearningItem {
 public:
  explicit TLcfJobLearningItem(int32_t id = 0) : TLcfLearningItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;
};
using TLcfJobLearning = TTypedCatalog<TLcfJobLearningItem>;

class TLcfJobItem : public TLcfPlayerBaseItem {
 public:
  explicit TLcfJobItem(int32_t id = 0) : TLcfPlayerBaseItem(id) { ResetFields(); }

  ByteString carried2;
  TLcfJobLearning learnedSkills;

  const RecordSchema& Schema() const override;
  // As an actor's, but the seventh battle command slot starts at 0.
  void ResetFields() override;
  TCatalog& LearnedSkills() override { return learnedSkills; }

  // Keeps the editable battle command slots a run of filled slots: the slots
  // from the first one that is empty or names no battle command (of
  // `commandCount`) on are emptied, that one to 0 (offered for filling) and the
  // rest to -1. Returns the number of filled slots.
  int SettleBattleCommands(int32_t commandCount);
  // Stores a command ID (0 for none) in a slot and settles the slots again.
  void ChooseBattleCommand(int slot, int32_t commandId, int32_t commandCount);
  const TCatalog& LearnedSkills() const override { return learnedSkills; }
};

using TLcfJob = TNormalizedCatalog<TLcfJobItem>;

}  // namespace tessaly
