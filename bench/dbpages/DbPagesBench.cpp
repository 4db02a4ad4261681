// Goal: every page of the database window opens within 150 ms on a database of
// 5,000 records in each list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "LargeDataBase.h"
#include "QtBench.h"
#include "editor/dbedit/DataBaseForm.h"

namespace tessaly {
namespace {

// Argument: the window's tab. A tab without a built page is skipped.
void BM_OpenPage5000(benchmark::State& state) {
  static bench::LargeProject project;
  const DataBasePageSlot& slot = DataBasePageSlots()[static_cast<size_t>(state.range(0))];
  if (!slot.create) {
    state.SkipWithError("page not built");
    return;
  }
  state.SetLabel(slot.caption);
  for (auto _ : state) {
    std::unique_ptr<TFormDataBaseBase> page(
        slot.create(project.context, static_cast<int>(state.range(0)), nullptr));
    page->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(page.get());
  }
}
BENCHMARK(BM_OpenPage5000)->DenseRange(0, 16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  return tessaly::bench::RunWidgetBenchmarks(argc, argv);
}
