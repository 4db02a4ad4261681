// "Create Game Installer" on a generated 50 MB project written to a folder:
// the response list, the archive, Setup.ini and the five copies.
// Goal: 2 s or less per installer in a release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ProjectMaker.h"
#include "core/project/GameDisk.h"
#include "setup/install/ArchiverLibrary.h"
#include "setup/install/GameDiskHost.h"

namespace {

namespace fs = std::filesystem;
using namespace tessaly;

// The generated project's size, which is also the byte count per iteration for throughput.
constexpr uint64_t kProjectBytes = 50'000'000;

// Gives every message box its default answer from flags, so no dialog waits for input during the
// run.
class QuietPrompter : public IPrompter {
 public:
  int ShowMessageBox(std::string_view, std::string_view, unsigned flags) override {
    return DefaultAnswer(flags);
  }
};

void BM_CreateGameInstaller(benchmark::State& state) {
  // A random suffix keeps separate runs from sharing one folder.
  const fs::path root =
      fs::temp_directory_path() / ("tessaly-installer-bench-" + std::to_string(std::random_device{}()));
  const fs::path project = root / "MyGame";
  const fs::path editor = root / "editor";
  lha::testing::MakeProjectFolder(project, kProjectBytes);
  fs::create_directories(editor);
  fs::copy_file(UNLHA32_PATH, editor / "UNLHA32.DLL");
  std::ofstream(editor / "UNLHA32.TXT") << "archiver notes";
  std::ofstream(editor / "Setup.exe.dat") << "setup program";
  ArchiverLibrary archiver;
  // Without a loaded archiver no installer can be made, so the benchmark is skipped.
  if (archiver.Load(editor / "UNLHA32.DLL") != ArchiverLibrary::LoadResult::kLoaded) {
    state.SkipWithError("UNLHA32.DLL cannot be loaded");
    return;
  }
  // Each archiver command line the host builds is handed to archiver.Run.
  PlatformGameDiskHost host([&](const std::string& line) { return archiver.Run(line); }, root / "TARN_TEMP");
  QuietPrompter prompter;
  GameDiskRequest request{project, {}, editor, root / "disk", root / "TARN_TEMP/GameDisk", false, "bench"};
  for (auto _ : state) {
    // The target folder is emptied on each pass, so every installer is built from nothing.
    fs::remove_all(request.targetFolder);
    fs::create_directories(request.targetFolder);
    if (!CreateGameDisk(request, host, prompter)) state.SkipWithError("installer creation was interrupted");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kProjectBytes));
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing.
  fs::remove_all(root, ec);
}
BENCHMARK(BM_CreateGameInstaller)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
