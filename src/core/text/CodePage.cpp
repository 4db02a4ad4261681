/*
 * Converts between code-page bytes and Unicode using lookup tables. Decode walks the bytes one
 * character at a time: ASCII passes through, and a byte or CP932 pair that the tables lack becomes
 * a byte escape. Encode walks UTF-16 or UTF-8 with ForEachCharacter and looks each code point up
 * in a two-level page table. In that table, a zero entry or an invalid input writes '?' and is
 * counted. The byte helpers (lengths, counting, fitting) all split characters with
 * CharacterLength, so they agree with Decode on where characters start and end.
 */
#include "core/text/CodePage.h"

#include <charconv>

#include "core/text/CodePageTables.h"

namespace tessaly {
namespace {

namespace tables = text::tables;

constexpr char32_t kInvalid = 0xFFFFFFFF;  // a malformed UTF-16 or UTF-8 unit
constexpr char32_t kReplacement = 0xFFFD;

// Shift_JIS structure of CP932: 60 lead bytes, 188 trail bytes.
constexpr bool IsCp932Lead(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsCp932Trail(uint8_t b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}
constexpr size_t Cp932PairIndex(uint8_t lead, uint8_t trail) {
  // Lead bytes 0x81-0x9F map to rows 0-30 and 0xE0-0xFC to rows 31-59. Trail bytes skip 0x7F, so
  // 0x40-0x7E map to 0-62 and 0x80-0xFC to 63-187. For example, 0x82 0xA0 gives 1 * 188 + 95 =
  // 283.
  const size_t leadIndex = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
  const size_t trailIndex = trail <= 0x7E ? trail - 0x40 : trail - 0x41;
  return leadIndex * 188 + trailIndex;
}

struct Tables {
  const char16_t* singleByte;
  const char16_t* doubleByte;  // nullptr for single-byte code pages
  const uint16_t* encodePageIndex;
  const uint16_t* encodePages;
};

const Tables& TablesFor(CodePage codePage) {
  static const Tables cp932{tables::kCp932SingleByte, tables::kCp932DoubleByte, tables::kCp932EncodePageIndex,
                            tables::kCp932EncodePages};
  static const Tables cp1252{tables::kCp1252SingleByte, nullptr, tables::kCp1252EncodePageIndex,
                             tables::kCp1252EncodePages};
  // Any value other than Windows1252 uses the CP932 tables.
  return codePage == CodePage::Windows1252 ? cp1252 : cp932;
}

uint8_t ByteAt(std::string_view bytes, size_t i) {
  return static_cast<uint8_t>(bytes[i]);
}

size_t CharacterLength(const Tables& t, std::string_view bytes, size_t i) {
  if (i >= bytes.size()) return 0;
  // A lead byte at the end of the string, or one followed by a byte that cannot be a trail, counts
  // as a one-byte character.
  const bool pair = t.doubleByte != nullptr && IsCp932Lead(ByteAt(bytes, i)) && i + 1 < bytes.size() &&
                    IsCp932Trail(ByteAt(bytes, i + 1));
  return pair ? 2 : 1;
}

char32_t Escape(uint8_t byte) {
  return kByteEscapeBase + byte;
}

// Calls emit(codePoint) for every character of `bytes`, escapes included.
template <class Emit>
void Decode(std::string_view bytes, CodePage codePage, Emit&& emit) {
  const Tables& t = TablesFor(codePage);
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t first = ByteAt(bytes, i);
    if (first < 0x80) {
      emit(first);
      ++i;
      continue;
    }
    const size_t length = CharacterLength(t, bytes, i);
    if (length == 2) {
      const uint8_t trail = ByteAt(bytes, i + 1);
      const char16_t c = t.doubleByte[Cp932PairIndex(first, trail)];
      if (c != 0) {
        emit(c);
      } else {
        emit(Escape(first));
        emit(Escape(trail));
      }
    } else {
      // A lone lead byte finds 0 in the single-byte table and is escaped. For example, 0x81
      // becomes U+10FE81.
      const char16_t c = t.singleByte[first];  // 0 for lead bytes too
      emit(c != 0 ? char32_t{c} : Escape(first));
    }
    i += length;
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    // Escapes lie above U+FFFF, so they take a surrogate pair. U+10FE81 minus 0x10000 is 0xFFE81,
    // which gives 0xDBFF and then 0xDE81.
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  auto put = [&out](uint32_t v) { out.push_back(static_cast<char>(v)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

// One character read from UTF-16 or UTF-8: its code point (kInvalid when
// malformed) and the number of code units it took.
struct Character {
  char32_t c;
  size_t units;
};

Character ReadCharacter(std::u16string_view text, size_t i) {
  const char16_t u = text[i];
  // A lone high or low surrogate is invalid and uses one unit, so the next unit is still read as
  // its own character.
  if (u < 0xD800 || u > 0xDFFF) return {u, 1};
  if (u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    return {0x10000 + ((char32_t{u} - 0xD800) << 10) + (text[i + 1] - 0xDC00), 2};
  }
  return {kInvalid, 1};
}

Character ReadCharacter(std::string_view text, size_t i) {
  const uint8_t b = ByteAt(text, i);
  if (b < 0x80) return {b, 1};
  size_t length;
  char32_t c;
  char32_t minimum;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, c = b & 0x1F, minimum = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, c = b & 0x0F, minimum = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, c = b & 0x07, minimum = 0x10000;
  } else {
    return {kInvalid, 1};
  }
  if (i + length > text.size()) return {kInvalid, 1};
  for (size_t k = 1; k < length; ++k) {
    const uint8_t next = ByteAt(text, i + k);
    if ((next & 0xC0) != 0x80) return {kInvalid, 1};
    c = (c << 6) | (next & 0x3F);
  }
  // This rejects overlong forms, surrogates and values above U+10FFFF. Any malformed sequence uses
  // one byte. For example, E3 81 82 builds 3, then 0xC1, then 0x3042, which is at least 0x800, so
  // it is accepted as three units.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kInvalid, 1};
  return {c, length};
}

// Calls visit(character, offset) for every character of UTF-16 or UTF-8
// `text`; stops early when visit returns false.
template <class Text, class Visit>
void ForEachCharacter(Text text, Visit&& visit) {
  for (size_t i = 0; i < text.size();) {
    const Character character = ReadCharacter(text, i);
    if (!visit(character, i)) return;
    i += character.units;
  }
}

constexpr int kUnencodable = -1;

// The byte sequence of one character: the byte (below 0x100), lead << 8 | trail,
// or kUnencodable.
int EncodeCharacter(const Tables& t, char32_t c) {
  if (c < 0x80) return static_cast<int>(c);  // ASCII, and U+0000 which the tables cannot tell apart
  // Escapes are checked before the U+FFFF limit because they lie in plane 16. An invalid character
  // (kInvalid) fails both checks and is unencodable.
  if (IsByteEscape(c)) return EscapedByte(c);
  if (c > 0xFFFF) return kUnencodable;
  // The high byte picks a page through encodePageIndex, and the low byte picks the entry in that
  // page. An entry of zero means no byte sequence decodes to c.
  const uint16_t sequence = t.encodePages[size_t{t.encodePageIndex[c >> 8]} * 256 + (c & 0xFF)];
  return sequence != 0 ? sequence : kUnencodable;
}

// Bytes that EncodeFromUtf16/Utf8 write for the character ('?' when unencodable).
size_t EncodedSize(const Tables& t, char32_t c) {
  // An unencodable character counts as one byte, the '?' that Encode writes for it.
  return EncodeCharacter(t, c) >= 0x100 ? 2 : 1;
}

template <class Text>
EncodeResult Encode(Text text, CodePage codePage) {
  const Tables& t = TablesFor(codePage);
  EncodeResult result;
  result.bytes.reserve(text.size());
  ForEachCharacter(text, [&](Character character, size_t offset) {
    const int sequence = EncodeCharacter(t, character.c);
    if (sequence == kUnencodable) {
      // The first failure's offset, in code units of the input, and its character are kept. Later
      // failures only raise the count.
      if (result.unencodableCount++ == 0) {
        result.firstUnencodable = offset;
        result.firstUnencodableChar = character.c == kInvalid ? kReplacement : character.c;
      }
      result.bytes.push_back('?');
      return true;
    }
    if (sequence >= 0x100) result.bytes.push_back(static_cast<char>(sequence >> 8));
    result.bytes.push_back(static_cast<char>(sequence & 0xFF));
    return true;
  });
  return result;
}

template <class Text, class DecodeFn>
EncodeResult EncodeEdited(std::string_view originalBytes, Text text, CodePage codePage, DecodeFn decode) {
  // If the original bytes still decode to text, they are returned unchanged and nothing is
  // reported unencodable. This keeps duplicate CP932 sequences as they were.
  if (decode(originalBytes, codePage) == text) {
    EncodeResult kept;
    kept.bytes = std::string(originalBytes);
    return kept;
  }
  return Encode(text, codePage);
}

}  // namespace

CodePage CodePageFromNumber(int number, bool* recognised) {
  const bool known = number == 932 || number == 1252;
  if (recognised != nullptr) *recognised = known;
  return number == 1252 ? CodePage::Windows1252 : CodePage::Cp932;
}

int CodePageNumber(CodePage codePage) {
  return codePage == CodePage::Windows1252 ? 1252 : 932;
}

CodePage CodePageFromIniValue(std::string_view value, bool* recognised) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!value.empty() && blank(value.front())) value.remove_prefix(1);
  while (!value.empty() && blank(value.back())) value.remove_suffix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole trimmed value must be a number. "  1252 " gives 1252, but "1252x", "" and an
  // overflowing value give 0, which is unrecognised.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) number = 0;
  return CodePageFromNumber(number, recognised);
}

std::u16string DecodeToUtf16(std::string_view bytes, CodePage codePage) {
  std::u16string out;
  out.reserve(bytes.size());
  Decode(bytes, codePage, [&out](char32_t c) { AppendUtf16(out, c); });
  return out;
}

std::string DecodeToUtf8(std::string_view bytes, CodePage codePage) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  Decode(bytes, codePage, [&out](char32_t c) { AppendUtf8(out, c); });
  return out;
}

bool DecodesCleanly(std::string_view bytes, CodePage codePage) {
  bool clean = true;
  // The whole string is still decoded after the first escape, and clean simply stays false.
  Decode(bytes, codePage, [&clean](char32_t c) { clean = clean && !IsByteEscape(c); });
  return clean;
}

bool CanEncode(char32_t c, CodePage codePage) {
  return EncodeCharacter(TablesFor(codePage), c) != kUnencodable;
}

EncodeResult EncodeFromUtf16(std::u16string_view text, CodePage codePage) {
  return Encode(text, codePage);
}

EncodeResult EncodeFromUtf8(std::string_view text, CodePage codePage) {
  return Encode(text, codePage);
}

EncodeResult EncodeEditedUtf16(std::string_view originalBytes, std::u16string_view text, CodePage codePage) {
  return EncodeEdited(originalBytes, text, codePage, DecodeToUtf16);
}

EncodeResult EncodeEditedUtf8(std::string_view originalBytes, std::string_view text, CodePage codePage) {
  return EncodeEdited(originalBytes, text, codePage, DecodeToUtf8);
}

bool IsLeadByte(uint8_t byte, CodePage codePage) {
  return TablesFor(codePage).doubleByte != nullptr && IsCp932Lead(byte);
}

size_t CharacterLengthAt(std::string_view bytes, size_t offset, CodePage codePage) {
  return CharacterLength(TablesFor(codePage), bytes, offset);
}

size_t CountCharacters(std::string_view bytes, CodePage codePage) {
  const Tables& t = TablesFor(codePage);
  size_t count = 0;
  // The loop always moves forward, because CharacterLength returns at least 1 while i is inside
  // the string.
  for (size_t i = 0; i < bytes.size(); i += CharacterLength(t, bytes, i)) ++count;
  return count;
}

size_t FitBytes(std::string_view bytes, size_t maxBytes, CodePage codePage) {
  if (bytes.size() <= maxBytes) return bytes.size();
  const Tables& t = TablesFor(codePage);
  size_t fit = 0;
  size_t lastLength = 0;
  for (;;) {
    const size_t length = CharacterLength(t, bytes, fit);
    if (length == 0 || fit + length > maxBytes) break;
    fit += length;
    lastLength = length;
  }
  // A lead byte that counted as one character would pair with the byte after it once that byte is
  // appended, so it is dropped. For "A", 0x82, 0x0A with maxBytes 2, the fit of 2 shrinks to 1.
  // When fit is 0, lastLength is 0 and no byte is read.
  const bool endsInLoneLead = lastLength == 1 && IsLeadByte(ByteAt(bytes, fit - 1), codePage);
  return endsInLoneLead ? fit - 1 : fit;
}

std::string TruncateToBytes(std::string_view bytes, size_t maxBytes, CodePage codePage) {
  return std::string(bytes.substr(0, FitBytes(bytes, maxBytes, codePage)));
}

size_t EncodedLength(std::u16string_view text, CodePage codePage) {
  const Tables& t = TablesFor(codePage);
  size_t length = 0;
  ForEachCharacter(text, [&](Character character, size_t) {
    length += EncodedSize(t, character.c);
    return true;
  });
  return length;
}

size_t FitTextToBytes(std::u16string_view text, size_t maxBytes, CodePage codePage) {
  const Tables& t = TablesFor(codePage);
  size_t bytes = 0;
  size_t units = 0;
  ForEachCharacter(text, [&](Character character, size_t) {
    bytes += EncodedSize(t, character.c);
    // Stops at the first character whose bytes pass maxBytes. units counts code units, so a
    // surrogate pair is kept or dropped whole. For "a", a two-byte character and "b" with maxBytes
    // 3, the result is 2.
    if (bytes > maxBytes) return false;
    units += character.units;
    return true;
  });
  return units;
}

}  // namespace tessaly
