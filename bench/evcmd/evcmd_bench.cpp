// Opening Control Variables on a database of 5,000 variables and a map of
// 5,000 events: building the window and loading its controls. Goal: 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "QtBench.h"
#include "core/database/DataBaseObj.h"
#include "core/maps/LD_Map.h"
#include "editor/evcmd/EvCmdBase.h"

namespace tessaly {
namespace {

void BM_OpenControlVariables(benchmark::State& state) {
  TLcfDataBase database;
  for (int id = 1; id <= 5000; ++id) database.variables.Obtain(id).name = "Variable " + std::to_string(id);
  TLcfMap map;
  for (int id = 1; id <= 5000; ++id) map.events.Obtain(id).name = "EV" + std::to_string(id);
  EvCmdContext context;
  context.eventId = 1;
  context.map = &map;
  context.database = &database;
  TLcfEventScriptList lines;
  lines.Append(TLcfEventScriptLine{10220, 0, {}, {0, 4000, 4000, 0, 6, 4500, 1}});
  TEvCmdMemory memory;
  for (auto _ : state) {
    TFormEvCmdBase form(nullptr, *FindEvCmdDecl(10220), context, lines, memory);
    benchmark::DoNotOptimize(form.State());
  }
}
BENCHMARK(BM_OpenControlVariables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  return tessaly::bench::RunWidgetBenchmarks(argc, argv);
}
