#include "core/storage/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tessaly {

namespace fs = std::filesystem;

Bytes ReadWholeFile(const fs::path& path, uintmax_t maxSize) {
  std::error_code ec;
  uintmax_t size = fs::file_size(path, ec);
  if (ec) throw FileError("Cannot read " + path.string() + ": " + ec.message(), path);
  if (size > maxSize) throw FileError("File too large: " + path.string(), path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("Cannot open " + path.string(), path);
  Bytes bytes(static_cast<size_t>(size));
  if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    throw FileError("Cannot read " + path.string(), path);
  }
  return bytes;
}

namespace {

fs::path TemporaryBeside(const fs::path& path) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
  return path.parent_path() / (path.filename().string() + suffix);
}

bool FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
  fs::path temporary = TemporaryBeside(path);
  std::FILE* file = std::fopen(temporary.string().c_str(), "wb");
  if (!file) throw FileError("Cannot write " + path.string() + ": " + std::strerror(errno), path);
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = FlushToDisk(file) && ok;
  int savedErrno = errno;
  ok = std::fclose(file) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temporary, path, ec);
  if (!ok || ec) {
    fs::remove(temporary, ec);
    throw FileError("Cannot write " + path.string() + ": " + std::strerror(ok ? EIO : savedErrno), path);
  }
}

}  // namespace tessaly
