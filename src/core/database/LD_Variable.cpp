/*
 * Defines the schema of a variable entry: one string field, name, stored under chunk ID 1 and
 * built once on first use.
 */
#include "core/database/LD_Variable.h"

namespace tessaly {

const RecordSchema& TLcfVariableItem::Schema() const {
  static const RecordSchema schema("TLcfVariableItem",
                                   {
                                       Fields<TLcfVariableItem>::String<&TLcfVariableItem::name>(1, "name"),
                                   });
  return schema;
}

}  // namespace tessaly
