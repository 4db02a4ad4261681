/*
 * Checks the path helpers. AddTrailingDelimiter adds one separator at most, the editor and system
 * temp folders end in a separator, and TempFolder appends TARN_TEMP. It also checks how
 * ComponentsBelow counts levels, how paths from Windows resolve regardless of letter case, and
 * that EnsureFolder creates nested folders.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileUtils.h"
#include "platform/Paths.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

TEST(Paths, AddTrailingDelimiter) {
  EXPECT_EQ(AddTrailingDelimiter(std::string("/games/Project1")), "/games/Project1/");
  EXPECT_EQ(AddTrailingDelimiter(std::string("/games/Project1/")), "/games/Project1/");
  EXPECT_EQ(AddTrailingDelimiter(fs::path("/games")).string(), "/games/");
}

TEST(Paths, FoldersEndInASeparator) {
  EXPECT_EQ(EditorFolder().string().back(), '/');
  // EditorFolder is expected to be the folder that holds the test_platform binary.
  EXPECT_TRUE(fs::exists(EditorFolder() / "test_platform"));
  EXPECT_EQ(SystemTempFolder().string().back(), '/');
  // The result has no trailing separator, whether or not the input had one.
  EXPECT_EQ(TempFolder("/tmp/work").string(), "/tmp/work/TARN_TEMP");
  EXPECT_EQ(TempFolder("/tmp/work/").string(), "/tmp/work/TARN_TEMP");
}

// A path is counted in components below the folder, trailing separators aside. The same folder
// gives 0 and a path outside gives -1. "/ab/c" is not under "/a", because whole components are
// compared, not string prefixes.
TEST(Paths, ComponentsBelow) {
  struct Case {
    const char* path;
    const char* folder;
    int expected;
  } cases[] = {
      {"/a/b/c", "/a", 2}, {"/a/b/c", "/a/", 2}, {"/a/b/", "/a/b", 0}, {"/a", "/a/b", -1},
      {"/ab/c", "/a", -1}, {"/a/b", "/", 2},     {"/", "/", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComponentsBelow(c.path, c.folder), c.expected) << c.path << " " << c.folder;
}

TEST(FileUtils, ResolvesPathsMadeOnWindowsIgnoringCase) {
  test::ScratchFolder folder;
  fs::create_directories(folder / "Project" / "Picture");
  std::ofstream(folder / "Project" / "Picture" / "Town.PNG") << "x";
  std::ofstream(folder / "Project" / "Twin.png") << "x";
  std::ofstream(folder / "Project" / "twin.PNG") << "x";

  EXPECT_EQ(ResolvePathIgnoringCase(folder / "project" / "PICTURE" / "town.png"),
            folder / "Project" / "Picture" / "Town.PNG");
  EXPECT_EQ(ResolvePathIgnoringCase(folder / "Project"), folder / "Project");
  // Both Twin.png and twin.PNG match TWIN.png, and an ambiguous match gives no result.
  EXPECT_FALSE(ResolvePathIgnoringCase(folder / "project" / "TWIN.png"));  // two candidates
  EXPECT_FALSE(ResolvePathIgnoringCase(folder / "project" / "missing.png"));
}

TEST(FileUtils, EnsureFolderCreatesEveryLevel) {
  test::ScratchFolder folder;
  EXPECT_TRUE(EnsureFolder(folder / "a" / "b" / "c"));
  EXPECT_TRUE(fs::is_directory(folder / "a" / "b" / "c"));
  std::ofstream(folder / "file") << "x";
  // A regular file standing at the path makes EnsureFolder fail.
  EXPECT_FALSE(EnsureFolder(folder / "file"));
}

}  // namespace
}  // namespace tessaly
