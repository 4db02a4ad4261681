// The LHA archiver library UNLHA32.DLL, loaded by full path and bound by its
// entry "Unlha".
#pragma once

#include <QLibrary>
#include <filesystem>
#include <string>

namespace tessaly {

class ArchiverLibrary {
 public:
  using UnlhaFunction = int (*)(void* window, const char* commandLine, char* output,
                                unsigned long outputSize);

  enum class LoadResult { kLoaded, kNotLoadable, kNoEntry };
  LoadResult Load(const std::filesystem::path& file);
  bool IsBound() const { return unlha_ != nullptr; }
  // Runs one command line with no output buffer; a non-zero result is a failure.
  int Run(const std::string& commandLine) const;

 private:
  QLibrary library_;
  UnlhaFunction unlha_ = nullptr;
};

}  // namespace tessaly
