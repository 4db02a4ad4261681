#!/usr/bin/env python3
"""Reads every file of a freshly generated run-time package with readers that
share nothing with the generator: PNG headers and image data through zlib,
WAVE files through the standard `wave` module, MIDI files through a small
parser written here from the file format."""
import os
import struct
import subprocess
import sys
import tempfile
import wave
import zlib


def check_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "signature"
    pos, chunks, idat = 8, [], b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        assert zlib.crc32(kind + body) & 0xFFFFFFFF == crc, "crc of " + kind.decode()
        chunks.append((kind, body))
        if kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert chunks[0][0] == b"IHDR" and chunks[-1][0] == b"IEND"
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    assert (depth, colour, interlace) == (8, 3, 0), "8-bit indexed"
    palette = [body for kind, body in chunks if kind == b"PLTE"]
    assert len(palette) == 1 and len(palette[0]) == 768, "256-entry palette"
    assert len(zlib.decompress(idat)) == (width + 1) * height, "image data size"


def check_wave(path):
    with wave.open(path, "rb") as w:
        assert w.getcomptype() == "NONE"
        assert w.getsampwidth() in (1, 2)
        assert 0 < w.getnframes() and len(w.readframes(w.getnframes())) == w.getnframes() * w.getsampwidth() * w.getnchannels()


def read_vlq(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, pos


def check_midi(path):
    data = open(path, "rb").read()
    assert data[:4] == b"MThd" and struct.unpack(">I", data[4:8])[0] == 6
    fmt, tracks, division = struct.unpack(">HHH", data[8:14])
    assert fmt in (0, 1) and tracks >= 1 and division > 0
    pos, notes, loop_marks = 14, 0, 0
    for _ in range(tracks):
        assert data[pos:pos + 4] == b"MTrk", "track chunk"
        end = pos + 8 + struct.unpack(">I", data[pos + 4:pos + 8])[0]
        pos += 8
        status, ended = None, False
        while pos < end:
            _, pos = read_vlq(data, pos)
            if data[pos] & 0x80:
                status = data[pos]
                pos += 1
            assert status is not None, "running status without a status"
            if status == 0xFF:
                kind = data[pos]
                length, pos = read_vlq(data, pos + 1)
                pos += length
                ended = kind == 0x2F
                status = None
            elif status in (0xF0, 0xF7):
                length, pos = read_vlq(data, pos)
                pos += length
            else:
                size = 1 if 0xC0 <= status < 0xE0 else 2
                params = data[pos:pos + size]
                assert all(b < 0x80 for b in params), "data bytes"
                notes += (status & 0xF0) == 0x90 and params[1] > 0
                loop_marks += (status & 0xF0) == 0xB0 and params[0] == 111
                pos += size
        assert pos == end and ended, "track ends with its end-of-track event"
    assert notes > 0 and loop_marks == 1, "notes and one loop marker"


def main():
    generator = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        subprocess.run([generator, root], check=True)
        checks = {".png": check_png, ".wav": check_wave, ".mid": check_midi}
        counted = {}
        for folder, _, files in sorted(os.walk(root)):
            for name in sorted(files):
                ext = os.path.splitext(name)[1]
                try:
                    checks[ext](os.path.join(folder, name))
                except Exception as error:
                    sys.exit(f"{os.path.join(folder, name)}: {error!r}")
                counted[ext] = counted.get(ext, 0) + 1
        assert counted.get(".png", 0) > 40 and counted.get(".wav", 0) > 10 and counted.get(".mid", 0) > 5, counted
        print("checked", counted)


if __name__ == "__main__":
    main()
