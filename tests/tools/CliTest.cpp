// tessaly-cli run as a program on a small project made of the default database,
// a map unit and the generated run-time package.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GeneratorRun.h"
#include "core/database/DataBaseObj.h"
#include "core/graphics/ImageFile.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "core/maps/TileId.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the pipe could not be opened or the program did not exit normally.
struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// The arguments are spliced into a shell command unquoted, so callers wrap paths with Quoted. 2>&1
// merges standard error into the captured text, which is read in 4096-byte chunks until end of
// file.
RunResult RunCli(const std::string& arguments) {
  std::string command = std::string("\"") + TESSALY_CLI_EXE + "\" " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  int status = pclose(pipe);
  // pclose returns a wait status; a program ended by a signal gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quoted(const fs::path& path) {
  return "\"" + path.string() + "\"";
}

// One small project and one generated package, made once for the whole suite and shared by its
// tests.
class CliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Held through pointers created in SetUpTestSuite and deleted in TearDownTestSuite, so they
    // exist only while the suite runs.
    rtp_ = new fs::path(testing::GeneratePackage("cli_rtp"));
    project_ = new fs::path(testing::TempPath("cli_project"));
    fs::remove_all(*project_);
    fs::create_directories(*project_);
    fs::copy_file(testing::GenerateDataBase("cli_db"), *project_ / "HEARTH.ldb");
    TLcfMap map;
    map.SetWidth(20);
    map.SetHeight(15);
    auto lower = map.Lower().Tiles();
    // The lower layer cycles through the first eight lower tile IDs: cell 9 gets kLower + 1.
    for (size_t i = 0; i < lower.size(); ++i) lower[i] = static_cast<uint16_t>(tile::kLower + i % 8);
    SaveMapUnitFile(*project_ / "Map0001.lmu", map);
    TLcfMapTree tree;
    tree.Obtain(0).name = "Hearthlands";
    tree.Obtain(1).name = "MAP0001";
    SaveMapTreeFile(*project_ / "HEARTH.lmt", tree);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*project_);
    fs::remove_all(*rtp_);
    delete project_;
    delete rtp_;
  }
  static fs::path* project_;
  static fs::path* rtp_;
};

fs::path* CliTest::project_ = nullptr;
fs::path* CliTest::rtp_ = nullptr;

// The whole output is parsed as JSON, and standard error is merged into it, so a dump must print
// nothing besides the document.
TEST_F(CliTest, DumpsEveryKnownFileAsJsonNamingTheFields) {
  const struct {
    const char* file;
    const char* signature;
    const char* expectedText;
  } cases[] = {
      {"HEARTH.ldb", "LcfDataBase", "Alden"},
      {"Map0001.lmu", "LcfMapUnit", "\"width\""},
      {"HEARTH.lmt", "LcfMapTree", "MAP0001"},
  };
  for (const auto& c : cases) {
    RunResult result = RunCli("dump " + Quoted(*project_ / c.file));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // nlohmann::json::parse throws on anything that is not one JSON value, which fails the test.
    nlohmann::json document = nlohmann::json::parse(result.output);
    EXPECT_EQ(document["signature"], c.signature);
    EXPECT_NE(result.output.find(c.expectedText), std::string::npos) << c.file;
  }
}

// Each file is rewritten to a temporary path and must match the original byte for byte.
TEST_F(CliTest, RewriteGivesBackTheBytesOurWritersWrote) {
  for (const char* file : {"HEARTH.ldb", "Map0001.lmu", "HEARTH.lmt"}) {
    fs::path out = testing::TempPath(std::string("cli_rewrite_") + file);
    RunResult result = RunCli("rewrite " + Quoted(*project_ / file) + " " + Quoted(out));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ReadWholeFile(out), ReadWholeFile(*project_ / file)) << file;
    fs::remove(out);
  }
}

TEST_F(CliTest, DamagedOrUnknownFilesAndBadArgumentsFailClearly) {
  Bytes database = ReadWholeFile(*project_ / "HEARTH.ldb");
  fs::path truncated = testing::TempPath("cli_truncated.ldb");
  // Keeps only the first half of the database's bytes.
  WriteFileAtomically(truncated, std::span<const uint8_t>(database).first(database.size() / 2));
  RunResult damaged = RunCli("dump " + Quoted(truncated));
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_NE(damaged.output.find("is damaged"), std::string::npos) << damaged.output;

  fs::path out = testing::TempPath("cli_never_written.ldb");
  // A failed rewrite must not leave a partial output file.
  EXPECT_EQ(RunCli("rewrite " + Quoted(truncated) + " " + Quoted(out)).exitCode, 1);
  EXPECT_FALSE(fs::exists(out));
  fs::remove(truncated);

  // "p" and "o.png" do not exist, yet these must give 2 rather than 1, so the arguments are
  // checked before anything is read: no arguments, a missing file, an unknown command, map ID 0
  // and scale 5.
  const char* usageErrors[] = {"", "dump", "frobnicate x", "render-map p 0 out.png",
                               "render-map p 1 o.png --scale 5"};
  for (const char* arguments : usageErrors) EXPECT_EQ(RunCli(arguments).exitCode, 2) << arguments;
  // The project has only map 1, so map 7 is a run error (1), not a usage error.
  EXPECT_EQ(RunCli("render-map " + Quoted(*project_) + " 7 " + Quoted(testing::TempPath("x.png"))).exitCode,
            1);
}

TEST(CliUsage, HelpVersionAndOneUsageLinePerCommand) {
  RunResult help = RunCli("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* command : {"dump", "rewrite", "render-map", "convert", "find"}) {
    // Each command's usage line must start with "tessaly-cli", the command name and a space.
    EXPECT_NE(help.output.find(std::string("tessaly-cli ") + command + " "), std::string::npos) << command;
  }
  EXPECT_NE(help.output.find("exit codes: 0"), std::string::npos) << help.output;

  RunResult version = RunCli("--version");
  EXPECT_EQ(version.exitCode, 0);
  // rfind at position 0 tests whether the output starts with "tessaly-cli ".
  EXPECT_EQ(version.output.rfind("tessaly-cli ", 0), 0u) << version.output;

  // A known command called wrongly shows its own usage line only.
  RunResult wrong = RunCli("rewrite onlyone");
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.output, "usage: tessaly-cli rewrite FILE OUT\n");
  RunResult unknown = RunCli("frobnicate");
  EXPECT_EQ(unknown.exitCode, 2);
  // An unknown command prints the full usage, which includes the find line.
  EXPECT_NE(unknown.output.find("tessaly-cli find "), std::string::npos) << unknown.output;
}

TEST_F(CliTest, RendersAMapAndConvertsThePicture) {
  fs::path png = testing::TempPath("cli_map.png");
  fs::path bmp = testing::TempPath("cli_map.bmp");
  RunResult render =
      RunCli("render-map " + Quoted(*project_) + " 1 " + Quoted(png) + " --scale 16 --rtp " + Quoted(*rtp_));
  ASSERT_EQ(render.exitCode, 0) << render.output;
  ImageBitmap picture = LoadImageFile(png);
  // With scale 16, the 20 × 15 map gives a 320 × 240 picture.
  EXPECT_EQ(picture.Width(), 20 * 16);
  EXPECT_EQ(picture.Height(), 15 * 16);

  RunResult convert = RunCli("convert " + Quoted(png) + " " + Quoted(bmp));
  ASSERT_EQ(convert.exitCode, 0) << convert.output;
  // ImageMagick, when present, must see the same pixels in both files.
  if (std::system("compare -version > /dev/null 2>&1") == 0) {
    // compare prints the count of differing pixels on standard error, hence 2>&1; "null:" discards
    // the difference image.
    std::string command = "compare -metric AE " + Quoted(png) + " " + Quoted(bmp) + " null: 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char text[64] = {};
    size_t n = fread(text, 1, sizeof text - 1, pipe);
    pclose(pipe);
    // Only the first character is compared: "0" passes, while any count starting with another
    // digit fails.
    EXPECT_EQ(std::string(text, n).substr(0, 1), "0") << text;
  }
  fs::remove(png);
  fs::remove(bmp);
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

// A project of our own with event scripts: a database naming a switch, an
// actor and a common event, and map 1 "Town" with event 1 "Door".
class CliEventTest : public ::testing::Test {
 protected:
  // Built afresh in SetUp, so each test gets its own copy of the project.
  void SetUp() override {
    project_ = testing::TempPath("cli_events");
    fs::remove_all(project_);
    fs::create_directories(project_);
    TLcfDataBase database;
    database.switches.Obtain(1).name = "Door";
    database.actors.Obtain(1).name = "Alex";
    TLcfCommonEventItem& intro = database.commonEvents.Obtain(1);
    intro.name = "Intro";
    // Per the expectations at 383 and 388, these parameters give one switch, number 1, shown with
    // its name Door from the database.
    intro.script.Insert(0, TLcfEventScriptLine{10210, 0, {}, {0, 1, 1, 0}});
    database.SaveFile(project_ / "HEARTH.ldb");

    TLcfMap map;
    TLcfEventItem& door = map.events.Obtain(1);
    door.name = "Door";
    // Both lines are inserted at index 0, so the switch line (367) ends up first. The party line's
    // second field, 1, is shown as a two-space indent at 384.
    door.pages.Obtain(1).script.Insert(0, TLcfEventScriptLine{10330, 1, {}, {0, 0, 1}});
    door.pages.Obtain(1).script.Insert(0, TLcfEventScriptLine{10210, 0, {}, {1, 1, 3, 0}});
    SaveMapUnitFile(project_ / "Map0001.lmu", map);
    TLcfMapTree tree;
    tree.Obtain(0).name = "Game";
    tree.Obtain(1).name = "Town";
    tree.Obtain(1).type = TLcfMapTreeItem::kMap;
    SaveMapTreeFile(project_ / "HEARTH.lmt", tree);
  }
  void TearDown() override { fs::remove_all(project_); }

  fs::path project_;
};

// Names in the script text are looked up in the HEARTH.ldb beside the dumped file; the map dumped
// alone shows "?" instead.
TEST_F(CliEventTest, DumpGivesEachScriptLineItsDisplayTextWithNamesFromBesideTheFile) {
  RunResult result = RunCli("dump " + Quoted(project_ / "Map0001.lmu"));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("\"text\": \"@> Control Switches: [0001..0003] = ON\""), std::string::npos);
  EXPECT_NE(result.output.find("\"text\": \"  @> Change Party Member: Add [Alex]\""), std::string::npos);
  EXPECT_NE(result.output.find("\"string\": \"\""), std::string::npos);

  RunResult database = RunCli("dump " + Quoted(project_ / "HEARTH.ldb"));
  EXPECT_NE(database.output.find("\"text\": \"@> Control Switches: [0001:Door] = ON\""), std::string::npos);

  // Alone, without a database beside it, names show as "?".
  fs::path alone = testing::TempPath("cli_events_alone");
  fs::create_directories(alone);
  // The map is copied alone into a second folder that has no database, which is why its name shows
  // as "?".
  fs::copy_file(project_ / "Map0001.lmu", alone / "Map0001.lmu", fs::copy_options::overwrite_existing);
  RunResult lonely = RunCli("dump " + Quoted(alone / "Map0001.lmu"));
  EXPECT_NE(lonely.output.find("Add [?]"), std::string::npos) << lonely.output;
  fs::remove_all(alone);
}

// Switch 2 is found only in the map event's range 1..3, while switch 1 is also in the common
// event. "--range common" limits the search to common events. A miss prints " not found.". The
// name search "DOOR" finds the event named Door, so it ignores case.
TEST_F(CliEventTest, FindPrintsTheSearchWindowsResultLines) {
  const struct {
    std::string arguments;
    std::string output;
  } cases[] = {
      {"--switch 2", "Map Name: Town Event Name: 0001:Door Page: 1\n"},
      {"--switch 1", "Map Name: Town Event Name: 0001:Door Page: 1\nCommon Event Name: 0001:Intro\n"},
      {"--switch 1 --range common", "Common Event Name: 0001:Intro\n"},
      {"--variable 7", " not found.\n"},
      {"--name DOOR", "Map Name: Town Coordinates: (  0,   0)\n"},
  };
  for (const auto& c : cases) {
    RunResult result = RunCli("find " + c.arguments + " " + Quoted(project_));
    EXPECT_EQ(result.exitCode, 0) << c.arguments;
    EXPECT_EQ(result.output, c.output) << c.arguments;
  }
  // These must give exit code 2: no arguments, switch 0, two search kinds at once, an unknown
  // range and a missing project folder.
  for (const char* wrong : {"find", "find --switch 0 p", "find --switch 1 --variable 2 p",
                            "find --range x --switch 1 p", "find --switch 1"})
    EXPECT_EQ(RunCli(wrong).exitCode, 2) << wrong;
  RunResult missing = RunCli("find --switch 1 " + Quoted(project_ / "nothing"));
  // A folder without a database is a run error, and the message names the missing file.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("HEARTH.ldb"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace tessaly
