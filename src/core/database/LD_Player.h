// Actors: the player characters (database section 11).
#pragma once

#include "core/database/LD_PlayerBase.h"

namespace tessaly {

class TLcfPlayerLearningItem : public TLcfLearningItem {
 public:
  using TLcfLearningItem::TLcfLearningItem;
  const RecordSchema& Schema() const override;
};
using TLcfPlayerLearning = TTypedCatalog<TLcfPlayerLearningItem>;

class TLcfPlayerItem : public TLcfPlayerBaseItem {
 public:
  using TLcfPlayerBaseItem::TLcfPlayerBaseItem;

  static constexpr int kEquipmentSlots = 5;  // weapon, shield, body armour, head gear, accessory

  ByteString nickname;
  ByteString characterFile;
  int32_t characterIndex = 0;
  bool characterTransparent = false;
  int32_t initialLevel = 1;
  int32_t maximumLevel = 99;
  bool criticalHits = true;
  int32_t criticalHitRate = 30;
  ByteString faceFile;
  int32_t faceIndex = 0;
  std::array<uint16_t, kEquipmentSlots> initialEquipment{};
  int32_t unarmedAnimation = 1;
  int32_t classId = 0;
  int32_t carried58 = 0;
  int32_t carried59 = 220;
  int32_t carried60 = 120;
  TLcfPlayerLearning learnedSkills;
  int32_t carried64 = 0;
  uint8_t carried66 = 0;
  ByteString carried67;

  const RecordSchema& Schema() const override;
  TCatalog& LearnedSkills() override { return learnedSkills; }
  const TCatalog& LearnedSkills() const override { return learnedSkills; }

  // The item ID of slot 0 to 4, else 0; setting outside does nothing.
  int32_t Equipment(int slot) const;
  void SetEquipment(int slot, int32_t itemId);
};

using TLcfPlayer = TNormalizedCatalog<TLcfPlayerItem>;

}  // namespace tessaly
