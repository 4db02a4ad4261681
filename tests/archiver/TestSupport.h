// Helpers of the archiver tests: temporary folders, folder snapshots, the
// exported entry point loaded like its callers load it, and outside tools.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

namespace tessaly::lha::testing {

namespace fs = std::filesystem;

// A fresh folder below the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::random_device device;
    path_ =
        fs::temp_directory_path() / ("tessaly-lha-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Everything below a folder: "name/" for folders, "name" -> mode and content
// for files (content only when `withModes` is false).
inline std::map<std::string, std::string> Snapshot(const fs::path& root, bool withModes = true) {
  std::map<std::string, std::string> tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    std::string name = fs::relative(it->path(), root).string();
    struct stat info;
    lstat(it->path().c_str(), &info);
    if (S_ISDIR(info.st_mode)) {
      tree[name + "/"] = "";
    } else {
      tree[name] = (withModes ? std::to_string(info.st_mode & 0777) + ":" : "") + ReadText(it->path());
    }
  }
  return tree;
}

// The archiver's "Unlha", bound by name from the built UNLHA32.DLL.
inline int CallUnlha(const std::string& commandLine, char* output = nullptr, unsigned long outputSize = 0) {
  using UnlhaFunction = int (*)(void*, const char*, char*, unsigned long);
  static void* library = dlopen(UNLHA32_PATH, RTLD_NOW | RTLD_LOCAL);
  static auto function = library ? reinterpret_cast<UnlhaFunction>(dlsym(library, "Unlha")) : nullptr;
  if (!function) ADD_FAILURE() << "cannot bind Unlha from " << UNLHA32_PATH << ": " << dlerror();
  return function ? function(nullptr, commandLine.c_str(), output, outputSize) : -1;
}

inline bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command in `folder`; returns its exit status.
inline int RunIn(const fs::path& folder, const std::string& command) {
  return std::system(("cd '" + folder.string() + "' && " + command + " >/dev/null 2>&1").c_str());
}

}  // namespace tessaly::lha::testing
