// A private working folder for one running instance of a program, with a lock
// that marks it as in use and a sweep of the folders of instances that ended.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/NamedMutex.h"

namespace tessaly {

class InstanceFolder {
 public:
  // Removes the folders "<prefix>…" under `base` whose instance ended (their
  // lock file is free), then makes a new folder there with an unpredictable
  // name, readable only by its owner, and takes its lock. Nothing when the
  // folder cannot be made.
  static std::optional<InstanceFolder> Create(const std::filesystem::path& base, const std::string& prefix);

  // The lock file that marks `folder` as in use: "<folder>.lock" beside it.
  static std::filesystem::path LockFileOf(const std::filesystem::path& folder);

  const std::filesystem::path& Path() const { return folder_; }
  // Deletes the folder with everything in it, then its lock file.
  void Remove();

 private:
  InstanceFolder(std::filesystem::path folder, NamedMutex lock)
      : folder_(std::move(folder)), lock_(std::move(lock)) {}

  std::filesystem::path folder_;
  std::optional<NamedMutex> lock_;
};

// Where instance folders go: the user's private runtime folder, or the user's
// cache folder when the system has none.
std::filesystem::path PrivateInstanceBase();

}  // namespace tessaly
