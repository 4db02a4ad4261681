/*
 * Gives the attribute record's chunk layout and lets callers reach the five rank multipliers by
 * number. Multiplier and SetMultiplier both go through one table of member pointers, so rank 0 to
 * 4 selects multiplierA to multiplierE. Schema builds its field list on the first call and hands
 * back that same object on every later call.
 */
#include "core/database/LD_Attrib.h"

namespace tessaly {

namespace {
// The order must run A to E, because the accessors index this table by rank directly. For example,
// slot 2 must be multiplierC so that Multiplier(2) returns 100 after a reset.
constexpr int32_t TLcfAttribItem::*kMultipliers[kRankCount] = {
    &TLcfAttribItem::multiplierA, &TLcfAttribItem::multiplierB, &TLcfAttribItem::multiplierC,
    &TLcfAttribItem::multiplierD, &TLcfAttribItem::multiplierE,
};
}  // namespace

const RecordSchema& TLcfAttribItem::Schema() const {
  using F = Fields<TLcfAttribItem>;
  using R = TLcfAttribItem;
  static const RecordSchema schema("TLcfAttribItem",
                                   {
                                       F::String<&R::name>(1, "name"),
                                       F::Fixed<&R::type>(2, "attribute type"),
                                       F::Int<&R::multiplierA>(11, "multiplier rank A", 300),
                                       F::Int<&R::multiplierB>(12, "multiplier rank B", 200),
                                       F::Int<&R::multiplierC>(13, "multiplier rank C", 100),
                                       F::Int<&R::multiplierD>(14, "multiplier rank D", 50),
                                       F::Int<&R::multiplierE>(15, "multiplier rank E", 0),
                                   });
  return schema;
}

int32_t TLcfAttribItem::Multiplier(int rank) const {
  // An out-of-range rank such as -1 or 5 returns 0. That is also rank E's default, so a 0 result
  // alone does not show whether the rank was valid.
  if (rank < 0 || rank >= kRankCount) return 0;
  return this->*kMultipliers[rank];
}

void TLcfAttribItem::SetMultiplier(int rank, int32_t percent) {
  // Writes to an out-of-range rank are dropped with no signal to the caller.
  if (rank < 0 || rank >= kRankCount) return;
  this->*kMultipliers[rank] = percent;
}

}  // namespace tessaly
