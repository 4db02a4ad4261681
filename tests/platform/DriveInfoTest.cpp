/*
 * Checks that mount table text is parsed into device, mount point and file system entries, with
 * malformed lines dropped. It also checks that a path's drive type, floppy flag and readiness come
 * from the deepest mount that holds it. A table with no mounts leaves every path without a root
 * and not ready. The last test asks the running system's own table for the root.
 */
#include <gtest/gtest.h>

#include "platform/DriveInfo.h"

namespace tessaly {
namespace {

// Mount points below /nonexistent-tessaly keep the lookups away from the real
// file system's symbolic links.
const char* const kMounts =
    "/dev/sda1 / ext4 rw,relatime 0 0\n"
    "tmpfs /nonexistent-tessaly/run tmpfs rw 0 0\n"
    "/dev/fd0 /nonexistent-tessaly/media/floppy vfat rw 0 0\n"
    "/dev/sr0 /nonexistent-tessaly/media/cd\\040rom iso9660 ro 0 0\n"
    "/dev/sr1 /nonexistent-tessaly/media/dvd udf ro 0 0\n"
    "server:/export /nonexistent-tessaly/net nfs4 rw 0 0\n"
    "/dev/sdb1 /nonexistent-tessaly/media/floppy/stick ext4 rw 0 0\n"
    "garbage line\n"
    "proc relative proc rw 0 0\n";

TEST(DriveInfo, ParsesTheMountTable) {
  auto mounts = ParseMountTable(kMounts);
  // Seven of the nine lines are kept in order: the line with too few fields and the one whose
  // mount point is not absolute are dropped.
  ASSERT_EQ(mounts.size(), 7u);
  EXPECT_EQ(mounts[3].device, "/dev/sr0");
  // The escape \040 in the mount point becomes a space.
  EXPECT_EQ(mounts[3].mountPoint, "/nonexistent-tessaly/media/cd rom");
  EXPECT_EQ(mounts[3].fileSystem, "iso9660");
}

TEST(DriveInfo, TypesFollowTheMountThatHoldsThePath) {
  DriveInfo drives(ParseMountTable(kMounts));
  struct Case {
    const char* path;
    DriveType type;
    bool floppy;
  } cases[] = {
      {"/nonexistent-tessaly/media/floppy", DriveType::kRemovable, true},
      {"/nonexistent-tessaly/media/floppy/Games/", DriveType::kRemovable, true},
      {"/nonexistent-tessaly/media/floppy/stick/x", DriveType::kFixed, false},  // deeper mount wins
      {"/nonexistent-tessaly/media/floppyx", DriveType::kFixed, false},  // a name, not a folder, prefix
      {"/nonexistent-tessaly/media/cd rom/setup", DriveType::kCdRom, false},
      {"/nonexistent-tessaly/media/dvd", DriveType::kCdRom, false},
      {"/nonexistent-tessaly/net/share", DriveType::kRemote, false},
      {"/nonexistent-tessaly/run/x", DriveType::kRamDisk, false},
      {"/nonexistent-tessaly/home", DriveType::kFixed, false},
  };
  // Every listed path lies under some mount, at least the root, so each is ready.
  for (const Case& c : cases) {
    EXPECT_EQ(drives.TypeOf(c.path), c.type) << c.path;
    EXPECT_EQ(drives.IsFloppy(c.path), c.floppy) << c.path;
    EXPECT_TRUE(drives.IsReady(c.path)) << c.path;
  }
  // Only the floppy mount point itself is listed, not the mount nested below it.
  EXPECT_EQ(drives.FloppyMountPoints(),
            (std::vector<std::filesystem::path>{"/nonexistent-tessaly/media/floppy"}));
}

TEST(DriveInfo, WithoutAMountNothingIsReady) {
  DriveInfo none({});
  // With no mount at all no path has a root, so its type is kNoRootDir.
  EXPECT_EQ(none.TypeOf("/anything"), DriveType::kNoRootDir);
  EXPECT_FALSE(none.IsReady("/anything"));
  EXPECT_TRUE(none.FloppyMountPoints().empty());
}

TEST(DriveInfo, TheRunningSystemHasARoot) {
  EXPECT_TRUE(DriveInfo::FromSystem().IsReady("/"));
}

}  // namespace
}  // namespace tessaly
