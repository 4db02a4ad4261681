// The working folders of editor instances and the project locks, on the
// folder functions directly and through the loaded plug-in.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "Scratch.h"
#include "extension/KestrelApi.h"
#include "extension/WorkingFolder.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// Writes a small file so a folder is not empty and its deletion must be recursive.
void Touch(const fs::path& file) {
  std::ofstream(file) << "data";
}

TEST(WorkingFolder, EachInstanceGetsItsOwnFolderAndTheNextStartRemovesThoseOfEndedOnes) {
  test::Scratch scratch;
  const fs::path base = scratch / "WorkingDirectory";
  // Two creates under one base, as two editor instances would do, must give distinct folders
  // directly below the base.
  std::optional<WorkingFolder> first = WorkingFolder::Create(base);
  std::optional<WorkingFolder> second = WorkingFolder::Create(base);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->Path(), second->Path());
  EXPECT_EQ(first->Path().parent_path(), base);
  EXPECT_EQ(first->PathWithSeparator().back(), '/');
  const fs::path firstPath = first->Path(), secondPath = second->Path();
  Touch(firstPath / "work.tmp");

  // While both objects live their folders count as in use, so the sweep deletes nothing and
  // returns 0.
  EXPECT_EQ(SweepStaleWorkingFolders(base), 0) << "both instances still run";
  first.reset();  // the instance ends without cleaning up, as when it is killed
  // Destroying the object leaves its folder and file on disk; only a later sweep or Remove deletes
  // them.
  EXPECT_TRUE(fs::exists(firstPath / "work.tmp"));

  // Creating a third instance sweeps the base first: the ended instance's folder goes, the live
  // second one stays.
  std::optional<WorkingFolder> third = WorkingFolder::Create(base);
  ASSERT_TRUE(third);
  EXPECT_FALSE(fs::exists(firstPath));
  EXPECT_TRUE(fs::exists(secondPath));
  second->Remove();
  EXPECT_FALSE(fs::exists(secondPath));
}

TEST(WorkingFolder, SweepNeverDeletesThroughALinkNorOutsideTheBase) {
  test::Scratch scratch;
  const fs::path base = scratch / "base";
  const fs::path outside = scratch / "outside";
  fs::create_directories(base / "stale");
  fs::create_directories(outside);
  Touch(outside / "keep.txt");
  fs::create_directory_symlink(outside, base / "linked");        // a link among the instance folders
  fs::create_directory_symlink(outside, base / "stale" / "in");  // a link inside a stale folder

  // Only the real folder "stale" counts: the sweep returns 1 and deletes it along with the link
  // inside, without following that link, and leaves the top-level link in place.
  EXPECT_EQ(SweepStaleWorkingFolders(base), 1);
  EXPECT_FALSE(fs::exists(base / "stale"));
  EXPECT_TRUE(fs::is_symlink(base / "linked"));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));

  // A base that is itself a link is refused.
  fs::create_directory_symlink(outside, scratch / "linkedBase");
  // Create yields no folder and the sweep deletes nothing, returning 0.
  EXPECT_FALSE(WorkingFolder::Create(scratch / "linkedBase"));
  EXPECT_EQ(SweepStaleWorkingFolders(scratch / "linkedBase"), 0);
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST(WorkingFolder, LockIsExclusiveUntilReleased) {
  test::Scratch scratch;
  const fs::path file = scratch / "project.lock";
  // A second attempt on the same file fails while this lock is held, even from the same process.
  std::optional<FileLock> held = FileLock::TryAcquire(file);
  ASSERT_TRUE(held);
  EXPECT_FALSE(FileLock::TryAcquire(file));
  // After Release the file can be locked again.
  held->Release();
  EXPECT_TRUE(FileLock::TryAcquire(file));

  fs::create_symlink(file, scratch / "link.lock");
  EXPECT_FALSE(FileLock::TryAcquire(scratch / "link.lock")) << "a link is never followed";
}

TEST(WorkingFolder, ProjectLockFileIsOnePerFolderHoweverItIsWritten) {
  const fs::path locks = "/locks";
  // The lock name comes from the project path in normal form: a "." component and a trailing
  // separator map to the same file, another folder name to a different one, always directly inside
  // the locks folder.
  EXPECT_EQ(ProjectLockFile(locks, "/games/Hero"), ProjectLockFile(locks, "/games/./Hero/"));
  EXPECT_NE(ProjectLockFile(locks, "/games/Hero"), ProjectLockFile(locks, "/games/Hero2"));
  EXPECT_EQ(ProjectLockFile(locks, "/games/Hero").parent_path(), locks);
}

TEST(WorkingFolder, BaseFolderFollowsTheApplicationDataVariable) {
  const struct {
    const char *appData, *xdg, *home;
    const char* expected;
  } rows[] = {
      {"/data/app", "/x", "/home/u", "/data/app/Haldmoor/Tessaly/WorkingDirectory"},
      {nullptr, "/x", "/home/u", "/x/Haldmoor/Tessaly/WorkingDirectory"},
      {"", "", "/home/u", "/home/u/.local/share/Haldmoor/Tessaly/WorkingDirectory"},
      {nullptr, nullptr, nullptr, ""},
  };
  // The first argument wins when set and non-empty, then the second, then the third with
  // .local/share; empty strings count as unset, and with none of the three the result is empty.
  for (const auto& row : rows) EXPECT_EQ(WorkingBaseFolder(row.appData, row.xdg, row.home), row.expected);
  // An empty base cannot hold working folders, so Create yields nothing.
  EXPECT_FALSE(WorkingFolder::Create(WorkingBaseFolder(nullptr, nullptr, nullptr)));
}

// The plug-in itself, started afresh for each test with "appdata" set to a
// scratch folder.
class PluginFolders : public ::testing::Test {
 public:
  // appdata is set before loading and start-up, so the working folder and project locks of the
  // plug-in fall below the scratch folder.
  void SetUp() override {
    setenv("appdata", scratch_.Path().c_str(), 1);
    handle_ = dlopen(KESTREL_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    table_.structSize = sizeof table_;
    table_.version = KESTREL_HOST_TABLE_VERSION;
    table_.host = this;
    table_.ShowMessageBox = [](void* h, const char* text, uint32_t) -> int32_t {
      static_cast<PluginFolders*>(h)->messages_.push_back(text);
      return 1;
    };
    table_.LoadProject = [](void* h, const char*) -> int32_t {
      ++static_cast<PluginFolders*>(h)->loads_;
      return 1;
    };
    table_.FreeProject = [](void*) {};
    // The library stays loaded between tests: start from an ended instance.
    Get<decltype(HandleShutdown)>("HandleShutdown")();
    // Start-up must report exactly 1; the working folder is made here, before any test body runs.
    ASSERT_EQ(Get<decltype(BrambleInitialize)>("BrambleInitialize")(2, &table_), 1);
  }
  void TearDown() override {
    if (handle_) {
      // Shutting down before dlclose deletes this test's working folder while the scratch folder
      // still exists.
      Get<decltype(HandleShutdown)>("HandleShutdown")();
      dlclose(handle_);
    }
    unsetenv("appdata");
  }
  // F is the function type taken with decltype from the header's declaration, so the cast pointer
  // has the export's exact signature.
  template <class F>
  F* Get(const char* name) {
    return reinterpret_cast<F*>(dlsym(handle_, name));
  }
  // Asks the hook with a 4096-byte buffer and trims it to the returned length, which on success
  // leaves out the terminator; after shutdown the hook returns 0, giving an empty string.
  std::string TempPath() {
    auto getTempPath = Get<decltype(Hook_GetTempPathA)>("Hook_GetTempPathA");
    std::string buffer(4096, '\0');
    const uint32_t length = getTempPath(uint32_t(buffer.size()), buffer.data());
    buffer.resize(length);
    return buffer;
  }

  test::Scratch scratch_;
  void* handle_ = nullptr;
  KestrelHostTable table_{};
  std::vector<std::string> messages_;
  int loads_ = 0;
};

TEST_F(PluginFolders, TempPathIsTheWorkingFolderAndNeverPassesTheCallersBuffer) {
  const std::string path = TempPath();
  const fs::path base = scratch_ / "Haldmoor/Tessaly/WorkingDirectory";
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), '/');
  EXPECT_EQ(fs::path(path).parent_path().parent_path(), base);
  EXPECT_TRUE(fs::is_directory(path));

  auto getTempPath = Get<decltype(Hook_GetTempPathA)>("Hook_GetTempPathA");
  // needed counts the terminator: a path of 20 characters gives 21.
  const uint32_t needed = uint32_t(path.size()) + 1;
  // Sizes 0, 1 and needed-1 are all too small: each call returns needed and leaves every byte of
  // the buffer, the first one included, untouched.
  for (uint32_t size : {0u, 1u, needed - 1}) {
    std::string buffer(needed + 8, '#');
    EXPECT_EQ(getTempPath(size, buffer.data()), needed) << size;
    EXPECT_EQ(buffer, std::string(needed + 8, '#')) << "nothing written for size " << size;
  }
  // With exactly needed bytes the path and its terminator are written, and the length without the
  // terminator, needed-1, is returned.
  std::string exact(needed, '#');
  EXPECT_EQ(getTempPath(needed, exact.data()), needed - 1);
  EXPECT_EQ(exact, path + '\0');
  // A null buffer with size 0 acts as a pure size query.
  EXPECT_EQ(getTempPath(0, nullptr), needed);
}

TEST_F(PluginFolders, ShutdownDeletesTheWorkingFolder) {
  const std::string path = TempPath();
  Touch(fs::path(path) / "scratch.bin");
  Get<decltype(HandleShutdown)>("HandleShutdown")();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(TempPath(), "");
}

TEST_F(PluginFolders, AProjectHeldByAnotherEditorIsRefusedUntilItIsReleased) {
  const fs::path project = scratch_ / "Hero";
  fs::create_directories(project);
  const fs::path locks = scratch_ / "Haldmoor/Tessaly/ProjectLocks";
  fs::create_directories(locks);
  auto load = Get<decltype(Hook_OnLoadProject)>("Hook_OnLoadProject");
  auto freeProject = Get<decltype(Hook_OnFreeProject)>("Hook_OnFreeProject");

  // Another editor is played by a lock taken directly on the file the plug-in uses for this
  // project.
  std::optional<FileLock> otherEditor = FileLock::TryAcquire(ProjectLockFile(locks, project));
  ASSERT_TRUE(otherEditor);
  // The refused load returns 0, never reaches the host's LoadProject and shows exactly one
  // message.
  EXPECT_EQ(load(project.c_str()), 0);
  EXPECT_EQ(loads_, 0);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "This project is already open in another instance of Tessaly!");

  // Destroying the optional frees the lock; after that the load goes through with no new message.
  otherEditor.reset();
  EXPECT_EQ(load(project.c_str()), 1);
  EXPECT_EQ(messages_.size(), 1u);
  // Loading again succeeds even though the plug-in already holds this project's lock.
  EXPECT_EQ(load(project.c_str()), 1) << "reopening its own project";
  EXPECT_FALSE(FileLock::TryAcquire(ProjectLockFile(locks, project))) << "held while open";
  // Freeing the project releases the plug-in's lock, so another holder can take it.
  freeProject();
  EXPECT_TRUE(FileLock::TryAcquire(ProjectLockFile(locks, project)));
}

TEST_F(PluginFolders, ALockThatCannotBeMadeDoesNotPretendAnotherEditorHasTheProject) {
  const fs::path project = scratch_ / "Hero";
  fs::create_directories(project);
  // A file where the locks folder belongs: no lock can be made there.
  std::ofstream(scratch_ / "Haldmoor/Tessaly/ProjectLocks") << "in the way";
  // When no lock can be made, the load still goes ahead: no message, and the host's LoadProject
  // runs once.
  EXPECT_EQ(Get<decltype(Hook_OnLoadProject)>("Hook_OnLoadProject")(project.c_str()), 1);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(loads_, 1);
}

TEST_F(PluginFolders, AdditionalModuleIsLoadedOnlyByAnAbsolutePath) {
  // Set after SetUp's start-up, so it only serves the explicit starts below, which collect log
  // lines in messages_ prefixed "log: ".
  table_.DebugOutput = [](void* h, const char* line) {
    static_cast<PluginFolders*>(h)->messages_.push_back(std::string("log: ") + line);
  };
  const struct {
    const char* module;
    const char* logged;
    bool refused;
  } rows[] = {
      {"libz.so.1", "log: Additional module not loaded, its path is not absolute: libz.so.1", false},
      {"/nonexistent/extra.so", "log: Additional module failed: /nonexistent/extra.so", true},
  };
  // A bare name is logged and skipped without the reinstall message; an absolute path that fails
  // to load is logged and also raises that message. In both rows start-up still returns 1 and the
  // variable is removed.
  for (const auto& row : rows) {
    messages_.clear();
    setenv("Quillon_ADDITIONAL_MODULE", row.module, 1);
    ASSERT_EQ(Get<decltype(BrambleInitialize)>("BrambleInitialize")(2, &table_), 1);
    EXPECT_EQ(std::getenv("Quillon_ADDITIONAL_MODULE"), nullptr) << "cleared from the environment";
    EXPECT_NE(std::find(messages_.begin(), messages_.end(), row.logged), messages_.end()) << row.module;
    const bool refused =
        std::find(
            messages_.begin(), messages_.end(),
            "The required file \"kestrel.dll\" is not valid! You might need to reinstall Tessaly. (*)") !=
        messages_.end();
    EXPECT_EQ(refused, row.refused) << row.module;
  }
}

}  // namespace
}  // namespace kestrel
