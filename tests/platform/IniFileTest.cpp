/*
 * Checks IniFile against real files: case-insensitive lookup of sections and keys, trimmed and
 * unquoted values, integer parsing, writes that change only their own lines and keep each line's
 * ending, deletion of keys and sections, and refusal of names or values that would break the line
 * format. Each test writes raw text with WriteText, acts through the fixture's ini_, and compares
 * ReadText with the exact bytes expected.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/storage/FileIo.h"
#include "platform/IniFile.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  // Binary mode so CR LF pairs reach the file byte for byte.
  void WriteText(const std::string& text) {
    std::ofstream out(path_, std::ios::binary);
    out << text;
  }
  std::string ReadText() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test::ScratchFolder folder_;
  std::filesystem::path path_ = folder_ / "HEARTH.ini";
  // Declared after path_, so path_ is already set when ini_ is built from it.
  IniFile ini_{path_};
};

// A file as a Windows user might have edited it: LF and CRLF lines, a comment,
// blank lines, odd spacing and letter case, a last line without a line end.
const std::string kHandEdited =
    "; game settings\n"
    "[Hearth]\r\n"
    "GameTitle = Dragon Quest  \r\n"
    "MapEditMode=1\n"
    "\r\n"
    "; zoom below\r\n"
    "[Other]\r\n"
    "Key=\"quoted value\"\r\n"
    "NoEquals line\r\n"
    "last=x";

// A new file gets sections in order of first write, CR LF endings, no spaces around "=", and
// section names spelled as given.
TEST_F(IniFileTest, FirstWriteCreatesTheFileWithCrLf) {
  ini_.WriteString("HEARTH", "GameTitle", "Untitled");
  ini_.WriteInteger("HEARTH", "MapEditZoom", 2);
  ini_.WriteString("Second", "A", "b c");
  EXPECT_EQ(ReadText(), "[HEARTH]\r\nGameTitle=Untitled\r\nMapEditZoom=2\r\n[Second]\r\nA=b c\r\n");
}

// Trailing spaces and surrounding quotes are dropped, a line without "=" is not a key, and a last
// line without a line end still counts. SectionNames and KeyNames keep the file's spelling.
TEST_F(IniFileTest, ReadsTrimmedValuesWithoutRegardToCase) {
  WriteText(kHandEdited);
  EXPECT_EQ(ini_.ReadString("HEARTH", "gametitle", "Untitled"), "Dragon Quest");
  EXPECT_EQ(ini_.ReadString("other", "KEY", ""), "quoted value");
  EXPECT_EQ(ini_.ReadString("Other", "last", ""), "x");
  EXPECT_EQ(ini_.ReadString("Other", "NoEquals line", "none"), "none");
  EXPECT_EQ(ini_.ReadString("HEARTH", "Missing", "Untitled"), "Untitled");
  EXPECT_EQ(ini_.ReadString("Nowhere", "GameTitle", "Untitled"), "Untitled");
  EXPECT_EQ(ini_.SectionNames(), (std::vector<std::string>{"Hearth", "Other"}));
  EXPECT_EQ(ini_.KeyNames("OTHER"), (std::vector<std::string>{"Key", "last"}));
  EXPECT_TRUE(ini_.ValueExists("hearth", "MAPEDITMODE"));
  // An absent file reads as having no sections rather than failing.
  EXPECT_FALSE(IniFile(folder_ / "absent.ini").SectionExists("HEARTH"));
}

// Cases cover spaces, signs, 0x and 0b prefixes, and parsing that stops at the first non-digit.
// "abc" gives 0 while an empty value gives the default 99. 4294967295 wraps to -1 as a 32-bit
// value, and quotes are stripped before parsing.
TEST_F(IniFileTest, IntegersReadAsGetPrivateProfileIntDoes) {
  struct Case {
    const char* stored;
    int32_t expected;
  } cases[] = {
      {"12", 12},    {"  -5 ", -5}, {"+7", 7},          {"0x1F", 31}, {"0b101", 5},
      {"12abc", 12}, {"abc", 0},    {"4294967295", -1}, {"\"3\"", 3}, {"", 99},
  };
  for (const Case& c : cases) {
    // Each case rewrites the whole file, so ini_ must see the new text on every read.
    WriteText(std::string("[S]\r\nN=") + c.stored + "\r\n");
    EXPECT_EQ(ini_.ReadInteger("S", "N", 99), c.expected) << '"' << c.stored << '"';
  }
  EXPECT_EQ(ini_.ReadInteger("S", "Missing", 99), 99);
}

// A replaced line keeps the file's key spelling and its LF ending. A new key goes right after the
// section's last key, ahead of blank and comment lines. A last line without a line end gains CR LF
// before the appended key.
TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLines) {
  WriteText(kHandEdited);
  ini_.WriteInteger("HEARTH", "mapeditmode", 2);  // replaced, file's spelling kept
  ini_.WriteInteger("hearth", "MapEditZoom", 3);  // added after the section's last key
  ini_.WriteString("Other", "New", "v");          // added after "last=x", which gets a line end
  ini_.WriteString("Third", "K", "1");            // new section at the end
  EXPECT_EQ(ReadText(),
            "; game settings\n"
            "[Hearth]\r\n"
            "GameTitle = Dragon Quest  \r\n"
            "MapEditMode=2\n"
            "MapEditZoom=3\r\n"
            "\r\n"
            "; zoom below\r\n"
            "[Other]\r\n"
            "Key=\"quoted value\"\r\n"
            "NoEquals line\r\n"
            "last=x\r\n"
            "New=v\r\n"
            "[Third]\r\n"
            "K=1\r\n");
}

// EraseSection removes the header and every line up to the end of the file, even "NoEquals line";
// the comment above [Other] stays with the section before it.
TEST_F(IniFileTest, DeletesKeysAndSections) {
  WriteText(kHandEdited);
  ini_.DeleteKey("HEARTH", "GAMETITLE");
  ini_.EraseSection("other");
  EXPECT_EQ(ReadText(),
            "; game settings\n"
            "[Hearth]\r\n"
            "MapEditMode=1\n"
            "\r\n"
            "; zoom below\r\n");

  // Deleting from an absent file must not create it.
  IniFile absent(folder_ / "absent.ini");
  absent.DeleteKey("HEARTH", "FullPackageFlag");
  absent.EraseSection("HEARTH");
  EXPECT_FALSE(std::filesystem::exists(absent.Path()));
}

// Cases cover an "=" in a key, an empty key, a "]" in a section name, and a line break in a value.
// Each is thrown before anything is written, so the file is unchanged.
TEST_F(IniFileTest, NamesAndValuesThatWouldBreakLinesAreRefused) {
  WriteText(kHandEdited);
  EXPECT_THROW(ini_.WriteString("HEARTH", "Game=Title", "x"), std::invalid_argument);
  EXPECT_THROW(ini_.WriteString("HEARTH", "", "x"), std::invalid_argument);
  EXPECT_THROW(ini_.WriteString("HE]ARTH", "Key", "x"), std::invalid_argument);
  EXPECT_THROW(ini_.WriteString("HEARTH", "Key", "two\r\nlines"), std::invalid_argument);
  EXPECT_EQ(ReadText(), kHandEdited);
}

// A write into a missing folder throws FileError, while a read still falls back to the default.
TEST_F(IniFileTest, AFileInAMissingFolderCannotBeWritten) {
  IniFile unreachable(folder_ / "no such folder" / "HEARTH.ini");
  EXPECT_THROW(unreachable.WriteString("HEARTH", "GameTitle", "x"), FileError);
  EXPECT_EQ(unreachable.ReadString("HEARTH", "GameTitle", "Untitled"), "Untitled");
}

}  // namespace
}  // namespace tessaly
