// The event editor on a large event: opening it on ten pages of 5,000 lines
// each (goal: 150 ms or less), and one repaint of the script list with its
// texts converted afresh at the top, the middle and the end of a 5,000-line
// page (goal: 5 ms or less; only the visible rows are converted and drawn).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "QtBench.h"
#include "core/database/DataBaseObj.h"
#include "editor/events/ED_Event.h"

namespace tessaly {
namespace {

const TLcfEventScriptLine kMixedLines[] = {
    {10110, 0, "The door is locked. You need a key to open it.", {}},
    {20110, 0, "Perhaps the innkeeper knows where it is.", {}},
    {10210, 0, {}, {0, 12, 12, 0}},
    {10220, 0, {}, {0, 7, 7, 1, 5, 3, 2}},
    {12410, 0, "Reward for the quest", {}},
    {10320, 0, {}, {0, 0, 14, 0, 1}},
    {10460, 0, {}, {1, 3, 1, 0, 25, 0}},
    {10810, 0, {}, {4, 12, 7, 2}},
    {11410, 0, {}, {10}},
};

TLcfEventScriptList LongScript(int lines) {
  TLcfEventScriptList script;
  for (int i = 0; i < lines - 1; ++i) script.Append(kMixedLines[i % std::size(kMixedLines)]);
  script.Append({});
  return script;
}

struct BenchEvent {
  BenchEvent() {
    for (int id = 1; id <= 50; ++id) {
      database.switches.Obtain(id).name = "Door open";
      database.variables.Obtain(id).name = "Steps";
      database.items.Obtain(id).name = "Potion";
      database.actors.Obtain(id).name = "Alex";
    }
    event.name = "Innkeeper";
    for (int page = 1; page <= 10; ++page) event.pages.Obtain(page).script = LongScript(5000);
  }

  EventEditorSetup Setup() {
    EventEditorSetup setup;
    setup.eventId = 1;
    setup.event = &event;
    setup.database = &database;
    return setup;
  }

  TLcfDataBase database;
  TLcfEventItem event{1};
};

void BM_OpenEventEditor(benchmark::State& state) {
  BenchEvent bench;
  for (auto _ : state) {
    TFormEDEvent editor(nullptr, bench.Setup());
    editor.resize(900, 600);
    editor.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(editor.ScriptList()->ConvertedRows());
  }
}
BENCHMARK(BM_OpenEventEditor)->Unit(benchmark::kMillisecond);

void BM_ScriptListRepaint(benchmark::State& state) {
  BenchEvent bench;
  TFormEDEvent editor(nullptr, bench.Setup());
  editor.resize(900, 600);
  editor.show();
  QApplication::processEvents();
  TScriptListBox* list = editor.ScriptList();
  const int rows = list->Count();
  const int top = state.range(0) == 0 ? 0 : state.range(0) == 1 ? rows / 2 : rows;
  list->SetTopIndex(top);
  for (auto _ : state) {
    list->Refresh();
    list->viewport()->repaint();
  }
  state.counters["converted"] = list->ConvertedRows();
}
BENCHMARK(BM_ScriptListRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  return tessaly::bench::RunWidgetBenchmarks(argc, argv);
}
