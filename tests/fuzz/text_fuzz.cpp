// Code-page conversion of arbitrary bytes and UTF-16: round trips are exact and
// the byte-limit helpers never overstep.
#include <cstdlib>
#include <string>
#include "core/text/CodePage.h"
using namespace tessaly;
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Every check runs for both code pages.
  for (CodePage cp : {CodePage::Cp932, CodePage::Windows1252}) {
    const std::u16string t16 = DecodeToUtf16(bytes, cp);
    const std::string t8 = DecodeToUtf8(bytes, cp);
    EncodeResult a = EncodeFromUtf16(t16, cp), b = EncodeFromUtf8(t8, cp);
    // Decoding and re-encoding through either UTF form must lose nothing, give the same bytes, and
    // decode back to the same text.
    if (a.Lossy() || b.Lossy() || a.bytes != b.bytes) abort();
    if (DecodeToUtf16(a.bytes, cp) != t16) abort();
    // Re-encoding unchanged edited text must return the original bytes exactly.
    if (EncodeEditedUtf16(bytes, t16, cp).bytes != bytes) abort();
    // The first byte doubles as a byte limit from 0 to 255.
    size_t max = size ? data[0] : 0;
    size_t fit = FitBytes(bytes, max, cp);
    // The result may pass the limit only when it is the whole input, and never passes the input
    // length.
    if (fit > max && fit != bytes.size()) abort();
    if (fit > bytes.size()) abort();
    EncodeFromUtf8(bytes, cp);  // malformed UTF-8 must be reported, never crash
    std::u16string raw(size / 2, u'\0');
    // Byte pairs form little-endian UTF-16 units, lone surrogates included; an odd last byte is
    // ignored.
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    EncodeResult d = EncodeFromUtf16(raw, cp);
    if (EncodedLength(raw, cp) != d.bytes.size()) abort();
    size_t units = FitTextToBytes(raw, max, cp);
    if (units > raw.size() || EncodedLength(std::u16string_view(raw).substr(0, units), cp) > max) abort();
    CountCharacters(bytes, cp);
  }
  return 0;
}
