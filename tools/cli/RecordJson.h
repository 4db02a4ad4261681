// JSON views of records and catalogs, built from their field tables: every
// described field by name, strings decoded from the project's code page.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/LD_Event.h"
#include "core/storage/Catalog.h"
#include "core/text/CodePage.h"

namespace tessaly::cli {

using Json = nlohmann::ordered_json;

class RecordJson {
 public:
  explicit RecordJson(CodePage codePage) : codePage_(codePage) {}

  // The display text of a script line, given the records being dumped around
  // it (outermost first). When set, every script line gets a "text" member.
  using ScriptTextFn = std::function<ByteString(std::span<const TCatalogBaseItem* const> records,
                                                const TLcfEventScriptLine& line)>;
  void SetScriptText(ScriptTextFn scriptText) { scriptText_ = std::move(scriptText); }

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
  ScriptTextFn scriptText_;
  mutable std::vector<const TCatalogBaseItem*> records_;  // the records being dumped, outermost first
};

}  // namespace tessaly::cli
