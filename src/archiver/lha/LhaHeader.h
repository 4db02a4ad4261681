// Entry headers of LHA archives: reading levels 0, 1 and 2, writing level 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archiver/lha/ByteStreams.h"

namespace tessaly::lha {

// Unix file type bits of the permission field.
constexpr uint16_t kUnixTypeMask = 0170000;
constexpr uint16_t kUnixRegular = 0100000;
constexpr uint16_t kUnixDirectory = 0040000;

struct EntryHeader {
  std::string method;  // five characters, "-lh5-", "-lhd-" for a folder
  uint64_t packedSize = 0;
  uint64_t originalSize = 0;
  int64_t modified = 0;  // seconds since 1970 (UTC)
  uint16_t crc = 0;      // CRC-16 of the original data
  uint8_t level = 2;
  uint8_t osId = 'U';
  // Path bytes exactly as stored, parts joined by '/'; no code-page
  // conversion either way (we write the file system's names, UTF-8 on
  // Linux). Folder entries carry no trailing separator.
  std::string path;
  std::optional<uint16_t> unixMode;  // type and permission bits
  bool hasSymlinkTarget = false;     // "name|target" of Unix archivers

  bool IsDirectory() const { return method == "-lhd-"; }
};

// Reads the next header. Returns nullopt at the end mark or the end of the
// source; throws LhaError (damaged or unsupported) for anything else.
std::optional<EntryHeader> ReadEntryHeader(ByteSource& source);

// A level-2 header ("U" system, Unix permission extension) with its CRC.
std::vector<uint8_t> WriteLevel2Header(const EntryHeader& header);

}  // namespace tessaly::lha
