/*
 * Reads a file version (four 16-bit parts in one 64-bit value) from a file's bytes. A PE file is
 * walked through its headers: the section table turns the resource directory's address into a file
 * offset, and the resource tree is followed down type 16, then the first name, then the first
 * language, to a version block whose fixed part holds the version. Any other file is scanned for
 * the first valid fixed block. Every read goes through Bounded, so damaged or truncated data gives
 * nullopt at some step, which the public functions turn into 0.
 */
#include "core/project/FileVersion.h"

#include <cstring>
#include <optional>

#include "core/storage/FileIo.h"

namespace tessaly {

namespace {

// 1 << 29 bytes is 512 MiB; ReadFileVersion hands this limit to ReadWholeFile.
constexpr uintmax_t kMaxFileSize = uintmax_t(1) << 29;
constexpr uint32_t kResourceTypeVersion = 16;
constexpr uint32_t kHighBit = 0x80000000u;

// Little-endian reads that fail (nullopt) instead of leaving the bytes.
class Bounded {
 public:
  explicit Bounded(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool Has(uint64_t offset, uint64_t size) const {
    // Checking offset first keeps `bytes_.size() - offset` from wrapping below zero; e.g. with 10
    // bytes, Has(8, 4) is false because 4 > 10 - 8.
    return offset <= bytes_.size() && size <= bytes_.size() - offset;
  }
  std::optional<uint32_t> U16(uint64_t offset) const {
    if (!Has(offset, 2)) return std::nullopt;
    return uint32_t(bytes_[offset]) | uint32_t(bytes_[offset + 1]) << 8;
  }
  std::optional<uint32_t> U32(uint64_t offset) const {
    if (!Has(offset, 4)) return std::nullopt;
    uint32_t value;
    std::memcpy(&value, bytes_.data() + offset, 4);
    return value;
  }
  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  std::span<const uint8_t> bytes_;
};

std::optional<uint64_t> VersionFromBlock(const Bounded& data, uint64_t offset) {
  // The whole 52-byte fixed block must fit, not just the four fields read here.
  if (!data.Has(offset, sizeof(FixedFileInfo))) return std::nullopt;
  auto signature = data.U32(offset);
  auto structVersion = data.U32(offset + 4);
  auto ms = data.U32(offset + 8);
  auto ls = data.U32(offset + 12);
  if (!signature || !structVersion || !ms || !ls) return std::nullopt;
  if (*signature != FixedFileInfo::kSignature || *structVersion != FixedFileInfo::kStructVersion)
    return std::nullopt;
  // The high 32 bits of the result are the file version's most significant word: a block with ms
  // 0x00010002 and ls 0x00030004 gives 1.2.3.4.
  return uint64_t(*ms) << 32 | *ls;
}

// The sections of a PE file, to turn resource addresses into file offsets.
struct PeImage {
  uint64_t sectionTable = 0;
  uint32_t sectionCount = 0;
  uint32_t resourceRva = 0;
};

// The 32-bit value at 0x3C gives the offset of the PE signature; both reads are bounded, so a
// short file is simply not a PE file.
bool IsPeFile(const Bounded& file) {
  auto mz = file.U16(0);
  auto peOffset = file.U32(0x3C);
  if (!mz || *mz != 0x5A4D || !peOffset) return false;
  auto peSignature = file.U32(*peOffset);
  return peSignature && *peSignature == 0x00004550;
}

// Nullopt when the headers are damaged or name no resources.
std::optional<PeImage> ReadPeHeaders(const Bounded& file) {
  // Unchecked dereference: only called after IsPeFile has succeeded, which proves this read is in
  // range.
  uint32_t peOffset = *file.U32(0x3C);
  uint64_t coff = uint64_t(peOffset) + 4;
  auto sectionCount = file.U16(coff + 2);
  auto optionalSize = file.U16(coff + 16);
  uint64_t optional = coff + 20;
  auto magic = file.U16(optional);
  if (!sectionCount || !optionalSize || !magic) return std::nullopt;
  // The two magic values select the two optional-header layouts, whose data-directory tables start
  // 96 or 112 bytes in; any other magic rejects the file.
  uint64_t directories = *magic == 0x10B ? optional + 96 : *magic == 0x20B ? optional + 112 : 0;
  if (directories == 0) return std::nullopt;
  // The directory count sits just before the table. The resource entry is the third 8-byte entry,
  // so fewer than 3 directories, or an entry past the declared optional-header size, means no
  // resources.
  auto directoryCount = file.U32(directories - 4);
  const uint64_t resourceEntry = directories + 2 * 8;
  if (!directoryCount || *directoryCount < 3 || resourceEntry + 8 > optional + *optionalSize)
    return std::nullopt;
  auto resourceRva = file.U32(resourceEntry);
  if (!resourceRva || *resourceRva == 0) return std::nullopt;
  // The section table starts right after the optional header.
  return PeImage{optional + *optionalSize, *sectionCount, *resourceRva};
}

std::optional<uint64_t> RvaToOffset(const Bounded& file, const PeImage& image, uint32_t rva) {
  for (uint32_t i = 0; i < image.sectionCount; ++i) {
    uint64_t header = image.sectionTable + uint64_t(i) * 40;
    auto virtualSize = file.U32(header + 8);
    auto virtualAddress = file.U32(header + 12);
    auto rawSize = file.U32(header + 16);
    auto rawPointer = file.U32(header + 20);
    if (!virtualSize || !virtualAddress || !rawSize || !rawPointer) return std::nullopt;
    // The address must fall inside the section's raw data, so the offset stays within bytes that
    // exist in the file; e.g. a section at 0x2000 with raw pointer 0x400 maps rva 0x2010 to offset
    // 0x410. The first matching section wins.
    if (rva >= *virtualAddress && rva - *virtualAddress < *rawSize)
      return uint64_t(*rawPointer) + (rva - *virtualAddress);
  }
  return std::nullopt;
}

// The offset field of the directory entry that matches `id` (or the first
// entry when `id` is empty), relative to the resource root.
std::optional<uint32_t> FindResourceEntry(const Bounded& file, uint64_t directory,
                                          std::optional<uint32_t> id) {
  // A resource directory has a 16-byte header whose last two 16-bit fields count named and
  // numbered entries; the 8-byte entries of both kinds follow it.
  auto named = file.U16(directory + 12);
  auto numbered = file.U16(directory + 14);
  if (!named || !numbered) return std::nullopt;
  for (uint32_t i = 0; i < *named + *numbered; ++i) {
    uint64_t entry = directory + 16 + uint64_t(i) * 8;
    auto name = file.U32(entry);
    auto target = file.U32(entry + 4);
    if (!name || !target) return std::nullopt;
    // The raw name field is compared, so a named entry never matches a numeric id such as 16.
    if (!id || *name == *id) return *target;
  }
  return std::nullopt;
}

// Type 16 (RT_VERSION), then its first name and its first language.
std::optional<uint64_t> VersionFromPe(const Bounded& file, const PeImage& image) {
  auto root = RvaToOffset(file, image, image.resourceRva);
  if (!root) return std::nullopt;
  uint64_t directory = *root;
  const std::optional<uint32_t> path[] = {kResourceTypeVersion, std::nullopt, std::nullopt};
  uint32_t target = 0;
  for (size_t level = 0; level < std::size(path); ++level) {
    auto found = FindResourceEntry(file, directory, path[level]);
    // The high bit of an entry's offset marks a subdirectory. The first two levels must be
    // subdirectories and the last must be a data entry; any other shape is rejected.
    bool isDirectory = found && (*found & kHighBit);
    if (!found || isDirectory != (level + 1 < std::size(path))) return std::nullopt;
    target = *found & ~kHighBit;
    // Offsets in the tree are relative to the root directory, not to the current one.
    directory = *root + target;
  }
  // The leaf is a data entry: the data's address (an RVA, mapped again through the sections) and
  // its size.
  auto dataRva = file.U32(*root + target);
  auto dataSize = file.U32(*root + target + 4);
  if (!dataRva || !dataSize) return std::nullopt;
  auto data = RvaToOffset(file, image, *dataRva);
  if (!data || !file.Has(*data, *dataSize)) return std::nullopt;

  // VS_VERSIONINFO: length, value length, type, the key "VS_VERSION_INFO" in
  // UTF-16 with its terminator, padding to 4 bytes, then the fixed block.
  Bounded block(file.Bytes().subspan(*data, *dataSize));
  auto valueLength = block.U16(2);
  if (!valueLength || *valueLength < sizeof(FixedFileInfo)) return std::nullopt;
  uint64_t at = 6;
  // Skips the UTF-16 key unit by unit from offset 6 up to its zero terminator; a key with no
  // terminator ends at the block's end and the fixed-block read then fails.
  for (auto unit = block.U16(at); unit && *unit != 0; unit = block.U16(at)) at += 2;
  // Steps past the terminator and rounds up to 4: the header's 6 bytes plus the 15 key units put
  // the terminator at 36, and 36 + 2 = 38 rounds to 40.
  return VersionFromBlock(block, (at + 2 + 3) & ~uint64_t(3));
}

std::optional<uint64_t> ScanForBlock(const Bounded& file) {
  // The bytes of FixedFileInfo::kSignature in little-endian order.
  const uint8_t signature[4] = {0xBD, 0x04, 0xEF, 0xFE};
  std::span<const uint8_t> bytes = file.Bytes();
  if (bytes.size() < 4) return std::nullopt;
  const uint8_t* last = bytes.data() + bytes.size() - 4;
  for (const uint8_t* at = bytes.data(); at <= last; ++at) {
    // memchr jumps to the next candidate first byte. A match whose following words fail
    // VersionFromBlock does not end the search, so the first valid block is returned.
    at = static_cast<const uint8_t*>(std::memchr(at, signature[0], static_cast<size_t>(last - at) + 1));
    if (!at) break;
    if (std::memcmp(at, signature, 4) == 0) {
      if (auto version = VersionFromBlock(file, static_cast<uint64_t>(at - bytes.data()))) return version;
    }
  }
  return std::nullopt;
}

}  // namespace

uint64_t ReadFileVersionFromBytes(std::span<const uint8_t> bytes) {
  Bounded file(bytes);
  // Only non-PE files are scanned; a PE file with damaged headers or no version resource yields 0
  // instead.
  if (!IsPeFile(file)) return ScanForBlock(file).value_or(0);
  auto image = ReadPeHeaders(file);
  return image ? VersionFromPe(file, *image).value_or(0) : 0;
}

uint64_t ReadFileVersion(const std::filesystem::path& path) {
  try {
    Bytes bytes = ReadWholeFile(path, kMaxFileSize);
    return ReadFileVersionFromBytes(bytes);
  } catch (const FileError&) {
    return 0;
  }
}

}  // namespace tessaly
