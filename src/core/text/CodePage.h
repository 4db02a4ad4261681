// Conversion between data-file strings (bytes in the project's code page) and
// Unicode: UTF-16 for the UI, UTF-8 for the command-line tool. Core itself
// keeps and compares bytes; this module is used only at those two edges.
//
// Lossless decoding. A byte that does not decode -- a CP932 lead byte at the
// end or before a byte that cannot follow it, both bytes of an unassigned CP932
// pair, the undefined Windows-1252 bytes 0x81 0x8D 0x8F 0x90 0x9D -- becomes
// the escape character U+10FE00 + byte, and encoding turns the escape back
// into that byte. The escapes are private-use characters of plane 16: valid in
// UTF-16, UTF-8 and JSON, so they survive every Unicode conversion on the way,
// and neither code page maps any character there.
//
// Strict encoding. Only characters that some byte sequence decodes to are
// encoded; anything else (U+301C WAVE DASH, U+00A5 YEN SIGN in CP932, a lone
// surrogate, malformed UTF-8) is reported through EncodeResult, never silently
// replaced by a look-alike.
//
// Duplicates. CP932 decodes some pairs to the same character: the NEC-selected
// IBM extensions (0xED, 0xEE) repeat the IBM extensions (0xFA-0xFC), and some
// NEC row 13 and IBM symbols repeat JIS X 0208 ones. Encoding writes Windows'
// preferred sequence (JIS X 0208, then NEC row 13, then IBM; never 0xED/0xEE),
// so text decoded from another sequence encodes to different bytes. A string
// the user did not change must therefore keep its original bytes: store edited
// text through EncodeEditedUtf16 / EncodeEditedUtf8, which do exactly that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaly {

enum class CodePage { Cp932, Windows1252 };

// 932 -> Cp932, 1252 -> Windows1252. Any other number gives Cp932 and sets
// *recognised (when given) to false.
CodePage CodePageFromNumber(int number, bool* recognised = nullptr);
int CodePageNumber(CodePage codePage);
// The "CodePage" value of HEARTH.ini (a decimal number, surrounding blanks
// allowed). Empty, not a number or an unknown number gives Cp932 and sets
// *recognised (when given) to false.
CodePage CodePageFromIniValue(std::string_view value, bool* recognised = nullptr);

// Escapes of undecodable bytes.
inline constexpr char32_t kByteEscapeBase = 0x10FE00;
constexpr bool IsByteEscape(char32_t c) {
  return c >= kByteEscapeBase && c <= kByteEscapeBase + 0xFF;
}
constexpr uint8_t EscapedByte(char32_t escape) {
  return static_cast<uint8_t>(escape - kByteEscapeBase);
}

// Decoding never fails; see the escapes above.
std::u16string DecodeToUtf16(std::string_view bytes, CodePage codePage);
std::string DecodeToUtf8(std::string_view bytes, CodePage codePage);
// True when every byte decodes, i.e. the decoded text holds no escape.
bool DecodesCleanly(std::string_view bytes, CodePage codePage);

struct EncodeResult {
  static constexpr size_t kNone = static_cast<size_t>(-1);

  std::string bytes;  // '?' (0x3F) stands where a character could not be encoded
  size_t unencodableCount = 0;
  size_t firstUnencodable = kNone;    // offset in the input, in code units
  char32_t firstUnencodableChar = 0;  // U+FFFD when the input was malformed there

  bool Lossy() const { return unencodableCount != 0; }
};

// True when encoding writes `c` as bytes of the code page (escapes included).
bool CanEncode(char32_t c, CodePage codePage);
EncodeResult EncodeFromUtf16(std::u16string_view text, CodePage codePage);
EncodeResult EncodeFromUtf8(std::string_view text, CodePage codePage);

// The bytes to store for a field that showed `originalBytes` and now holds
// `text`: the original bytes, untouched, when `text` is still what they decode
// to; otherwise the encoding of `text`.
EncodeResult EncodeEditedUtf16(std::string_view originalBytes, std::u16string_view text, CodePage codePage);
EncodeResult EncodeEditedUtf8(std::string_view originalBytes, std::string_view text, CodePage codePage);

// Byte-level helpers. A character is one byte, or a CP932 lead byte with the
// trail byte that may follow it (whether or not the pair is assigned).
bool IsLeadByte(uint8_t byte, CodePage codePage);
// Length in bytes (1 or 2) of the character starting at `offset`; 0 at the end.
size_t CharacterLengthAt(std::string_view bytes, size_t offset, CodePage codePage);
size_t CountCharacters(std::string_view bytes, CodePage codePage);
// Length of the longest prefix of at most maxBytes that does not split a
// double-byte character. When it is shorter than `bytes`, it does not end in a
// lone lead byte either.
size_t FitBytes(std::string_view bytes, size_t maxBytes, CodePage codePage);
std::string TruncateToBytes(std::string_view bytes, size_t maxBytes, CodePage codePage);

// For text fields with a byte limit. EncodedLength is the size of
// EncodeFromUtf16(text).bytes. FitTextToBytes is the number of UTF-16 code
// units of the longest prefix of whole characters (surrogate pairs kept
// together) whose encoding fits in maxBytes.
size_t EncodedLength(std::u16string_view text, CodePage codePage);
size_t FitTextToBytes(std::u16string_view text, size_t maxBytes, CodePage codePage);

}  // namespace tessaly
