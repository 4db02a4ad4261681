// Running a battle test: the game's database file is swapped for the edited one
// while the runtime fights the troop, then put back as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/Prompter.h"
#include "platform/Process.h"

namespace tessaly {

inline constexpr std::string_view kBattleTestFolderName = "BattleTest";
inline constexpr std::string_view kBattleTestCopyFailedText =
    "File creation has temporarily failed. \rBattle test cannot be initiated.";
inline constexpr std::string_view kBattleTestStartFailedText =
    "Process creation failed. \rPlaytest cannot be carried out.";

// What a battle test run needs from the editor; tests put recording fakes here.
struct BattleTestServices {
  // Writes the database in memory to the project's database file; false when
  // the save failed or was refused.
  std::function<bool()> saveDatabase;
  // Starts the runtime and waits until it ends; throws ProcessError when it
  // cannot be started.
  std::function<void(const ProcessLaunch&)> runRuntime;
  // Gives up the sound devices for the runtime, and takes them back after.
  std::function<void()> releaseAudio;
  std::function<void()> restoreAudio;
};

struct BattleTestPlan {
  std::filesystem::path projectFolder;
  // The editor's own scratch folder; the test's working folder lives in it.
  std::filesystem::path scratchFolder;
  ProcessLaunch launch;  // the runtime, its arguments, the project folder
};

// Failed: an unexpected error (shown to the user) after the database was saved.
enum class BattleTestResult { Ran, CopyFailed, StartFailed, SaveFailed, Failed, RestoreFailed };

// The message when the database file could not be put back: where the saved
// copy was kept.
std::string BattleTestRestoreFailedText(const std::filesystem::path& keptCopy);

// Runs one battle test and tells the user through `prompter` what went wrong.
// The database file on disk is the edited one only while the runtime runs;
// when it cannot be put back, the saved copy stays in the scratch folder.
BattleTestResult RunBattleTest(const BattleTestPlan& plan, const BattleTestServices& services,
                               IPrompter& prompter);

}  // namespace tessaly
