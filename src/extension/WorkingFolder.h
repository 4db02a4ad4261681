// The editor instance's working folder: a sub-folder of a private base folder,
// guarded by a lock file beside it that the instance holds until it ends. The
// next start removes the folders whose lock nobody holds any more. Also the
// per-project lock that keeps a project in one editor at a time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kestrel {

// An exclusive lock on a lock file, released when the holder ends however it
// ends. A second holder, in this process or another, is refused.
class FileLock {
 public:
  // Creates the file when missing; nothing when another holder has the lock
  // (`*heldElsewhere` set) or the file cannot be opened (a link is never followed).
  static std::optional<FileLock> TryAcquire(const std::filesystem::path& file, bool* heldElsewhere = nullptr);

  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }
  void Release();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_;
};

// <application data>/Haldmoor/Tessaly/WorkingDirectory: `appData` is the
// "appdata" variable when set, else the user's data folder below `home`;
// empty when none of them is set.
std::filesystem::path WorkingBaseFolder(const char* appData, const char* xdgDataHome, const char* home);

// Removes every sub-folder of `base` whose lock nobody holds, with its lock
// file. Links and what is not a folder are left alone, and nothing outside
// `base` is touched. A folder that cannot be removed is left in place.
// Returns the number of folders removed.
int SweepStaleWorkingFolders(const std::filesystem::path& base);

class WorkingFolder {
 public:
  // Sweeps `base`, then creates a new sub-folder there and takes its lock.
  // Nothing when the base is a link or cannot be made.
  static std::optional<WorkingFolder> Create(const std::filesystem::path& base);

  const std::filesystem::path& Path() const { return path_; }
  // The folder with a trailing separator.
  std::string PathWithSeparator() const;
  // Deletes the folder with its contents and gives up the lock.
  void Remove();

 private:
  WorkingFolder(std::filesystem::path path, std::filesystem::path lockFile, FileLock lock)
      : path_(std::move(path)), lockFile_(std::move(lockFile)), lock_(std::move(lock)) {}

  std::filesystem::path path_;
  std::filesystem::path lockFile_;
  FileLock lock_;
};

// The lock file of a project folder: one file per folder below `locksFolder`,
// named by a hash of the folder's absolute, normalised path.
std::filesystem::path ProjectLockFile(const std::filesystem::path& locksFolder,
                                      const std::filesystem::path& projectFolder);

}  // namespace kestrel
