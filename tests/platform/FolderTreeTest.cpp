/*
 * Checks CheckFolderToDelete and DeleteFolderTree: which folder and root pairs are refused and for
 * what reason, that a refused call leaves everything in place, that an accepted tree is removed
 * without following any link inside it, and that a parent folder swapped for a link during
 * deletion cannot steer it outside the root. The fixture lays out a scratch area holding a work
 * root, an outside folder with keep.txt, and a home folder that HOME points at. Each test then
 * asserts on what still exists there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/FolderTree.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, because an ofstream cannot open a file in a folder that
// does not exist; the file gets a few bytes so it is not empty.
void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "data";
}

// Points HOME at a folder inside the scratch area for the test's duration, so
// that no refusal test could ever reach the real home folder.
class FolderTreeTest : public ::testing::Test {
 protected:
  // HOME is saved before it is overwritten so the destructor can put it back; the optional stays
  // empty when HOME was unset, and the destructor then unsets it again.
  FolderTreeTest() {
    if (const char* home = std::getenv("HOME")) savedHome_ = home;
    fs::create_directories(home_);
    setenv("HOME", home_.c_str(), 1);
    fs::create_directories(root_);
    fs::create_directories(outside_);
    // keep.txt is the sentinel that later tests expect to survive every deletion.
    Touch(outside_ / "keep.txt");
  }
  ~FolderTreeTest() override {
    if (savedHome_)
      setenv("HOME", savedHome_->c_str(), 1);
    else
      unsetenv("HOME");
  }

  // Declared before the paths because the members below are built from it, and members are
  // initialised in declaration order.
  test::ScratchFolder scratch_;
  fs::path home_ = scratch_ / "users" / "someone";
  fs::path root_ = scratch_ / "work";
  fs::path outside_ = scratch_ / "outside";
  std::optional<std::string> savedHome_;
};

TEST_F(FolderTreeTest, RefusesFoldersThatAreNotSafelyInsideTheRoot) {
  fs::create_directories(root_ / "real");
  fs::create_symlink(outside_, root_ / "link-to-outside");
  fs::create_symlink(root_ / "real", root_ / "link-inside");
  // The root itself counts as outside, so a folder must lie strictly below the root. A folder that
  // contains home is refused like home itself. The eight ".." steps are expected to climb out to
  // "/". "real/../../outside" leaves the root by plain path steps, while "link-to-outside/sub"
  // leaves it through a link. A trailing empty component still names "real".
  struct Case {
    fs::path folder;
    fs::path root;
    DeleteRefusal expected;
  } cases[] = {
      {"", root_, DeleteRefusal::kEmptyPath},
      {"work/TARN_TEMP", root_, DeleteRefusal::kRelativePath},
      {root_ / "TARN_TEMP", "work", DeleteRefusal::kRelativePath},
      {"/", "/", DeleteRefusal::kFileSystemRoot},
      {root_ / ".." / ".." / ".." / ".." / ".." / ".." / ".." / "..", root_, DeleteRefusal::kFileSystemRoot},
      {home_, scratch_.Path(), DeleteRefusal::kHomeFolder},
      {home_.parent_path(), scratch_.Path(), DeleteRefusal::kHomeFolder},
      {outside_, root_, DeleteRefusal::kOutsideRoot},
      {root_, root_, DeleteRefusal::kOutsideRoot},
      {root_ / "real" / ".." / ".." / "outside", root_, DeleteRefusal::kOutsideRoot},
      {root_ / "link-to-outside" / "sub", root_, DeleteRefusal::kOutsideRoot},
      {root_ / "link-to-outside", root_, DeleteRefusal::kSymbolicLink},
      {root_ / "link-inside", root_, DeleteRefusal::kSymbolicLink},
      {root_ / "real", root_, DeleteRefusal::kNone},
      {root_ / "real" / "", root_, DeleteRefusal::kNone},
  };
  // Streaming the folder and root into the failure message shows which case failed.
  for (const Case& c : cases) {
    EXPECT_EQ(CheckFolderToDelete(c.folder, c.root), c.expected) << c.folder << " in " << c.root;
  }
}

TEST_F(FolderTreeTest, RefusedDeletionTouchesNothing) {
  fs::create_symlink(outside_, root_ / "link-to-outside");
  // One call is refused for being a link and the other for lying outside the root; both must
  // return kRefused without deleting anything.
  EXPECT_EQ(DeleteFolderTree(root_ / "link-to-outside", root_), DeleteTreeResult::kRefused);
  EXPECT_EQ(DeleteFolderTree(outside_, root_), DeleteTreeResult::kRefused);
  EXPECT_TRUE(fs::exists(outside_ / "keep.txt"));
  // The link itself must still be a link: a refusal does not remove it either.
  EXPECT_TRUE(fs::is_symlink(root_ / "link-to-outside"));
}

// The tree mixes hidden entries, deep nesting, a read-only folder, an unreadable folder, and links
// to a folder, to a file and to nothing.
TEST_F(FolderTreeTest, DeletesEverythingInsideButNeverFollowsLinks) {
  fs::path tree = root_ / "TARN_TEMP";
  Touch(tree / "Map0001.lmu");
  Touch(tree / ".hidden");
  Touch(tree / ".dotfolder" / "inner.txt");
  Touch(tree / "a" / "b" / "c" / "deep.txt");
  Touch(tree / "locked" / "file.txt");
  chmod((tree / "locked").c_str(), 0500);  // read-only folder: its entries need write access
  chmod((tree / "a" / "b").c_str(), 0);    // not even readable
  fs::create_symlink(outside_, tree / "dir-link");
  fs::create_symlink(outside_ / "keep.txt", tree / "file-link");
  fs::create_symlink(tree / "nowhere", tree / "dangling");

  EXPECT_EQ(DeleteFolderTree(tree, root_), DeleteTreeResult::kDeleted);
  // symlink_status is used so that a dangling link left at the tree's own path would still count
  // as existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
  // keep.txt surviving shows that neither dir-link nor file-link was followed.
  EXPECT_TRUE(fs::exists(outside_ / "keep.txt"));
  // Only the tree goes; the root that holds it stays.
  EXPECT_TRUE(fs::exists(root_));
}

TEST_F(FolderTreeTest, AMissingFolderIsReportedAsMissing) {
  EXPECT_EQ(DeleteFolderTree(root_ / "TARN_TEMP", root_), DeleteTreeResult::kMissing);
}

// Another local user who can write inside the root swaps a folder on the way
// for a link to elsewhere, again and again, while the tree is deleted: the
// deletion must never reach through the link.
TEST_F(FolderTreeTest, AParentSwappedForALinkCannotRedirectTheDeletion) {
  const fs::path parent = root_ / "project";
  const fs::path parked = root_ / "project-parked";
  Touch(outside_ / "TARN_TEMP" / "victim.txt");
  // Two hundred rounds give the swapping thread many chances to land inside the deletion.
  for (int round = 0; round < 200; ++round) {
    Touch(parent / "TARN_TEMP" / "work.txt");
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
      while (!stop) {
        // When the rename fails, the loop retries instead of placing a link.
        if (rename(parent.c_str(), parked.c_str()) != 0) continue;
        // For a moment, "project" is a link to outside_, whose TARN_TEMP holds victim.txt, before
        // the real folder is moved back.
        symlink(outside_.c_str(), parent.c_str());
        unlink(parent.c_str());
        rename(parked.c_str(), parent.c_str());
      }
    });
    // The result is not checked, since a swap may make the call refuse or fail; only the survival
    // of victim.txt matters.
    DeleteFolderTree(parent / "TARN_TEMP", root_);
    stop = true;
    swapper.join();
    // ASSERT stops at the first round that reached through the link, and the message names that
    // round.
    ASSERT_TRUE(fs::exists(outside_ / "TARN_TEMP" / "victim.txt")) << "round " << round;
  }
}

}  // namespace
}  // namespace tessaly
