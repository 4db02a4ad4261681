// JSON views of records and catalogs, built from their field tables: every
// described field by name, strings decoded from the project's code page.
#pragma once

#include <map>

#include <nlohmann/json.hpp>

#include "core/storage/Catalog.h"
#include "core/text/CodePage.h"

namespace tessaly::cli {

using Json = nlohmann::ordered_json;

class RecordJson {
 public:
  explicit RecordJson(CodePage codePage) : codePage_(codePage) {}

  Json Record(const TCatalogBaseItem& record) const;
  // An array of items, each an object whose first member is "id".
  Json Catalog(const TCatalog& catalog) const;
  Json Text(std::string_view bytes) const;
  // A block as numbers of `elementSize` bytes each (little-endian, unsigned).
  static Json Numbers(std::span<const uint8_t> bytes, size_t elementSize);
  // Chunks kept without a field, as {"id", "bytes"} objects.
  static Json RawChunks(const std::map<uint32_t, Bytes>& chunks);

 private:
  Json Field(const FieldDef& row, const TCatalogBaseItem& record) const;
  Json Block(const FieldDef& row, const TCatalogBaseItem& record) const;

  CodePage codePage_;
};

}  // namespace tessaly::cli
