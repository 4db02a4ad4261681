/*
 * Reads whole files into memory and replaces files by writing a sibling temporary file and
 * renaming it over the target. WriteFileAtomically runs a save in order: LinkTarget resolves
 * symbolic links, RemoveStaleTemporaries deletes unlocked leftovers of killed saves,
 * CreateTemporary makes a new locked file, WriteAll and fsync put the data on disk, and rename
 * swaps it in. Failures throw FileError with the reason taken from errno.
 */
#include "core/storage/FileIo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

namespace tessaly {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowFileError(const std::string& what, const fs::path& path, int error) {
  throw FileError(what + " " + path.string() + ": " + std::strerror(error), path);
}

}  // namespace

Bytes ReadWholeFile(const fs::path& path, uintmax_t maxSize) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) ThrowFileError("Cannot read", path, errno);
  struct stat info {};
  // info starts zeroed, so when fstat itself fails S_ISDIR is false and fstat's errno is reported.
  // A directory that fopen opened is reported as EISDIR.
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    std::fclose(file);
    ThrowFileError("Cannot read", path, error);
  }
  const auto size = static_cast<uintmax_t>(info.st_size);
  if (size > maxSize) {
    std::fclose(file);
    throw FileError("File too large: " + path.string(), path);
  }
  Bytes bytes(static_cast<size_t>(size));
  size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
  // A short read with no stream error means the file ended early, for example because it shrank
  // after fstat, and EIO is reported. errno is read before fclose can change it.
  int error = std::ferror(file) ? errno : EIO;
  std::fclose(file);
  if (got != bytes.size()) ThrowFileError("Cannot read", path, error);
  return bytes;
}

namespace {

// Temporary files of a save are named "<file>.~save-<16 hex digits>.tmp"
// beside the file, and locked while they are written. One of that name that
// nobody holds is left from a save that was killed part-way.
constexpr std::string_view kTemporaryInfix = ".~save-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryDigits = 16;

// For "map.lmu" the only accepted length is 7 + 7 + 16 + 4 = 34, as in
// "map.lmu.~save-0123456789abcdef.tmp". Only lowercase hex digits pass, which is what
// CreateTemporary's %016llx writes.
bool IsTemporaryNameOf(const std::string& candidate, const std::string& fileName) {
  const size_t length = fileName.size() + kTemporaryInfix.size() + kTemporaryDigits + kTemporarySuffix.size();
  if (candidate.size() != length || !candidate.starts_with(fileName + std::string(kTemporaryInfix)) ||
      !candidate.ends_with(kTemporarySuffix)) {
    return false;
  }
  std::string_view digits =
      std::string_view(candidate).substr(fileName.size() + kTemporaryInfix.size(), kTemporaryDigits);
  return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

void RemoveStaleTemporaries(const fs::path& folder, const std::string& fileName) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path candidate = it->path();
    if (!IsTemporaryNameOf(candidate.filename().string(), fileName)) continue;
    int fd = open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // A running save holds LOCK_EX on its temporary file, so the non-blocking lock succeeds only
    // on leftovers. The file is unlinked while still locked, and close releases the lock.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlink(candidate.c_str());
    }
    close(fd);
  }
}

// The file a save must replace: `path` itself, or what its chain of symbolic
// links leads to, so that saving keeps the link and updates its target.
fs::path LinkTarget(const fs::path& path) {
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
    fs::path next = fs::read_symlink(current, ec);
    if (ec) ThrowFileError("Cannot write", path, ec.value());
    // A relative link is resolved from the link's own folder, so "save/a.ldb" pointing to
    // "../real/a.ldb" gives "save/../real/a.ldb". After 40 hops, ELOOP ends any cycle.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  ThrowFileError("Cannot write", path, ELOOP);
}

// A new, locked temporary file beside `target`; its descriptor and name.
std::pair<int, fs::path> CreateTemporary(const fs::path& target, mode_t createMode,
                                         const fs::path& shownPath) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char digits[kTemporaryDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
    fs::path temporary = target.parent_path() / (target.filename().string() + std::string(kTemporaryInfix) +
                                                 digits + std::string(kTemporarySuffix));
    // O_EXCL either creates a new file or fails with EEXIST. On EEXIST the name is retried with
    // fresh digits, up to 100 times. Any other error throws at once, naming the caller's path.
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
    if (fd >= 0) {
      flock(fd, LOCK_EX | LOCK_NB);
      return {fd, temporary};
    }
    if (errno != EEXIST) ThrowFileError("Cannot write", shownPath, errno);
  }
  ThrowFileError("Cannot write", shownPath, EEXIST);
}

// write may store only part of the buffer, so this loops. EINTR is retried. A zero-byte write sets
// errno to EIO, so a false result always leaves a reason in errno.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
  const fs::path target = LinkTarget(path);
  struct stat existing {};
  const bool replaces = stat(target.c_str(), &existing) == 0;
  if (replaces && S_ISDIR(existing.st_mode)) ThrowFileError("Cannot write", path, EISDIR);
  RemoveStaleTemporaries(target.parent_path().empty() ? fs::path(".") : target.parent_path(),
                         target.filename().string());

  // A replaced file keeps its permission bits; a new one gets the usual ones.
  auto [fd, temporary] = CreateTemporary(target, replaces ? 0600 : 0666, path);
  // The temporary file is created as 0600 when it replaces a file, and fchmod then copies the old
  // file's twelve mode bits. A new file gets 0666 minus the umask.
  bool ok = !replaces || fchmod(fd, existing.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd, bytes) && fsync(fd) == 0;
  // errno is saved right after the steps that can fail. A close error counts only if nothing
  // failed before, so the first failure is the one reported.
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  // rename swaps the target in one step, so readers see either the whole old file or the whole new
  // one.
  if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    ThrowFileError("Cannot write", path, error);
  }
}

}  // namespace tessaly
