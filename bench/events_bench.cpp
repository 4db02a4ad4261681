// Event commands: the display texts of a long script, and the variable
// search over a generated project of 500 maps.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/database/DataBaseObj.h"
#include "core/events/EventCode.h"
#include "core/events/EventScriptConverter.h"
#include "core/events/EventSearch.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Lines of the kinds real scripts are made of, most with names to look up.
const TLcfEventScriptLine kMixedLines[] = {
    {10110, 1, "The door is locked. You need a key to open it.", {}},
    {20110, 1, "Perhaps the innkeeper knows where it is.", {}},
    {10210, 1, {}, {0, 12, 12, 0}},
    {10220, 2, {}, {0, 7, 7, 1, 5, 3, 2}},
    {10220, 2, {}, {1, 5, 8, 1, 0, 3, 0}},
    {12010, 1, {}, {1, 7, 0, 100, 1, 1}},
    {10320, 2, {}, {0, 0, 14, 0, 1}},
    {10460, 2, {}, {1, 3, 1, 0, 25, 0}},
    {10810, 1, {}, {4, 12, 7, 2}},
    {11330, 1, {}, {5, 3, 1, 0, 0, 0, 1, 1, 2, 2, 3, 11, 32, 5, 24}},
    {11510, 1, "Town Theme", {1000, 100, 100, 50}},
    {11410, 1, {}, {15, 0}},
    {12330, 1, {}, {0, 3, 0}},
    {22010, 1, {}, {}},
    {22011, 1, {}, {}},
    {10, 2, {}, {}},
};

// A database, map tree and map, each with an entry obtained for every ID from 1 to 500 and named
// "Name <id>", so any ID up to 500 in a converted line has a name to look up, for example "Name
// 12" for ID 12.
struct Project {
  TLcfDataBase database;
  TLcfMapTree tree;
  TLcfMap map;
  Project() {
    for (int id = 1; id <= 500; ++id) {
      std::string name = "Name " + std::to_string(id);
      database.switches.Obtain(id).name = name;
      database.variables.Obtain(id).name = name;
      database.actors.Obtain(id).name = name;
      database.items.Obtain(id).name = name;
      database.commonEvents.Obtain(id).name = name;
      tree.Obtain(id).name = name;
      map.events.Obtain(id).name = name;
    }
  }
};

// The context keeps pointers into project, so project must outlive converter; both live until the
// function returns.
void BM_Convert10000MixedLines(benchmark::State& state) {
  Project project;
  EventScriptContext context;
  context.database = &project.database;
  context.mapTree = &project.tree;
  context.map = &project.map;
  const TEventScriptConverter converter(context);
  std::vector<TLcfEventScriptLine> lines;
  // The sample lines are repeated in order: 10000 lines over 16 samples gives 625 copies of each.
  for (size_t i = 0; i < 10000; ++i) lines.push_back(kMixedLines[i % std::size(kMixedLines)]);
  size_t bytes = 0;
  // Each timed iteration converts all 10000 lines, and the summed text lengths go to DoNotOptimize
  // so the Convert calls cannot be dropped.
  for (auto _ : state) {
    for (const TLcfEventScriptLine& line : lines) bytes += converter.Convert(line).size();
  }
  benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_Convert10000MixedLines)->Unit(benchmark::kMillisecond);

// 500 maps of 60 × 60 with 30 events of two pages of 40 lines each.
class GeneratedProject {
 public:
  static constexpr int kMaps = 500;

  // The folder is emptied first, so maps left by an earlier run are not searched as well; node 0
  // is the root and nodes 1 to 500 are maps, each saved under its own ID.
  GeneratedProject() : folder_(fs::temp_directory_path() / "tessaly_events_bench") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    tree_.Obtain(0).name = "Game";
    for (int id = 1; id <= kMaps; ++id) {
      TLcfMapTreeItem& node = tree_.Obtain(id);
      node.name = "MAP" + std::to_string(id);
      node.type = TLcfMapTreeItem::kMap;
      MakeMap(id)->SaveToProject(folder_, id);
    }
  }
  // Removes every generated map file along with the folder.
  ~GeneratedProject() { fs::remove_all(folder_); }

  // Built fresh on each call; the same folder is given for both path fields, and the common events
  // are never filled.
  SearchSources Sources() const { return SearchSources{&tree_, &commonEvents_, folder_, folder_}; }

 private:
  // Each map holds 30 events × 2 pages × 40 lines = 2400 script lines; line i of event e copies
  // sample (i + e) % 16.
  static std::unique_ptr<TLcfMap> MakeMap(int id) {
    auto made = std::make_unique<TLcfMap>(id);
    TLcfMap& map = *made;
    map.SetWidth(60);
    map.SetHeight(60);
    for (int e = 1; e <= 30; ++e) {
      TLcfEventItem& event = map.events.Obtain(e);
      event.name = "EV" + std::to_string(e);
      for (int p = 1; p <= 2; ++p) {
        TLcfEventScriptList& script = event.pages.Obtain(p).script;
        for (int i = 0; i < 40; ++i) {
          TLcfEventScriptLine line = kMixedLines[static_cast<size_t>(i + e) % std::size(kMixedLines)];
          // Each 10220 line gets its two ID params set to (id*7 + e + i) % 500 + 1, always from 1
          // to 500; for map 1, event 1, i 0 that is 8 % 500 + 1 = 9.
          if (line.code == 10220) {  // one variable each, spread over 500
            line.params[0] = 0;
            line.params[1] = line.params[2] = (id * 7 + e + i) % 500 + 1;
          }
          // Inserting at 0 puts each new line in front, so a page holds its lines in reverse order
          // of i.
          script.Insert(0, line);
        }
      }
    }
    return made;
  }

  fs::path folder_;
  TLcfMapTree tree_;
  TLcfCommonEvent commonEvents_;
};

// Searches every generated map for variable 42; setup writes all 500 maps before any timing
// starts.
void BM_SearchVariableIn500Maps(benchmark::State& state) {
  GeneratedProject project;
  SearchQuery query;
  query.keyword = SearchKeyword::Variable;
  query.id = 42;
  query.range = SearchRange::AllMaps;
  size_t found = 0;
  // Only the count from the last search is kept and reported as the resultLines counter.
  for (auto _ : state) found = RunEventSearch(query, project.Sources()).lines.size();
  state.counters["resultLines"] = static_cast<double>(found);
}
// Fixed at three full searches.
BENCHMARK(BM_SearchVariableIn500Maps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tessaly
