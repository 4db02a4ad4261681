// Attributes: the damage elements and their multipliers per resistance rank
// (database section 17).
#pragma once

#include "core/storage/Catalog.h"

namespace tessaly {

// The five resistance ranks A to E that actors, classes and enemies store as 0 to 4.
inline constexpr int kRankCount = 5;

class TLcfAttribItem : public TCatalogItem {
 public:
  explicit TLcfAttribItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }

  enum Type : uint8_t { kPhysical = 0, kMagical = 1 };

  uint8_t type = kPhysical;
  int32_t multiplierA = 300;
  int32_t multiplierB = 200;
  int32_t multiplierC = 100;
  int32_t multiplierD = 50;
  int32_t multiplierE = 0;

  const RecordSchema& Schema() const override;

  // The damage multiplier in percent of rank 0 to 4 (A to E); 0 for another rank.
  int32_t Multiplier(int rank) const;
  void SetMultiplier(int rank, int32_t percent);
};
using TLcfAttrib = TTypedCatalog<TLcfAttribItem>;

}  // namespace tessaly
