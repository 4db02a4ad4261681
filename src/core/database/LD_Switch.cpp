/*
 * Defines the schema of a switch entry: one string field, name, stored under chunk ID 1 and built
 * once on first use.
 */
#include "core/database/LD_Switch.h"

namespace tessaly {

const RecordSchema& TLcfSwitchItem::Schema() const {
  static const RecordSchema schema("TLcfSwitchItem",
                                   {
                                       Fields<TLcfSwitchItem>::String<&TLcfSwitchItem::name>(1, "name"),
                                   });
  return schema;
}

}  // namespace tessaly
