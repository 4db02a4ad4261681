/*
 * Manages the single open project. CreateProject and OpenProject set the project folder and the
 * current directory, then run the create and load callbacks. The folder is recorded in settings
 * only after loading succeeds. CloseProject runs free and undoes each of these steps. open_ and
 * folderName_ are the shared state.
 */
#include "editor/app/ProjManager.h"

#include <system_error>

#include "core/project/ProjectFiles.h"
#include "editor/app/HelperUtils.h"
#include "platform/FolderTree.h"
#include "platform/Paths.h"

namespace tessaly {

namespace fs = std::filesystem;

TProjectManager::TProjectManager(TRuntimeData& data, Callbacks callbacks)
    : data_(data), callbacks_(std::move(callbacks)) {
  data_.Settings().Write(setting::kApplicationPath, data_.EditorFolder().string());
}

void TProjectManager::EnterBaseFolder() {
  std::error_code ec;
  // Errors are dropped, so a base folder that cannot be entered leaves the current folder
  // unchanged.
  fs::current_path(data_.ProjectBasePath(), ec);
}

void TProjectManager::Forget() {
  folderName_.clear();
  data_.SetProjectFolder({});
}

void TProjectManager::CreateProject(const std::string& folderName, const std::string& title) {
  if (open_) return;
  folderName_ = folderName;
  const fs::path base = data_.ProjectBasePath();
  data_.SetProjectFolder(AddTrailingDelimiter(base / folderName));
  bool success = true;
  try {
    success = callbacks_.createContents(*this, title);
    if (success) {
      // OpenProject can return without opening, so success is read back from open_.
      OpenProject(folderName);
      success = open_;
    }
  } catch (...) {
    success = false;
  }
  if (success) return;
  // An opened project is closed through CloseProject, which runs free; otherwise free runs
  // directly to release what createContents left.
  if (open_) {
    CloseProject();
  } else {
    callbacks_.free(*this);
  }
  // Entering the base folder first keeps the process's current folder out of the tree about to be
  // deleted.
  EnterBaseFolder();
  if (!folderName.empty()) DeleteFolderTree(data_.Prompter(), base / folderName, base);
  Forget();
  throw ProjectError(std::string(kProjectCreationFailedText));
}

void TProjectManager::OpenProject(const std::string& folderName) {
  // A stored name that is not a single folder name never leads outside the base folder.
  if (open_ || !IsSingleFolderName(folderName)) return;
  const fs::path folder = data_.ProjectBasePath() / folderName;
  std::error_code ec;
  fs::current_path(folder, ec);
  if (ec) return;
  data_.SetProjectFolder(AddTrailingDelimiter(folder));
  folderName_ = folderName;
  bool ok = false;
  try {
    ok = callbacks_.load(*this);
  } catch (...) {
    EnterBaseFolder();
    Forget();
    throw;
  }
  if (!ok) {
    EnterBaseFolder();
    Forget();
    return;
  }
  open_ = true;
  // The name written is that of the current folder, which was entered at the start of this call.
  data_.Settings().Write(setting::kOpenedProjectFolder, fs::current_path(ec).filename().string());
}

void TProjectManager::CloseProject() {
  if (!open_) return;
  callbacks_.free(*this);
  EnterBaseFolder();
  data_.SetProjectFolder({});
  data_.Settings().Write(setting::kOpenedProjectFolder, "");
  open_ = false;
  folderName_.clear();
}

void TProjectManager::ReopenLastProject() {
  try {
    OpenProject(data_.Settings().Read(setting::kOpenedProjectFolder));
  } catch (...) {
    // Starting without a project is the answer to any failure here.
  }
}

}  // namespace tessaly
