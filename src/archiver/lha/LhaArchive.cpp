/*
 * Reads, checks, extracts and writes LHA archives on top of the header and codec routines.
 * ReadArchiveDirectory builds a list of entries with their data offsets, and ReadEntryData decodes
 * one entry from its offset while checking size and CRC. ExtractArchive validates every entry
 * name, the name layout and the free space before touching the disk. It then creates folders
 * through descriptor-relative calls and writes each file into a TemporaryFile that is renamed into
 * place only after decoding succeeded. WriteArchive writes each item's level-2 header, then its
 * data, then rewrites the header with the final sizes, all into a temporary archive that is
 * renamed once complete.
 */
#include "archiver/lha/LhaArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <utility>

#include "archiver/lha/LzhCodec.h"

namespace tessaly::lha {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kMaxEntrySize = 0xFFFFFFFFull;  // level-2 sizes are 32-bit
constexpr int kLh5DictionaryBits = 13;

struct MethodInfo {
  const char* name;
  int dictionaryBits;  // 0: stored
};
constexpr MethodInfo kReadableMethods[] = {
    {"-lh0-", 0}, {"-lh5-", 13}, {"-lh6-", 15}, {"-lh7-", 16}, {"-lhd-", 0}};

// Throws Unsupported for any method not in kReadableMethods, so callers use it both to look up the
// dictionary bits and to reject a method.
const MethodInfo& FindMethod(const std::string& method) {
  for (const MethodInfo& info : kReadableMethods) {
    if (method == info.name) return info;
  }
  throw LhaError(LhaError::Kind::Unsupported, "unsupported compression method " + method);
}

[[noreturn]] void ThrowUnsafe(const EntryHeader& header, const std::string& why) {
  throw LhaError(LhaError::Kind::Unsafe, "refused entry \"" + PrintableName(header.path) + "\": " + why);
}

// `error` defaults to errno as read at the call, so callers that run close or unlink first save
// errno and pass it explicitly.
[[noreturn]] void ThrowIo(const std::string& what, const std::string& name, int error = errno) {
  throw LhaError(LhaError::Kind::Io, what + " " + name + ": " + std::strerror(error));
}

// An open descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Swapping hands the previously held descriptor to `other`, which closes it when destroyed, so
  // nothing leaks and self-assignment is harmless.
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

Descriptor OpenFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) ThrowIo("Cannot open folder", folder.string());
  return fd;
}

// A file created exclusively under a random name inside an open folder; it is
// removed again unless it was renamed into place. `label` names it in
// messages: the archive or the entry it becomes, never the temporary name.
class TemporaryFile {
 public:
  // folderFd_ is borrowed, not owned: the folder descriptor must stay open until this object is
  // destroyed.
  TemporaryFile(int folderFd, mode_t mode, std::string label) : folderFd_(folderFd) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
      char name[32];
      // The top 48 bits of a 64-bit draw give exactly the 12 hex digits of the format.
      std::snprintf(name, sizeof name, ".unlha-%012llx", static_cast<unsigned long long>(random() >> 16));
      name_ = name;
      // O_EXCL with O_NOFOLLOW makes the call fail rather than open an existing file or link of
      // that name; 0600 keeps the file private until fchmod sets the final mode.
      fd = ::openat(folderFd_, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      // Only a name clash is retried, up to 100 times; any other error ends the loop with fd still
      // negative.
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) ThrowIo("Cannot write", label);
    // Once the file exists, a failure here closes and removes it on the spot, because the
    // destructor does not run for a constructor that throws.
    if (::fchmod(fd, mode) != 0 || !(stream_ = ::fdopen(fd, "w+b"))) {
      int error = errno;
      ::close(fd);
      ::unlinkat(folderFd_, name_.c_str(), 0);
      ThrowIo("Cannot write", label, error);
    }
    file_.emplace(stream_, std::move(label));
  }
  ~TemporaryFile() {
    // The stream is closed before its name is unlinked; a file that was renamed into place is left
    // alone.
    file_.reset();
    if (!kept_) ::unlinkat(folderFd_, name_.c_str(), 0);
  }
  File& Get() { return *file_; }
  void MoveTo(const std::string& finalName, int64_t modified) {
    // Flushing before futimens keeps a later buffered write from changing the modification time
    // again.
    file_->Flush();
    struct timespec times[2] = {{static_cast<time_t>(modified), 0}, {static_cast<time_t>(modified), 0}};
    ::futimens(::fileno(stream_), times);
    file_->Close();
    if (::renameat(folderFd_, name_.c_str(), folderFd_, finalName.c_str()) != 0) {
      ThrowIo("Cannot write", file_->Path().string());
    }
    // Set only after the rename succeeded, so a failed rename still lets the destructor remove the
    // temporary file.
    kept_ = true;
  }

 private:
  int folderFd_;
  std::string name_;
  std::FILE* stream_ = nullptr;
  std::optional<File> file_;
  bool kept_ = false;
};

mode_t CurrentUmask() {
  // umask cannot be read without setting it, so it is set to an arbitrary value and immediately
  // restored.
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Joins the first `count` parts with '/'; count 0 gives an empty string. Example: {"a","b","c"}
// with count 2 gives "a/b".
std::string JoinParts(const std::vector<std::string>& parts, size_t count) {
  std::string joined;
  for (size_t i = 0; i < count; ++i) joined += (i ? "/" : "") + parts[i];
  return joined;
}

// Opens (and with `create`, makes) the folders `parts[0..count)` one below the
// other, starting from the open target folder. Every step is relative to the
// handle of the folder above and refuses a link, so a folder swapped for a
// link meanwhile cannot lead outside the target.
Descriptor OpenFolders(int targetFd, const std::vector<std::string>& parts, size_t count, bool create) {
  // The duplicate lets `current` close its handle at each step without closing the caller's; with
  // count 0 the duplicate itself is returned.
  Descriptor current(::dup(targetFd));
  if (current.Get() < 0) ThrowIo("Cannot open folder", JoinParts(parts, 0));
  for (size_t i = 0; i < count; ++i) {
    const char* name = parts[i].c_str();
    // An existing entry is accepted here; whether it really is a folder is settled by the openat
    // below.
    if (create && ::mkdirat(current.Get(), name, 0777) != 0 && errno != EEXIST) {
      ThrowIo("Cannot create folder", PrintableName(JoinParts(parts, i + 1)));
    }
    Descriptor next(::openat(current.Get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.Get() < 0) {
      // O_NOFOLLOW yields ELOOP for a link and O_DIRECTORY yields ENOTDIR for a non-folder; both
      // are reported as unsafe rather than as I/O errors.
      if (errno == ELOOP || errno == ENOTDIR) {
        throw LhaError(LhaError::Kind::Unsafe, "not a folder: " + PrintableName(JoinParts(parts, i + 1)));
      }
      ThrowIo("Cannot open folder", PrintableName(JoinParts(parts, i + 1)));
    }
    // The swap in Descriptor's move assignment hands the previous level's descriptor to `next`,
    // which closes it at the end of the iteration.
    current = std::move(next);
  }
  return current;
}

void ExtractFile(SeekableSource& archive, const ArchiveEntry& entry, int folderFd, const std::string& name) {
  const std::string label = PrintableName(entry.header.path);
  struct stat info;
  // A folder at the final name would make the later rename fail; checking here gives a clear
  // message before any data is decoded.
  if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode)) {
    throw LhaError(LhaError::Kind::Io, "a folder stands in the way of " + label);
  }
  // Only the permission bits of the stored mode are kept, dropping set-user, set-group and sticky
  // bits; without a stored mode the file gets 0666 less the process umask.
  mode_t mode = entry.header.unixMode ? (*entry.header.unixMode & 0777) : (0666 & ~CurrentUmask());
  TemporaryFile temporary(folderFd, mode, label);
  FileSink sink(temporary.Get());
  // If decoding or the size or CRC check throws, MoveTo is never reached and the temporary file's
  // destructor removes it.
  ReadEntryData(archive, entry, sink);
  temporary.MoveTo(name, entry.header.modified);
}

// Problems the headers alone reveal, found before anything is written: a name
// used both as a file and as a folder, a name part or a whole path longer than
// the file system takes, a path nested too deep.
void CheckNameLayout(const std::vector<ArchiveEntry>& entries,
                     const std::vector<std::vector<std::string>>& parts, const fs::path& target) {
  constexpr size_t kMaxDepth = 128;
  const size_t targetLength = fs::absolute(target).string().size();
  std::map<std::string, bool> isFolder;
  for (size_t i = 0; i < entries.size(); ++i) {
    const EntryHeader& header = entries[i].header;
    const std::vector<std::string>& names = parts[i];
    // Depth is checked first, then each part against NAME_MAX, then the target's absolute path
    // plus a separator plus the joined parts against PATH_MAX.
    if (names.size() > kMaxDepth) ThrowUnsafe(header, "path nested too deep");
    for (const std::string& name : names) {
      if (name.size() > NAME_MAX) ThrowUnsafe(header, "name part too long");
    }
    if (targetLength + 1 + JoinParts(names, names.size()).size() >= PATH_MAX)
      ThrowUnsafe(header, "path too long");
    // Every prefix of the path is recorded: shorter prefixes as folders, the whole path as a
    // folder only for a directory entry. Example: a file "a/b" records "a" as a folder and "a/b"
    // as a file, so a later "a/b/c" sees "a/b" as a folder and throws. Repeated names of the same
    // kind pass.
    for (size_t depth = 1; depth <= names.size(); ++depth) {
      bool folder = depth < names.size() || header.IsDirectory();
      auto [it, added] = isFolder.emplace(JoinParts(names, depth), folder);
      if (!added && it->second != folder) {
        ThrowUnsafe(header,
                    "\"" + PrintableName(it->first) + "\" is both a file and a folder in the archive");
      }
    }
  }
}

// The deepest folder of `path` (or above it) that exists already.
fs::path ExistingFolderOf(fs::path path) {
  std::error_code ec;
  path = fs::absolute(path, ec);
  while (!fs::is_directory(path, ec) && path.has_relative_path()) path = path.parent_path();
  return path;
}

// Refuses an archive whose files together would not fit on the target's disk.
void CheckFreeSpace(const std::vector<ArchiveEntry>& entries, const fs::path& target) {
  uint64_t needed = 0;
  // Sums the declared original sizes of all entries.
  for (const ArchiveEntry& entry : entries) needed += entry.header.originalSize;
  struct statvfs disk;
  fs::path folder = ExistingFolderOf(target);
  // A failed statvfs skips the check rather than refusing the archive.
  if (::statvfs(folder.c_str(), &disk) != 0) return;  // unknown: the writes themselves will tell
  // f_bavail counts the blocks free to unprivileged users, in units of f_frsize.
  uint64_t available = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
  if (needed > available) {
    throw LhaError(LhaError::Kind::Io, "not enough free space in " + target.string() +
                                           ": the archive needs " + std::to_string(needed) + " bytes, " +
                                           std::to_string(available) + " are free");
  }
}

uint16_t UnixModeOf(const struct stat& info) {
  // The type bits become kUnixDirectory or kUnixRegular, and all twelve permission bits, including
  // set-user, set-group and sticky, are kept.
  return static_cast<uint16_t>((S_ISDIR(info.st_mode) ? kUnixDirectory : kUnixRegular) |
                               (info.st_mode & 07777));
}

// Opens a file to pack for reading, refusing a link in its last part, and
// checks that it is still the regular file that was listed.
File OpenSourceFile(const fs::path& source, const struct stat& listed) {
  // O_NONBLOCK keeps the open from hanging if a FIFO was put at the path after it was listed.
  int fd = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) ThrowIo("Cannot read", source.string());
  struct stat info;
  std::FILE* stream = nullptr;
  // Matching device and inode against the earlier lstat shows that the opened file is the listed
  // one; on any failure the descriptor is closed here because no File owns it yet.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_ino != listed.st_ino ||
      info.st_dev != listed.st_dev || !(stream = ::fdopen(fd, "rb"))) {
    ::close(fd);
    throw LhaError(LhaError::Kind::Io, "Cannot read " + source.string() + ": it changed while being packed");
  }
  return File(stream, source);
}

// Writes one file's data after its header: compressed, or stored when
// compression does not make it smaller. Fills in method, sizes and CRC.
void WriteFileData(File& archive, const fs::path& source, const struct stat& listed, EntryHeader& header) {
  uint64_t dataStart = archive.Tell();
  FileSink sink(archive);
  {
    // The scope closes the first input before the fallback below opens the file again.
    File input = OpenSourceFile(source, listed);
    FileSource raw(input);
    CrcSource counted(raw);
    uint64_t expected = input.Size();
    // An empty file skips compression. The limit passed is one byte less than the file size; when
    // EncodeLzh returns false the attempt is discarded.
    if (expected > 0 && EncodeLzh(kLh5DictionaryBits, counted, sink, expected - 1)) {
      header.method = "-lh5-";
      header.originalSize = counted.Count();
      header.crc = counted.Crc();
      header.packedSize = archive.Tell() - dataStart;
      // The compressed result is kept only if the bytes read equal the size measured at open; a
      // file that grew or shrank meanwhile is stored instead, from a fresh read.
      if (header.originalSize == expected) return;
    }
  }
  // Seeking back and truncating removes any partly written compressed data before the stored copy
  // takes its place.
  archive.Seek(dataStart);
  archive.Truncate(dataStart);
  File input = OpenSourceFile(source, listed);
  FileSource raw(input);
  CrcSource counted(raw);
  CopyAll(counted, sink);
  header.method = "-lh0-";
  header.originalSize = header.packedSize = counted.Count();
  header.crc = counted.Crc();
}

// Packs regular files and folders only; links (to files or folders),
// sockets and devices are left out, never followed.
void WriteItem(File& archive, const PackItem& item) {
  struct stat info;
  if (::lstat(item.source.c_str(), &info) != 0) ThrowIo("Cannot read", item.source.string());
  if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) return;
  EntryHeader header;
  // For files the method is a placeholder: "-lh5-" has the same length as "-lh0-", so the header
  // rewritten later keeps its size.
  header.method = S_ISDIR(info.st_mode) ? "-lhd-" : "-lh5-";
  header.path = item.archiveName;
  header.modified = info.st_mtime;
  header.unixMode = UnixModeOf(info);
  // Checked before any header is written, since the size fields hold only 32 bits.
  if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > kMaxEntrySize) {
    throw LhaError(LhaError::Kind::Unsupported, "file too large for an LHA archive: " + item.source.string());
  }
  uint64_t headerStart = archive.Tell();
  // Written first with zero sizes and CRC; the later changes (method, sizes, CRC) never alter the
  // header's length, so the rewrite below overwrites exactly these bytes.
  std::vector<uint8_t> bytes = WriteLevel2Header(header);
  archive.Write(bytes.data(), bytes.size());
  if (header.IsDirectory()) return;
  WriteFileData(archive, item.source, info, header);
  // Checked again because the file may have grown past the limit after lstat.
  if (header.originalSize > kMaxEntrySize || header.packedSize > kMaxEntrySize) {
    throw LhaError(LhaError::Kind::Unsupported, "file too large for an LHA archive: " + item.source.string());
  }
  uint64_t end = archive.Tell();
  archive.Seek(headerStart);
  bytes = WriteLevel2Header(header);
  archive.Write(bytes.data(), bytes.size());
  archive.Seek(end);
}

}  // namespace

std::vector<ArchiveEntry> ReadArchiveDirectory(SeekableSource& archive) {
  std::vector<ArchiveEntry> entries;
  uint64_t size = archive.Size();
  archive.Seek(0);
  // Each entry's dataOffset is the position right after its header; the loop stops at the first
  // header ReadEntryHeader reports as absent.
  while (auto header = ReadEntryHeader(archive)) {
    ArchiveEntry entry{std::move(*header), archive.Tell()};
    // Written as a subtraction so the offset plus packedSize cannot overflow.
    if (entry.header.packedSize > size - entry.dataOffset)
      ThrowDamaged("entry data reaches past the archive's end");
    archive.Seek(entry.dataOffset + entry.header.packedSize);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void ReadEntryData(SeekableSource& archive, const ArchiveEntry& entry, ByteSink& out) {
  const EntryHeader& header = entry.header;
  // Looked up before seeking, so an unsupported method throws before anything reaches `out`.
  const MethodInfo& method = FindMethod(header.method);
  archive.Seek(entry.dataOffset);
  LimitedSource packed(archive, header.packedSize);
  CrcSink checked(out);
  // Directory entries produce no data and skip every check.
  if (header.IsDirectory()) return;
  if (method.dictionaryBits == 0) {
    if (header.packedSize != header.originalSize)
      ThrowDamaged("stored entry sizes differ: " + PrintableName(header.path));
    CopyAll(packed, checked);
  } else {
    DecodeLzh(method.dictionaryBits, packed, header.originalSize, checked);
  }
  // The count check catches data that ended early; the CRC is compared only after it passed.
  if (checked.Count() != header.originalSize)
    ThrowDamaged("entry data is truncated: " + PrintableName(header.path));
  if (checked.Crc() != header.crc) ThrowDamaged("CRC error in " + PrintableName(header.path));
}

std::vector<std::string> SafeEntryParts(const EntryHeader& header) {
  const std::string& path = header.path;
  if (header.hasSymlinkTarget) ThrowUnsafe(header, "links are not extracted");
  if (header.unixMode) {
    uint16_t type = *header.unixMode & kUnixTypeMask;
    // A mode without type bits is accepted; otherwise the type must match the entry: regular for a
    // file, directory for a folder.
    bool expected = type == 0 || type == (header.IsDirectory() ? kUnixDirectory : kUnixRegular);
    if (!expected) ThrowUnsafe(header, "links and device files are not extracted");
  }
  if (path.find('\0') != std::string::npos) ThrowUnsafe(header, "name holds a zero byte");
  if (!path.empty() && path[0] == '/') ThrowUnsafe(header, "absolute name");
  if (path.size() >= 2 && path[1] == ':') ThrowUnsafe(header, "name with a drive letter");
  std::vector<std::string> parts;
  size_t start = 0;
  // Splits on '/', dropping empty and "." parts and refusing ".." anywhere; using <= takes the
  // part after the last slash too. Example: "./a//b/" gives {"a","b"}, while "a/../b" throws.
  while (start <= path.size()) {
    size_t slash = std::min(path.find('/', start), path.size());
    std::string part = path.substr(start, slash - start);
    if (part == "..") ThrowUnsafe(header, "name leads out of the target folder");
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = slash + 1;
  }
  // A name made only of slashes and dots ends up empty here.
  if (parts.empty()) ThrowUnsafe(header, "empty name");
  return parts;
}

void ExtractArchive(const fs::path& archivePath, const fs::path& target) {
  File archive(archivePath, File::Mode::Read);
  FileSource source(archive);
  std::vector<ArchiveEntry> entries = ReadArchiveDirectory(source);
  std::vector<std::vector<std::string>> parts;
  for (const ArchiveEntry& entry : entries) {
    // Called for its throw: an entry with an unsupported method stops extraction before anything
    // is written.
    FindMethod(entry.header.method);
    parts.push_back(SafeEntryParts(entry.header));
  }
  // Both checks use the headers only, so a refused archive leaves the target untouched.
  CheckNameLayout(entries, parts, target);
  CheckFreeSpace(entries, target);

  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) throw LhaError(LhaError::Kind::Io, "Cannot create folder " + target.string() + ": " + ec.message());
  Descriptor targetFd = OpenFolder(target);
  std::vector<size_t> folders;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<std::string>& names = parts[i];
    if (entries[i].header.IsDirectory()) {
      OpenFolders(targetFd.Get(), names, names.size(), true);
      folders.push_back(i);
    } else {
      // The folders are every part but the last, which is the file name passed to ExtractFile.
      Descriptor folder = OpenFolders(targetFd.Get(), names, names.size() - 1, true);
      ExtractFile(source, entries[i], folder.Get(), names.back());
    }
  }
  // Folder permissions and times last: a read-only folder must still be filled.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    // Reverse archive order: a folder listed before its subfolders is changed after them, so it
    // cannot lose write or search permission first. Setting times after every file keeps later
    // creations from changing a folder's modification time.
    const EntryHeader& header = entries[*it].header;
    Descriptor folder = OpenFolders(targetFd.Get(), parts[*it], parts[*it].size(), false);
    // Errors from fchmod and futimens are ignored.
    if (header.unixMode) ::fchmod(folder.Get(), *header.unixMode & 0777);
    struct timespec times[2] = {{static_cast<time_t>(header.modified), 0},
                                {static_cast<time_t>(header.modified), 0}};
    ::futimens(folder.Get(), times);
  }
}

void WriteArchive(const fs::path& archivePath, const std::vector<PackItem>& items) {
  // The temporary archive is created in the archive's own folder, so the final rename stays within
  // one file system.
  fs::path folder = archivePath.parent_path().empty() ? fs::path(".") : archivePath.parent_path();
  Descriptor folderFd = OpenFolder(folder);
  TemporaryFile temporary(folderFd.Get(), 0666 & ~CurrentUmask(), archivePath.string());
  File& archive = temporary.Get();
  for (const PackItem& item : items) WriteItem(archive, item);
  // A zero byte ends the archive, matching how ReadEntryHeader detects the end.
  const uint8_t endMark = 0;
  archive.Write(&endMark, 1);
  // The finished archive gets the current time as its modification time.
  temporary.MoveTo(archivePath.filename().string(), ::time(nullptr));
}

}  // namespace tessaly::lha
