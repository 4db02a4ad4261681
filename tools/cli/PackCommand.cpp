/*
 * Builds a game installer without a window. PackGame checks the project, the run-time package and
 * target folders, loads the archiver library, makes a temporary work folder, and fills a
 * GameDiskRequest for CreateGameDisk. The archiver runs its command lines through the host, and a
 * console prompter prints messages and answers every question with its default. Each failure
 * prints a message on stderr and returns 1.
 */
#include "PackCommand.h"

#include <QTemporaryDir>
#include <iostream>

#include "core/project/GameDisk.h"
#include "core/project/ProjectFiles.h"
#include "platform/FileUtils.h"
#include "setup/install/ArchiverLibrary.h"
#include "setup/install/GameDiskHost.h"

namespace tessaly::cli {

namespace fs = std::filesystem;

namespace {

// Messages go to the terminal; questions get their default answer.
class ConsolePrompter : public IPrompter {
 public:
  int ShowMessageBox(std::string_view text, std::string_view, unsigned flags) override {
    // Only messages with the error icon go to stderr with the tool's prefix; all others are
    // printed plainly on stdout.
    bool error = (flags & msgbox::kIconMask) == msgbox::kIconError;
    (error ? std::cerr : std::cout) << (error ? "tessaly-cli: " : "") << text << '\n';
    return DefaultAnswer(flags);
  }
};

// Returns 1 so each caller can write `return Fail(...)`.
int Fail(const std::string& message) {
  std::cerr << "tessaly-cli: " << message << '\n';
  return 1;
}

}  // namespace

int PackGame(const fs::path& project, const fs::path& destination, const fs::path& rtpFolder,
             const fs::path& editorFolder) {
  std::error_code ec;
  const fs::path projectFolder = fs::weakly_canonical(fs::absolute(project, ec), ec);
  if (ec || !IsProjectFolder(projectFolder)) return Fail(project.string() + " is not a project folder");
  // An empty `rtpFolder` means packing without a run-time package, and the folder check is
  // skipped.
  if (!rtpFolder.empty() && !fs::is_directory(rtpFolder, ec)) {
    return Fail("no run-time package at " + rtpFolder.string() + " (give --rtp DIR or --no-rtp)");
  }
  const fs::path target = fs::absolute(destination, ec);
  if (ec || !EnsureFolder(target)) return Fail("cannot create " + destination.string());

  ArchiverLibrary archiver;
  // Any load result other than kLoaded is reported as a missing library.
  if (archiver.Load(editorFolder / kArchiverLibraryName) != ArchiverLibrary::LoadResult::kLoaded) {
    return Fail("Unlha32.dll not found.");
  }
  // QTemporaryDir replaces XXXXXX with random characters and by default deletes the folder when it
  // goes out of scope, so the work folder is gone after every return below.
  QTemporaryDir workRoot(QDir::tempPath() + "/tessaly-pack-XXXXXX");
  if (!workRoot.isValid()) return Fail("cannot create a work folder");
  const fs::path root = workRoot.path().toStdString();
  // The lambda captures `archiver` by reference; it is declared before `host` in the same scope,
  // so it outlives it.
  PlatformGameDiskHost host([&](const std::string& line) { return archiver.Run(line); }, root);
  ConsolePrompter prompter;
  GameDiskRequest request;
  request.projectFolder = projectFolder;
  request.rtpFolder = rtpFolder.empty() ? fs::path() : fs::absolute(rtpFolder, ec);
  request.editorFolder = editorFolder;
  request.targetFolder = target;
  request.workFolder = root / kGameDiskFolderName;
  request.caption = "tessaly-cli";
  try {
    // A false result from CreateGameDisk becomes exit code 1 with no extra message here. An
    // exception has its message printed through Fail.
    return CreateGameDisk(request, host, prompter) ? 0 : 1;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

}  // namespace tessaly::cli
