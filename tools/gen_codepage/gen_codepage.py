#!/usr/bin/env python3
"""Generates src/core/text/CodePageTables.cpp from Python's built-in cp932 and
cp1252 codecs, checked against Microsoft's documented CP932 behaviour.

Run from anywhere:  python3 tools/gen_codepage/gen_codepage.py
The output is checked in; run this again only to change the tables.

Decoding follows Python's codecs (which carry Windows' single-byte extras
0x80, 0xA0, 0xFD-0xFF and the user-defined area F040-F9FC -> U+E000-U+E757).
Encoding is the strict inverse of decoding: only characters that some byte
sequence decodes to are encodable. Where several sequences decode to the same
character, Windows prefers, in order: JIS X 0208 rows, NEC row 13 (0x87),
the IBM extensions (0xFA-0xFC), and never the NEC-selected IBM extensions
(0xED-0xEE). Python's encoder prefers 0xED-0xEE and adds JIS-style best-fit
mappings (U+301C, U+2016, U+2212, U+00A2, U+00A3, U+00AC); both differences
are printed when the script runs and are not taken over.
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUTPUT = os.path.join(ROOT, "src", "core", "text", "CodePageTables.cpp")

CP932_LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
CP932_TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))
CP1252_UNDEFINED = {0x81, 0x8D, 0x8F, 0x90, 0x9D}


def decode_one(data, codec):
    try:
        text = data.decode(codec)
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def cp932_region_rank(sequence):
    """Lower rank wins when several sequences decode to one character."""
    if sequence < 0x100:
        return 0
    lead = sequence >> 8
    if lead == 0x87:
        return 2  # NEC row 13
    if 0xFA <= lead <= 0xFC:
        return 3  # IBM extensions
    if 0xED <= lead <= 0xEE:
        return 4  # NEC-selected IBM extensions
    return 1  # JIS X 0208 rows and the user-defined area


def build_cp932():
    single = [0] * 256
    for byte in range(256):
        if byte in CP932_LEADS:
            continue
        code = decode_one(bytes([byte]), "cp932")
        assert code is not None, f"single byte {byte:#x} does not decode"
        single[byte] = code

    double = []
    for lead in CP932_LEADS:
        for trail in CP932_TRAILS:
            code = decode_one(bytes([lead, trail]), "cp932")
            double.append(code or 0)
    assert 0xFFFD not in double

    decodings = {}
    for byte in range(256):
        if byte not in CP932_LEADS:
            decodings.setdefault(single[byte], []).append(byte)
    for index, code in enumerate(double):
        if code:
            lead = CP932_LEADS[index // len(CP932_TRAILS)]
            trail = CP932_TRAILS[index % len(CP932_TRAILS)]
            decodings.setdefault(code, []).append(lead << 8 | trail)
    encode = {code: min(seqs, key=lambda s: (cp932_region_rank(s), s)) for code, seqs in decodings.items()}
    check_cp932(single, double, decodings, encode)
    return single, double, encode


def pair(double, sequence):
    lead, trail = sequence >> 8, sequence & 0xFF
    return double[CP932_LEADS.index(lead) * len(CP932_TRAILS) + CP932_TRAILS.index(trail)]


def check_cp932(single, double, decodings, encode):
    # Windows' single-byte extras.
    assert single[0x80] == 0x80 and single[0xA0] == 0xF8F0
    assert single[0xFD:0x100] == [0xF8F1, 0xF8F2, 0xF8F3]
    assert single[0xA1:0xE0] == list(range(0xFF61, 0xFFA0))
    assert single[:0x80] == list(range(0x80)), "ASCII is not the identity"

    # User-defined area: 10 leads x 188 trails onto U+E000..U+E757.
    for lead in range(0xF0, 0xFA):
        for t, trail in enumerate(CP932_TRAILS):
            assert pair(double, lead << 8 | trail) == 0xE000 + 188 * (lead - 0xF0) + t
    assert pair(double, 0xF9FC) == 0xE757

    def count(leads, first=0, last=0xFFFF):
        return sum(1 for lead in leads for trail in CP932_TRAILS
                   if first <= (lead << 8 | trail) <= last and pair(double, lead << 8 | trail))

    # Sizes of the regions in Microsoft's table.
    assert count([0x87]) == 83, count([0x87])
    assert count([0xED, 0xEE]) == 374, count([0xED, 0xEE])
    assert count([0xFA, 0xFB, 0xFC]) == 388, count([0xFA, 0xFB, 0xFC])
    assert count(CP932_LEADS) == 7724 + 1880, count(CP932_LEADS)

    # Every NEC-selected IBM character is also an IBM extension character.
    ibm = {pair(double, lead << 8 | t) for lead in (0xFA, 0xFB, 0xFC) for t in CP932_TRAILS}
    for lead in (0xED, 0xEE):
        for trail in CP932_TRAILS:
            code = pair(double, lead << 8 | trail)
            assert not code or code in ibm, hex(lead << 8 | trail)

    # Microsoft's preferred sequences for duplicated characters.
    preferred = {
        0x2252: 0x81E0, 0x2261: 0x81DF, 0x222B: 0x81E7, 0x221A: 0x81E3, 0x22A5: 0x81DB,
        0x2220: 0x81DA, 0x2235: 0x81E6, 0x2229: 0x81BF, 0x222A: 0x81BE, 0xFFE2: 0x81CA,
        0x2160: 0x8754, 0x2169: 0x875D, 0x2170: 0xFA40, 0x2179: 0xFA49, 0xFFE4: 0xFA55,
        0xFF07: 0xFA56, 0xFF02: 0xFA57, 0x3231: 0x878A, 0x2116: 0x8782, 0x2121: 0x8784,
        0x7E8A: 0xFA5C, 0x9ED1: 0xFC4B,
    }
    for code, sequence in preferred.items():
        assert encode[code] == sequence, f"U+{code:04X}: {encode[code]:#x} != {sequence:#x}"
    for code, sequence in encode.items():
        assert not 0xED00 <= sequence <= 0xEEFF, hex(code)

    # Report where Python's encoder differs, for the record.
    differs = [c for c in encode if chr(c).encode("cp932") != seq_bytes(encode[c])]
    extras = [c for c in range(0x10000) if c not in encode and not 0xD800 <= c <= 0xDFFF
              and encodes(chr(c), "cp932")]
    print(f"cp932: {len(encode)} encodable characters; Python's encoder picks another "
          f"sequence for {len(differs)} (NEC-selected IBM instead of IBM: "
          f"{sum(1 for c in differs if 0xED <= chr(c).encode('cp932')[0] <= 0xEE)})")
    print("cp932: best-fit mappings of Python's encoder left out: "
          + " ".join(f"U+{c:04X}->{chr(c).encode('cp932').hex()}" for c in extras))


def seq_bytes(sequence):
    return bytes([sequence]) if sequence < 0x100 else bytes([sequence >> 8, sequence & 0xFF])


def encodes(text, codec):
    try:
        text.encode(codec)
        return True
    except UnicodeEncodeError:
        return False


def build_cp1252():
    single = [0] * 256
    encode = {}
    for byte in range(256):
        code = decode_one(bytes([byte]), "cp1252")
        assert (code is None) == (byte in CP1252_UNDEFINED), hex(byte)
        if code is not None:
            single[byte] = code
            assert code not in encode
            encode[code] = byte
    assert single[0x80] == 0x20AC and single[0x9F] == 0x178
    assert single[:0x80] == list(range(0x80)), "ASCII is not the identity"
    return single, encode


def encode_pages(encode):
    """Two-level table: page index per high byte (0 = the empty page), then pages of 256."""
    pages = [[0] * 256]
    index = [0] * 256
    for high in range(256):
        page = [encode.get(high << 8 | low, 0) for low in range(256)]
        if any(page):
            index[high] = len(pages)
            pages.append(page)
    return index, pages


def array(name, ctype, values, width=16):
    lines = [f"const {ctype} {name}[{len(values)}] = {{"]
    for start in range(0, len(values), width):
        lines.append("    " + " ".join(f"0x{v:04X}," for v in values[start:start + width]))
    lines.append("};")
    return "\n".join(lines)


def main():
    cp932_single, cp932_double, cp932_encode = build_cp932()
    cp1252_single, cp1252_encode = build_cp1252()
    out = [
        "// Generated by tools/gen_codepage/gen_codepage.py from Python's cp932 and cp1252",
        "// codecs with Windows' preferred CP932 sequences. Do not edit; run the script.",
        '#include "core/text/CodePageTables.h"',
        "",
        "namespace tessaly::text::tables {",
        "",
    ]
    for prefix, single, double, encode in (("kCp932", cp932_single, cp932_double, cp932_encode),
                                           ("kCp1252", cp1252_single, None, cp1252_encode)):
        out.append(array(f"{prefix}SingleByte", "char16_t", single))
        out.append("")
        if double is not None:
            out.append(array(f"{prefix}DoubleByte", "char16_t", double))
            out.append("")
        index, pages = encode_pages(encode)
        out.append(array(f"{prefix}EncodePageIndex", "uint16_t", index))
        out.append("")
        out.append(array(f"{prefix}EncodePages", "uint16_t", [v for p in pages for v in p]))
        out.append("")
    out.append("}  // namespace tessaly::text::tables")
    with open(OUTPUT, "w", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    print(f"wrote {OUTPUT}")


if __name__ == "__main__":
    sys.exit(main())
