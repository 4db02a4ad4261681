// Variables: named integers of the game, referred to by ID.
#pragma once

#include "core/storage/Catalog.h"

namespace tessaly {

class TLcfVariableItem final : public TCatalogItem {
 public:
  explicit TLcfVariableItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;
};

using TLcfVariable = TTypedCatalog<TLcfVariableItem>;

}  // namespace tessaly
