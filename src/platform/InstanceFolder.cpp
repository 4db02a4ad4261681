/*
 * Gives each running instance a folder of its own under a shared base folder, with a
 * "<folder>.lock" file beside it. Create first sweeps the folders of instances that ended: a
 * folder counts as ended when its lock file exists and nobody holds it. Create then makes a new
 * folder with mkdtemp and takes that folder's lock, which the returned object keeps until Remove
 * resets it. Folders are always deleted through DeleteFolderTree with the base as the root.
 */
#include "platform/InstanceFolder.h"

#include <QStandardPaths>
#include <cstdlib>

#include "platform/FolderTree.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// Folders whose instance ended. A folder without a lock file is one being made
// right now (the lock follows the folder), so it is left alone.
void SweepEndedInstances(const fs::path& base, const std::string& prefix) {
  std::error_code ec;
  std::vector<fs::path> ended;
  // The lock files share the prefix but are not directories, so the checks below skip them.
  // Symbolic links are skipped as well.
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path folder = it->path();
    std::error_code typeError;
    if (!folder.filename().string().starts_with(prefix) || !it->is_directory(typeError) ||
        it->is_symlink(typeError))
      continue;
    const fs::path lock = InstanceFolder::LockFileOf(folder);
    // symlink_status does not follow a link named as the lock file. A folder that has no lock file
    // yet is left alone.
    if (fs::exists(fs::symlink_status(lock, typeError)) && !NamedMutex::IsHeld(lock)) ended.push_back(folder);
  }
  // Deletion waits until the listing is done, so the directory is not changed while it is being
  // iterated.
  for (const fs::path& folder : ended) {
    DeleteFolderTree(folder, base);
    fs::remove(InstanceFolder::LockFileOf(folder), ec);
  }
}

}  // namespace

fs::path InstanceFolder::LockFileOf(const fs::path& folder) {
  return folder.parent_path() / (folder.filename().string() + ".lock");
}

std::optional<InstanceFolder> InstanceFolder::Create(const fs::path& base, const std::string& prefix) {
  SweepEndedInstances(base, prefix);
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the trailing "XXXXXX" in place, so pattern then holds the new folder's name.
  if (!mkdtemp(pattern.data())) return std::nullopt;  // mode 0700
  fs::path folder = pattern;
  auto lock = NamedMutex::TryAcquire(LockFileOf(folder));
  if (!lock) {
    std::error_code ec;
    // The folder is still empty here, so a plain remove is enough.
    fs::remove(folder, ec);
    return std::nullopt;
  }
  return InstanceFolder(std::move(folder), std::move(*lock));
}

void InstanceFolder::Remove() {
  if (folder_.empty()) return;
  // The parent serves as the root because the folder lies directly inside it.
  DeleteFolderTree(folder_, folder_.parent_path());
  std::error_code ec;
  fs::remove(LockFileOf(folder_), ec);
  // The lock is released only after its file is gone. Clearing folder_ makes a second Remove do
  // nothing.
  lock_.reset();
  folder_.clear();
}

fs::path PrivateInstanceBase() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // Falls back to the cache folder when the system reports no runtime folder. Errors from
  // create_directories are ignored.
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  fs::path folder = base.toStdString();
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

}  // namespace tessaly
