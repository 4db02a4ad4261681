// Goal: every page of the database window opens within 150 ms on a database of
// 5,000 records in each list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "QtBench.h"
#include "editor/dbedit/DataBaseForm.h"

namespace tessaly {
namespace {

constexpr int kRecords = 5000;

void FillLargeDataBase(TLcfDataBase& db) {
  auto name = [](TCatalog& catalog, const char* stem) {
    catalog.Resize(kRecords);
    for (int i = 0; i < kRecords; ++i) catalog.ItemAt(i)->name = stem + std::to_string(i + 1);
  };
  name(db.actors, "Actor ");
  name(db.classes, "Class ");
  name(db.skills, "Skill ");
  name(db.items, "Item ");
  name(db.enemies, "Enemy ");
  name(db.troops, "Troop ");
  name(db.states, "State ");
  name(db.attributes, "Element ");
  name(db.animations, "Animation ");
  name(db.battlerAnimations, "Battler ");
  name(db.terrain, "Terrain ");
  name(db.tileSets, "Tileset ");
  name(db.commonEvents, "Common ");
  name(db.switches, "Switch ");
  name(db.battle.commands, "Command ");
}

struct LargeProject {
  LargeProject() { FillLargeDataBase(database); }
  TLcfDataBase database;
  ScriptedPrompter prompter;
  MemoryClipboard clipboard;
  TDataBaseContext context{database, prompter, clipboard, CodePage::Cp932, {}, {}};
};

// Argument: the window's tab. A tab without a built page is skipped.
void BM_OpenPage5000(benchmark::State& state) {
  static LargeProject project;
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
