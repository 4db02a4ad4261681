// Classes: templates of actor settings (database section 30).
#pragma once

#include "core/database/LD_PlayerBase.h"

namespace tessaly {

class TLcfJobLearningItem : public TLcfLearningItem {
 public:
  using TLcfLearningItem::TLcfLearningItem;
  const RecordSchema& Schema() const override;
};
using TLcfJobLearning = TTypedCatalog<TLcfJobLearningItem>;

class TLcfJobItem : public TLcfPlayerBaseItem {
 public:
  using TLcfPlayerBaseItem::TLcfPlayerBaseItem;

  ByteString carried2;
  TLcfJobLearning learnedSkills;

  const RecordSchema& Schema() const override;
  // As an actor's, but the seventh battle command slot starts at 0.
  void ResetFields() override;
  TCatalog& LearnedSkills() override { return learnedSkills; }
  const TCatalog& LearnedSkills() const override { return learnedSkills; }
};

using TLcfJob = TNormalizedCatalog<TLcfJobItem>;

}  // namespace tessaly
