#!/usr/bin/env python3
"""Writes the image fixtures of the graphics tests with tools that share no code
with ours: Python's zlib and struct for PNG and XYZ byte layouts, ImageMagick's
`convert` for BMP and truecolour PNG. Run from anywhere; files land beside it.

Pixel rules (the tests compute the same values):
  indexed images: index(x, y) = (x * 7 + y * 13) % 16, palette[i] = (17 * i, 255 - 17 * i, (i * 40) % 256)
  truecolour images: rgb(x, y) = (x * 19, y * 60, (x + y) * 15)
"""
import os
import struct
import subprocess
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 13, 5


def index(x, y):
    return (x * 7 + y * 13) % 16


def palette_rgb(i):
    return (17 * i, 255 - 17 * i, (i * 40) % 256)


def rgb(x, y):
    return (x * 19, y * 60, (x + y) * 15)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def filtered_rows(rows, bpp):
    """Applies filter type (row number mod 5) to each row, so every filter is used."""
    out = b""
    prev = bytes(len(rows[0]))
    for n, row in enumerate(rows):
        kind = n % 5
        f = bytearray()
        for i, v in enumerate(row):
            left = row[i - bpp] if i >= bpp else 0
            up = prev[i]
            upleft = prev[i - bpp] if i >= bpp else 0
            pred = [0, left, up, (left + up) // 2, paeth(left, up, upleft)][kind]
            f.append((v - pred) & 255)
        out += bytes([kind]) + bytes(f)
        prev = row
    return out


def png(width, height, depth, color_type, raw, plte=None, idat_sizes=None, extra=b""):
    head = struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, 0)
    data = zlib.compress(raw)
    body = chunk(b"IHDR", head) + extra
    if plte is not None:
        body += chunk(b"PLTE", plte)
    pieces = []
    if idat_sizes:
        pos = 0
        for size in idat_sizes:
            pieces.append(data[pos:pos + size])
            pos += size
        pieces.append(data[pos:])
    else:
        pieces = [data]
    for p in pieces:
        if p:
            body += chunk(b"IDAT", p)
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IEND", b"")


def indexed_rows():
    return [bytes(index(x, y) for x in range(W)) for y in range(H)]


def rgb_rows():
    return [bytes(v for x in range(W) for v in rgb(x, y)) for y in range(H)]


def palette16():
    return b"".join(bytes(palette_rgb(i)) for i in range(16))


def main():
    # Indexed PNG, every filter type, a 16-entry palette, an ancillary chunk.
    raw = filtered_rows(indexed_rows(), 1)
    write("indexed_filters.png", png(W, H, 8, 3, raw, palette16(), extra=chunk(b"tEXt", b"Comment\x00fixture")))
    # The same image data split over many small IDAT chunks, most splits inside rows.
    write("indexed_split_idat.png", png(W, H, 8, 3, raw, palette16(), idat_sizes=[1, 2, 3, 5, 7, 11, 13]))
    # Truecolour PNG with every filter type.
    write("truecolor_filters.png", png(W, H, 8, 2, filtered_rows(rgb_rows(), 3)))
    # A 2-bit indexed PNG and a 16-bit truecolour PNG: not supported.
    write("indexed_2bit.png", png(4, 1, 2, 3, b"\x00\x1b", bytes(12)))
    write("truecolor_16bit.png", png(1, 1, 16, 2, b"\x00" + bytes(6)))
    # An interlaced PNG.
    head = struct.pack(">IIBBBBB", 1, 1, 8, 3, 0, 0, 1)
    write("interlaced.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(b"\x00\x00" * 2)) + chunk(b"IEND", b""))

    # XYZ: signature, 16-bit size, zlib of a 768-byte palette and the indices.
    pal = b"".join(bytes(palette_rgb(i)) if i < 16 else bytes(3) for i in range(256))
    pixels = b"".join(indexed_rows())
    write("indexed.xyz", b"XYZ1" + struct.pack("<HH", W, H) + zlib.compress(pal + pixels))
    # A stream that ends after the palette: the pixels read as zero.
    write("short_stream.xyz", b"XYZ1" + struct.pack("<HH", W, H) + zlib.compress(pal))

    # ImageMagick reference images from portable pixmaps.
    ppm = b"P6 %d %d 255\n" % (W, H) + b"".join(rgb_rows())
    ppm_indexed = b"P6 %d %d 255\n" % (W, H) + b"".join(
        bytes(palette_rgb(index(x, y))) for y in range(H) for x in range(W))
    subprocess.run(["convert", "ppm:-", "-type", "TrueColor", "BMP3:" + os.path.join(HERE, "magick_24bit.bmp")], input=ppm, check=True)
    subprocess.run(["convert", "ppm:-", "-type", "TrueColor", "PNG24:" + os.path.join(HERE, "magick_truecolor.png")], input=ppm, check=True)
    # 65 colours: an 8-bit palette image.
    subprocess.run(["convert", "ppm:-", "-type", "Palette", "BMP3:" + os.path.join(HERE, "magick_8bit.bmp")],
                   input=ppm, check=True)
    subprocess.run(["convert", "ppm:-", "-type", "Palette",
                    "BMP3:" + os.path.join(HERE, "magick_4bit.bmp")], input=ppm_indexed, check=True)
    mono = b"P6 %d %d 255\n" % (W, H) + b"".join(
        (b"\xff\xff\xff" if (x + y) % 3 == 0 else b"\x00\x00\x00") for y in range(H) for x in range(W))
    subprocess.run(["convert", "ppm:-", "-type", "Bilevel", "BMP3:" + os.path.join(HERE, "magick_1bit.bmp")], input=mono, check=True)

    # RLE8 and RLE4 bitmaps encoded by hand (rows bottom first).
    write("rle8.bmp", rle_bmp(8))
    write("rle4.bmp", rle_bmp(4))


def rle_bmp(bits):
    """A 6 x 3 image. Bottom row: run of 3 x index 1, literal 2 3 4. Middle: delta to
    (2, 1)... the layout below; top row: run of 6 x index 5."""
    if bits == 8:
        data = bytes([3, 1, 0, 3, 2, 3, 4, 0,   0, 0,
                      0, 2, 2, 0, 4, 9,   0, 0,
                      6, 5,   0, 1])
    else:
        data = bytes([3, 0x11, 0, 3, 0x23, 0x40, 0, 0,
                      0, 2, 2, 0, 4, 0x99, 0, 0,
                      6, 0x55, 0, 1])
    colours = 256 if bits == 8 else 16
    pal = b"".join(bytes((i * 20 % 256, i * 10 % 256, i * 5 % 256, 0)) for i in range(colours))
    info = struct.pack("<IiiHHIIiiII", 40, 6, 3, 1, bits, 1 if bits == 8 else 2, len(data), 2835, 2835, colours, 0)
    off = 14 + len(info) + len(pal)
    head = b"BM" + struct.pack("<IHHI", off + len(data), 0, 0, off)
    return head + info + pal + data


if __name__ == "__main__":
    main()
