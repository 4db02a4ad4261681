// A stand-in for a named mutex: an exclusive flock on a lock file. The system
// releases it when its holder ends, however it ends.
#pragma once

#include <filesystem>
#include <optional>

namespace tessaly {

class NamedMutex {
 public:
  // Takes the lock on `lockFile` (creating the file) without waiting; nothing
  // when another holder has it or the file cannot be opened.
  static std::optional<NamedMutex> TryAcquire(const std::filesystem::path& lockFile);
  // Whether any holder, in this process or another, has the lock now. A lock
  // file that exists but cannot be opened counts as held, so that nobody removes
  // what it guards.
  static bool IsHeld(const std::filesystem::path& lockFile);

  NamedMutex(NamedMutex&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  NamedMutex& operator=(NamedMutex&& other) noexcept;
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;
  ~NamedMutex();

 private:
  explicit NamedMutex(int fd) : fd_(fd) {}
  void Release();

  int fd_;
};

}  // namespace tessaly
