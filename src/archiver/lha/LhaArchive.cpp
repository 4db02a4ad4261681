#include "archiver/lha/LhaArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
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

const MethodInfo& FindMethod(const std::string& method) {
  for (const MethodInfo& info : kReadableMethods) {
    if (method == info.name) return info;
  }
  throw LhaError(LhaError::Kind::Unsupported, "unsupported compression method " + method);
}

[[noreturn]] void ThrowUnsafe(const EntryHeader& header, const std::string& why) {
  throw LhaError(LhaError::Kind::Unsafe, "refused entry \"" + header.path + "\": " + why);
}

[[noreturn]] void ThrowIo(const std::string& what, const fs::path& path, int error = errno) {
  throw LhaError(LhaError::Kind::Io, what + " " + path.string() + ": " + std::strerror(error));
}

// A file created exclusively under a random name in `folder`; removed again
// unless it was renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(const fs::path& folder, mode_t mode) {
    std::string pattern = (folder / ".unlha-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) ThrowIo("Cannot create a file in", folder);
    path_ = pattern;
    if (fchmod(fd, mode) != 0 || !(stream_ = fdopen(fd, "w+b"))) {
      int error = errno;
      ::close(fd);
      ::unlink(path_.c_str());
      ThrowIo("Cannot create", path_, error);
    }
    file_.emplace(stream_, path_);
  }
  ~TemporaryFile() {
    file_.reset();
    if (!kept_) ::unlink(path_.c_str());
  }
  File& Get() { return *file_; }
  void MoveTo(const fs::path& final, int64_t modified) {
    file_->Close();
    struct timespec times[2] = {{static_cast<time_t>(modified), 0}, {static_cast<time_t>(modified), 0}};
    utimensat(AT_FDCWD, path_.c_str(), times, 0);
    if (std::rename(path_.c_str(), final.c_str()) != 0) ThrowIo("Cannot write", final);
    kept_ = true;
  }

 private:
  fs::path path_;
  std::FILE* stream_ = nullptr;
  std::optional<File> file_;
  bool kept_ = false;
};

mode_t CurrentUmask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Creates each missing folder of `parts` below `target`. An existing part
// must be a real folder: a link there could lead outside the target.
fs::path MakeFolders(const fs::path& target, const std::vector<std::string>& parts, size_t count) {
  fs::path path = target;
  for (size_t i = 0; i < count; ++i) {
    path /= parts[i];
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        throw LhaError(LhaError::Kind::Unsafe, "not a folder: " + path.string());
      }
    } else if (::mkdir(path.c_str(), 0777) != 0) {
      ThrowIo("Cannot create folder", path);
    }
  }
  return path;
}

void ExtractFile(SeekableSource& archive, const ArchiveEntry& entry, const fs::path& folder,
                 const std::string& name) {
  fs::path final = folder / name;
  struct stat info;
  if (::lstat(final.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw LhaError(LhaError::Kind::Io, "a folder stands in the way of " + final.string());
  }
  mode_t mode = entry.header.unixMode ? (*entry.header.unixMode & 0777) : (0666 & ~CurrentUmask());
  TemporaryFile temporary(folder, mode);
  FileSink sink(temporary.Get());
  ReadEntryData(archive, entry, sink);
  temporary.MoveTo(final, entry.header.modified);
}

uint16_t UnixModeOf(const struct stat& info) {
  return static_cast<uint16_t>((S_ISDIR(info.st_mode) ? kUnixDirectory : kUnixRegular) |
                               (info.st_mode & 07777));
}

// Writes one file's data after its header: compressed, or stored when
// compression does not make it smaller. Fills in method, sizes and CRC.
void WriteFileData(File& archive, const fs::path& source, EntryHeader& header) {
  uint64_t dataStart = archive.Tell();
  FileSink sink(archive);
  {
    File input(source, File::Mode::Read);
    FileSource raw(input);
    CrcSource counted(raw);
    uint64_t expected = input.Size();
    if (expected > 0 && EncodeLzh(kLh5DictionaryBits, counted, sink, expected - 1)) {
      header.method = "-lh5-";
      header.originalSize = counted.Count();
      header.crc = counted.Crc();
      header.packedSize = archive.Tell() - dataStart;
      if (header.originalSize == expected) return;
    }
  }
  archive.Seek(dataStart);
  archive.Truncate(dataStart);
  File input(source, File::Mode::Read);
  FileSource raw(input);
  CrcSource counted(raw);
  CopyAll(counted, sink);
  header.method = "-lh0-";
  header.originalSize = header.packedSize = counted.Count();
  header.crc = counted.Crc();
}

void WriteItem(File& archive, const PackItem& item) {
  struct stat info;
  if (::stat(item.source.c_str(), &info) != 0) ThrowIo("Cannot read", item.source);
  if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) return;  // sockets, devices: nothing to pack
  EntryHeader header;
  header.method = S_ISDIR(info.st_mode) ? "-lhd-" : "-lh5-";
  header.path = item.archiveName;
  header.modified = info.st_mtime;
  header.unixMode = UnixModeOf(info);
  if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > kMaxEntrySize) {
    throw LhaError(LhaError::Kind::Unsupported, "file too large for an LHA archive: " + item.source.string());
  }
  uint64_t headerStart = archive.Tell();
  std::vector<uint8_t> bytes = WriteLevel2Header(header);
  archive.Write(bytes.data(), bytes.size());
  if (header.IsDirectory()) return;
  WriteFileData(archive, item.source, header);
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
  while (auto header = ReadEntryHeader(archive)) {
    ArchiveEntry entry{std::move(*header), archive.Tell()};
    if (entry.header.packedSize > size - entry.dataOffset)
      ThrowDamaged("entry data reaches past the archive's end");
    archive.Seek(entry.dataOffset + entry.header.packedSize);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void ReadEntryData(SeekableSource& archive, const ArchiveEntry& entry, ByteSink& out) {
  const EntryHeader& header = entry.header;
  const MethodInfo& method = FindMethod(header.method);
  archive.Seek(entry.dataOffset);
  LimitedSource packed(archive, header.packedSize);
  CrcSink checked(out);
  if (header.IsDirectory()) return;
  if (method.dictionaryBits == 0) {
    if (header.packedSize != header.originalSize) ThrowDamaged("stored entry sizes differ: " + header.path);
    CopyAll(packed, checked);
  } else {
    DecodeLzh(method.dictionaryBits, packed, header.originalSize, checked);
  }
  if (checked.Count() != header.originalSize) ThrowDamaged("entry data is truncated: " + header.path);
  if (checked.Crc() != header.crc) ThrowDamaged("CRC error in " + header.path);
}

std::vector<std::string> SafeEntryParts(const EntryHeader& header) {
  const std::string& path = header.path;
  if (header.hasSymlinkTarget) ThrowUnsafe(header, "links are not extracted");
  if (header.unixMode) {
    uint16_t type = *header.unixMode & kUnixTypeMask;
    bool expected = type == 0 || type == (header.IsDirectory() ? kUnixDirectory : kUnixRegular);
    if (!expected) ThrowUnsafe(header, "links and device files are not extracted");
  }
  if (path.find('\0') != std::string::npos) ThrowUnsafe(header, "name holds a zero byte");
  if (!path.empty() && path[0] == '/') ThrowUnsafe(header, "absolute name");
  if (path.size() >= 2 && path[1] == ':') ThrowUnsafe(header, "name with a drive letter");
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = std::min(path.find('/', start), path.size());
    std::string part = path.substr(start, slash - start);
    if (part == "..") ThrowUnsafe(header, "name leads out of the target folder");
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = slash + 1;
  }
  if (parts.empty()) ThrowUnsafe(header, "empty name");
  return parts;
}

void ExtractArchive(const fs::path& archivePath, const fs::path& target) {
  File archive(archivePath, File::Mode::Read);
  FileSource source(archive);
  std::vector<ArchiveEntry> entries = ReadArchiveDirectory(source);
  std::vector<std::vector<std::string>> parts;
  for (const ArchiveEntry& entry : entries) {
    FindMethod(entry.header.method);
    parts.push_back(SafeEntryParts(entry.header));
  }

  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) throw LhaError(LhaError::Kind::Io, "Cannot create folder " + target.string() + ": " + ec.message());
  std::vector<std::pair<fs::path, const EntryHeader*>> folders;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<std::string>& names = parts[i];
    if (entries[i].header.IsDirectory()) {
      folders.emplace_back(MakeFolders(target, names, names.size()), &entries[i].header);
    } else {
      ExtractFile(source, entries[i], MakeFolders(target, names, names.size() - 1), names.back());
    }
  }
  // Folder permissions and times last: a read-only folder must still be filled.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    const EntryHeader& header = *it->second;
    if (header.unixMode) ::chmod(it->first.c_str(), *header.unixMode & 0777);
    struct timespec times[2] = {{static_cast<time_t>(header.modified), 0},
                                {static_cast<time_t>(header.modified), 0}};
    utimensat(AT_FDCWD, it->first.c_str(), times, 0);
  }
}

void WriteArchive(const fs::path& archivePath, const std::vector<PackItem>& items) {
  fs::path folder = archivePath.parent_path().empty() ? fs::path(".") : archivePath.parent_path();
  TemporaryFile temporary(folder, 0666 & ~CurrentUmask());
  File& archive = temporary.Get();
  for (const PackItem& item : items) WriteItem(archive, item);
  const uint8_t endMark = 0;
  archive.Write(&endMark, 1);
  temporary.MoveTo(archivePath, ::time(nullptr));
}

}  // namespace tessaly::lha
