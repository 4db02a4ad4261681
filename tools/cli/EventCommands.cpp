/*
 * Gives event script lines their display text and runs the find command. ScriptNames takes the
 * dumped file's own database and map when it has them, and otherwise reads the database and map
 * tree lying beside the file. Text builds an EventScriptContext from the records being dumped and
 * hands it to ConvertEventLine. FindInProject loads the project's database and map tree, runs the
 * search, and prints problems and result lines.
 */
#include "EventCommands.h"

#include <ostream>

#include "core/database/DataBaseObj.h"
#include "core/events/EventScriptConverter.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "core/storage/FileIo.h"

namespace tessaly::cli {

namespace {

// The file beside `file`, decoded; null when it is missing or damaged.
template <class T>
std::unique_ptr<T> ReadBeside(const std::filesystem::path& file, const char* name) {
  // Passing `ec` makes the existence check non-throwing: a file-system error counts as a missing
  // file.
  std::error_code ec;
  auto path = file.parent_path() / name;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  try {
    auto object = std::make_unique<T>();
    // The database decodes with Decode and the other types with DecodeFile. `if constexpr` makes
    // sure only the matching call is compiled for each T.
    if constexpr (std::is_same_v<T, TLcfDataBase>) {
      object->Decode(ReadWholeFile(path));
    } else {
      object->DecodeFile(ReadWholeFile(path));
    }
    return object;
  } catch (const std::exception&) {
    return nullptr;  // names then show as "?"; the dump itself goes on
  }
}

}  // namespace

ScriptNames::ScriptNames(const std::filesystem::path& file, const TLcfDataBase* ownDataBase,
                         const TLcfMap* ownMap)
    : database_(ownDataBase), map_(ownMap) {
  // `database_` points either at the caller's database or at `besideDataBase_`, so this object
  // must not outlive `ownDataBase`.
  if (!database_) {
    besideDataBase_ = ReadBeside<TLcfDataBase>(file, kDataBaseFileName);
    database_ = besideDataBase_.get();
  }
  // The map tree is read from beside the file whatever the file's own type is.
  besideTree_ = ReadBeside<TLcfMapTree>(file, kMapTreeFileName);
}

// Defined here rather than in the header because the header only forward-declares the types held
// by the unique_ptrs, and destroying them needs the complete types.
ScriptNames::~ScriptNames() = default;

ByteString ScriptNames::Text(std::span<const TCatalogBaseItem* const> records,
                             const TLcfEventScriptLine& line) const {
  EventScriptContext context;
  context.database = database_;
  context.mapTree = besideTree_.get();
  // Records run outermost first, so a later match overwrites an earlier one and the innermost
  // event or troop wins. An event also brings in `map_`, which may be null.
  for (const TCatalogBaseItem* record : records) {
    if (auto* event = dynamic_cast<const TLcfEventItem*>(record)) {
      context.map = map_;
      context.eventId = event->Id();
      context.event = event;
    } else if (auto* troop = dynamic_cast<const TLcfMonGroupItem*>(record)) {
      context.troop = troop;
    }
  }
  return ConvertEventLine(context, line);
}

void FindInProject(const std::filesystem::path& project, SearchQuery query, std::ostream& out,
                   std::ostream& err) {
  TLcfDataBase database;
  database.LoadFile(project / kDataBaseFileName);
  TLcfMapTree tree;
  tree.DecodeFile(ReadWholeFile(project / kMapTreeFileName));
  SearchResult result = RunEventSearch(query, SearchSources{&tree, &database.commonEvents, project, project});
  // Problems are all written to `err` before any result line reaches `out`.
  for (const std::string& problem : result.problems) err << "tessaly-cli: " << problem << '\n';
  for (const ByteString& line : result.lines) out << DecodeToUtf8(line, query.codePage) << '\n';
}

}  // namespace tessaly::cli
