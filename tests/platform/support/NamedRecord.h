// The smallest catalog record: a name under chunk 1.
#pragma once

#include "core/storage/Catalog.h"

namespace tessaly::test {

class NamedRecord : public TCatalogItem {
 public:
  using TCatalogItem::TCatalogItem;
  const RecordSchema& Schema() const override {
    static const RecordSchema schema("NamedRecord",
                                     {Fields<NamedRecord>::String<&NamedRecord::name>(1, "name")});
    return schema;
  }
};
using NamedCatalog = TTypedCatalog<NamedRecord>;

}  // namespace tessaly::test
