// File versions from PE version resources and from blocks embedded in other
// binaries. The PE images are laid out here by hand from the published PE
// format: DOS header, PE signature, COFF header, optional header with its
// data directories, one ".rsrc" section with a three-level resource tree.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/project/FileVersion.h"

// Gives this test binary its own version block, which FilesOnDisk reads back through
// /proc/self/exe.
TESSALY_EMBED_FILE_VERSION(1, 12, 0, 3);

namespace tessaly {
namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian store that grows the buffer first, so the builders can write past its current end
// in any order; only the low 16 bits of v are kept.
void Put16(Bytes& b, size_t at, uint32_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// The one section sits at RVA 0x1000 and file offset 0x200. The header buffer is exactly 0x200
// bytes, so the appended resource bytes land where the section header says, and section offset x
// is RVA 0x1000 + x.
constexpr uint32_t kSectionRva = 0x1000;
constexpr size_t kSectionFile = 0x200;
constexpr uint64_t kVersion = MakeFileVersion(1, 12, 0, 3);

// The defaults describe a valid image, and each test case changes one field to break one step of
// the lookup. Type 16 is the version resource type, and resources are data directory 2, so a count
// of 2 leaves them out.
struct PeLayout {
  bool pe32Plus = false;
  uint32_t directoryCount = 16;
  uint32_t resourceType = 16;
  uint32_t resourceRva = kSectionRva;
  uint32_t signature = FixedFileInfo::kSignature;
  uint32_t languageEntry = 0x48;  // offset of the data entry inside the section
};

Bytes MakePe(const PeLayout& layout) {
  Bytes b(kSectionFile, 0);
  b[0] = 'M', b[1] = 'Z';
  Put32(b, 0x3C, 0x40);
  Put32(b, 0x40, 0x00004550);
  const size_t coff = 0x44, optional = coff + 20;
  // PE32+ has a 240-byte optional header with its directories 112 bytes in, and PE32 has 224 and
  // 96. The directory count is the dword just before the directories, and entries are 8 bytes
  // each, so the resource directory sits at +16 and +20.
  const uint32_t optionalSize = layout.pe32Plus ? 240 : 224;
  Put16(b, coff, layout.pe32Plus ? 0x8664 : 0x14C);
  Put16(b, coff + 2, 1);  // one section
  Put16(b, coff + 16, optionalSize);
  Put16(b, optional, layout.pe32Plus ? 0x20B : 0x10B);
  const size_t directories = optional + (layout.pe32Plus ? 112 : 96);
  Put32(b, directories - 4, layout.directoryCount);
  Put32(b, directories + 16, layout.resourceRva);
  Put32(b, directories + 20, 0x100);
  const size_t section = optional + optionalSize;
  std::memcpy(&b[section], ".rsrc", 5);
  Put32(b, section + 8, 0x100);
  Put32(b, section + 12, kSectionRva);
  Put32(b, section + 16, 0x100);
  Put32(b, section + 20, kSectionFile);

  // Three one-entry directories, each a 16-byte header with its id-entry count at +14, followed by
  // an id and a target. A target with the high bit set is a subdirectory: the type is at 0x00,
  // name 1 at 0x18, language 0x409 at 0x30, and the data entry at 0x48.
  Bytes r(0x100, 0);
  auto directory = [&](size_t at, uint32_t id, uint32_t target) {
    Put16(r, at + 14, 1);
    Put32(r, at + 16, id);
    Put32(r, at + 20, target);
  };
  directory(0x00, layout.resourceType, 0x80000000u | 0x18);
  directory(0x18, 1, 0x80000000u | 0x30);
  directory(0x30, 0x409, layout.languageEntry);
  // The data entry gives the block's RVA and its 92 bytes: a 40-byte header holding the UTF-16 key
  // and padding, then the 52-byte fixed info with signature, struct version, and the version's
  // high and low dwords.
  const uint32_t info = 0x58;
  Put32(r, 0x48, kSectionRva + info);
  Put32(r, 0x4C, 40 + 52);
  Put16(r, info, 40 + 52);
  Put16(r, info + 2, 52);
  const char* key = "VS_VERSION_INFO";
  for (size_t i = 0; key[i]; ++i) Put16(r, info + 6 + 2 * i, uint8_t(key[i]));
  Put32(r, info + 40, layout.signature);
  Put32(r, info + 44, FixedFileInfo::kStructVersion);
  Put32(r, info + 48, uint32_t(kVersion >> 32));
  Put32(r, info + 52, uint32_t(kVersion));
  b.insert(b.end(), r.begin(), r.end());
  return b;
}

TEST(ReadFileVersion, VersionResourceOfPeFiles) {
  struct Case {
    const char* name;
    std::function<void(PeLayout&)> change;
    uint64_t expected;
  };
  const Case kCases[] = {
      {"pe32", [](PeLayout&) {}, kVersion},
      {"pe32_plus", [](PeLayout& l) { l.pe32Plus = true; }, kVersion},
      {"no_resource_directory", [](PeLayout& l) { l.directoryCount = 2; }, 0},
      {"resources_outside_sections", [](PeLayout& l) { l.resourceRva = 0x9000; }, 0},
      {"no_version_resource", [](PeLayout& l) { l.resourceType = 3; }, 0},
      {"wrong_signature", [](PeLayout& l) { l.signature = 0x12345678; }, 0},
      {"entry_past_the_end", [](PeLayout& l) { l.languageEntry = 0x7FFFFFF0; }, 0},
      {"directory_where_data_belongs", [](PeLayout& l) { l.languageEntry = 0x80000000u | 0x30; }, 0},
  };
  for (const Case& c : kCases) {
    PeLayout layout;
    c.change(layout);
    EXPECT_EQ(ReadFileVersionFromBytes(MakePe(layout)), c.expected) << c.name;
  }
}

// Every prefix, in steps of 7 bytes up to where the version data ends (0x200 + 0x58 + 92), must
// give 0.
TEST(ReadFileVersion, TruncatedPeFilesHaveNoVersion) {
  Bytes pe = MakePe({});
  const size_t versionDataEnd = kSectionFile + 0x58 + 40 + 52;
  for (size_t size = 0; size < versionDataEnd; size += 7) {
    uint64_t version = ReadFileVersionFromBytes(std::span(pe.data(), size));
    EXPECT_EQ(version, 0u) << size;
  }
}

// A decoy sits at offset 13 and the real block at offset 501, both in 0x90 filler. Cutting the
// file 20 bytes into the block, or passing no bytes at all, gives 0.
TEST(ReadFileVersion, BlockEmbeddedInOtherBinaries) {
  Bytes file(1001, 0x90);
  FixedFileInfo info = MakeFixedFileInfo(MakeFileVersion(2, 0, 7, 65535));
  Bytes block(sizeof info);
  std::memcpy(block.data(), &info, sizeof info);
  // A lone signature without the structure version is not a block.
  const uint8_t decoy[] = {0xBD, 0x04, 0xEF, 0xFE, 0, 0, 0, 0};
  file.insert(file.begin() + 13, std::begin(decoy), std::end(decoy));
  file.insert(file.begin() + 501, block.begin(), block.end());
  EXPECT_EQ(ReadFileVersionFromBytes(file), MakeFileVersion(2, 0, 7, 65535));
  file.resize(501 + 20);  // block cut short
  EXPECT_EQ(ReadFileVersionFromBytes(file), 0u);
  EXPECT_EQ(ReadFileVersionFromBytes({}), 0u);
}

TEST(ReadFileVersion, FilesOnDisk) {
  EXPECT_EQ(ReadFileVersion("/proc/self/exe"), MakeFileVersion(1, 12, 0, 3));  // the embedding helper
  EXPECT_EQ(ReadFileVersion(std::filesystem::temp_directory_path() / "no-such-file-for-tessaly.exe"), 0u);
  auto path =
      std::filesystem::temp_directory_path() / ("tessaly-version-" + std::to_string(::getpid()) + ".dll");
  Bytes pe = MakePe({});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pe.data()), pe.size());
  EXPECT_EQ(ReadFileVersion(path), kVersion);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tessaly
