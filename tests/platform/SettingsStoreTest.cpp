/*
 * Checks SettingsStore, the key-value store behind EditorSettings, and WindowPlacement.
 * ScopedRedirect points both the current-user and the local-machine store at a scratch folder,
 * where they live as Haldmoor/Quillon.conf and Haldmoor/LocalMachine.conf. The fixture redirects
 * before opening the user store, and EditorSettings reads and writes typed settings through that
 * store, with kEditorFolder as the default for the folder settings. Tests reopen stores to show
 * values reached the file, read the file text to see the stored form, and round-trip a placement
 * block.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/EditorSettings.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

// Becomes the default for the project base path and the opened project folder.
constexpr const char* kEditorFolder = "/opt/tessaly/";

// Sends both stores to `folder` while it lives, then back to where they were.
class ScopedRedirect {
 public:
  // The current redirection is saved before it is replaced, so nested redirects unwind in reverse
  // order.
  explicit ScopedRedirect(const std::filesystem::path& folder) : saved_(SettingsStore::RedirectedFolder()) {
    SettingsStore::RedirectTo(folder);
  }
  ~ScopedRedirect() { SettingsStore::RedirectTo(saved_); }

 private:
  std::filesystem::path saved_;
};

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The settings file as text, to see what other programs would read.
  std::string UserFileText() const {
    std::ifstream in(folder_ / "Haldmoor" / "Quillon.conf");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test::ScratchFolder folder_;
  // Declared between folder_ and user_ so the redirect exists before the store opens and targets a
  // folder that already exists.
  ScopedRedirect redirect_{folder_.Path()};  // before the stores open
  std::unique_ptr<SettingsStore> user_ = SettingsStore::OpenCurrentUser();
  // settings_ holds a reference to *user_; user_ is declared first, so it is destroyed after
  // settings_.
  EditorSettings settings_{*user_, kEditorFolder};
};

// Only computes the places; nothing is written there.
TEST(SettingsStoreLocation, UsualPlacesFollowTheOrganisationAndApplication) {
  // An empty folder turns redirection off for this scope, so the usual places are reported.
  ScopedRedirect usualPlaces({});
  EXPECT_TRUE(SettingsStore::OpenCurrentUser()->Location().ends_with("/Haldmoor/Quillon.conf"));
  std::string machine = SettingsStore::OpenLocalMachine()->Location();
  // Even the local-machine store sits under UserDataFolder.
  EXPECT_EQ(machine, (UserDataFolder() / "Haldmoor" / "LocalMachine.conf").string());
}

TEST_F(SettingsStoreTest, RedirectedStoresLiveInTheGivenFolder) {
  EXPECT_EQ(user_->Location(), (folder_ / "Haldmoor" / "Quillon.conf").string());
  EXPECT_EQ(SettingsStore::OpenLocalMachine()->Location(),
            (folder_ / "Haldmoor" / "LocalMachine.conf").string());
}

// Missing strings read as empty, except the two folder settings, which read as the editor folder.
// Bools fall back to their own defaults, and a missing placement gives no result.
TEST_F(SettingsStoreTest, MissingValuesGiveTheirDefaults) {
  EXPECT_EQ(settings_.Read(setting::kApplicationPath), "");
  EXPECT_EQ(settings_.Read(setting::kRuntimePackagePath), "");
  EXPECT_TRUE(settings_.Read(setting::kFullScreenFlag));
  EXPECT_FALSE(settings_.Read(setting::kShowTitleFlag));
  EXPECT_EQ(settings_.Read(setting::kProjectBasePath), kEditorFolder);
  EXPECT_EQ(settings_.Read(setting::kOpenedProjectFolder), kEditorFolder);
  EXPECT_FALSE(settings_.Read(setting::kIncludeRtpOption));
  EXPECT_EQ(settings_.Read(setting::kMaterialPath), "");
  EXPECT_FALSE(settings_.ReadPlacement("FormLcfMain"));
}

// Non-ASCII text tests the encoding, and each value carries its setting's name so no two match.
TEST_F(SettingsStoreTest, ValuesRoundTripThroughAFreshStore) {
  const StringSetting* strings[] = {&setting::kApplicationPath, &setting::kRuntimePackagePath,
                                    &setting::kProjectBasePath, &setting::kOpenedProjectFolder,
                                    &setting::kMaterialPath};
  for (const StringSetting* s : strings)
    ASSERT_TRUE(settings_.Write(*s, "/home/u/Ünïcode " + std::string(s->name)));
  // An empty string is a value, not a missing one: the default must not come back.
  ASSERT_TRUE(settings_.Write(setting::kOpenedProjectFolder, ""));
  const BoolSetting* bools[] = {&setting::kFullScreenFlag, &setting::kShowTitleFlag,
                                &setting::kIncludeRtpOption};
  // Each bool is written as the opposite of its fallback, so a read that fell back would fail the
  // check.
  for (const BoolSetting* b : bools) ASSERT_TRUE(settings_.Write(*b, !b->fallback));

  // A fresh store can only read what reached the file.
  auto reopened = SettingsStore::OpenCurrentUser();
  EditorSettings again(*reopened, kEditorFolder);
  for (const StringSetting* s : strings) {
    std::string expected =
        s == &setting::kOpenedProjectFolder ? "" : "/home/u/Ünïcode " + std::string(s->name);
    EXPECT_EQ(again.Read(*s), expected) << s->name;
  }
  for (const BoolSetting* b : bools) EXPECT_EQ(again.Read(*b), !b->fallback) << b->name;
}

// The file holds 0 and 1, which is what other programs reading it see.
TEST_F(SettingsStoreTest, BooleansAreStoredAsZeroAndOne) {
  ASSERT_TRUE(settings_.Write(setting::kFullScreenFlag, false));
  ASSERT_TRUE(settings_.Write(setting::kShowTitleFlag, true));
  std::string text = UserFileText();
  EXPECT_NE(text.find("FullScreenFlag=0"), std::string::npos) << text;
  EXPECT_NE(text.find("ShowTitleFlag=1"), std::string::npos) << text;
}

// Any nonzero number reads as true, spaces are trimmed, and text that is not a number, or nothing
// at all, gives the fallback.
TEST_F(SettingsStoreTest, BooleansReadFromTextOrFallBack) {
  struct Case {
    const char* stored;
    bool fallback;
    bool expected;
  } cases[] = {
      {"1", false, true},   {"0", true, false},  {"2", false, true},    {"-1", false, true},
      {" 1 ", false, true}, {"yes", true, true}, {"yes", false, false}, {"", true, true},
  };
  for (const Case& c : cases) {
    // Every case overwrites the same top-level value, Flag.
    ASSERT_TRUE(user_->WriteString("Flag", c.stored));
    EXPECT_EQ(user_->ReadBool("Flag", c.fallback), c.expected) << '"' << c.stored << '"';
  }
}

// The last backslash-separated segment names the value and the rest name the key. DeleteKey
// removes every value under the key but leaves a value that sits beside it at a higher level.
TEST_F(SettingsStoreTest, KeyPathsUseBackslashesAndDeleteWithTheirValues) {
  auto machine = SettingsStore::OpenLocalMachine();
  const std::string key = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaly My Game)";
  ASSERT_TRUE(machine->WriteString(key + R"(\DisplayName)", "My Game"));
  ASSERT_TRUE(machine->WriteString(key + R"(\UninstallString)", "/games/x/unplacer HEARTH.ind"));
  ASSERT_TRUE(machine->WriteString(R"(Software\Microsoft\Windows\CurrentVersion\ProgramFilesDir)", "/games"));

  auto reopened = SettingsStore::OpenLocalMachine();
  EXPECT_EQ(reopened->ReadString(key + R"(\DisplayName)"), "My Game");
  ASSERT_TRUE(reopened->DeleteKey(key));
  EXPECT_FALSE(SettingsStore::OpenLocalMachine()->HasValue(key + R"(\DisplayName)"));
  EXPECT_FALSE(SettingsStore::OpenLocalMachine()->HasValue(key + R"(\UninstallString)"));
  EXPECT_EQ(SettingsStore::OpenLocalMachine()->ReadString(
                R"(Software\Microsoft\Windows\CurrentVersion\ProgramFilesDir)"),
            "/games");
}

// A placement record written out field by field: length 44, flags 0, show
// state 3 (maximised), min (-1,-1), max (-8,-31), restored rectangle
// (100, 50)-(900, 650).
const Bytes kPlacementBlock = {
    44,   0,    0,    0,    0,    0,    0,    0,    3,    0,    0,    0,                             //
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF8, 0xFF, 0xFF, 0xFF, 0xE1, 0xFF, 0xFF, 0xFF,  //
    100,  0,    0,    0,    50,   0,    0,    0,    0x84, 3,    0,    0,    0x8A, 2,    0,    0,
};

// Encode must reproduce the original bytes exactly.
TEST(WindowPlacement, DecodesTheRecordFieldByField) {
  auto placement = WindowPlacement::Decode(kPlacementBlock);
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->showCmd, 3u);
  EXPECT_EQ(placement->minPosition, (WindowPlacement::Point{-1, -1}));
  EXPECT_EQ(placement->maxPosition, (WindowPlacement::Point{-8, -31}));
  EXPECT_EQ(placement->normalPosition, (WindowPlacement::Rect{100, 50, 900, 650}));
  EXPECT_EQ(placement->Encode(), kPlacementBlock);
}

// Cases are empty, one byte short, one byte extra, a wrong length field, and a rectangle whose
// right edge lies left of its left edge.
TEST(WindowPlacement, RejectsBlocksThatAreNoPlacement) {
  Bytes shortBlock(kPlacementBlock.begin(), kPlacementBlock.end() - 1);
  Bytes longBlock = kPlacementBlock;
  longBlock.push_back(0);
  Bytes wrongLength = kPlacementBlock;
  wrongLength[0] = 40;
  Bytes inverted = kPlacementBlock;
  inverted[36] = 50;  // right 50 < left 100
  inverted[37] = 0;
  for (const Bytes& block : {Bytes{}, shortBlock, longBlock, wrongLength, inverted}) {
    EXPECT_FALSE(WindowPlacement::Decode(block)) << block.size();
  }
}

// The block is stored raw under the component name plus "_Placement". When it is read back, the
// show state comes back as 0 while the restored rectangle is kept; an unknown component gives no
// result.
TEST_F(SettingsStoreTest, PlacementIsStoredUnderTheComponentNameAndRestoredWithoutShowState) {
  WindowPlacement placement = *WindowPlacement::Decode(kPlacementBlock);
  ASSERT_TRUE(settings_.WritePlacement("FormLcfMain", placement));
  EXPECT_EQ(user_->ReadBinary("FormLcfMain_Placement"), kPlacementBlock);

  auto restored =
      EditorSettings(*SettingsStore::OpenCurrentUser(), kEditorFolder).ReadPlacement("FormLcfMain");
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->showCmd, 0u);
  EXPECT_EQ(restored->normalPosition, placement.normalPosition);
  EXPECT_FALSE(settings_.ReadPlacement("FormOther"));
}

// A block of the wrong size and a value stored as a string both read as having no placement.
TEST_F(SettingsStoreTest, DamagedPlacementReadsAsMissing) {
  ASSERT_TRUE(user_->WriteBinary("FormLcfMain_Placement", Bytes(20, 7)));
  EXPECT_FALSE(settings_.ReadPlacement("FormLcfMain"));
  ASSERT_TRUE(user_->WriteString("FormLcfMain_Placement", "not binary"));
  EXPECT_FALSE(settings_.ReadPlacement("FormLcfMain"));
}

}  // namespace
}  // namespace tessaly
