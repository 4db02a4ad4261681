// The map editor's view: one pen step with its redraw, a scroll by one cell on
// a full-HD view, and a full repaint of a 500 × 500 map at 1:8, all through the
// editor's cell painter with event marks and a textured tile set.
#include <benchmark/benchmark.h>

#include "../BenchTileSet.h"

#include <random>

#include "core/mapedit/MapEditController.h"
#include "core/mapedit/MapViewBoard.h"

namespace tessaly {
namespace {

// A map of water, autotiles and ground with a sparse upper layer and events.
struct BenchScene {
  explicit BenchScene(int side) {
    map.SetWidth(side);
    map.SetHeight(side);
    std::mt19937 random(11);
    for (uint16_t& id : map.Lower().Tiles()) {
      const unsigned pick = random() % 4;
      id = pick == 0   ? uint16_t(random() % 3 * 1000 + random() % 47)
           : pick == 1 ? uint16_t(4000 + random() % 12 * 50 + random() % 47)
                       : uint16_t(5000 + random() % 144);
    }
    for (uint16_t& id : map.Upper().Tiles())
      id = uint16_t(random() % 4 == 0 ? 10001 + random() % 143 : 10000);
    for (int i = 1; i <= 200; ++i) {
      auto& event = map.events.Obtain(i);
      event.x = int32_t(random() % unsigned(side));
      event.y = int32_t(random() % unsigned(side));
    }
    tree.AddNode(0, 0);
    tree.AddNode(0, 1).type = TLcfMapTreeItem::kMap;
    tree.activeId = 1;
    graphic.SetChipSet(ChipSetSettings{});
    graphic.LoadImage("bench", BenchTileSet());
    grid.Build(tree, map);
    painter = {&map, &graphic, &grid, &marks, nullptr, nullptr, kLayerLower, true, 0};
  }

  TMapViewBoard View(int width, int height, int cellSize) {
    TMapViewBoard view([this](TPrismBoard& b, int x, int y, int cx, int cy, int s) {
      painter.DrawCell(b, x, y, cx, cy, s);
    });
    view.SetMapSize(map.Width(), map.Height());
    view.SetViewSize(width, height);
    view.SetCellSize(cellSize);
    return view;
  }

  TLcfMap map{1};
  TLcfMapTree tree;
  TLcfChipSetGraphic graphic;
  TLcfEventMap grid;
  TStartPosMark marks;
  TMapCellPainter painter;
};

void BM_PenStepWithRedraw(benchmark::State& state) {
  BenchScene scene(200);
  TMapViewBoard view = scene.View(1920, 1080, 32);
  TMapEditController editor;
  editor.MapChanged(&scene.map);
  editor.SetLayer(kLayerLower);
  editor.SetTool(kToolPen);
  ChipSelection chip;
  chip.chip.Set(0, 0, 4049);  // an autotile: the step recomputes its neighbours
  editor.ChipChanged(kLayerLower, chip);
  editor.BeginStroke({5, 5});
  int x = 5;
  for (auto _ : state) {
    x = x >= 50 ? 5 : x + 1;
    editor.ContinueStroke({x, 5 + x % 3});
    view.RedrawCells(editor.TakeDirty());
  }
  editor.EndStroke();
}
BENCHMARK(BM_PenStepWithRedraw)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneCellFullHd(benchmark::State& state) {
  BenchScene scene(200);
  TMapViewBoard view = scene.View(1920, 1080, 32);
  int step = 32;
  for (auto _ : state) {
    view.ScrollTo(view.ScrollX() + step, view.ScrollY());
    step = view.ScrollX() >= 320 ? -32 : view.ScrollX() <= 0 ? 32 : step;
  }
}
BENCHMARK(BM_ScrollOneCellFullHd)->Unit(benchmark::kMicrosecond);

// Argument: the editor's layer (0 lower with the pen: upper tiles dimmed and
// blended; 2 events: grid lines, marks bright; 3 no layer: tiles plain, marks dimmed).
void BM_FullRepaint500At1To8(benchmark::State& state) {
  BenchScene scene(500);
  scene.painter.layer = int(state.range(0));
  TMapViewBoard view = scene.View(2000, 2000, 4);
  for (auto _ : state) view.Repaint();
}
BENCHMARK(BM_FullRepaint500At1To8)
    ->Arg(kLayerLower)
    ->Arg(kLayerEvent)
    ->Arg(kLayerNone)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly
