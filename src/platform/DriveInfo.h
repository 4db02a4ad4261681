// Drive types from the system's mount table: what holds a path, and whether it
// is a floppy disk, a CD-ROM, a network share and so on.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// The drive types of the Windows API, with its numbers.
enum class DriveType : int {
  kUnknown = 0,
  kNoRootDir = 1,
  kRemovable = 2,
  kFixed = 3,
  kRemote = 4,
  kCdRom = 5,
  kRamDisk = 6,
};

struct MountEntry {
  std::string device;
  std::filesystem::path mountPoint;
  std::string fileSystem;
};

// Lines of /proc/mounts (device, mount point, file-system type, …; blanks in
// names written as octal escapes such as "\040"). Malformed lines are skipped.
std::vector<MountEntry> ParseMountTable(std::string_view text);

class DriveInfo {
 public:
  explicit DriveInfo(std::vector<MountEntry> mounts) : mounts_(std::move(mounts)) {}
  // The mounts of the running system.
  static DriveInfo FromSystem();

  // The mount that holds `path` (the deepest mount point above it), or null.
  const MountEntry* MountOf(const std::filesystem::path& path) const;
  // A floppy is a mount of a /dev/fd* device; a CD-ROM one of iso9660 or udf.
  DriveType TypeOf(const std::filesystem::path& path) const;
  bool IsFloppy(const std::filesystem::path& path) const;
  // A path is on a ready drive when some mount holds it.
  bool IsReady(const std::filesystem::path& path) const { return MountOf(path) != nullptr; }
  // The mount points of floppy disks, in mount-table order.
  std::vector<std::filesystem::path> FloppyMountPoints() const;

 private:
  std::vector<MountEntry> mounts_;
};

}  // namespace tessaly
