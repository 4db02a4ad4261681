// Whole-file reading and atomic writing of data files.
#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>

#include "core/storage/StreamUtils.h"

namespace tessaly {

// A file that could not be read or written; the message names the file and the reason.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& message, std::filesystem::path path)
      : std::runtime_error(message), path_(std::move(path)) {}
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Reads a whole file; refuses files larger than `maxSize` bytes.
Bytes ReadWholeFile(const std::filesystem::path& path, uintmax_t maxSize = uintmax_t(1) << 30);

// Writes to a temporary file beside `path`, flushes it to disk and renames it
// over `path`. On failure the old file is untouched and FileError is thrown.
// The replaced file's permission bits are kept; when `path` is a symbolic
// link, its target is replaced and the link stays. Temporary files of earlier
// saves of the same file that were killed part-way are removed first.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace tessaly
