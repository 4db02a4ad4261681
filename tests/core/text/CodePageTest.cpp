// Conversions checked against characters of Microsoft's CP932 and Windows-1252
// tables, the escapes of undecodable bytes, strict encoding and byte limits.
#include "core/text/CodePage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tessaly {
namespace {

// Builds the surrogate pair that decoding emits for a byte it cannot decode. The escape character
// is kByteEscapeBase + byte; subtracting 0x10000 and splitting the result into its high and low 10
// bits gives the two UTF-16 units.
std::u16string Esc(uint8_t byte) {
  const char32_t c = kByteEscapeBase + byte - 0x10000;
  return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

// The region text becomes the test-name suffix, so it may hold only letters, digits and
// underscores, as googletest requires of parameter names.
struct DecodeCase {
  const char* region;
  std::string bytes;
  std::u16string text;
};

class Cp932Regions : public testing::TestWithParam<DecodeCase> {};

// Encoding must give back the very same bytes, so only sequences that are the preferred encoding
// of their character belong in this table. Duplicates are tested separately below.
TEST_P(Cp932Regions, DecodesAndEncodesBack) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(DecodeToUtf16(c.bytes, CodePage::Cp932), c.text);
  const EncodeResult encoded = EncodeFromUtf16(c.text, CodePage::Cp932);
  EXPECT_FALSE(encoded.Lossy());
  EXPECT_EQ(encoded.bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Regions,
    testing::Values(
        DecodeCase{"Ascii", "A\\~\x7F", u"A\\~\x7F"},
        DecodeCase{"AsciiNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        DecodeCase{"HalfWidthKatakana", "\xA1\xB1\xDF", u"\uFF61\uFF71\uFF9F"},
        DecodeCase{"WindowsSingleByteExtras", "\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
        DecodeCase{"JisRow1Symbols", "\x81\x40\x81\x5F\x81\x60\x81\x61\x81\x7C",
                   u"\u3000\uFF3C\uFF5E\u2225\uFF0D"},
        DecodeCase{"JisRow1Currency", "\x81\x91\x81\x92\x81\xCA", u"\uFFE0\uFFE1\uFFE2"},
        DecodeCase{"KanaGreekCyrillic", "\x82\xA0\x83\x40\x83\x9F\x84\x40", u"\u3042\u30A1\u0391\u0410"},
        DecodeCase{"JisLevel1Kanji", "\x88\x9F\x88\xA0\x98\x72", u"\u4E9C\u5516\u8155"},
        DecodeCase{"JisLevel2Kanji", "\x98\x9F\xEA\xA3\xEA\xA4", u"\u5F0C\u51DC\u7199"},
        DecodeCase{"NecRow13", "\x87\x40\x87\x5F\x87\x8A\x87\x93", u"\u2460\u3349\u3231\u222E"},
        DecodeCase{"IbmExtensions", "\xFA\x40\xFA\x55\xFA\x5C\xFC\x4B", u"\u2170\uFFE4\u7E8A\u9ED1"},
        DecodeCase{"UserDefinedArea", "\xF0\x40\xF0\x9F\xF1\x40\xF9\xFC", u"\uE000\uE05E\uE0BC\uE757"}),
    [](const testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.region); });

// Pairs that decode to a character with a preferred sequence elsewhere: the
// decoding is shared, the encoding is Windows' choice.
TEST(Cp932Duplicates, EncodeToWindowsPreferredSequence) {
  struct Case {
    std::string other;
    std::u16string text;
    std::string preferred;
  };
  const std::vector<Case> cases = {
      {"\xED\x40", u"\u7E8A", "\xFA\x5C"},  // NEC-selected IBM kanji -> IBM
      {"\xEE\xEC", u"\u9ED1", "\xFC\x4B"},
      {"\xEE\xEF", u"\u2170", "\xFA\x40"},  // small roman one
      {"\xEE\xF9", u"\uFFE2", "\x81\xCA"},  // not sign -> JIS row 2
      {"\xFA\x54", u"\uFFE2", "\x81\xCA"},
      {"\xFA\x4A", u"\u2160", "\x87\x54"},  // IBM roman one -> NEC row 13
      {"\xFA\x58", u"\u3231", "\x87\x8A"},
      {"\xFA\x5B", u"\u2235", "\x81\xE6"},  // because -> JIS row 2
      {"\x87\x90", u"\u2252", "\x81\xE0"},  // NEC row 13 -> JIS row 2
      {"\x87\x9A", u"\u2235", "\x81\xE6"},
  };
  // Both sequences must decode to the same character, while encoding that character must pick only
  // the preferred one.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.other));
    EXPECT_EQ(DecodeToUtf16(c.other, CodePage::Cp932), c.text);
    EXPECT_EQ(DecodeToUtf16(c.preferred, CodePage::Cp932), c.text);
    EXPECT_EQ(EncodeFromUtf16(c.text, CodePage::Cp932).bytes, c.preferred);
  }
}

TEST(Windows1252, DecodesAndEncodesTheHighHalf) {
  const std::string bytes = "\x80\x82\x9F\xA0\xE9\xFF";
  const std::u16string text = u"\u20AC\u201A\u0178\u00A0\u00E9\u00FF";
  // Unlike Latin-1, 0x80 to 0x9F map to other characters here, such as 0x80 to U+20AC; 0xA0 to
  // 0xFF match their code points.
  EXPECT_EQ(DecodeToUtf16(bytes, CodePage::Windows1252), text);
  EXPECT_EQ(EncodeFromUtf16(text, CodePage::Windows1252).bytes, bytes);
}

TEST(Utf8, DecodesAndEncodesLikeUtf16) {
  const std::string bytes = "A\x88\x9F\xB1\xF0\x40\x85\x40";  // ends in an unassigned pair
  // The user-defined pair F0 40 decodes to U+E000, which is three UTF-8 bytes. Each escaped byte
  // of the unassigned pair 85 40 becomes a four-byte UTF-8 sequence, and EncodeFromUtf8 turns each
  // escape back into its byte.
  EXPECT_EQ(DecodeToUtf8(bytes, CodePage::Cp932),
            "A\xE4\xBA\x9C\xEF\xBD\xB1\xEE\x80\x80"
            "\xF4\x8F\xBA\x85\xF4\x8F\xB9\x80");
  EXPECT_EQ(EncodeFromUtf8(DecodeToUtf8(bytes, CodePage::Cp932), CodePage::Cp932).bytes, bytes);
  // 0x81 has no character in Windows-1252, so it becomes an escape, while 0xE9 decodes to é.
  EXPECT_EQ(DecodeToUtf8("\xE9\x81", CodePage::Windows1252), "\xC3\xA9\xF4\x8F\xBA\x81");
}

struct UndecodableCase {
  CodePage codePage;
  std::string bytes;
  std::u16string text;
};

TEST(Undecodable, BytesComeBackUnchanged) {
  const std::vector<UndecodableCase> cases = {
      {CodePage::Cp932, "\x81", Esc(0x81)},  // lone lead byte at the end
      {CodePage::Cp932, "ab\xFC", u"ab" + Esc(0xFC)},
      {CodePage::Cp932, "\x81 ", Esc(0x81) + u" "},  // lead before a byte that cannot follow
      {CodePage::Cp932, "\x9F\x7F", Esc(0x9F) + u"\x7F"},
      {CodePage::Cp932, "\xE0\xFD", Esc(0xE0) + u"\uF8F1"},
      {CodePage::Cp932, "\x85\x40", Esc(0x85) + Esc(0x40)},  // unassigned pairs
      {CodePage::Cp932, "\x81\xAD\x88\x9F", Esc(0x81) + Esc(0xAD) + u"\u4E9C"},
      {CodePage::Cp932, "\xEE\xED", Esc(0xEE) + Esc(0xED)},
      {CodePage::Cp932, "\xFC\xFC", Esc(0xFC) + Esc(0xFC)},
      {CodePage::Windows1252, "\x81\x8D\x8F\x90\x9D",
       Esc(0x81) + Esc(0x8D) + Esc(0x8F) + Esc(0x90) + Esc(0x9D)},
  };
  // Each undecodable byte gets its own escape. Encoding maps an escape back to that byte without
  // counting it as lossy, so the round trip is byte-exact through UTF-16 and UTF-8. DecodesCleanly
  // must be false whenever decoding needs an escape.
  for (const UndecodableCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(DecodeToUtf16(c.bytes, c.codePage), c.text);
    EXPECT_FALSE(DecodesCleanly(c.bytes, c.codePage));
    const EncodeResult fromUtf16 = EncodeFromUtf16(c.text, c.codePage);
    EXPECT_FALSE(fromUtf16.Lossy());
    EXPECT_EQ(fromUtf16.bytes, c.bytes);
    EXPECT_EQ(EncodeFromUtf8(DecodeToUtf8(c.bytes, c.codePage), c.codePage).bytes, c.bytes);
  }
  // 0x80 decodes through the Windows single-byte extras, so this text needs no escape.
  EXPECT_TRUE(DecodesCleanly("A\x88\x9F\x80", CodePage::Cp932));
}

// Random byte strings: decoding and encoding again gives the same bytes, except
// where a non-preferred CP932 duplicate is replaced -- which EncodeEdited keeps.
TEST(Undecodable, RandomBytesSurvive) {
  // The fixed seed makes every run draw the same strings, so a failure can be reproduced.
  std::mt19937 random(932);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 12, '\0');
    // About one byte in four is ASCII. The rest fall in the high half, where the lead bytes and
    // undefined bytes lie.
    for (char& b : bytes) b = static_cast<char>(random() % 4 == 0 ? random() % 0x80 : 0x80 + random() % 0x80);
    for (CodePage codePage : {CodePage::Cp932, CodePage::Windows1252}) {
      const std::u16string text = DecodeToUtf16(bytes, codePage);
      const EncodeResult again = EncodeFromUtf16(text, codePage);
      ASSERT_FALSE(again.Lossy());
      ASSERT_EQ(DecodeToUtf16(again.bytes, codePage), text);
      if (codePage == CodePage::Windows1252) {
        ASSERT_EQ(again.bytes, bytes);
      }
      // Given the original bytes and unchanged text, the edited encoders return the original
      // bytes, duplicates included.
      ASSERT_EQ(EncodeEditedUtf16(bytes, text, codePage).bytes, bytes);
      ASSERT_EQ(EncodeEditedUtf8(bytes, DecodeToUtf8(bytes, codePage), codePage).bytes, bytes);
    }
  }
}

struct UnencodableCase {
  CodePage codePage;
  std::u16string text;
  std::string bytes;
  size_t count;
  size_t first;
  char32_t firstChar;
};

TEST(Encode, ReportsWhatTheCodePageCannotHold) {
  const std::vector<UnencodableCase> cases = {
      {CodePage::Cp932, u"a\u301Cb", "a?b", 1, 1, 0x301C},  // WAVE DASH: only U+FF5E is 0x8160
      {CodePage::Cp932, u"\u00A5\u00A2\u2212", "???", 3, 0, 0xA5},
      {CodePage::Cp932, u"\u20AC\u00E9", "??", 2, 0, 0x20AC},
      {CodePage::Cp932, u"\uE757\uE758", "\xF9\xFC?", 1, 1, 0xE758},
      {CodePage::Cp932, u"x\U0001F600", "x?", 1, 1, 0x1F600},
      {CodePage::Cp932, u"\xDC85", "?", 1, 0, 0xFFFD},  // lone surrogate
      {CodePage::Windows1252, u"\u0081\uFF71\u20AC", "??\x80", 2, 0, 0x81},
  };
  for (const UnencodableCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // Each unencodable character becomes '?'. The first position counts UTF-16 units, so the emoji
    // after "x" is at 1 although it takes two units. A lone surrogate is reported as U+FFFD.
    const EncodeResult r = EncodeFromUtf16(c.text, c.codePage);
    EXPECT_TRUE(r.Lossy());
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_EQ(r.unencodableCount, c.count);
    EXPECT_EQ(r.firstUnencodable, c.first);
    EXPECT_EQ(r.firstUnencodableChar, c.firstChar);
  }
}

TEST(Encode, ReportsMalformedUtf8) {
  struct Case {
    std::string text;
    size_t first;
  };
  for (const Case& c :
       {Case{"ab\xC3", 2}, Case{"\xED\xA0\x80", 0}, Case{"a\xC0\x80", 1}, Case{"\xE0\x80\xAF", 0},
        Case{"\xF4\x90\x80\x80", 0}, Case{"\xE3\x81", 0}, Case{"\x80", 0}}) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    // Here `first` is a byte offset into the UTF-8 input: "a\xC0\x80" fails at 1. Truncated,
    // overlong, surrogate and above-U+10FFFF forms are all reported as U+FFFD.
    const EncodeResult r = EncodeFromUtf8(c.text, CodePage::Cp932);
    EXPECT_TRUE(r.Lossy());
    EXPECT_EQ(r.firstUnencodable, c.first);
    EXPECT_EQ(r.firstUnencodableChar, U'\uFFFD');
  }
  EXPECT_EQ(EncodeFromUtf8("\xE3\x81\x82", CodePage::Cp932).bytes, "\x82\xA0");
}

TEST(EncodeEdited, KeepsUntouchedBytesAndEncodesChanges) {
  const std::string original = "\xED\x40\x87\x90";  // NEC-selected 纊, NEC ≒
  const EncodeResult untouched = EncodeEditedUtf16(original, u"\u7E8A\u2252", CodePage::Cp932);
  EXPECT_EQ(untouched.bytes, original);
  EXPECT_FALSE(untouched.Lossy());
  EXPECT_EQ(EncodeEditedUtf8(original, "\xE7\xBA\x8A\xE2\x89\x92", CodePage::Cp932).bytes, original);

  // Once the text differs, the expected result re-encodes both existing characters to their
  // preferred sequences (ED 40 to FA 5C, 87 90 to 81 E0), not only the appended "!".
  EXPECT_EQ(EncodeEditedUtf16(original, u"\u7E8A\u2252!", CodePage::Cp932).bytes, "\xFA\x5C\x81\xE0!");
  EXPECT_TRUE(EncodeEditedUtf16(original, u"\u301C", CodePage::Cp932).Lossy());
}

TEST(CodePageNumbers, MapBothWaysAndFallBackToCp932) {
  struct Case {
    int number;
    CodePage codePage;
    bool recognised;
  };
  for (const Case& c : {Case{932, CodePage::Cp932, true}, Case{1252, CodePage::Windows1252, true},
                        Case{0, CodePage::Cp932, false}, Case{65001, CodePage::Cp932, false},
                        Case{-932, CodePage::Cp932, false}}) {
    // Starting from the opposite of the expected value proves that the call writes `recognised`.
    // Numbers that are not recognised, such as 0, 65001 and negatives, fall back to Cp932.
    bool recognised = !c.recognised;
    EXPECT_EQ(CodePageFromNumber(c.number, &recognised), c.codePage) << c.number;
    EXPECT_EQ(recognised, c.recognised) << c.number;
  }
  EXPECT_EQ(CodePageNumber(CodePage::Cp932), 932);
  EXPECT_EQ(CodePageNumber(CodePage::Windows1252), 1252);
}

TEST(CodePageNumbers, ParseIniValues) {
  struct Case {
    const char* value;
    CodePage codePage;
    bool recognised;
  };
  for (const Case& c :
       {Case{"1252", CodePage::Windows1252, true}, Case{" 1252\t", CodePage::Windows1252, true},
        Case{"932", CodePage::Cp932, true}, Case{"", CodePage::Cp932, false},
        Case{"1252x", CodePage::Cp932, false}, Case{"cp1252", CodePage::Cp932, false},
        Case{"99999999999999", CodePage::Cp932, false}}) {
    bool recognised = !c.recognised;
    // Surrounding whitespace is accepted. Trailing text, a prefix, an empty value and a number too
    // large all fall back to Cp932, unrecognised.
    EXPECT_EQ(CodePageFromIniValue(c.value, &recognised), c.codePage) << c.value;
    EXPECT_EQ(recognised, c.recognised) << c.value;
  }
}

TEST(ByteHelpers, LeadBytesAndCharacters) {
  for (int b = 0; b < 256; ++b) {
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(IsLeadByte(static_cast<uint8_t>(b), CodePage::Cp932), lead) << b;
    EXPECT_FALSE(IsLeadByte(static_cast<uint8_t>(b), CodePage::Windows1252)) << b;
  }
  const std::string text = "a\x88\x9F\xB1\x85\x40\x81 ";  // a, 亜, ｱ, unassigned pair, lone lead, space
  // The 8 bytes hold 6 characters: the unassigned pair 85 40 counts as one, while the lone lead
  // 0x81 and the space count separately.
  EXPECT_EQ(CountCharacters(text, CodePage::Cp932), 6u);
  EXPECT_EQ(CountCharacters(text, CodePage::Windows1252), text.size());
  // One entry per byte index. A 0 marks the second byte of a pair and is skipped, except at index
  // 8, the end of the text, where the length must be 0.
  const std::vector<size_t> lengths = {1, 2, 0, 1, 2, 0, 1, 1, 0};
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (lengths[i] != 0 || i == text.size()) {
      EXPECT_EQ(CharacterLengthAt(text, i, CodePage::Cp932), lengths[i]) << i;
    }
  }
}

TEST(ByteHelpers, TruncateNeverSplitsADoubleByteCharacter) {
  struct Case {
    CodePage codePage;
    std::string bytes;
    size_t maxBytes;
    std::string expected;
  };
  // The 19th and 20th bytes form one character, so a limit of 19 must drop the whole pair and keep
  // the 18 x.
  const std::string troopName = std::string(18, 'x') + "\x88\x9F";  // 19th byte is a lead byte
  const std::vector<Case> cases = {
      {CodePage::Cp932,
       "ab\x88\x9F"
       "c",
       3, "ab"},
      {CodePage::Cp932,
       "ab\x88\x9F"
       "c",
       4, "ab\x88\x9F"},
      {CodePage::Cp932,
       "ab\x88\x9F"
       "c",
       5,
       "ab\x88\x9F"
       "c"},
      {CodePage::Cp932,
       "ab\x88\x9F"
       "c",
       50,
       "ab\x88\x9F"
       "c"},
      {CodePage::Cp932,
       "ab\x88\x9F"
       "c",
       0, ""},
      {CodePage::Cp932, "\x88\x9F\x88\x9F", 3, "\x88\x9F"},  // the trail 0x9F is not a lead here
      {CodePage::Cp932, "\xB1\xB2\xB3", 2, "\xB1\xB2"},      // half-width katakana are single bytes
      {CodePage::Cp932, "\x81 A", 1, ""},                    // no lone lead byte left at the cut
      {CodePage::Cp932, "\x81 A", 2, "\x81 "},
      {CodePage::Cp932, "A\x81", 2, "A\x81"},                // fits: unchanged
      {CodePage::Cp932, "\x85\x40\x85\x40", 3, "\x85\x40"},  // unassigned pairs stay whole
      {CodePage::Cp932, troopName, 19, std::string(18, 'x')},
      {CodePage::Windows1252, "\x81\x82\x83", 2, "\x81\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes) + " max " + std::to_string(c.maxBytes));
    EXPECT_EQ(TruncateToBytes(c.bytes, c.maxBytes, c.codePage), c.expected);
    // FitBytes returns the length of exactly the prefix that TruncateToBytes keeps.
    EXPECT_EQ(FitBytes(c.bytes, c.maxBytes, c.codePage), c.expected.size());
  }
}

TEST(ByteHelpers, TextFieldLimits) {
  const std::u16string text = u"ab\u4E9Cc\U0001F600" + Esc(0x85) + Esc(0x40);  // 😀 is unencodable: '?'
  // a and b take 1 byte each, 亜 2, c 1; the emoji becomes one '?' byte and each escape one byte,
  // which gives 8.
  EXPECT_EQ(EncodedLength(text, CodePage::Cp932), 8u);
  EXPECT_EQ(EncodedLength(text, CodePage::Cp932), EncodeFromUtf16(text, CodePage::Cp932).bytes.size());
  // Windows-1252 cannot hold 亜, so it is written as a single '?'.
  EXPECT_EQ(EncodedLength(u"\u4E9C", CodePage::Windows1252), 1u);
  // The text is 10 units. With 3 bytes, 亜 (bytes 3 and 4) does not fit, so 2 units remain. With 6
  // bytes, the emoji adds two units but one byte, which gives 6. With 7 bytes, the first escape
  // adds two units and one byte, which gives 8.
  const std::vector<std::pair<size_t, size_t>> maxBytesToUnits = {{0, 0}, {2, 2}, {3, 2}, {4, 3},
                                                                  {5, 4}, {6, 6}, {7, 8}, {100, 10}};
  for (const auto& [maxBytes, units] : maxBytesToUnits) {
    EXPECT_EQ(FitTextToBytes(text, maxBytes, CodePage::Cp932), units) << maxBytes;
  }
}

// A valid pair counts as one character of two units; a lone surrogate counts as one unit. This way
// the check of the next character never splits a pair.
size_t UnitsOfCharacterAt(std::u16string_view text, size_t i) {
  const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                    text[i + 1] <= 0xDFFF;
  return pair ? 2 : 1;
}

// Random UTF-16, surrogates and escapes included: the length a field shows
// is what encoding writes, and the fitted prefix is the longest that fits.
TEST(ByteHelpers, TextFieldLimitsAgreeWithEncoding) {
  // Units are drawn one by one, so the pairs of the pool (the emoji and the escapes) are often
  // broken, and lone surrogates are tested as well.
  const std::u16string pool = u"a\u4E9C\uFF71\u301C\xD83D\xDE00\xDC85" + Esc(0x81) + Esc(0x40);
  std::mt19937 random(1252);
  for (int round = 0; round < 5000; ++round) {
    std::u16string text(random() % 10, u'\0');
    for (char16_t& unit : text) unit = pool[random() % pool.size()];
    for (CodePage codePage : {CodePage::Cp932, CodePage::Windows1252}) {
      ASSERT_EQ(EncodedLength(text, codePage), EncodeFromUtf16(text, codePage).bytes.size());
      const size_t maxBytes = random() % 12;
      const size_t units = FitTextToBytes(text, maxBytes, codePage);
      const std::u16string_view fitted = std::u16string_view(text).substr(0, units);
      ASSERT_LE(EncodedLength(fitted, codePage), maxBytes);
      // The fitted prefix must be the longest one: adding the next whole character must go over
      // the limit.
      if (units < text.size()) {
        const size_t next = units + UnitsOfCharacterAt(text, units);
        ASSERT_GT(EncodedLength(std::u16string_view(text).substr(0, next), codePage), maxBytes);
      }
    }
  }
}

TEST(Encode, CanEncodeTellsSingleCharacters) {
  EXPECT_TRUE(CanEncode(U'\u4E9C', CodePage::Cp932));
  EXPECT_TRUE(CanEncode(U'\0', CodePage::Cp932));
  // An escape is encodable in either code page, because it stands for a raw byte.
  EXPECT_TRUE(CanEncode(kByteEscapeBase + 0x81, CodePage::Windows1252));
  EXPECT_FALSE(CanEncode(U'\u301C', CodePage::Cp932));
  EXPECT_FALSE(CanEncode(U'\u4E9C', CodePage::Windows1252));
  // A lone surrogate and any value above U+10FFFF are not characters, so neither can be encoded.
  EXPECT_FALSE(CanEncode(0xDC85, CodePage::Cp932));
  EXPECT_FALSE(CanEncode(0x110000, CodePage::Cp932));
}

}  // namespace
}  // namespace tessaly
