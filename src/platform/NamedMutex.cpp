/*
 * Implements the lock as a flock on an open descriptor. A flock belongs to the open file, so even
 * a second open within the same process conflicts with a lock already held.
 */
#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tessaly {

namespace {
// An open descriptor holding the lock, or -1.
int LockedDescriptor(const std::filesystem::path& lockFile, int openFlags) {
  // Mode 0600 applies only when O_CREAT makes the file. O_CLOEXEC keeps child programs from
  // inheriting the descriptor, and with it the lock.
  int fd = open(lockFile.c_str(), openFlags | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // LOCK_NB makes a taken lock fail at once instead of waiting.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}
}  // namespace

std::optional<NamedMutex> NamedMutex::TryAcquire(const std::filesystem::path& lockFile) {
  int fd = LockedDescriptor(lockFile, O_CREAT);
  if (fd < 0) return std::nullopt;
  return NamedMutex(fd);
}

bool NamedMutex::IsHeld(const std::filesystem::path& lockFile) {
  std::error_code ec;
  if (!std::filesystem::exists(lockFile, ec)) return false;
  int fd = LockedDescriptor(lockFile, 0);
  // Any failure to open or to lock counts as held. A successful test lock is dropped again at once
  // by close.
  if (fd < 0) return true;
  close(fd);
  return false;
}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept {
  if (this != &other) {
    // The lock held before is dropped before this object takes over the other's descriptor.
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

NamedMutex::~NamedMutex() {
  Release();
}

void NamedMutex::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace tessaly
