// Conversion tables of the supported code pages. CodePageTables.cpp is written
// by tools/gen_codepage/gen_codepage.py; CodePage.cpp is their only user.
#pragma once

#include <cstdint>

namespace tessaly::text::tables {

// Decoding. Single-byte: the character of every byte that is not a CP932 lead
// byte; 0 where the byte is undefined (byte 0x00 is ASCII and never looked up).
// Double-byte: 60 CP932 lead bytes (0x81-0x9F, 0xE0-0xFC) times 188 trail bytes
// (0x40-0x7E, 0x80-0xFC) in byte order; 0 where the pair is unassigned.
extern const char16_t kCp932SingleByte[256];
extern const char16_t kCp932DoubleByte[11280];
extern const char16_t kCp1252SingleByte[256];

// Encoding of BMP characters in two levels: EncodePageIndex[c >> 8] selects a
// page of 256 entries in EncodePages (page 0 is empty). An entry is the byte
// (below 0x100), the pair lead << 8 | trail, or 0 when c is not encodable.
extern const uint16_t kCp932EncodePageIndex[256];
extern const uint16_t kCp932EncodePages[];
extern const uint16_t kCp1252EncodePageIndex[256];
extern const uint16_t kCp1252EncodePages[];

}  // namespace tessaly::text::tables
