/*
 * Checks the atomic file writer and the whole-file reader against a real POSIX file system in a
 * fresh folder per test. A replaced file keeps its permission bits, a new one follows the umask,
 * and a path through a symbolic link updates the link's target. Failures throw FileError naming
 * the path and the system's reason and leave no temporary behind, and a save deletes leftover
 * temporaries of the same file unless a lock is held on them.
 */
#include "core/storage/FileIo.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace tessaly {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  // Two random_device draws in the folder name make clashes between concurrent runs unlikely.
  FileIoTest() {
    std::random_device device;
    folder_ =
        fs::temp_directory_path() / ("tessaly-fileio-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(folder_);
  }
  // Owner permissions are added back first so remove_all can still enter the folder; the
  // error_code overloads keep the destructor from throwing.
  ~FileIoTest() override {
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
  }
  static void Save(const fs::path& path, const std::string& text) {
    WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // lstat reports a link itself rather than its target; masking with 07777 keeps the permission,
  // setuid, setgid and sticky bits and drops the file type.
  static unsigned Mode(const fs::path& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
  }

  fs::path folder_;
};

TEST_F(FileIoTest, ReplacedFileKeepsItsPermissionBits) {
  // Includes read-only 0444: the replace must still succeed and the bits must stay.
  for (unsigned mode : {0600u, 0640u, 0444u}) {
    SCOPED_TRACE(mode);
    const fs::path file = folder_ / "HEARTH.ldb";
    Save(file, "old");
    chmod(file.c_str(), mode);
    Save(file, "new");
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Mode(file), mode);
    fs::remove(file);
  }
  // A new file gets the usual bits for the user's umask.
  mode_t mask = umask(027);
  // 0640 is 0666 with the mask's 027 bits cleared; the old mask is restored at once because umask
  // is process-wide.
  Save(folder_ / "fresh.ini", "x");
  umask(mask);
  EXPECT_EQ(Mode(folder_ / "fresh.ini"), 0640u);
}

TEST_F(FileIoTest, SavingThroughALinkUpdatesItsTargetAndKeepsTheLink) {
  fs::create_directories(folder_ / "real");
  Save(folder_ / "real" / "Map0001.lmu", "old");
  // The link target is relative, so it resolves from the link's own folder.
  fs::create_symlink("real/Map0001.lmu", folder_ / "Map0001.lmu");
  Save(folder_ / "Map0001.lmu", "new");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / "Map0001.lmu")));
  EXPECT_EQ(Read(folder_ / "real" / "Map0001.lmu"), "new");
}

// The message is "Cannot write", the path as given and the system's error text, and Path() returns
// that same path.
TEST_F(FileIoTest, FailuresNameTheFileAndTheRealReason) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> prepare;
    const char* reason;
  };
  const Case cases[] = {
      {"target is a folder",
       [](const fs::path& f) {
         fs::create_directories(f / "dir");
         return f / "dir";
       },
       "Is a directory"},
      {"folder missing", [](const fs::path& f) { return f / "missing" / "file"; },
       "No such file or directory"},
      {"link loop",
       [](const fs::path& f) {
         fs::create_symlink("loop", f / "loop");
         return f / "loop";
       },
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = c.prepare(folder_);
    try {
      Save(path, "data");
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot write " + path.string() + ": " + c.reason);
      EXPECT_EQ(error.Path(), path);
    }
  }
  // After the three failures only what the cases themselves created remains.
  EXPECT_EQ(Names(), (std::vector<std::string>{"dir", "loop"}));  // no temporary file left
}

// Only an unlocked temporary named after this file with sixteen hex digits is removed. The flock
// on the second one stands for a save still in progress, so it must survive, as must another
// file's temporary and a name outside the pattern.
TEST_F(FileIoTest, StaleTemporariesOfAKilledSaveAreRemovedByTheNextSave) {
  const fs::path file = folder_ / "HEARTH.ldb";
  Save(file, "old");
  std::ofstream(folder_ / "HEARTH.ldb.~save-0123456789abcdef.tmp") << std::string(1000, 'x');
  std::ofstream(folder_ / "HEARTH.lmt.~save-0123456789abcdef.tmp") << "another file's";
  std::ofstream(folder_ / "HEARTH.ldb.~save-not-ours.tmp") << "not our pattern";
  std::ofstream(folder_ / "HEARTH.ldb.~save-fedcba9876543210.tmp") << "a save still running";
  int running = open((folder_ / "HEARTH.ldb.~save-fedcba9876543210.tmp").c_str(), O_RDONLY);
  ASSERT_EQ(flock(running, LOCK_EX), 0);

  Save(file, "new");
  close(running);
  EXPECT_EQ(Read(file), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{"HEARTH.ldb", "HEARTH.ldb.~save-fedcba9876543210.tmp",
                                               "HEARTH.ldb.~save-not-ours.tmp",
                                               "HEARTH.lmt.~save-0123456789abcdef.tmp"}));
}

// Reads report failures the same way with "Cannot read": a missing file and a folder both fail.
TEST_F(FileIoTest, ReadErrorsSayWhy) {
  const std::pair<fs::path, const char*> cases[] = {
      {folder_ / "missing.ldb", "No such file or directory"},
      {folder_, "Is a directory"},
  };
  for (const auto& [path, reason] : cases) {
    try {
      ReadWholeFile(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot read " + path.string() + ": " + reason);
    }
  }
}

}  // namespace
}  // namespace tessaly
