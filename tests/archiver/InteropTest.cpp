// Archives we write read back with Debian's lhasa, and archives of Debian's
// jlha-utils (a separate LHA implementation) extract with ours to the same
// tree as lhasa makes of them.
#include <gtest/gtest.h>

#include "ProjectMaker.h"
#include "TestSupport.h"
#include "archiver/UnlhaCommand.h"
#include "archiver/lha/LhaArchive.h"

namespace tessaly::lha::testing {
namespace {

const char* const kMaterialFolders[] = {"Backdrop",      "Battle",       "CharSet", "ChipSet", "FaceSet",
                                        "GameOver",      "Monster",      "Movie",   "Music",   "Panorama",
                                        "Picture",       "Sound",        "System",  "Title",   "Battle2",
                                        "BattleCharSet", "BattleWeapon", "Frame",   "System2"};

// The response list the editor writes for a project (CRLF lines, base folder
// in quotes with a trailing separator, "harrier.dll" missing on purpose).
std::string ProjectResponseList(const fs::path& project) {
  std::string list = "\"" + project.string() + "/\"\r\n";
  for (const char* folder : kMaterialFolders) {
    list += std::string(folder) + "\r\n";
    if (std::string(folder) == "System2") list += "harrier.dll\r\n";
  }
  for (const char* name : {"HEARTH.exe", "HEARTH.ldb", "HEARTH.ini", "HEARTH.lmt", "Map????.lmu"}) {
    list += std::string(name) + "\r\n";
  }
  return list;
}

int Pack(const fs::path& archive, const fs::path& responseList) {
  return CallUnlha(*MakePackCommand(archive.string(), responseList.string()));
}

class Interop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HaveTool("lhasa")) << "lhasa is not installed (the test command installs it)";
  }
  TempFolder temp_;
};

TEST_F(Interop, PackedProjectExtractsIdenticallyWithLhasaAndWithOurs) {
  fs::path project = temp_ / "MyGame";
  MakeProjectFolder(project, 3'000'000);
  WriteText(temp_ / "Response.lst", ProjectResponseList(project));
  fs::path archive = temp_ / "MyGame.lzh";
  ASSERT_EQ(Pack(archive, temp_ / "Response.lst"), 0);

  File file(archive, File::Mode::Read);
  FileSource source(file);
  bool compressed = false;
  for (const ArchiveEntry& entry : ReadArchiveDirectory(source)) compressed |= entry.header.method == "-lh5-";
  EXPECT_TRUE(compressed);

  auto expected = Snapshot(project);
  fs::create_directories(temp_ / "lhasa");
  ASSERT_EQ(RunIn(temp_ / "lhasa", "lhasa xq '" + archive.string() + "'"), 0);
  EXPECT_EQ(Snapshot(temp_ / "lhasa"), expected);

  ASSERT_EQ(CallUnlha(*MakeExtractCommand(archive.string(), (temp_ / "ours").string() + "/")), 0);
  EXPECT_EQ(Snapshot(temp_ / "ours"), expected);
}

TEST_F(Interop, LaterBaseFoldersOverrideEarlierOnesOnExtraction) {
  WriteText(temp_ / "RTP" / "Music" / "song.mid", "rtp song");
  WriteText(temp_ / "RTP" / "Music" / "theme.mid", "rtp theme");
  WriteText(temp_ / "Game" / "Music" / "song.mid", "own song");
  WriteText(temp_ / "Game" / "HEARTH.ini", "[HEARTH]");
  std::string rtp = "\"" + (temp_ / "RTP").string() + "/\"\r\n";
  WriteText(temp_ / "list.lst",
            rtp + "Music\r\n\"" + (temp_ / "Game").string() + "\"\r\nMusic\r\nHEARTH.ini\r\n" + rtp);
  ASSERT_EQ(Pack(temp_ / "a.lzh", temp_ / "list.lst"), 0);
  ASSERT_EQ(CallUnlha(*MakeExtractCommand((temp_ / "a.lzh").string(), (temp_ / "out").string())), 0);
  EXPECT_EQ(ReadText(temp_ / "out" / "Music" / "song.mid"), "own song");
  EXPECT_EQ(ReadText(temp_ / "out" / "Music" / "theme.mid"), "rtp theme");
  EXPECT_EQ(ReadText(temp_ / "out" / "HEARTH.ini"), "[HEARTH]");
}

TEST_F(Interop, JlhaArchivesExtractLikeLhasaExtractsThem) {
  ASSERT_TRUE(HaveTool("jlha")) << "jlha is not installed (the test command installs it)";
  fs::path tree = temp_ / "tree";
  MakeProjectFolder(tree, 400'000, 7);
  // jlha names files in Shift_JIS ("y"); we and lhasa keep the stored bytes.
  const std::string jlha = "LC_ALL=C.UTF-8 JAVA_TOOL_OPTIONS=-Dsun.jnu.encoding=UTF-8 jlha";
  // lhasa splits Shift_JIS names at a 0x5C second byte in level-0 and level-1
  // headers ("Picture" holds such a name), so those levels leave it out.
  const std::string allFiles = " HEARTH.ldb ChipSet System Sound Picture";
  const std::string withoutPicture = " HEARTH.ldb ChipSet System Sound";
  const std::pair<const char*, std::string> kCases[] = {{"a2o5", allFiles},
                                                        {"a1o5", withoutPicture},
                                                        {"a0o5", withoutPicture},
                                                        {"a2o6", allFiles},
                                                        {"a2o7", allFiles}};
  for (const auto& [options, files] : kCases) {
    SCOPED_TRACE(options);
    fs::path archive = temp_ / (std::string(options) + ".lzh");
    ASSERT_EQ(RunIn(tree, jlha + " " + options + "y '" + archive.string() + "'" + files), 0);
    fs::path byLhasa = temp_ / (std::string(options) + "-lhasa");
    fs::create_directories(byLhasa);
    ASSERT_EQ(RunIn(byLhasa, "lhasa xq '" + archive.string() + "'"), 0);
    fs::path byUs = temp_ / (std::string(options) + "-ours");
    ASSERT_EQ(CallUnlha(*MakeExtractCommand(archive.string(), byUs.string())), 0);
    // Without stored permissions lhasa makes files private; we follow the umask.
    auto expected = Snapshot(byLhasa, false);
    EXPECT_GT(expected.size(), 5u);
    EXPECT_EQ(Snapshot(byUs, false), expected);
  }
}

}  // namespace
}  // namespace tessaly::lha::testing
