// Filling the map tree panel with a tree of 9,999 maps and areas (goal: 300 ms
// or less), offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "QtBench.h"
#include "core/maps/LD_MapTree.h"
#include "editor/mapedit/MapTreeView.h"

namespace tessaly {
namespace {

// Ten top-level maps, each with nested chains of maps and some areas.
void FillBigTree(TLcfMapTree& tree) {
  tree.AddNode(0, 0).name = "Game";
  for (int32_t id = 1; id <= 9998; ++id) {
    const int32_t parent = id <= 10 ? 0 : (id % 7 == 0 ? id - 1 : 1 + (id * 13) % (id - 1));
    TLcfMapTreeItem& item = tree.AddNode(parent, id);
    const TLcfMapTreeItem* parentItem = tree.FindItem(parent);
    item.type =
        id % 5 == 0 && parentItem && parentItem->IsMap() ? TLcfMapTreeItem::kArea : TLcfMapTreeItem::kMap;
    item.name = "MAP" + std::to_string(id);
    item.expanded = id % 3 == 0;
  }
  tree.activeId = 9000;
}

void BM_FillMapTree9999(benchmark::State& state) {
  TLcfMapTree tree;
  FillBigTree(tree);
  TFormMapTree panel;  // unbound: it works on its own tree
  MapTreeOperations& ops = panel.Operations();
  ops.Tree().Assign(tree);
  std::vector<MapTreeViewState> states;
  for (const MapTreeViewNode& node : tree.ViewNodes(true)) {
    const TLcfMapTreeItem* item = tree.FindItem(node.id);
    states.push_back({node.id, item->Id() == 0 ? std::nullopt : std::optional<int32_t>(item->parentId),
                      item->depth, item->expanded});
  }
  ops.Tree().ReadOrderFromView(states);
  ops.Tree().activeId = tree.activeId;
  for (auto _ : state) {
    panel.FillTree();
    benchmark::DoNotOptimize(panel.TreeView()->topLevelItemCount());
  }
  state.counters["nodes"] = static_cast<double>(ops.Tree().Count());
}
BENCHMARK(BM_FillMapTree9999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  return tessaly::bench::RunWidgetBenchmarks(argc, argv);
}
