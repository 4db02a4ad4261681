#include "core/project/DamagedFiles.h"

#include "core/storage/FileIo.h"

namespace tessaly {

namespace fs = std::filesystem;

fs::path DamagedCopyName(const fs::path& file) {
  const std::string base = file.filename().string() + ".damaged";
  fs::path candidate = file.parent_path() / base;
  std::error_code ec;
  for (int number = 2; fs::exists(fs::symlink_status(candidate, ec)); ++number) {
    candidate = file.parent_path() / (base + std::to_string(number));
  }
  return candidate;
}

fs::path KeepDamagedCopy(const fs::path& file) {
  const fs::path kept = DamagedCopyName(file);
  // Written through a temporary file: a failed copy leaves no half file behind.
  WriteFileAtomically(kept, ReadWholeFile(file));
  return kept;
}

}  // namespace tessaly
