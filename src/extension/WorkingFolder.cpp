/*
 * Gives each editor instance a private working folder guarded by a lock file named
 * "<folder>.lock", and removes folders left by instances that have ended. Create makes the base,
 * sweeps it, then takes the new folder's lock before it makes the folder, so a concurrent sweep
 * finds the folder already locked. FileLock owns one descriptor: the flock lasts while that
 * descriptor stays open, and a move hands it over and leaves -1 behind. ProjectLockFile turns a
 * project path into a stable lock-file name.
 */
#include "extension/WorkingFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>

namespace kestrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockSuffix = ".lock";

fs::path LockFileOf(const fs::path& folder) {
  fs::path lock = folder;
  lock += kLockSuffix;
  return lock;
}

bool IsRealFolder(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

std::string UniqueName() {
  std::random_device random;
  char name[48];
  std::snprintf(name, sizeof name, "kestrel-%ld-%08x", static_cast<long>(getpid()), random());
  return name;
}

}  // namespace

std::optional<FileLock> FileLock::TryAcquire(const fs::path& file, bool* heldElsewhere) {
  if (heldElsewhere) *heldElsewhere = false;
  // O_NOFOLLOW refuses a link as the lock file, and O_CLOEXEC keeps spawned programs from
  // inheriting the descriptor and with it the lock.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::nullopt;
  // LOCK_NB fails at once instead of waiting; a second open of the same file in this process gets
  // its own lock and is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Only EWOULDBLOCK counts as held elsewhere; any other failure just yields nothing.
    if (heldElsewhere) *heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return std::nullopt;
  }
  return FileLock(fd);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  // Without this guard, Release would close the very descriptor being kept.
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

fs::path WorkingBaseFolder(const char* appData, const char* xdgDataHome, const char* home) {
  fs::path root;
  // Empty strings count as unset, so the first non-empty one of the three decides.
  if (appData && *appData) {
    root = appData;
  } else if (xdgDataHome && *xdgDataHome) {
    root = xdgDataHome;
  } else if (home && *home) {
    root = fs::path(home) / ".local" / "share";
  } else {
    return {};  // no private place: never a folder that other users can write to
  }
  return root / "Haldmoor" / "Tessaly" / "WorkingDirectory";
}

int SweepStaleWorkingFolders(const fs::path& base) {
  // A base that is a link or not a folder is never listed, so nothing outside a real base is
  // visited.
  if (!IsRealFolder(base)) return 0;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path folder = it->path();
    if (!IsRealFolder(folder)) continue;
    const fs::path lockFile = LockFileOf(folder);
    std::optional<FileLock> lock = FileLock::TryAcquire(lockFile);
    // The lock taken here is held through the removal and released at the end of the iteration.
    if (!lock) continue;  // its instance still runs, or its lock cannot be opened
    std::error_code removeError;
    fs::remove_all(folder, removeError);  // removes links inside as links, never what they name
    if (!removeError) {
      ++removed;
      // The lock file goes only after its folder is gone, so a folder that failed to go keeps its
      // lock file for the next sweep.
      fs::remove(lockFile, removeError);
    }
  }
  return removed;
}

std::optional<WorkingFolder> WorkingFolder::Create(const fs::path& base) {
  // An empty base, as WorkingBaseFolder gives when no variable is set, yields nothing rather than
  // the current folder.
  if (base.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(base, ec);
  if (!IsRealFolder(base)) return std::nullopt;
  SweepStaleWorkingFolders(base);
  // Up to 16 random names are tried; a name whose lock is taken, or whose folder already exists or
  // cannot be made, is skipped.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path folder = base / UniqueName();
    // The lock comes first, so that a sweep never sees the folder unguarded.
    std::optional<FileLock> lock = FileLock::TryAcquire(LockFileOf(folder));
    if (!lock) continue;
    if (fs::create_directory(folder, ec) && !ec)
      return WorkingFolder(folder, LockFileOf(folder), std::move(*lock));
  }
  return std::nullopt;
}

std::string WorkingFolder::PathWithSeparator() const {
  if (path_.empty()) return {};
  // Appending an empty component adds the separator: "/x/kestrel-12-0000abcd" becomes
  // "/x/kestrel-12-0000abcd/".
  return (path_ / "").string();
}

void WorkingFolder::Remove() {
  if (path_.empty()) return;
  std::error_code ec;
  if (IsRealFolder(path_)) fs::remove_all(path_, ec);
  fs::remove(lockFile_, ec);
  // The lock is given up last, after the folder and its lock file are gone.
  lock_.Release();
  // Once cleared, further Remove and PathWithSeparator calls do nothing.
  path_.clear();
}

fs::path ProjectLockFile(const fs::path& locksFolder, const fs::path& projectFolder) {
  std::error_code ec;
  fs::path absolute = fs::weakly_canonical(fs::absolute(projectFolder, ec), ec);
  // Links in the existing part are resolved first, so different spellings of one folder give one
  // key and one lock.
  std::string key = absolute.lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (unsigned char c : key) hash = (hash ^ c) * 0x100000001b3ull;
  char name[32];
  // Sixteen hexadecimal digits plus ".lock" always fit the 32-byte buffer.
  std::snprintf(name, sizeof name, "%016llx.lock", static_cast<unsigned long long>(hash));
  return locksFolder / name;
}

}  // namespace kestrel
