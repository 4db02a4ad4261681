/*
 * Reads the mount table into MountEntry records and classifies a path by the mount that holds it.
 * ParseMountTable keeps the device, mount point and file-system type of each well-formed line,
 * with octal escapes undone. MountOf resolves the path and picks the deepest mount point that
 * holds it. TypeOf then maps that mount's device name and file-system type to a DriveType,
 * checking them in a fixed order.
 */
#include "platform/DriveInfo.h"

#include "platform/Paths.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace tessaly {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 2> kCdRomFileSystems = {"iso9660", "udf"};
// Types are matched exactly, so FUSE types other than "fuse.sshfs" count as fixed drives.
constexpr std::array<std::string_view, 11> kRemoteFileSystems = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "fuse.sshfs", "glusterfs"};
constexpr std::array<std::string_view, 2> kRamFileSystems = {"tmpfs", "ramfs"};

template <size_t N>
bool OneOf(std::string_view value, const std::array<std::string_view, N>& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

bool IsFloppyDevice(std::string_view device) {
  return device.starts_with("/dev/fd");
}

// Undoes the octal escapes of the mount table ("\040" for a blank).
std::string Unescape(std::string_view field) {
  std::string out;
  auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
  for (size_t i = 0; i < field.size(); ++i) {
    // Needs three octal digits after the backslash; a backslash at the end or before fewer digits
    // is copied unchanged.
    bool escape = field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
                  isOctal(field[i + 2]) && isOctal(field[i + 3]);
    if (escape) {
      // For example "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

size_t Depth(const fs::path& path) {
  // Counts components: "/mnt/usb" gives 3 ("/", "mnt", "usb").
  return static_cast<size_t>(std::distance(path.begin(), path.end()));
}

}  // namespace

std::vector<MountEntry> ParseMountTable(std::string_view text) {
  std::vector<MountEntry> mounts;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, fileSystem;
    // Lines with fewer than three fields are skipped; options and later fields are ignored.
    if (!(fields >> device >> mountPoint >> fileSystem)) continue;
    fs::path point(Unescape(mountPoint));
    // A mount point that is not absolute after unescaping is skipped.
    if (!point.is_absolute()) continue;
    mounts.push_back(MountEntry{Unescape(device), point.lexically_normal(), Unescape(fileSystem)});
  }
  return mounts;
}

DriveInfo DriveInfo::FromSystem() {
  std::ifstream in("/proc/self/mounts");
  std::stringstream text;
  // An unreadable table yields empty text and so no mounts, after which every path reads as
  // kNoRootDir.
  text << in.rdbuf();
  return DriveInfo(ParseMountTable(text.str()));
}

const MountEntry* DriveInfo::MountOf(const fs::path& path) const {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  // When resolving fails, the path is used as given.
  if (ec) resolved = path;
  resolved = resolved.lexically_normal();
  const MountEntry* best = nullptr;
  // Later mounts over the same point hide earlier ones, hence ">=".
  for (const MountEntry& mount : mounts_) {
    if (ComponentsBelow(resolved, mount.mountPoint) >= 0 &&
        (!best || Depth(mount.mountPoint) >= Depth(best->mountPoint))) {
      best = &mount;
    }
  }
  return best;
}

DriveType DriveInfo::TypeOf(const fs::path& path) const {
  const MountEntry* mount = MountOf(path);
  if (!mount) return DriveType::kNoRootDir;
  // The device is checked before the file-system type, so a floppy is removable whatever its file
  // system.
  if (IsFloppyDevice(mount->device)) return DriveType::kRemovable;
  if (OneOf(mount->fileSystem, kCdRomFileSystems)) return DriveType::kCdRom;
  if (OneOf(mount->fileSystem, kRemoteFileSystems)) return DriveType::kRemote;
  if (OneOf(mount->fileSystem, kRamFileSystems)) return DriveType::kRamDisk;
  // Every other type, unknown ones included, counts as fixed; kUnknown is never returned.
  return DriveType::kFixed;
}

bool DriveInfo::IsFloppy(const fs::path& path) const {
  const MountEntry* mount = MountOf(path);
  return mount && IsFloppyDevice(mount->device);
}

std::vector<fs::path> DriveInfo::FloppyMountPoints() const {
  std::vector<fs::path> points;
  for (const MountEntry& mount : mounts_) {
    // Duplicate mounts of one device are all listed.
    if (IsFloppyDevice(mount.device)) points.push_back(mount.mountPoint);
  }
  return points;
}

}  // namespace tessaly
