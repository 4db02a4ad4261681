// Rendering a whole 500 × 500 map to a PNG file with `tessaly-cli render-map`
// and with Tiled's tmxrasterizer on the same generated map: two layers, the
// same 480 × 256 tile sheet, at 1:1 (8000 × 8000 pixels), 1:2 and 1:4.
// Goal at every scale: at most half of tmxrasterizer's time, and a file no
// larger than its file (counter "bytes").
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "BenchMap.h"
#include "BenchTileSet.h"
#include "core/database/DataBaseObj.h"
#include "core/graphics/PrismPng.h"
#include "core/maps/LD_Map.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

constexpr int kMapSize = 500;
constexpr int kTileSize = 16;  // pixels of a tile at 1:1
constexpr int kSheetColumns = 480 / kTileSize;
constexpr int kSheetTiles = kSheetColumns * (256 / kTileSize);

// The project for render-map and the TMX file for tmxrasterizer, made once.
struct Workspace {
  fs::path root;
  fs::path project;
  fs::path tmx;

  Workspace() {
    root = fs::temp_directory_path() / ("tessaly-render-bench-" + std::to_string(std::random_device{}()));
    project = root / "MyGame";
    fs::create_directories(project / "ChipSet");
    const BenchMap random = RandomMap(kMapSize, kMapSize);
    WritePngFile(BenchTileSet(), project / "ChipSet" / "Bench.png");

    TLcfDataBase database;
    database.tileSets.Obtain(1).graphic = "Bench";
    database.SaveFile(project / kDataBaseFileName);
    TLcfMap map;
    map.SetWidth(kMapSize);
    map.SetHeight(kMapSize);
    for (int y = 0; y < kMapSize; ++y) {
      for (int x = 0; x < kMapSize; ++x) {
        map.Lower().SetTileAt(x, y, random.lower[size_t(y) * kMapSize + x]);
        map.Upper().SetTileAt(x, y, random.upper[size_t(y) * kMapSize + x]);
      }
    }
    map.SaveToProject(project, 1);
    WriteTmx(random);
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The same layers for Tiled: every tile ID becomes one of the sheet's 16 × 16
  // tiles, an empty upper tile stays empty.
  void WriteTmx(const BenchMap& random) {
    tmx = root / "map.tmx";
    std::ofstream out(tmx);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << kMapSize
        << "\" height=\"" << kMapSize << "\" tilewidth=\"" << kTileSize << "\" tileheight=\"" << kTileSize
        << "\" infinite=\"0\" nextlayerid=\"3\" nextobjectid=\"1\">\n"
        << " <tileset firstgid=\"1\" name=\"Bench\" tilewidth=\"" << kTileSize << "\" tileheight=\""
        << kTileSize << "\" tilecount=\"" << kSheetTiles << "\" columns=\"" << kSheetColumns << "\">\n"
        << "  <image source=\"" << (project / "ChipSet" / "Bench.png").string()
        << "\" width=\"480\" height=\"256\"/>\n"
        << " </tileset>\n";
    auto layer = [&](int id, const char* name, const std::vector<uint16_t>& tiles, uint16_t empty) {
      out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << kMapSize << "\" height=\""
          << kMapSize << "\">\n  <data encoding=\"csv\">\n";
      for (size_t i = 0; i < tiles.size(); ++i) {
        const int gid = tiles[i] == empty ? 0 : 1 + int(tiles[i] % (kSheetTiles - 1));
        out << gid << (i + 1 == tiles.size() ? "\n" : ",");
      }
      out << "  </data>\n </layer>\n";
    };
    layer(1, "Lower", random.lower, 0xFFFF);
    layer(2, "Upper", random.upper, 10000);
    out << "</map>\n";
  }
};

Workspace& Shared() {
  static Workspace workspace;
  return workspace;
}

void Run(benchmark::State& state, const std::string& command, const fs::path& out) {
  for (auto _ : state) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      return;
    }
  }
  std::error_code ec;
  state.counters["bytes"] = double(fs::file_size(out, ec));
}

// Argument: pixels per tile (16 is 1:1).
void BM_TessalyRenderMap(benchmark::State& state) {
  Workspace& w = Shared();
  const fs::path out = w.root / "ours.png";
  Run(state,
      std::string("'") + TESSALY_CLI_PATH + "' render-map '" + w.project.string() + "' 1 '" + out.string() +
          "' --scale " + std::to_string(state.range(0)),
      out);
}
BENCHMARK(BM_TessalyRenderMap)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TmxRasterizer(benchmark::State& state) {
  Workspace& w = Shared();
  const fs::path out = w.root / "tiled.png";
  Run(state,
      "QT_QPA_PLATFORM=offscreen tmxrasterizer --scale " +
          std::to_string(double(state.range(0)) / kTileSize) + " '" + w.tmx.string() + "' '" + out.string() +
          "'",
      out);
}
BENCHMARK(BM_TmxRasterizer)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tessaly
