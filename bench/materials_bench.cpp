// Listing a material folder of 5,000 names (goal: 200 ms or less): 4,000
// project files and 2,000 run-time package files, half of them also in the
// project, so the list holds 4,000 project names and 1,000 marked RTP names.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/project/MaterialLookup.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

struct MaterialFolders {
  fs::path root;
  MaterialFolders() {
    std::string pattern = (fs::temp_directory_path() / "tessaly-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "Project" / "Monster");
    fs::create_directories(root / "RTP" / "Monster");
    for (int i = 0; i < 4000; ++i)
      std::ofstream(root / "Project" / "Monster" / ("Slime" + std::to_string(i) + ".png"));
    for (int i = 3000; i < 5000; ++i)
      std::ofstream(root / "RTP" / "Monster" / ("slime" + std::to_string(i) + ".bmp"));
  }
  ~MaterialFolders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

void BM_ListFiveThousandMaterials(benchmark::State& state) {
  static const MaterialFolders folders;
  for (auto _ : state) {
    auto names =
        ListMaterials(folders.root / "Project", folders.root / "RTP", "Monster", kPictureExtensionList);
    if (names.size() != 5000) state.SkipWithError("unexpected list length");
    benchmark::DoNotOptimize(names);
  }
}
BENCHMARK(BM_ListFiveThousandMaterials)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly
