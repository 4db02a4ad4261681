// Map redraw and tile set decoding speed: a full-HD view at 32 pixels per
// tile, a whole 500 × 500 map at 4 pixels per tile, and a 480 × 256 PNG.
#include <benchmark/benchmark.h>

#include "BenchMap.h"
#include "BenchTileSet.h"

#include <random>

#include "core/graphics/MapRender.h"
#include "core/graphics/PrismPng.h"

namespace tessaly {
namespace {

// Arguments: map width and height in tiles, cell size, board width and height.
void BM_DrawMap(benchmark::State& state) {
  TLcfChipSetGraphic graphic;
  graphic.LoadImage("bench", BenchTileSet());
  BenchMap map = RandomMap(int(state.range(0)), int(state.range(1)));
  const int cell = int(state.range(2));
  TPrismBoard board(int(state.range(3)), int(state.range(4)));
  int frame = 0;
  for (auto _ : state) {
    DrawMapView(board, map.Tiles(), graphic, cell, 0, 0, frame++);
    benchmark::DoNotOptimize(board.Row(0));
  }
}
// A full-HD view of a large map at 32 pixels per tile, and a whole 500 × 500 map at 4.
BENCHMARK(BM_DrawMap)
    ->Name("RedrawFullHdViewAt32")
    ->Args({100, 100, 32, 1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMap)->Name("WholeMap500At4")->Args({500, 500, 4, 2000, 2000})->Unit(benchmark::kMillisecond);

void BM_DecodeTileSetPng(benchmark::State& state) {
  Bytes png = WritePng(BenchTileSet());
  for (auto _ : state) {
    ImageBitmap image = ReadPng(png);
    benchmark::DoNotOptimize(image.Pixels().data());
  }
  state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_DecodeTileSetPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly
