// The guard before a project opens and the engine upgrade: the decision table
// on its own, then the whole flow through the loaded plug-in with stand-in
// engine files whose version blocks the test writes.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Scratch.h"
#include "core/project/FileVersion.h"
#include "extension/KestrelApi.h"
#include "extension/ProjectGuard.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using tessaly::MakeFileVersion;

// The row names show the rules. A folder that is not a project always opens. A declined version
// stops the offer only when it equals the shipped version: v2 declined with v2 shipped opens,
// while v2 declined with v3 shipped offers again. A runtime version of zero leads to the
// different-runtime question only when nothing is shipped.
TEST(ProjectGuard, FirstQuestionFollowsTheVersionsOfProjectEngineAndEditor) {
  const uint64_t v1 = MakeFileVersion(1, 0, 0, 0), v2 = MakeFileVersion(2, 0, 0, 0),
                 v3 = MakeFileVersion(3, 0, 0, 0);
  const struct {
    const char* name;
    ProjectFacts facts;
    GuardStep expected;
  } rows[] = {
      {"not a project", {false, false, v1, v2, v2, {}}, GuardStep::kOpen},
      {"runtime without its extension", {true, false, v1, v2, v2, {}}, GuardStep::kOlderEdition},
      {"newer than the editor", {true, true, v3, v2, v2, {}}, GuardStep::kNewerVersion},
      {"older engine than shipped", {true, true, v1, v2, v2, {}}, GuardStep::kOfferUpgrade},
      {"upgrade declined for this version", {true, true, v1, v2, v2, v2}, GuardStep::kOpen},
      {"declined an older version", {true, true, v1, v3, v3, v2}, GuardStep::kOfferUpgrade},
      {"current engine", {true, true, v2, v2, v2, {}}, GuardStep::kOpen},
      {"no runtime at all, nothing shipped", {true, false, 0, 0, v2, {}}, GuardStep::kDifferentRuntime},
      {"no runtime at all, engine shipped", {true, false, 0, v2, v2, {}}, GuardStep::kOfferUpgrade},
  };
  for (const auto& row : rows) EXPECT_EQ(FirstGuardStep(row.facts), row.expected) << row.name;
}

// `ParseVersion` accepts surrounding spaces and fills missing trailing parts with zero, so " 2.1 "
// reads as 2.1.0.0. It rejects a fifth part, a part of 65536, an empty part and non-numeric text
// such as the value `GetSetting` below returns for a missing setting.
TEST(ProjectGuard, VersionsAreWrittenAndReadAsFourParts) {
  EXPECT_EQ(FormatVersion(MakeFileVersion(1, 12, 0, 3)), "1.12.0.3");
  const struct {
    const char* text;
    std::optional<uint64_t> version;
  } rows[] = {{"1.12.0.3", MakeFileVersion(1, 12, 0, 3)},
              {" 2.1 ", MakeFileVersion(2, 1, 0, 0)},
              {"1.2.3.4.5", std::nullopt},
              {"1.65536", std::nullopt},
              {"1..2", std::nullopt},
              {"REG_KEY_NOT_EXIST", std::nullopt}};
  for (const auto& row : rows) EXPECT_EQ(ParseVersion(row.text), row.version) << row.text;
}

// The key is set or removed only inside the [HEARTH] section, and the output follows the line
// ending the text already uses ("\n" for empty text). An existing key is replaced. A new key goes
// at the end of [HEARTH], before the next section. A key found only in another section leaves that
// key alone and appends a new [HEARTH] section. With no value, the key is matched regardless of
// case and spaces and removed.
TEST(ProjectGuard, KnownVersionIsSetOrRemovedAndEveryOtherLineKept) {
  const struct {
    const char* in;
    std::optional<std::string> value;
    const char* out;
  } rows[] = {
      {"[HEARTH]\r\nMapEditMode=1\r\nKnownVersion=1.0.0.0\r\n", "2.0.0.0",
       "[HEARTH]\r\nMapEditMode=1\r\nKnownVersion=2.0.0.0\r\n"},
      {"[HEARTH]\r\nMapEditMode=1\r\n[Other]\r\nA=1\r\n", "2.0.0.0",
       "[HEARTH]\r\nMapEditMode=1\r\nKnownVersion=2.0.0.0\r\n[Other]\r\nA=1\r\n"},
      {"[Other]\nKnownVersion=9\n", "2.0.0.0", "[Other]\nKnownVersion=9\n[HEARTH]\nKnownVersion=2.0.0.0\n"},
      {"", "2.0.0.0", "[HEARTH]\nKnownVersion=2.0.0.0\n"},
      {"[HEARTH]\r\nknownversion = 1\r\nTitle=x\r\n", std::nullopt, "[HEARTH]\r\nTitle=x\r\n"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(WithKnownVersion(row.in, row.value), row.out) << row.in;
    // Reading each written text back must give the value that was set, or nothing after removal.
    EXPECT_EQ(ReadKnownVersion(row.out), row.value) << row.out;
  }
}

// Bytes that carry a version block the way the editor's version reader finds it.
std::string StandIn(uint64_t version, const char* name) {
  // The label is followed by a NUL and then the raw `FixedFileInfo`, so `ReadFileVersion` reports
  // the chosen version. The label keeps each file's bytes distinct, so a test can tell by `Read`
  // which copy ended up where.
  const tessaly::FixedFileInfo info = tessaly::MakeFixedFileInfo(version);
  std::string bytes = std::string("stand-in ") + name + '\0';
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  return bytes;
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before any later step reads it.
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads the plug-in and hands it a host table whose callbacks record every question in `asked_`.
// They answer from `answers_`, `upgrade_`, `expertAnswer_` and `dontAskAgain_`, keep settings in
// `settings_`, and count project loads in `loads_`. Each test works in its own scratch folder,
// with the project in Hero and the editor folder in editor.
class GuardThroughPlugin : public ::testing::Test {
 public:
  void SetUp() override {
    // The appdata variable points into the scratch folder for the whole test; `TearDown` unsets
    // it.
    setenv("appdata", (scratch_ / "appdata").c_str(), 1);
    fs::create_directories(project_);
    fs::create_directories(editor_);
    Write(project_ / "HEARTH.ldb", "database");
    // `RTLD_NOW` resolves every symbol at load time, so a missing one fails here with `dlerror`'s
    // message instead of at its first call.
    handle_ = dlopen(KESTREL_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    // `library_` is the plug-in's own version. The tests give the editor's .dat files this version
    // and derive newer versions from it with `Bump`.
    library_ = tessaly::ReadFileVersion(KESTREL_PLUGIN_PATH);
    ASSERT_NE(library_, 0u) << "the plug-in carries its version";

    table_.structSize = sizeof table_;
    table_.version = KESTREL_HOST_TABLE_VERSION;
    // `host` comes back as the first argument of every callback. That is how the captureless
    // lambdas below, which must convert to plain function pointers, reach this fixture.
    table_.host = this;
    // The question is recorded first. The callback then pops the next queued answer, or answers 1
    // when the queue is empty.
    table_.ShowMessageBox = [](void* h, const char* text, uint32_t) -> int32_t {
      auto& self = *static_cast<GuardThroughPlugin*>(h);
      self.asked_.push_back(text);
      const int32_t answer = self.answers_.empty() ? 1 : self.answers_.front();
      if (!self.answers_.empty()) self.answers_.pop_front();
      return answer;
    };
    // A missing name yields the text "REG_KEY_NOT_EXIST". `snprintf` truncates to fit `size`, but
    // the untruncated length is returned.
    table_.GetSetting = [](void* h, const char* name, char* buffer, uint32_t size) -> uint32_t {
      auto& settings = static_cast<GuardThroughPlugin*>(h)->settings_;
      auto found = settings.find(name);
      const std::string value = found == settings.end() ? "REG_KEY_NOT_EXIST" : found->second;
      snprintf(buffer, size, "%s", value.c_str());
      return uint32_t(value.size());
    };
    table_.SetSetting = [](void* h, const char* name, const char* value) {
      static_cast<GuardThroughPlugin*>(h)->settings_[name] = value;
    };
    // Always reports success, so `loads_` tells whether the guard let the project through to
    // loading.
    table_.LoadProject = [](void* h, const char*) -> int32_t {
      ++static_cast<GuardThroughPlugin*>(h)->loads_;
      return 1;
    };
    table_.FreeProject = [](void*) {};
    // Appending an empty component gives the folder path with a trailing separator.
    table_.GetEditorFolder = [](void* h, char* buffer, uint32_t size) -> uint32_t {
      const std::string folder = (static_cast<GuardThroughPlugin*>(h)->editor_ / "").string();
      snprintf(buffer, size, "%s", folder.c_str());
      return uint32_t(folder.size());
    };
    table_.IsShiftHeld = [](void* h) -> int32_t { return static_cast<GuardThroughPlugin*>(h)->shift_; };
    table_.GetFileVersion = [](void*, const char* path) -> uint64_t {
      return tessaly::ReadFileVersion(path);
    };
    // Records "upgrade <installed> -> <available>" so a test can match the versions offered. It
    // then reports `dontAskAgain_` and returns `upgrade_`; the tests use 1 to accept and 2 to
    // decline.
    table_.ShowUpgradeDialog = [](void* h, const char* installed, const char* available, const char*,
                                  int32_t* dontAskAgain) -> int32_t {
      auto& self = *static_cast<GuardThroughPlugin*>(h);
      self.asked_.push_back(std::string("upgrade ") + installed + " -> " + available);
      *dontAskAgain = self.dontAskAgain_;
      return self.upgrade_;
    };
    table_.ShowExpertSettings = [](void* h, int32_t* dontAskAgain) -> int32_t {
      auto& self = *static_cast<GuardThroughPlugin*>(h);
      self.asked_.push_back("expert");
      *dontAskAgain = self.dontAskAgain_;
      return self.expertAnswer_;
    };
    // The library stays loaded between tests: start from an ended instance.
    Get<decltype(HandleShutdown)>("HandleShutdown")();
    // `ShowWhatsNew` is not set here. The change-log test sets it afterwards and calls
    // initialisation again with the same table.
    ASSERT_EQ(Get<decltype(BrambleInitialize)>("BrambleInitialize")(2, &table_), 1);
  }
  // Mirrors `SetUp`: it frees any project, ends the instance and unloads the library. All of this
  // is skipped when `dlopen` failed.
  void TearDown() override {
    if (handle_) {
      Get<decltype(Hook_OnFreeProject)>("Hook_OnFreeProject")();
      Get<decltype(HandleShutdown)>("HandleShutdown")();
      dlclose(handle_);
    }
    unsetenv("appdata");
  }
  // Casts to the header's declared type so that calls are checked against it. `dlsym` returns null
  // for a name that is not exported.
  template <class F>
  F* Get(const char* name) {
    return reinterpret_cast<F*>(dlsym(handle_, name));
  }
  // Runs the load hook on the project folder, then always the free hook, so every call starts with
  // no project open. It returns what the load hook reported.
  bool Open() {
    const bool opened = Get<decltype(Hook_OnLoadProject)>("Hook_OnLoadProject")(project_.c_str()) != 0;
    Get<decltype(Hook_OnFreeProject)>("Hook_OnFreeProject")();
    return opened;
  }
  // Adds `minor` at bit 32 of the plug-in's version; the "newer version" row uses this to get a
  // version above the plug-in's own.
  uint64_t Bump(int minor) const { return library_ + (uint64_t(minor) << 32); }
  // `rfind(prefix, 0)` can only match at position 0, so this is a starts-with check over every
  // recorded question.
  bool AskedStarting(std::string_view prefix) const {
    for (const auto& text : asked_) {
      if (text.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  test::Scratch scratch_;
  fs::path project_ = scratch_ / "Hero";
  fs::path editor_ = scratch_ / "editor";
  void* handle_ = nullptr;
  uint64_t library_ = 0;
  KestrelHostTable table_{};
  std::vector<std::string> asked_;
  std::deque<int32_t> answers_;
  // Only KnownVersion exists at the start; any other name reads as missing through `GetSetting`.
  std::map<std::string, std::string> settings_{{"KnownVersion", "0.0.0.0"}};
  int loads_ = 0;
  // `expertAnswer_` starts at 2, which the expert test treats as declining.
  int32_t shift_ = 0, upgrade_ = 0, dontAskAgain_ = 0, expertAnswer_ = 2;
};

// Each row resets the project to exactly the files it names. A zero exe version or an absent
// harrier version leaves that file out. Each row is tried twice. Answer 2 must keep the project
// closed with no load, and answer 1 must open it with one load. Either way exactly one question,
// starting with the row's text, must be asked.
TEST_F(GuardThroughPlugin, EachVersionMismatchAsksItsQuestionAndCancelLeavesTheProjectClosed) {
  const uint64_t older = MakeFileVersion(0, 0, 1, 0);
  const struct {
    const char* name;
    uint64_t exe;
    std::optional<uint64_t> harrier;
    uint64_t shipped;
    const char* question;
  } rows[] = {
      {"older edition", older, std::nullopt, 0, "This project was created using Orlin."},
      {"newer version", Bump(1), Bump(1), 0, "This project was created using a newer version of Tessaly (v"},
      {"different runtime", 0, std::nullopt, 0,
       "This project was created using a version of Tessaly which uses a different RTP (v0.0.0.0)."},
  };
  for (const auto& row : rows) {
    fs::remove(project_ / "harrier.dll");
    fs::remove(project_ / "HEARTH.exe");
    if (row.exe) Write(project_ / "HEARTH.exe", StandIn(row.exe, "runtime"));
    if (row.harrier) Write(project_ / "harrier.dll", StandIn(*row.harrier, "extension"));
    for (int32_t answer : {2, 1}) {  // Cancel, then OK
      asked_.clear();
      loads_ = 0;
      // The queue holds one answer for the single question each open should ask.
      answers_ = {answer};
      EXPECT_EQ(Open(), answer == 1) << row.name;
      EXPECT_EQ(loads_, answer == 1 ? 1 : 0) << row.name;
      ASSERT_EQ(asked_.size(), 1u) << row.name;
      EXPECT_TRUE(AskedStarting(row.question)) << row.name << ": " << asked_[0];
    }
  }
}

TEST_F(GuardThroughPlugin, UpgradeReplacesTheEngineAndKeepsBackups) {
  const uint64_t old = MakeFileVersion(0, 0, 1, 0);
  Write(project_ / "HEARTH.exe", StandIn(old, "old runtime"));
  Write(project_ / "harrier.dll", StandIn(old, "old extension"));
  Write(editor_ / "HEARTH.exe.dat", StandIn(library_, "new runtime"));
  Write(editor_ / "harrier.dll.dat", StandIn(library_, "new extension"));
  upgrade_ = 1;
  EXPECT_TRUE(Open());
  EXPECT_TRUE(AskedStarting("upgrade 0.0.1.0 -> " + FormatVersion(library_)));
  EXPECT_EQ(Read(project_ / "HEARTH.exe"), StandIn(library_, "new runtime"));
  EXPECT_EQ(Read(project_ / "harrier.dll"), StandIn(library_, "new extension"));
  EXPECT_EQ(Read(project_ / "HEARTH.exe.old"), StandIn(old, "old runtime"));
  EXPECT_EQ(Read(project_ / "harrier.dll.old"), StandIn(old, "old extension"));

  // The second open must ask nothing, because the project's runtime now reports the current
  // version.
  asked_.clear();
  EXPECT_TRUE(Open());
  EXPECT_TRUE(asked_.empty()) << "the engine is current now";
}

// The editor's harrier.dll.dat is a folder, so the second copy fails after the first has
// succeeded. The project must still open and "Conversion failed!" must be shown. Both originals
// must hold their old bytes again. No .old file may remain, not even the HEARTH.exe.old that
// existed before the upgrade.
TEST_F(GuardThroughPlugin, AFailedSecondCopyRestoresBothOriginals) {
  const uint64_t old = MakeFileVersion(0, 0, 1, 0);
  Write(project_ / "HEARTH.exe", StandIn(old, "old runtime"));
  Write(project_ / "harrier.dll", StandIn(old, "old extension"));
  Write(project_ / "HEARTH.exe.old", "an earlier backup");
  Write(editor_ / "HEARTH.exe.dat", StandIn(library_, "new runtime"));
  fs::create_directories(editor_ / "harrier.dll.dat");  // cannot be copied as a file
  upgrade_ = 1;
  EXPECT_TRUE(Open()) << "the project opens with its old engine";
  EXPECT_TRUE(AskedStarting("Conversion failed!"));
  EXPECT_EQ(Read(project_ / "HEARTH.exe"), StandIn(old, "old runtime"));
  EXPECT_EQ(Read(project_ / "harrier.dll"), StandIn(old, "old extension"));
  EXPECT_FALSE(fs::exists(project_ / "HEARTH.exe.old"));
  EXPECT_FALSE(fs::exists(project_ / "harrier.dll.old"));
}

// The project has no engine files at all. Accepting still copies the extension, reports no failure
// and leaves no .old backup, since nothing was there to back up.
TEST_F(GuardThroughPlugin, AProjectWithoutTheRuntimeExtensionIsUpgradedAndNothingElseRestored) {
  Write(editor_ / "HEARTH.exe.dat", StandIn(library_, "new runtime"));
  Write(editor_ / "harrier.dll.dat", StandIn(library_, "new extension"));
  upgrade_ = 1;
  EXPECT_TRUE(Open());
  EXPECT_FALSE(AskedStarting("Conversion failed!"));
  EXPECT_EQ(Read(project_ / "harrier.dll"), StandIn(library_, "new extension"));
  EXPECT_FALSE(fs::exists(project_ / "harrier.dll.old"));
  EXPECT_FALSE(fs::exists(project_ / "HEARTH.exe.old"));
}

TEST_F(GuardThroughPlugin, DecliningTheEngineOfAProjectWithoutRuntimeWarnsOfTheDifferentRuntime) {
  Write(editor_ / "HEARTH.exe.dat", StandIn(library_, "new runtime"));
  upgrade_ = 2;
  answers_ = {2};  // Cancel the warning
  EXPECT_FALSE(Open());
  EXPECT_EQ(loads_, 0);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_TRUE(AskedStarting("upgrade 0.0.0.0 -> "));
  EXPECT_TRUE(
      AskedStarting("This project was created using a version of Tessaly which uses a different RTP"));
  EXPECT_FALSE(fs::exists(project_ / "HEARTH.exe")) << "nothing copied when declined";
}

// Declining with the check box set writes KnownVersion, at the plug-in's version, into the
// project's HEARTH.ini, so the next open asks nothing. Holding Shift asks again. Declining without
// the check box then removes the key and restores the file's original text.
TEST_F(GuardThroughPlugin, DecliningForThisVersionIsRememberedUntilShiftIsHeld) {
  const uint64_t old = MakeFileVersion(0, 0, 1, 0);
  Write(project_ / "HEARTH.ini", "[HEARTH]\r\nMapEditMode=1\r\n");
  Write(project_ / "HEARTH.exe", StandIn(old, "old runtime"));
  Write(project_ / "harrier.dll", StandIn(old, "old extension"));
  Write(editor_ / "HEARTH.exe.dat", StandIn(library_, "new runtime"));
  upgrade_ = 2;
  dontAskAgain_ = 1;
  EXPECT_TRUE(Open());
  EXPECT_EQ(Read(project_ / "HEARTH.ini"),
            "[HEARTH]\r\nMapEditMode=1\r\nKnownVersion=" + FormatVersion(library_) + "\r\n");

  asked_.clear();
  EXPECT_TRUE(Open());
  EXPECT_TRUE(asked_.empty());

  shift_ = 1;
  dontAskAgain_ = 0;
  EXPECT_TRUE(Open());
  EXPECT_TRUE(AskedStarting("upgrade"));
  EXPECT_EQ(Read(project_ / "HEARTH.ini"), "[HEARTH]\r\nMapEditMode=1\r\n");
}

// The click returns 0 when the dialog is declined and 1 when it is accepted. A decline stores
// nothing. Accepting with the check box stores "1", and later clicks then succeed without a
// question. With Shift held the dialog shows again, and declining writes "0".
TEST_F(GuardThroughPlugin, ExpertSettingsAskUnlessTheUserSaidNotTo) {
  auto click = Get<decltype(TFormEDSystem2_ButtonExpertClick)>("TFormEDSystem2_ButtonExpertClick");
  expertAnswer_ = 2;
  EXPECT_EQ(click(nullptr), 0);
  EXPECT_EQ(settings_.count("NoExpertSettingsConfirmation"), 0u);

  expertAnswer_ = 1;
  dontAskAgain_ = 1;
  EXPECT_EQ(click(nullptr), 1);
  EXPECT_EQ(settings_["NoExpertSettingsConfirmation"], "1");

  asked_.clear();
  EXPECT_EQ(click(nullptr), 1);
  EXPECT_TRUE(asked_.empty()) << "confirmed for good";

  shift_ = 1;
  expertAnswer_ = 2;
  EXPECT_EQ(click(nullptr), 0);
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(settings_["NoExpertSettingsConfirmation"], "0");
}

TEST_F(GuardThroughPlugin, ChangeLogIsShownOnceAfterAnUpdateOnly) {
  std::vector<std::string> shown;
  // `ShowWhatsNew` must stay a captureless lambda, so it reaches `shown` through this static
  // pointer instead of a capture.
  static std::vector<std::string>* record;
  record = &shown;
  table_.ShowWhatsNew = [](void*, const char* from, const char* to, const char*) {
    record->push_back(std::string(from) + " -> " + to);
  };
  auto init = Get<decltype(BrambleInitialize)>("BrambleInitialize");
  const std::string current = FormatVersion(library_);
  const struct {
    const char* known;
    bool shown;
  } rows[] = {{"0.0.0.1", true}, {nullptr, false}, {"65535.0.0.0", false}};
  // Each row reruns initialisation. A stored older version shows the change log once, as "from ->
  // to". A null row keeps the stored value, which is already current, and shows nothing. A higher
  // stored version also shows nothing. Every run leaves KnownVersion at the current version.
  for (const auto& row : rows) {
    shown.clear();
    if (row.known) settings_["KnownVersion"] = row.known;
    ASSERT_EQ(init(2, &table_), 1);
    EXPECT_EQ(shown.size(), row.shown ? 1u : 0u) << (row.known ? row.known : "(as stored)");
    if (row.shown) {
      EXPECT_EQ(shown.at(0), std::string(row.known) + " -> " + current);
    }
    EXPECT_EQ(settings_["KnownVersion"], current);
  }
}

// The setting holds the folder name, not the full path. It changes only when the renamed folder is
// the one it names: Hero to Legend updates it, while Other to Else leaves it at Legend.
TEST_F(GuardThroughPlugin, RenamingTheOpenedProjectKeepsTheSettingInStep) {
  auto rename = Get<decltype(OnRenameProject)>("OnRenameProject");
  settings_["OpenedProjectFolder"] = "Hero";
  rename((scratch_ / "Hero").c_str(), (scratch_ / "Legend").c_str());
  EXPECT_EQ(settings_["OpenedProjectFolder"], "Legend");
  rename((scratch_ / "Other").c_str(), (scratch_ / "Else").c_str());
  EXPECT_EQ(settings_["OpenedProjectFolder"], "Legend");
}

}  // namespace
}  // namespace kestrel
