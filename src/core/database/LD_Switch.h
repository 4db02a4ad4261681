// Switches: named on/off flags of the game, referred to by ID.
#pragma once

#include "core/storage/Catalog.h"

namespace tessaly {

class TLcfSwitchItem final : public TCatalogItem {
 public:
  explicit TLcfSwitchItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;
};

using TLcfSwitch = TTypedCatalog<TLcfSwitchItem>;

}  // namespace tessaly
