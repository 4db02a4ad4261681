#include "editor/dbedit/BattleTestRun.h"

#include <system_error>

#include "core/database/DataBaseObj.h"
#include "editor/app/HelperUtils.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

bool IsLink(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

// The test's working folder inside the scratch folder, emptied and created
// again; nothing when the scratch folder or the working folder is a link (the
// folder is emptied only where the editor owns it) or cannot be made.
std::optional<fs::path> PrepareWorkFolder(const fs::path& scratch) {
  std::error_code error;
  if (scratch.empty() || IsLink(scratch)) return std::nullopt;
  fs::create_directories(scratch, error);
  if (error || !fs::is_directory(fs::symlink_status(scratch, error))) return std::nullopt;
  const fs::path work = scratch / kBattleTestFolderName;
  if (IsLink(work)) {
    // Remove the link itself, never what it points to.
    if (!fs::remove(work, error) || error) return std::nullopt;
  } else {
    fs::remove_all(work, error);
    if (error) return std::nullopt;
  }
  if (!fs::create_directory(work, error) || error) return std::nullopt;
  return work;
}

void RemoveWorkFolder(const fs::path& work) {
  std::error_code error;
  if (IsLink(work)) return;
  fs::remove_all(work, error);
}

}  // namespace

std::string BattleTestRestoreFailedText(const fs::path& keptCopy) {
  return "The game's database could not be put back after the battle test.\r"
         "The database as it was before the test is kept at:\r" +
         keptCopy.string();
}

BattleTestResult RunBattleTest(const BattleTestPlan& plan, const BattleTestServices& services,
                               IPrompter& prompter) {
  const fs::path database = plan.projectFolder / kDataBaseFileName;
  const std::optional<fs::path> work = PrepareWorkFolder(plan.scratchFolder);
  if (!work) {
    ErrorBox(prompter, kBattleTestCopyFailedText);
    return BattleTestResult::CopyFailed;
  }
  const fs::path saved = *work / kDataBaseFileName;
  std::error_code error;
  const bool hadDatabase = fs::exists(database, error);
  if (hadDatabase && (!fs::copy_file(database, saved, error) || error)) {
    ErrorBox(prompter, kBattleTestCopyFailedText);
    RemoveWorkFolder(*work);
    return BattleTestResult::CopyFailed;
  }

  services.releaseAudio();
  BattleTestResult result = BattleTestResult::Ran;
  bool keepWork = false;
  // Whatever goes wrong from here on, the database file is put back below.
  try {
    if (!services.saveDatabase()) {
      result = BattleTestResult::SaveFailed;
    } else {
      try {
        services.runRuntime(plan.launch);
      } catch (const ProcessError&) {
        ErrorBox(prompter, kBattleTestStartFailedText);
        result = BattleTestResult::StartFailed;
      }
    }
  } catch (const std::exception& failure) {
    ErrorBox(prompter, failure.what());
    result = BattleTestResult::Failed;
  }
  // A refused save may still have written the file: put it back in every case.
  if (hadDatabase) {
    fs::copy_file(saved, database, fs::copy_options::overwrite_existing, error);
  } else {
    fs::remove(database, error);
  }
  if (error) {
    keepWork = hadDatabase;
    ErrorBox(prompter, hadDatabase ? BattleTestRestoreFailedText(saved)
                                   : "The database written for the battle test could not be deleted:\r" +
                                         database.string());
    result = BattleTestResult::RestoreFailed;
  }
  services.restoreAudio();
  if (!keepWork) RemoveWorkFolder(*work);
  return result;
}

}  // namespace tessaly
