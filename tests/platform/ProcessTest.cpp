#include <gtest/gtest.h>

#include <fstream>

#include "platform/Process.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The script under test is the program here; the arguments after it reach it
// unchanged, however much they look like shell syntax.
TEST(ChildProcess, RunsInTheGivenFolderWithTheArgumentsAsGiven) {
  test::ScratchFolder folder;
  ChildProcess process;
  process.Start({"/bin/sh",
                 {"-c", R"(pwd > where.txt; printf '%s\n' "$@" > args.txt; exit 3)", "sh", "Test Play",
                  "$(touch injected)", "a;b", "\"quoted\""},
                 folder.Path()});
  ASSERT_TRUE(process.WaitForEnd(-1));
  EXPECT_TRUE(process.HasEnded());
  EXPECT_EQ(process.ExitCode(), 3);
  EXPECT_EQ(ReadText(folder / "where.txt"), folder.Path().string() + "\n");
  EXPECT_EQ(ReadText(folder / "args.txt"), "Test Play\n$(touch injected)\na;b\n\"quoted\"\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
}

TEST(ChildProcess, ARunningChildIsWatchedWithoutWaiting) {
  test::ScratchFolder folder;
  ChildProcess process;
  process.Start({"/bin/sleep", {"30"}, folder.Path()});
  EXPECT_FALSE(process.HasEnded());
  EXPECT_FALSE(process.ExitCode());
  process.Kill();
  EXPECT_TRUE(process.WaitForEnd(-1));
  EXPECT_FALSE(process.ExitCode());  // killed, no normal end
}

TEST(ChildProcess, StartFailuresAreErrors) {
  test::ScratchFolder folder;
  EXPECT_THROW(ChildProcess().Start({folder / "HEARTH.exe", {"TestPlay"}, folder.Path()}), ProcessError);
  EXPECT_THROW(ChildProcess().Start({"/bin/true", {}, ""}), ProcessError);
  EXPECT_THROW(StartDetached({folder / "missing", {}, folder.Path()}), ProcessError);
}

// A program name without a folder is not looked up in PATH.
TEST(ChildProcess, ABareNameIsNoPathLookup) {
  test::ScratchFolder folder;
  EXPECT_THROW(ChildProcess().Start({"true", {}, folder.Path()}), ProcessError);
}

}  // namespace
}  // namespace tessaly
