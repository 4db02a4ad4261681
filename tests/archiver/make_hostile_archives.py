#!/usr/bin/env python3
"""Writes LHA archives that an extractor must refuse, one per file, into the
folder given on the command line. Each archive holds one harmless entry
("ok.txt") first, then the hostile one, so a refusal must come before
anything is written.

Headers are level 2 (or level 0 where named), built from the published
layout: base header, extended headers (0x00 header CRC, 0x01 file name,
0x02 folder name with 0xFF separators, 0x50 Unix mode), then the data.
"""
import os
import struct
import sys

S_IFREG, S_IFDIR, S_IFLNK, S_IFCHR, S_IFIFO = 0o100000, 0o040000, 0o120000, 0o020000, 0o010000


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def level2(name, data=b"", method=b"-lh0-", mode=S_IFREG | 0o644, folder=None,
           packed=None, original=None, crc=None, break_header_crc=False):
    exts = [b"\x00\x00\x00", b"\x01" + name]
    if folder is not None:
        exts.append(b"\x02" + folder)
    if mode is not None:
        exts.append(b"\x50" + struct.pack("<H", mode))
    body = b"".join(struct.pack("<H", len(e) + 2) + e for e in exts) + b"\x00\x00"
    header = bytearray(struct.pack("<H", 0) + method + struct.pack(
        "<IIIBBH", len(data) if packed is None else packed,
        len(data) if original is None else original, 1700000000, 0x20, 2,
        crc16(data) if crc is None else crc) + b"U" + body)
    if len(header) % 256 == 0:
        header.append(0)
    header[0:2] = struct.pack("<H", len(header))
    header[27:29] = struct.pack("<H", crc16(header) ^ (1 if break_header_crc else 0))
    return bytes(header) + data


def level0(name, data=b""):
    rest = b"-lh0-" + struct.pack("<IIIBB", len(data), len(data), 0x56000000, 0x20, 0) \
        + bytes([len(name)]) + name + struct.pack("<H", crc16(data))
    return bytes([len(rest), sum(rest) & 0xFF]) + rest + data


def archive(*entries, end=True):
    return level2(b"ok.txt", b"harmless\n") + b"".join(entries) + (b"\x00" if end else b"")


CASES = {
    "absolute_name": archive(level2(b"/tmp/unlha-hostile-absolute.txt", b"x")),
    "parent_name": archive(level2(b"../unlha-hostile-parent.txt", b"x")),
    "parent_in_folder": archive(level2(b"evil.txt", b"x", folder=b"a\xff..\xff..\xff")),
    "absolute_folder": archive(level2(b"evil.txt", b"x", folder=b"\xfftmp\xff")),
    "level0_backslash_parent": archive(level0(b"..\\unlha-hostile-level0.txt", b"x")),
    "symlink_entry": archive(level2(b"link|/etc/passwd", b"", mode=S_IFLNK | 0o777)),
    "symlink_mode": archive(level2(b"link", b"", mode=S_IFLNK | 0o777)),
    "char_device": archive(level2(b"tty", b"", mode=S_IFCHR | 0o666)),
    "fifo": archive(level2(b"pipe", b"", mode=S_IFIFO | 0o666)),
    "bad_crc": archive(level2(b"bad.txt", b"payload", crc=0x1234)),
    "packed_size_past_end": archive(level2(b"big.txt", b"short", packed=1 << 20), end=False),
    "stored_sizes_differ": archive(level2(b"lie.txt", b"payload", original=3)),
    "truncated_header": archive()[:-1] + level2(b"cut.txt", b"x")[:20],
    "broken_header_crc": archive(level2(b"hdr.txt", b"payload", break_header_crc=True)),
    "unknown_method": archive(level2(b"m.txt", b"payload", method=b"-lz9-")),
    # Name conflicts inside the archive, found before anything is written.
    "file_then_folder": archive(level2(b"Music", b"x"), level2(b"song.mid", b"y", folder=b"Music\xff")),
    "folder_then_file": archive(level2(b"", method=b"-lhd-", mode=S_IFDIR | 0o755, folder=b"Music\xff"),
                                level2(b"Music", b"x")),
    "name_part_too_long": archive(level2(b"n" * 256, b"x")),
    "path_too_long": archive(level2(b"f.txt", b"x", folder=(b"d" * 200 + b"\xff") * 21)),
    "path_too_deep": archive(level2(b"f.txt", b"x", folder=b"d\xff" * 200)),
    # Declared sizes that no disk holds: 4 GiB each, 4096 times.
    "sizes_beyond_free_space": archive(*[level2(b"huge%d.bin" % i, b"", method=b"-lh5-", original=0xFFFFFFFF)
                                         for i in range(4096)]),
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, data in CASES.items():
        with open(os.path.join(out, name + ".lzh"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
