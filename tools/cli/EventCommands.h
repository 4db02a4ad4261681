// The event script commands of tessaly-cli: the display text of each script
// line in dumps, and find (where switches, variables and event names are used).
#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "core/events/EventSearch.h"
#include "core/storage/Catalog.h"

namespace tessaly {
class TLcfDataBase;
class TLcfMap;
class TLcfMapTree;
}  // namespace tessaly

namespace tessaly::cli {

// What the display texts of a dumped file resolve names against: the file's
// own database or map where it is one, else HEARTH.ldb and HEARTH.lmt beside
// it when they are there and readable.
class ScriptNames {
 public:
  ScriptNames(const std::filesystem::path& file, const TLcfDataBase* ownDataBase, const TLcfMap* ownMap);
  ~ScriptNames();

  // The text of a line of a script inside `records` (the records being dumped,
  // outermost first): the nearest map event or troop gives the context.
  ByteString Text(std::span<const TCatalogBaseItem* const> records, const TLcfEventScriptLine& line) const;

 private:
  std::unique_ptr<TLcfDataBase> besideDataBase_;
  std::unique_ptr<TLcfMapTree> besideTree_;
  const TLcfDataBase* database_ = nullptr;
  const TLcfMap* map_ = nullptr;
};

// find: the project's HEARTH.ldb and HEARTH.lmt are read (errors thrown); map
// units are read from the project folder. Prints the result lines to `out`
// and unreadable map files to `err`.
void FindInProject(const std::filesystem::path& project, SearchQuery query, std::ostream& out,
                   std::ostream& err);

}  // namespace tessaly::cli
