// Map unit load/save, pen strokes and whole-map pattern recomputation on a
// 500 × 500 map (the editor's largest).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/maps/LD_Map.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
constexpr int kSide = 500;

// A 500 × 500 map with varied tiles and 200 events.
std::unique_ptr<TLcfMap> BigMap() {
  auto map = std::make_unique<TLcfMap>(1);
  map->SetWidth(kSide);
  map->SetHeight(kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      map->Lower().SetTileAt(x, y, (x / 7 + y / 5) % 3 == 0 ? 4000 + (x + y) % 47 : 5000 + x % 144);
      map->Upper().SetTileAt(x, y, 10000 + (x * y) % 144);
    }
  }
  for (int id = 1; id <= 200; ++id) {
    auto& event = map->events.Obtain(id);
    event.x = id;
    event.y = id * 2;
    event.name = "event";
  }
  return map;
}

fs::path BenchFile() {
  return fs::temp_directory_path() / "tessaly_maps_bench.lmu";
}

void BM_EncodeMap500(benchmark::State& state) {
  auto map = BigMap();
  for (auto _ : state) benchmark::DoNotOptimize(map->EncodeFile());
}
BENCHMARK(BM_EncodeMap500)->Unit(benchmark::kMillisecond);

void BM_DecodeMap500(benchmark::State& state) {
  Bytes file = BigMap()->EncodeFile();
  TLcfMap map;
  for (auto _ : state) map.DecodeFile(file);
}
BENCHMARK(BM_DecodeMap500)->Unit(benchmark::kMillisecond);

// Through the file system: the atomic write flushes the file to disk.
void BM_SaveMap500ToFile(benchmark::State& state) {
  auto map = BigMap();
  for (auto _ : state) map->SaveToFile(BenchFile());
}
BENCHMARK(BM_SaveMap500ToFile)->Unit(benchmark::kMillisecond);

void BM_LoadMap500FromFile(benchmark::State& state) {
  BigMap()->SaveToFile(BenchFile());
  TLcfMap map;
  for (auto _ : state) map.LoadFromFile(BenchFile(), ReadPolicy::Strict);
  fs::remove(BenchFile());
}
BENCHMARK(BM_LoadMap500FromFile)->Unit(benchmark::kMillisecond);

// One stamp of a pen stroke: the tile and its eight neighbours.
void BM_PutPenTile(benchmark::State& state) {
  auto map = BigMap();
  map->SetScrollType(3);
  TLcfMapLayer& lower = map->Lower();
  int step = 0;
  for (auto _ : state) {
    lower.SetPenTile(step % 3 == 0 ? 4049 : 1049);
    lower.PutPenTile(step % kSide, (step / kSide) % kSide);
    ++step;
  }
}
BENCHMARK(BM_PutPenTile)->Unit(benchmark::kNanosecond);

// The whole map filled with one autotile, then every cell's pattern recomputed.
void BM_FillMapWithAutotile(benchmark::State& state) {
  auto map = BigMap();
  TLcfMapLayer& lower = map->Lower();
  for (auto _ : state) {
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) lower.SetTileAt(x, y, 4100 + 48);
    }
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) lower.PutTile(x, y, tile::mask::kAll, 4100);
    }
  }
}
BENCHMARK(BM_FillMapWithAutotile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly
