// Items (database section 13). The item type decides which fields the editor
// shows; every field is stored whatever the type.
#pragma once

#include "core/database/LD_Skill.h"

namespace tessaly {

class TLcfItemItem : public TCatalogItem, public EffectFlags {
 public:
  explicit TLcfItemItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  enum Type : uint8_t {
    kNormalGoods = 0,
    kWeapon = 1,
    kShield = 2,
    kBody = 3,
    kHead = 4,
    kAccessory = 5,
    kMedicine = 6,
    kBook = 7,
    kSeed = 8,
    kSpecial = 9,
    kSwitch = 10,
  };
  enum Wield : uint8_t { kOneHanded = 0, kTwoHanded = 1 };
  enum MedicineScope : uint8_t { kOneAlly = 0, kAllAllies = 1 };
  enum UsageMessage : uint8_t { kSameAsNormal = 0, kFromSkill = 1 };

  ByteString description;
  uint8_t type = kNormalGoods;
  int32_t price = 0;
  int32_t uses = 1;  // 0 no limit
  int32_t attackModifier = 0;
  int32_t defenseModifier = 0;
  int32_t mindModifier = 0;
  int32_t agilityModifier = 0;
  uint8_t wield = kOneHanded;
  int32_t mpCost = 0;
  int32_t accuracy = 90;
  int32_t criticalRate = 0;
  int32_t battleAnimation = 1;
  bool preemptive = false;
  bool attackTwice = false;
  bool attackAll = false;
  bool ignoreEvasion = false;
  bool preventCriticalHits = false;
  bool raiseEvasion = false;
  bool halfMpCost = false;
  bool noTerrainDamage = false;
  bool cannotUnequip = false;
  uint8_t medicineScope = kOneAlly;
  int32_t hpRecoveryPercent = 0;
  int32_t hpRecoveryAmount = 0;
  int32_t mpRecoveryPercent = 0;
  int32_t mpRecoveryAmount = 0;
  bool menuOnly = false;
  bool deadActorsOnly = false;
  int32_t maxHpSeed = 0;
  int32_t maxMpSeed = 0;
  int32_t attackSeed = 0;
  int32_t defenseSeed = 0;
  int32_t mindSeed = 0;
  int32_t agilitySeed = 0;
  uint8_t usageMessage = kSameAsNormal;
  int32_t skill = 1;
  int32_t switchId = 1;
  bool usableInField = true;
  bool usableInBattle = false;
  Bytes actorUsability;
  int32_t stateChance = 0;
  int32_t stateEffectMode = 0;
  int32_t previewActor = -1;
  TLcfCBAData battlerSettings;
  bool invokeSkill = false;
  Bytes classUsability;
  int32_t carried75 = 0;
  int32_t carried76 = 0;

  const RecordSchema& Schema() const override;
  void ResetFields() override;  // one battler animation setting

  bool IsWeapon() const { return type == kWeapon; }
  bool IsTwoHandedWeapon() const { return type == kWeapon && wield == kTwoHanded; }

  // Usability by actor ID, or by class ID when the database's usable-by-class
  // switch is on. An ID beyond the stored entries may use the item.
  uint8_t Usability(int32_t id, bool byClass) const { return idbytes::Get(Usable(byClass), id, 1); }
  void SetUsability(int32_t id, bool byClass, uint8_t flag) { idbytes::Set(Usable(byClass), id, flag); }
  void ResizeUsability(int32_t n, bool byClass) { idbytes::Resize(Usable(byClass), n, 0); }

  // Before showing in the editor: one battler setting per actor, and a preview
  // actor beyond the actors becomes -1.
  void PrepareForEditing(int32_t actorCount);

 private:
  Bytes& Usable(bool byClass) { return byClass ? classUsability : actorUsability; }
  const Bytes& Usable(bool byClass) const { return byClass ? classUsability : actorUsability; }
};

// Normalize trims the state and attribute flags; the usability arrays are
// written as they are.
using TLcfItem = TNormalizedCatalog<TLcfItemItem>;

}  // namespace tessaly
