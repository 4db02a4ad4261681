// The battle test's run against a recording stand-in for the runtime: the
// database the runtime sees, the file put back after, the audio order, and the
// failures.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "editor/dbedit/BattleTestRun.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a missing file yields an empty string because the stream
// reads nothing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Truncates and writes. The temporary stream closes at the end of the statement, so the bytes are
// on disk before the next step reads them.
void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class BattleTestRunTest : public ::testing::Test {
 protected:
  // Each test gets its own folder under TempDir named after the test, wiped first so a leftover
  // from an earlier run cannot affect it.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("battletest-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(Project());
    fs::create_directories(Scratch());
    // The launch runs HEARTH.exe in the project folder with the single argument "BattleTest", the
    // same name as the work folder Work() under the scratch folder.
    plan_ = {Project(), Scratch(), {Project() / "HEARTH.exe", {"BattleTest"}, Project()}};
    // Every service appends to log_ so tests can check the order of calls. The save writes
    // "edited" over the database, and the runtime stub records what it would read there.
    services_.releaseAudio = [this] { log_.push_back("release"); };
    services_.restoreAudio = [this] { log_.push_back("restore"); };
    services_.saveDatabase = [this] {
      log_.push_back("save");
      WriteFile(Database(), "edited");
      return true;
    };
    services_.runRuntime = [this](const ProcessLaunch& launch) {
      log_.push_back("run " + launch.arguments.at(0));
      seen_ = ReadFile(Database());
    };
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Project() const { return root_ / "project"; }
  fs::path Scratch() const { return root_ / "TARN_TEMP"; }
  fs::path Database() const { return Project() / "HEARTH.ldb"; }
  fs::path Work() const { return Scratch() / "BattleTest"; }
  BattleTestResult Run() { return RunBattleTest(plan_, services_, prompter_); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (auto& q : prompter_.Asked()) texts.push_back(q.text);
    return texts;
  }

  fs::path root_;
  BattleTestPlan plan_;
  BattleTestServices services_;
  ScriptedPrompter prompter_;
  std::vector<std::string> log_;
  std::string seen_;
};

TEST_F(BattleTestRunTest, RuntimeSeesTheEditedDatabaseWhichIsPutBackAfter) {
  // Both rounds share one fixture, so the log and the database are reset each time. When no
  // database existed before, none may remain after.
  for (bool hadDatabase : {true, false}) {
    SCOPED_TRACE(hadDatabase);
    log_.clear();
    fs::remove(Database());
    if (hadDatabase) WriteFile(Database(), "original");
    // This unrelated scratch file must survive, so only the BattleTest subfolder may be cleared.
    WriteFile(Scratch() / "other-tool.tmp", "keep");
    EXPECT_EQ(Run(), BattleTestResult::Ran);
    EXPECT_EQ(seen_, "edited");
    // Audio is released before the save and restored last, after the runtime returns.
    EXPECT_EQ(log_, (std::vector<std::string>{"release", "save", "run BattleTest", "restore"}));
    if (hadDatabase) {
      EXPECT_EQ(ReadFile(Database()), "original");
    } else {
      EXPECT_FALSE(fs::exists(Database()));
    }
    EXPECT_FALSE(fs::exists(Work()));
    EXPECT_EQ(ReadFile(Scratch() / "other-tool.tmp"), "keep");
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(BattleTestRunTest, RuntimeThatCannotStartIsReportedAndTheFileRestored) {
  WriteFile(Database(), "original");
  // A ProcessError from the launch maps to StartFailed and the fixed start-failure text.
  services_.runRuntime = [](const ProcessLaunch&) -> void { throw ProcessError("no such program"); };
  EXPECT_EQ(Run(), BattleTestResult::StartFailed);
  EXPECT_EQ(Messages(), (std::vector<std::string>{std::string(kBattleTestStartFailedText)}));
  EXPECT_EQ(ReadFile(Database()), "original");
  EXPECT_EQ(log_.back(), "restore");
}

TEST_F(BattleTestRunTest, RefusedSaveRunsNothingAndLeavesTheFile) {
  WriteFile(Database(), "original");
  // This save fails after touching the file; the original must still be put back, and the runtime
  // never runs.
  services_.saveDatabase = [this] {
    WriteFile(Database(), "half");  // a save that failed midway
    return false;
  };
  EXPECT_EQ(Run(), BattleTestResult::SaveFailed);
  EXPECT_EQ(ReadFile(Database()), "original");
  EXPECT_EQ(log_, (std::vector<std::string>{"release", "restore"}));
}

TEST_F(BattleTestRunTest, AnyFailureDuringTheRunStillPutsTheFileBack) {
  WriteFile(Database(), "original");
  // Any other exception maps to Failed, and its what() text is shown as the message.
  services_.runRuntime = [this](const ProcessLaunch&) {
    seen_ = ReadFile(Database());
    throw std::runtime_error("the waiting window failed");
  };
  EXPECT_EQ(Run(), BattleTestResult::Failed);
  EXPECT_EQ(seen_, "edited");
  EXPECT_EQ(ReadFile(Database()), "original");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"the waiting window failed"}));
  EXPECT_EQ(log_.back(), "restore");
}

TEST_F(BattleTestRunTest, DatabaseThatCannotBeCopiedStopsBeforeAnythingChanges) {
  // A folder at the database path makes the copy fail before audio is released or anything saved,
  // so log_ stays empty.
  fs::create_directory(Database());  // exists, but is no file to copy
  EXPECT_EQ(Run(), BattleTestResult::CopyFailed);
  EXPECT_EQ(Messages(), (std::vector<std::string>{std::string(kBattleTestCopyFailedText)}));
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(fs::exists(Work()));
}

TEST_F(BattleTestRunTest, FailedRestoreKeepsTheCopyAndSaysWhere) {
  WriteFile(Database(), "original");
  // A non-empty folder now sits where the database was, so putting it back fails. The copy kept
  // under Work() still holds "original", and the message names its path.
  services_.runRuntime = [this](const ProcessLaunch&) {
    // Something leaves the database path unwritable as a file.
    fs::remove(Database());
    fs::create_directory(Database());
    WriteFile(Database() / "inside", "x");
  };
  EXPECT_EQ(Run(), BattleTestResult::RestoreFailed);
  const fs::path kept = Work() / "HEARTH.ldb";
  EXPECT_EQ(ReadFile(kept), "original");
  EXPECT_EQ(Messages(), (std::vector<std::string>{BattleTestRestoreFailedText(kept)}));
  EXPECT_NE(Messages().at(0).find(kept.string()), std::string::npos);
  EXPECT_EQ(log_.back(), "restore");
}

TEST_F(BattleTestRunTest, LinksAreNeverFollowedWhenClearingTheWorkFolder) {
  const fs::path outside = root_ / "outside";
  fs::create_directories(outside);
  WriteFile(outside / "precious", "data");
  WriteFile(Database(), "original");

  // Work() becomes a link to a folder outside. The run must remove only the link itself and never
  // the files it points to.
  fs::create_directory_symlink(outside, Work());
  EXPECT_EQ(Run(), BattleTestResult::Ran);
  EXPECT_EQ(ReadFile(outside / "precious"), "data");
  EXPECT_FALSE(fs::exists(fs::symlink_status(Work())));

  // A scratch folder that is itself a link is refused outright.
  fs::remove_all(Scratch());
  // With the scratch folder itself a link, the run stops with CopyFailed and leaves both the
  // outside files and the database alone.
  fs::create_directory_symlink(outside, Scratch());
  fs::create_directory(outside / "BattleTest");
  WriteFile(outside / "BattleTest" / "precious", "data");
  EXPECT_EQ(Run(), BattleTestResult::CopyFailed);
  EXPECT_EQ(ReadFile(outside / "BattleTest" / "precious"), "data");
  EXPECT_EQ(ReadFile(Database()), "original");
}

}  // namespace
}  // namespace tessaly
