// Per-actor battler animation settings of a skill or an item (the weapon
// settings): one entry per actor, the entry's ID being the actor ID.
#pragma once

#include "core/storage/Catalog.h"

namespace tessaly {

class TLcfCBADataItem final : public TCatalogItem {
 public:
  explicit TLcfCBADataItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;

  int32_t unknown2 = 0;         // kept as read, not edited
  int32_t displayKind = 0;      // 0 weapon, 1 animation type
  int32_t weaponAnimation = 0;  // list position in the dialog minus 1
  int32_t movement = 0;         // 0 none, 1 step forward, 2 jump forward, 3 move to enemy
  int32_t afterimage = 0;       // 1 yes, 0 no
  int32_t attackCount = 0;      // 0 x1, 1 x2, 2 x3
  bool ranged = false;
  int32_t flyingAnimation = 0;
  int32_t rangedSpeed = 0;  // 0 fast, 1 normal, 2 slow
  int32_t battlerAnimation = 1;
  int32_t unknown14 = 3;  // kept as read, not edited
};

// Lookups of a missing entry yield nothing.
using TLcfCBAData = TTypedCatalog<TLcfCBADataItem>;

}  // namespace tessaly
