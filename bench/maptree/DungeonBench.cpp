// Generating a 500 × 500 dungeon in each mode (goal: 100 ms or less).
#include <benchmark/benchmark.h>

#include "core/maps/DungeonGen.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {
namespace {

void BM_GenerateDungeon500(benchmark::State& state) {
  TLcfMap map(1);
  map.SetWidth(500);
  map.SetHeight(500);
  map.generatorEnabled = true;
  map.generatorMode = static_cast<int>(state.range(0));
  map.generatorPath = 1;
  // Autotiles for ceiling and floors, so every placement works out patterns.
  const int lower[6] = {4049, 5001, 5002, 4099, 4149, 5010};
  for (int i = 0; i < 6; ++i) map.SetGeneratorTileId(i, lower[i]);
  for (int i = 6; i < 18; ++i) map.SetGeneratorTileId(i, 10001 + i);
  for (int id = 1; id <= 100; ++id) {
    TLcfEventItem& event = map.events.Obtain(id);
    event.x = (id * 37) % 500;
    event.y = (id * 91) % 500;
  }
  TLcfMapStartPosition starts;
  DungeonRandom random(42);
  for (auto _ : state) {
    GenerateDungeon(map, starts, random);
    benchmark::DoNotOptimize(map.Lower().Tiles().data());
  }
}
BENCHMARK(BM_GenerateDungeon500)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly
