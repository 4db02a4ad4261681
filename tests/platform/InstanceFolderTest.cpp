/*
 * Checks InstanceFolder::Create. Each call makes a distinct folder directly under the base, named
 * with the prefix, with mode 0700 and a held lock file beside it. Create also sweeps away folders
 * of ended instances, those with a lock file that no one holds. It leaves running instances,
 * folders without a lock file, other prefixes and the targets of links alone.
 */
#include "platform/InstanceFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

TEST(InstanceFolder, IsPrivateUnpredictableAndLocked) {
  test::ScratchFolder scratch;
  auto first = InstanceFolder::Create(scratch.Path(), "Quillon-");
  auto second = InstanceFolder::Create(scratch.Path(), "Quillon-");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->Path(), second->Path());
  for (const auto* instance : {&*first, &*second}) {
    struct stat info {};
    // lstat rather than stat, so a link in the folder's place would fail S_ISDIR.
    ASSERT_EQ(lstat(instance->Path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Only the permission bits are compared: no access for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(instance->Path().parent_path(), scratch.Path());
    EXPECT_TRUE(instance->Path().filename().string().starts_with("Quillon-"));
    EXPECT_TRUE(NamedMutex::IsHeld(InstanceFolder::LockFileOf(instance->Path())));
  }
  // A later instance's sweep leaves running instances alone.
  auto third = InstanceFolder::Create(scratch.Path(), "Quillon-");
  ASSERT_TRUE(third);
  // Both survive the third Create's sweep because their lock files are still held.
  EXPECT_TRUE(fs::is_directory(first->Path()) && fs::is_directory(second->Path()));

  const fs::path path = first->Path();
  // Remove deletes both the folder and its lock file.
  first->Remove();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(InstanceFolder::LockFileOf(path)));
}

// Quillon-ended has an unheld lock, Quillon-starting has none, Other-ended has the wrong prefix,
// and Quillon-link is a link to outside whose lock is unheld.
TEST(InstanceFolder, SweepRemovesEndedInstancesOnly) {
  test::ScratchFolder scratch;
  const fs::path base = scratch.Path();
  fs::create_directories(base / "Quillon-ended" / "TARN_TEMP");
  std::ofstream(base / "Quillon-ended.lock") << "";
  fs::create_directories(base / "Quillon-starting");  // no lock file yet: being made right now
  fs::create_directories(base / "Other-ended");
  std::ofstream(base / "Other-ended.lock") << "";
  fs::create_directories(base / "outside" / "keep");
  fs::create_directory_symlink(base / "outside", base / "Quillon-link");
  std::ofstream(base / "Quillon-link.lock") << "";

  auto instance = InstanceFolder::Create(base, "Quillon-");
  ASSERT_TRUE(instance);
  EXPECT_FALSE(fs::exists(base / "Quillon-ended"));
  EXPECT_FALSE(fs::exists(base / "Quillon-ended.lock"));
  EXPECT_TRUE(fs::exists(base / "Quillon-starting"));
  EXPECT_TRUE(fs::exists(base / "Other-ended"));
  EXPECT_TRUE(fs::exists(base / "outside" / "keep"));
}

TEST(InstanceFolder, ABaseThatCannotBeWrittenGivesNothing) {
  // Nothing can be created under /proc/self, so Create returns an empty result instead of
  // throwing.
  EXPECT_FALSE(InstanceFolder::Create("/proc/self/no-such-folder", "Quillon-"));
}

}  // namespace
}  // namespace tessaly
