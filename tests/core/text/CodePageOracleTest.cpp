// Every byte and every CP932 lead/trail pair, against glibc's iconv and against
// the structure of the code page.
//
// The expected data in tests/data/text/ was written by the iconv program
// (tools/gen_codepage/iconv_oracle.py), not by our code. Known differences
// between glibc and Windows: glibc rejects the CP932 single bytes 0x80, 0xA0,
// 0xFD, 0xFE and 0xFF, which Windows decodes to U+0080, U+F8F0, U+F8F1,
// U+F8F2 and U+F8F3; we follow Windows. Everything else, including the
// user-defined area and the NEC and IBM rows, and the sequences glibc picks
// when encoding duplicated characters, agrees.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/text/CodePage.h"

namespace tessaly {
namespace {

struct OracleLine {
  std::string key;    // the first field, decoded from hex
  std::string value;  // the rest as written ("-" when iconv rejected)
};

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::vector<OracleLine> ReadOracle(const std::string& name) {
  std::ifstream in(std::string(TESSALY_TEST_DATA_DIR) + "/text/" + name);
  std::vector<OracleLine> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    lines.push_back({line.substr(0, space), line.substr(space + 1)});
  }
  return lines;
}

std::string Utf16Hex(const std::u16string& text) {
  std::string hex;
  for (char16_t unit : text) {
    char buffer[6];
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(unit));
    hex += (hex.empty() ? "" : " ") + std::string(buffer);
  }
  return hex;
}

bool HasEscape(const std::u16string& text) {
  for (char16_t unit : text) {
    if (unit >= 0xD800 && unit <= 0xDBFF) return true;  // neither code page decodes outside the BMP
  }
  return false;
}

struct OracleCase {
  const char* file;
  CodePage codePage;
  size_t expectedLines;
  std::map<std::string, std::string> windowsOnly;  // bytes -> what Windows decodes where glibc rejects
};

class DecodeOracle : public testing::TestWithParam<OracleCase> {};

TEST_P(DecodeOracle, AgreesWithGlibcIconv) {
  const OracleCase& c = GetParam();
  const std::vector<OracleLine> lines = ReadOracle(c.file);
  ASSERT_EQ(lines.size(), c.expectedLines) << "missing " << c.file;
  for (const OracleLine& line : lines) {
    const std::u16string decoded = DecodeToUtf16(FromHex(line.key), c.codePage);
    const auto windows = c.windowsOnly.find(line.key);
    if (windows != c.windowsOnly.end()) {
      EXPECT_EQ(line.value, "-") << line.key;
      EXPECT_EQ(Utf16Hex(decoded), windows->second) << line.key;
    } else if (line.value == "-") {
      EXPECT_TRUE(HasEscape(decoded)) << line.key << " decoded to " << Utf16Hex(decoded);
    } else {
      EXPECT_EQ(Utf16Hex(decoded), line.value) << line.key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, DecodeOracle,
    testing::Values(
        OracleCase{"cp932_glibc.txt",
                   CodePage::Cp932,
                   256 + 60 * 188,
                   {{"80", "0080"}, {"A0", "F8F0"}, {"FD", "F8F1"}, {"FE", "F8F2"}, {"FF", "F8F3"}}},
        OracleCase{"cp1252_glibc.txt", CodePage::Windows1252, 256, {}}));

TEST(EncodeOracle, PicksTheSequencesGlibcPicks) {
  const std::vector<OracleLine> lines = ReadOracle("cp932_glibc_encode.txt");
  ASSERT_GT(lines.size(), 9000u);
  for (const OracleLine& line : lines) {
    const std::u16string character(1, static_cast<char16_t>(std::stoul(line.key, nullptr, 16)));
    const EncodeResult encoded = EncodeFromUtf16(character, CodePage::Cp932);
    EXPECT_FALSE(encoded.Lossy()) << line.key;
    EXPECT_EQ(encoded.bytes, FromHex(line.value)) << line.key;
  }
}

// Windows' order of preference among the regions that share characters.
int RegionRank(const std::string& bytes) {
  if (bytes.size() == 1) return 0;
  const uint8_t lead = static_cast<uint8_t>(bytes[0]);
  if (lead == 0x87) return 2;
  if (lead >= 0xFA && lead <= 0xFC) return 3;
  if (lead == 0xED || lead == 0xEE) return 4;
  return 1;
}

// Every assigned pair comes back as itself, through UTF-16 and UTF-8, unless
// Windows prefers another sequence for its character. The number of those is
// fixed by the code page: 374 NEC-selected IBM pairs, 9 NEC row 13 symbols
// that JIS X 0208 has too, and 15 IBM symbols (roman numerals, ￢, ㈱, №, ℡, ∵).
TEST(Cp932RoundTrip, EveryDoubleByteSequence) {
  size_t assigned = 0;
  size_t replaced = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<uint8_t>(lead), CodePage::Cp932)) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string text = DecodeToUtf16(bytes, CodePage::Cp932);
      const EncodeResult fromUtf16 = EncodeFromUtf16(text, CodePage::Cp932);
      const EncodeResult fromUtf8 = EncodeFromUtf8(DecodeToUtf8(bytes, CodePage::Cp932), CodePage::Cp932);
      ASSERT_FALSE(fromUtf16.Lossy()) << lead << " " << trail;
      ASSERT_EQ(fromUtf8.bytes, fromUtf16.bytes);
      ASSERT_EQ(CountCharacters(bytes, CodePage::Cp932), 1u);
      if (HasEscape(text)) continue;
      ++assigned;
      ASSERT_EQ(text.size(), 1u);
      if (fromUtf16.bytes != bytes) {
        ++replaced;
        EXPECT_LT(RegionRank(fromUtf16.bytes), RegionRank(bytes)) << lead << " " << trail;
        EXPECT_EQ(DecodeToUtf16(fromUtf16.bytes, CodePage::Cp932), text);
      }
    }
  }
  EXPECT_EQ(assigned, 7724u + 1880u);  // Microsoft's table plus the user-defined area
  EXPECT_EQ(replaced, 374u + 9u + 15u);
}

TEST(SingleByteRoundTrip, EveryDefinedByte) {
  for (CodePage codePage : {CodePage::Cp932, CodePage::Windows1252}) {
    for (int b = 0; b < 256; ++b) {
      const std::string bytes(1, static_cast<char>(b));
      const EncodeResult again = EncodeFromUtf16(DecodeToUtf16(bytes, codePage), codePage);
      EXPECT_FALSE(again.Lossy()) << b;
      EXPECT_EQ(again.bytes, bytes) << b;
    }
  }
}

}  // namespace
}  // namespace tessaly
