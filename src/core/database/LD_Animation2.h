// Battler animations: named poses and weapon sprites of a battler (database
// section 32).
#pragma once

#include "core/storage/Catalog.h"

namespace tessaly {

class TLcfBattleMyCharacterItem : public TCatalogItem {
 public:
  explicit TLcfBattleMyCharacterItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  enum Kind : int32_t { kCharset = 0, kBattleAnimation = 1 };

  ByteString graphic;
  int32_t position = 0;
  int32_t kind = kCharset;
  int32_t battleAnimation = 1;

  const RecordSchema& Schema() const override;
};
using TLcfBattleMyCharacter = TTypedCatalog<TLcfBattleMyCharacterItem>;

class TLcfCBAWeaponItem : public TCatalogItem {
 public:
  explicit TLcfCBAWeaponItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  ByteString graphic;
  int32_t position = 0;

  const RecordSchema& Schema() const override;
};
using TLcfCBAWeapon = TTypedCatalog<TLcfCBAWeaponItem>;

class TLcfAnimation2Item : public TCatalogItem {
 public:
  explicit TLcfAnimation2Item(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  static constexpr int kPoseCount = 32;
  static constexpr int kWeaponCount = 32;
  // Frame times in tens of milliseconds.
  enum Speed : int32_t { kSlow = 20, kMedium = 14, kFast = 8 };

  int32_t speed = kSlow;
  TLcfBattleMyCharacter poses;
  TLcfCBAWeapon weapons;

  const RecordSchema& Schema() const override;
  // 32 poses, the first twelve named, and 32 unnamed weapons.
  void ResetFields() override;
};
using TLcfAnimation2 = TTypedCatalog<TLcfAnimation2Item>;

// The names of poses 1 to 12 after a reset.
extern const char* const kInitialPoseNames[12];

}  // namespace tessaly
