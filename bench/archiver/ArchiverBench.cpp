// Packing a generated 50 MB game project into an -lh5- archive and extracting
// it again, with Debian's jlha and lhasa on the same folder for comparison.
// Goals: packing at 30 MB/s or more into an archive at most 5 % larger than
// jlha's -lh5- archive; extracting at 150 MB/s or more.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "ProjectMaker.h"
#include "archiver/lha/LhaArchive.h"
#include "archiver/lha/ResponseList.h"

namespace {

namespace fs = std::filesystem;
using namespace tessaly::lha;

// The size requested from the project maker; throughput uses inputBytes, which is measured on disk
// rather than taken from this constant.
constexpr uint64_t kProjectBytes = 50'000'000;

// One temporary project shared by every benchmark: a random suffix keeps concurrent runs apart,
// pack items are expanded once from the root so stored paths start at MyGame, and the destructor
// deletes the whole root, with errors ignored through the error code.
struct Workspace {
  fs::path root;
  fs::path project;
  std::vector<PackItem> items;
  uint64_t inputBytes = 0;

  Workspace() {
    root = fs::temp_directory_path() / ("tessaly-lha-bench-" + std::to_string(std::random_device{}()));
    project = root / "MyGame";
    testing::MakeProjectFolder(project, kProjectBytes);
    items = ExpandPackEntries({{root, "MyGame"}});
    // Only regular files count, so folders add nothing to the bytes reported per second.
    for (const auto& entry : fs::recursive_directory_iterator(project)) {
      if (entry.is_regular_file()) inputBytes += entry.file_size();
    }
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Built only when no file exists at that path, so every extraction benchmark in a run reads the
  // same archive.
  fs::path OurArchive() {
    fs::path archive = root / "ours.lzh";
    if (!fs::exists(archive)) WriteArchive(archive, items);
    return archive;
  }
  fs::path JlhaArchive() {
    fs::path archive = root / "jlha.lzh";
    // Run from the root, like our packer, so both archives hold paths starting at MyGame.
    if (!fs::exists(archive)) Run(root, "jlha a2o5q '" + archive.string() + "' MyGame");
    return archive;
  }
  // True only when the shell exits with status 0; output is discarded and the paths are wrapped in
  // single quotes.
  static bool Run(const fs::path& folder, const std::string& command) {
    return std::system(("cd '" + folder.string() + "' && " + command + " >/dev/null 2>&1").c_str()) == 0;
  }
};

// A function-local static: the project is generated the first time any benchmark asks for it, and
// removed at program exit.
Workspace& Shared() {
  static Workspace workspace;
  return workspace;
}

void Report(benchmark::State& state, uint64_t bytes) {
  // Bytes per iteration times iterations; the library divides by elapsed time, so a 50 MB project
  // packed 6 times in 3 s shows 100 MB/s.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_PackProject(benchmark::State& state) {
  Workspace& w = Shared();
  fs::path archive = w.root / "pack.lzh";
  for (auto _ : state) WriteArchive(archive, w.items);
  state.counters["archive_bytes"] = static_cast<double>(fs::file_size(archive));
  // Our size over jlha's: 10.4 MB against 10.0 MB gives 1.04, inside the 5 % goal.
  state.counters["vs_jlha"] =
      static_cast<double>(fs::file_size(archive)) / static_cast<double>(fs::file_size(w.JlhaArchive()));
  Report(state, w.inputBytes);
}

// Extracts our archive into an empty folder per iteration.
template <class Extract>
void TimeExtraction(benchmark::State& state, const std::string& folder, Extract extract) {
  Workspace& w = Shared();
  fs::path archive = w.OurArchive();
  fs::path target = w.root / folder;
  for (auto _ : state) {
    // Clearing and recreating the target is left out of the timing, so only extraction is
    // measured.
    state.PauseTiming();
    fs::remove_all(target);
    fs::create_directories(target);
    state.ResumeTiming();
    if (!extract(archive, target)) state.SkipWithError("extraction failed");
  }
  Report(state, w.inputBytes);
}

void BM_ExtractProject(benchmark::State& state) {
  // The lambda always returns true, so SkipWithError in TimeExtraction can only be reached through
  // the lhasa path.
  TimeExtraction(state, "extracted", [](const fs::path& archive, const fs::path& target) {
    ExtractArchive(archive, target);
    return true;
  });
}

// The same work by Debian's tools, for the figures beside ours.
void BM_JlhaPackProject(benchmark::State& state) {
  Workspace& w = Shared();
  fs::path archive = w.root / "jlha-bench.lzh";
  for (auto _ : state) {
    fs::remove(archive);
    if (!Workspace::Run(w.root, "jlha a2o5q '" + archive.string() + "' MyGame"))
      state.SkipWithError("jlha failed");
  }
  // Zero when jlha left no archive behind.
  state.counters["archive_bytes"] = fs::exists(archive) ? static_cast<double>(fs::file_size(archive)) : 0;
  Report(state, w.inputBytes);
}

void BM_LhasaExtractProject(benchmark::State& state) {
  TimeExtraction(state, "lhasa-extracted", [](const fs::path& archive, const fs::path& target) {
    return Workspace::Run(target, "lhasa xq '" + archive.string() + "'");
  });
}

// Real time is used because the external tools do their work in child processes, whose CPU time
// the process clock does not see; each external tool gets a fixed, small number of iterations.
BENCHMARK(BM_PackProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ExtractProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_JlhaPackProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_LhasaExtractProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
