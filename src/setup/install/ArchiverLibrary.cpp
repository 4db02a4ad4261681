/*
 * Loads the archiver library by path and binds its "Unlha" entry, which Run then calls with a
 * command line alone.
 */
#include "setup/install/ArchiverLibrary.h"

namespace tessaly {

ArchiverLibrary::LoadResult ArchiverLibrary::Load(const std::filesystem::path& file) {
  // Cleared first, so a failed reload leaves Run returning -1.
  unlha_ = nullptr;
  library_.setFileName(QString::fromStdString(file.string()));
  if (!library_.load()) return LoadResult::kNotLoadable;
  unlha_ = reinterpret_cast<UnlhaFunction>(library_.resolve("Unlha"));
  return unlha_ ? LoadResult::kLoaded : LoadResult::kNoEntry;
}

int ArchiverLibrary::Run(const std::string& commandLine) const {
  if (!unlha_) return -1;
  return unlha_(nullptr, commandLine.c_str(), nullptr, 0);
}

}  // namespace tessaly
