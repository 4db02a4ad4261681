// File versions: the four 16-bit parts of a version block (signature
// 0xFEEF04BD), read from a Windows PE file's version resource or, for our own
// stand-in programs on other systems, from the same block embedded in the
// binary.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace tessaly {

// Four 16-bit parts, most significant first: 1.2.3.4 is 0x0001000200030004.
constexpr uint64_t MakeFileVersion(uint16_t major, uint16_t minor, uint16_t build, uint16_t revision) {
  return uint64_t(major) << 48 | uint64_t(minor) << 32 | uint64_t(build) << 16 | revision;
}

// The file version of `path`; 0 when the file is missing, unreadable or has
// no version block.
uint64_t ReadFileVersion(const std::filesystem::path& path);

// The same for a file's bytes. A PE file yields the block of its version
// resource (RT_VERSION) only; any other file the first block found in it.
uint64_t ReadFileVersionFromBytes(std::span<const uint8_t> bytes);

// The fixed part of a version resource, laid out as Windows lays it out.
struct FixedFileInfo {
  static constexpr uint32_t kSignature = 0xFEEF04BD;
  static constexpr uint32_t kStructVersion = 0x00010000;

  uint32_t signature = kSignature;
  uint32_t structVersion = kStructVersion;
  uint32_t fileVersionMs = 0;
  uint32_t fileVersionLs = 0;
  uint32_t productVersionMs = 0;
  uint32_t productVersionLs = 0;
  uint32_t fileFlagsMask = 0x3F;
  uint32_t fileFlags = 0;
  uint32_t fileOs = 0x00040004;  // Windows NT, 32-bit
  uint32_t fileType = 1;         // application
  uint32_t fileSubtype = 0;
  uint32_t fileDateMs = 0;
  uint32_t fileDateLs = 0;
};
static_assert(sizeof(FixedFileInfo) == 52);

constexpr FixedFileInfo MakeFixedFileInfo(uint64_t version) {
  FixedFileInfo info;
  info.fileVersionMs = info.productVersionMs = static_cast<uint32_t>(version >> 32);
  info.fileVersionLs = info.productVersionLs = static_cast<uint32_t>(version);
  return info;
}

}  // namespace tessaly

// Embeds a version block in the program or library that uses it, once, at
// namespace scope in one source file:
//
//   #include "core/project/FileVersion.h"
//   TESSALY_EMBED_FILE_VERSION(1, 12, 0, 3);
//
// ReadFileVersion of the built file then yields 1.12.0.3. Only the header is
// needed; nothing has to be linked.
#define TESSALY_EMBED_FILE_VERSION(major, minor, build, revision)                   \
  extern const ::tessaly::FixedFileInfo tessalyEmbeddedFileVersion;                 \
  __attribute__((used)) const ::tessaly::FixedFileInfo tessalyEmbeddedFileVersion = \
      ::tessaly::MakeFixedFileInfo(::tessaly::MakeFileVersion(major, minor, build, revision))
