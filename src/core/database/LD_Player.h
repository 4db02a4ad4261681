// Actors: the player characters (database section 11).
#pragma once

#include "core/database/LD_Item.h"
#include "core/database/LD_PlayerBase.h"

namespace tessaly {

class TLcfPlayerLearningItem : public TLcfLearningItem {
 public:
  explicit TLcfPlayerLearningItem(int32_t id = 0) : TLcfLearningItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;
};
using TLcfPlayerLearning = TTypedCatalog<TLcfPlayerLearningItem>;

class TLcfPlayerItem : public TLcfPlayerBaseItem {
 public:
  explicit TLcfPlayerItem(int32_t id = 0) : TLcfPlayerBaseItem(id) { ResetFields(); }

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

  // Whether the actor may equip the item: by its class when the database's
  // usable-by-class switch is on, else by its own ID.
  bool MayEquip(const TLcfItemItem& item, bool byClass) const;
  // The two-handed weapon rule of ChooseEquipment on the starting equipment.
  void ChooseWeapon(int32_t itemId, const TLcfItem& items);
  void ChooseSecondHand(int32_t itemId, const TLcfItem& items);
  // ReleaseSecondHand on the starting equipment.
  bool ReleaseSecondHand(const TLcfItem& items);
  // The parameter at the initial level plus, for attack, defense, mind and
  // agility, the bonus of every equipped item the actor may equip.
  int CurrentParameter(int p, const TLcfItem& items, bool byClass) const;
  // Animation and battler animation IDs beyond their catalogs become 1, a class
  // beyond the classes 0. Returns whether anything changed.
  bool RepairReferences(int32_t animationCount, int32_t battlerAnimationCount, int32_t classCount);
};

using TLcfPlayer = TNormalizedCatalog<TLcfPlayerItem>;

// Item IDs of the five equipment slots: weapon, shield (or second weapon with
// dual wield), body armour, head gear, accessory; 0 for none.
using EquipmentSlots = std::array<uint16_t, TLcfPlayerItem::kEquipmentSlots>;

// Puts the item into the slot. A two-handed weapon in either hand leaves the
// other hand empty: choosing the weapon (slot 0) empties slot 1, choosing a
// non-empty slot 1 empties slot 0. A slot outside 0 … 4 changes nothing.
void ChooseEquipment(EquipmentSlots& slots, int slot, int32_t itemId, const TLcfItem& items);
// Empties slot 1 when either hand holds a two-handed weapon; returns whether it did.
bool ReleaseSecondHand(EquipmentSlots& slots, const TLcfItem& items);

// The parameter at `level` with the equipment in `slots`: maximum HP and MP
// as the curve gives them; defense, mind and agility plus the bonuses of all
// five items; attack plus the body, head and accessory bonuses and, for the two
// hands, the larger of their attack bonuses when both hold weapons, otherwise
// their sum. Items that do not exist add nothing.
int EquippedParameter(const TLcfPlayerItem& actor, int parameter, int level, const EquipmentSlots& slots,
                      const TLcfItem& items);

}  // namespace tessaly
