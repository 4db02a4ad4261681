#!/usr/bin/env python3
"""Writes what glibc's iconv program decodes every CP932 and Windows-1252 byte
sequence to, as the independent expected data of tests/core/text:

  tests/data/text/cp932_glibc.txt   every single byte and every lead/trail pair
  tests/data/text/cp1252_glibc.txt  every single byte
  tests/data/text/cp932_glibc_encode.txt
      how iconv encodes every character that some CP932 sequence decodes to

One line per sequence: its bytes in hex, then the UTF-16 code units iconv
produced (hex, space-separated), or "-" when iconv rejected the sequence.
Each sequence is converted by its own `iconv -f <code page> -t UTF-16BE` run.
The encoding file has the character (hex) and the bytes iconv wrote for it, or
"-"; it comes from one `iconv -c` run over all characters, one per line.
"""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "tests", "data", "text")

CP932_LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
CP932_TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))


def iconv(codec, data):
    run = subprocess.run(["iconv", "-f", codec, "-t", "UTF-16BE"], input=data, capture_output=True)
    if run.returncode != 0 or not run.stdout:
        return "-"
    units = [run.stdout[i] << 8 | run.stdout[i + 1] for i in range(0, len(run.stdout), 2)]
    return " ".join(f"{u:04X}" for u in units)


def write(name, codec, sequences):
    version = subprocess.run(["iconv", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    with open(os.path.join(DATA, name), "w", newline="\n") as f:
        f.write(f"# iconv -f {codec} -t UTF-16BE, one run per sequence; {version}\n")
        for data in sequences:
            f.write(f"{data.hex().upper()} {iconv(codec, data)}\n")


def write_cp932_encodings(name, decode_file):
    characters = set()
    with open(decode_file) as f:
        for line in f:
            fields = line.split()
            if not line.startswith("#") and len(fields) == 2 and fields[1] != "-":
                characters.add(int(fields[1], 16))
    characters = sorted(characters - {0x0A})
    text = "\n".join(chr(c) for c in characters) + "\n"
    run = subprocess.run(["iconv", "-c", "-f", "UTF-8", "-t", "CP932"], input=text.encode("utf-8"),
                         capture_output=True)
    encoded = run.stdout.split(b"\n")[:-1]
    assert len(encoded) == len(characters)
    with open(os.path.join(DATA, name), "w", newline="\n") as f:
        f.write("# iconv -c -f UTF-8 -t CP932 of every character a CP932 sequence decodes to\n")
        for c, data in zip(characters, encoded):
            f.write(f"{c:04X} {data.hex().upper() or '-'}\n")


def main():
    os.makedirs(DATA, exist_ok=True)
    singles = [bytes([b]) for b in range(256)]
    pairs = [bytes([lead, trail]) for lead in CP932_LEADS for trail in CP932_TRAILS]
    write("cp1252_glibc.txt", "WINDOWS-1252", singles)
    write("cp932_glibc.txt", "CP932", singles + pairs)
    write_cp932_encodings("cp932_glibc_encode.txt", os.path.join(DATA, "cp932_glibc.txt"))


if __name__ == "__main__":
    main()
