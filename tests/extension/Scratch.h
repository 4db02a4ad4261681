// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace kestrel::test {

class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-test-XXXXXX").string();
    // `mkdtemp` replaces the X's in place through `pattern.data()`. On failure `path_` stays
    // empty, and the destructor then removes nothing.
    path_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  ~Scratch() {
    std::error_code ec;
    // Errors go into `ec`, so a failed removal never throws from the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // Copying is deleted, so each folder has one owner and is removed once.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace kestrel::test
