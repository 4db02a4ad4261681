// Goals: a tab change within 150 ms and a record list fill within 30 ms on a
// database of 5,000 records in each list; a parameter curve redraw per mouse
// move within 2 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include "LargeDataBase.h"
#include "QtBench.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/ED_PlayerParameter.h"

namespace tessaly {
namespace {

void BM_TabChange5000(benchmark::State& state) {
  bench::LargeProject project;
  TFormDataBase window(project.context);
  window.show();
  int tab = 0;
  for (auto _ : state) {
    tab = 1 - tab;
    window.TabControl()->setCurrentIndex(tab);
    benchmark::DoNotOptimize(window.Page());
  }
}
BENCHMARK(BM_TabChange5000)->Unit(benchmark::kMillisecond);

void BM_FillDataList5000(benchmark::State& state) {
  bench::LargeProject project;
  QListWidget list;
  list.show();
  for (auto _ : state) {
    list.clear();
    FillDataList(&list, project.database.actors,
                 [&](int index) { return RecordListLine(project.database.actors, index, CodePage::Cp932); });
    benchmark::DoNotOptimize(list.count());
  }
}
BENCHMARK(BM_FillDataList5000)->Unit(benchmark::kMillisecond);

void BM_ParameterCurveMouseMove(benchmark::State& state) {
  TFormEDPlayerParameter dialog;
  dialog.SelectParameter(kMaxHp);
  dialog.show();
  dialog.GraphPress(Qt::LeftButton);
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % (kMaxLevel * TFormEDPlayerParameter::kBarWidth);
    dialog.GraphMove({x, 250 - x / 3});
    QImage picture = dialog.RenderGraph();
    benchmark::DoNotOptimize(picture.constBits());
  }
  dialog.GraphRelease();
}
BENCHMARK(BM_ParameterCurveMouseMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  return tessaly::bench::RunWidgetBenchmarks(argc, argv);
}
