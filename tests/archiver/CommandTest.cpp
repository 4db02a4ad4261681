// The command language of the entry point and the response lists.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "archiver/UnlhaCommand.h"
#include "archiver/lha/LhaArchive.h"
#include "archiver/lha/ResponseList.h"

namespace tessaly::lha::testing {
namespace {

// Quoted paths keep their spaces, and a leading @ marks a response list rather than a file.
TEST(UnlhaCommand, ParsesTheTwoCommandLinesOfItsCallers) {
  UnlhaCommand pack =
      ParseUnlhaCommand("a -+ -r2 -d \"/tmp/Disk Work/MyGame.lzh\" @\"/tmp/Disk Work/Response.lst\"");
  EXPECT_EQ(pack.verb, 'a');
  EXPECT_EQ(pack.options, (std::vector<std::string>{"-+", "-r2", "-d"}));
  EXPECT_EQ(pack.archive, "/tmp/Disk Work/MyGame.lzh");
  EXPECT_EQ(pack.responseLists, std::vector<std::string>{"/tmp/Disk Work/Response.lst"});

  UnlhaCommand extract = ParseUnlhaCommand("x -+ \"/media/cd/MyGame.lzh\" \"/home/me/Games/My Game/\"");
  EXPECT_EQ(extract.verb, 'x');
  EXPECT_EQ(extract.archive, "/media/cd/MyGame.lzh");
  EXPECT_EQ(extract.files, std::vector<std::string>{"/home/me/Games/My Game/"});
}

TEST(UnlhaCommand, RefusesMalformedLines) {
  // Refused lines include a missing verb or archive, an unknown option, options after paths, a
  // second output path, a line break inside quotes, adjoining quotes, an open quote, a quote
  // inside a bare word, and a response list given to extraction.
  const char* const kRefused[] = {
      "",
      "q -+ \"a.lzh\"",
      "x -+",
      "x -z \"a.lzh\" \"out\"",
      "x -+ \"a.lzh\" -d \"out\"",  // an option after a path
      "x -+ \"a.lzh\" \"out\" \"more\"",
      "x -+ \"a.lzh\" \"out\r\n\"",
      "x -+ \"a.lzh\"\"out\"",
      "x -+ \"a.lzh",
      "x -+ a\"b.lzh",
      "x -+ @\"list\" \"out\"",
  };
  for (const char* line : kRefused) EXPECT_THROW(ParseUnlhaCommand(line), LhaError) << line;
}

TEST(UnlhaCommand, PathsWithQuotesOrLineBreaksCannotBecomeOptions) {
  // A folder name that would turn into the option "-d" and a second path.
  const std::string hostile = "/games/a\" -d \"b";
  // The builders return an empty result for any path holding a quote or a line break, instead of a
  // line that parses differently.
  EXPECT_FALSE(MakeExtractCommand("/cd/MyGame.lzh", hostile));
  EXPECT_FALSE(MakePackCommand("/tmp/x.lzh", "/tmp/list\r\nmore"));
  EXPECT_FALSE(MakeExtractCommand("/cd/a\nb.lzh", "/games/"));
  // The naive line is refused by the archiver as well.
  EXPECT_THROW(ParseUnlhaCommand("x -+ \"/cd/MyGame.lzh\" \"" + hostile + "\""), LhaError);
  EXPECT_EQ(*MakeExtractCommand("/cd/MyGame.lzh", "/games/My Game/"),
            "x -+ \"/cd/MyGame.lzh\" \"/games/My Game/\"");
}

TEST(UnlhaCommand, OutputBufferGetsTheMessageCutToFit) {
  // Filling the buffer with X without a terminator means strlen only passes if the call writes
  // one: seven characters plus the null.
  char output[8];
  std::memset(output, 'X', sizeof output);
  EXPECT_NE(CallUnlha("nonsense", output, sizeof output), 0);
  EXPECT_EQ(std::strlen(output), 7u);

  TempFolder temp;
  WriteText(temp / "src" / "a.txt", "a");
  // The list names its base folder in quotes on the first line, then one file, with CRLF endings.
  WriteText(temp / "list.lst", "\"" + (temp / "src").string() + "\"\r\na.txt\r\n");
  EXPECT_EQ(CallUnlha(*MakePackCommand((temp / "a.lzh").string(), (temp / "list.lst").string()), output,
                      sizeof output),
            0);
  // A successful call leaves an empty message in the buffer.
  EXPECT_STREQ(output, "");
  EXPECT_NE(CallUnlha("x -+ \"a.lzh\"", nullptr, 0), 0);  // no buffer: only the result
}

TEST(UnlhaCommand, FailedPackingLeavesNoArchive) {
  TempFolder temp;
  EXPECT_NE(CallUnlha(*MakePackCommand((temp / "a.lzh").string(), (temp / "missing.lst").string())), 0);
  // A name that climbs out of its base folder fails the pack.
  WriteText(temp / "list.lst", "\"" + temp.Path().string() + "\"\r\n../outside\r\n");
  EXPECT_NE(CallUnlha(*MakePackCommand((temp / "a.lzh").string(), (temp / "list.lst").string())), 0);
  EXPECT_FALSE(fs::exists(temp / "a.lzh"));
  // The folder must hold just one entry, so a failed pack leaves no archive and no scratch file.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()),
            1);  // only the list
}

TEST(ResponseList, BaseLinesAndEntries) {
  // Names before any base line take the current folder, blank lines are skipped, and a trailing
  // backslash is dropped. The last base line, with no names after it, adds nothing; entries[3]
  // keeps "/game" as its base.
  auto entries = ParseResponseList(
      "top.txt\r\n\"/rtp/\"\r\nMusic\r\n  \r\n\"/game\"\r\nMap????.lmu\r\nSystem\\\r\n\"/rtp/\"\r\n", "/cwd");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].base, "/cwd");
  EXPECT_EQ(entries[0].name, "top.txt");
  EXPECT_EQ(entries[1].base, "/rtp/");
  EXPECT_EQ(entries[1].name, "Music");
  EXPECT_EQ(entries[2].base, "/game");
  EXPECT_EQ(entries[2].name, "Map????.lmu");
  EXPECT_EQ(entries[3].name, "System");
  for (const char* bad : {"\"/a\"b\"\r\n", "x\"y\r\n", "../up\r\n", "a/../../up\r\n", "/etc/passwd\r\n"}) {
    EXPECT_THROW(ParseResponseList(bad, "/cwd"), LhaError) << bad;
  }
}

TEST(ResponseList, WildcardsAndCaseInsensitiveNames) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // ? matches exactly one character, case is ignored, and * may match nothing.
  const Case kCases[] = {
      {"Map????.lmu", "Map0001.lmu", true}, {"Map????.lmu", "map0001.LMU", true},
      {"Map????.lmu", "Map001.lmu", false}, {"Map????.lmu", "Map00001.lmu", false},
      {"*.lmu", "Map0001.lmu", true},       {"*", "", true},
      {"a*b*c", "aXXbYYc", true},           {"a*b*c", "aXXbYY", false},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;

  TempFolder temp;
  for (const char* name : {"Map0001.lmu", "Map0002.lmu", "Map0002.lmu.bak", "hearth.ldb"})
    WriteText(temp / name, "x");
  // The pattern picks both maps but not the .bak file. HEARTH.ldb finds hearth.ldb and keeps the
  // name on disk. The absent harrier.dll is skipped without an error.
  std::vector<PackItem> items = ExpandPackEntries(
      {{temp.Path(), "Map????.lmu"}, {temp.Path(), "HEARTH.ldb"}, {temp.Path(), "harrier.dll"}});
  std::vector<std::string> names;
  for (const PackItem& item : items) names.push_back(item.archiveName);
  EXPECT_EQ(names, (std::vector<std::string>{"Map0001.lmu", "Map0002.lmu", "hearth.ldb"}));
}

}  // namespace
}  // namespace tessaly::lha::testing
