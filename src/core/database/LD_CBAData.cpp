/*
 * Gives the chunk layout of one per-actor battler animation entry. The schema is built on the
 * first call and shared by all entries. Chunk IDs skip from 9 to 12. battlerAnimation defaults to
 * 1 and unknown14 to 3, where every other field defaults to 0 or false.
 */
#include "core/database/LD_CBAData.h"

namespace tessaly {

const RecordSchema& TLcfCBADataItem::Schema() const {
  using F = Fields<TLcfCBADataItem>;
  using C = TLcfCBADataItem;
  // Each default here equals the member initializer in the header, so a freshly reset entry and
  // the schema agree. Change both together.
  static const RecordSchema schema("TLcfCBADataItem",
                                   {
                                       F::Int<&C::unknown2>(2, "unknown2", 0),
                                       F::Int<&C::displayKind>(3, "displayKind", 0),
                                       F::Int<&C::weaponAnimation>(4, "weaponAnimation", 0),
                                       F::Int<&C::movement>(5, "movement", 0),
                                       F::Int<&C::afterimage>(6, "afterimage", 0),
                                       F::Int<&C::attackCount>(7, "attackCount", 0),
                                       F::Bool<&C::ranged>(8, "ranged", false),
                                       F::Int<&C::flyingAnimation>(9, "flyingAnimation", 0),
                                       F::Int<&C::rangedSpeed>(12, "rangedSpeed", 0),
                                       F::Int<&C::battlerAnimation>(13, "battlerAnimation", 1),
                                       F::Int<&C::unknown14>(14, "unknown14", 3),
                                   });
  return schema;
}

}  // namespace tessaly
