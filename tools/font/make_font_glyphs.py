#!/usr/bin/python3
"""Writes the built-in font's glyphs (printable ASCII, 8x16) as C++ rows.

The glyphs come from Terminus Font as Debian's console-setup-linux package
ships it, a PSF1 console font with a Unicode table; see README.md.
"""

import argparse
import gzip
import pathlib
import struct
import sys

DEBIAN_FONT = "/usr/share/consolefonts/Uni2-Terminus16.psf.gz"
REPOSITORY = pathlib.Path(__file__).resolve().parents[2]
GLYPHS_FILE = REPOSITORY / "platform" / "common" / "font_glyphs.inc"

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE_512 = 0x01
PSF1_MODE_HAS_TABLE = 0x02
PSF1_SEQUENCE_START = 0xFFFE
PSF1_GLYPH_END = 0xFFFF
GLYPH_HEIGHT = 16
FIRST_CHARACTER = 32
LAST_CHARACTER = 126


def read_psf1(data):
    """Returns the glyph bitmaps and a map from code point to glyph index."""
    if data[:2] != PSF1_MAGIC:
        sys.exit("not a PSF1 font")
    mode, height = data[2], data[3]
    if height != GLYPH_HEIGHT:
        sys.exit(f"glyphs are {height} rows high, not {GLYPH_HEIGHT}")
    if not mode & PSF1_MODE_HAS_TABLE:
        sys.exit("the font has no Unicode table")
    count = 512 if mode & PSF1_MODE_512 else 256
    bitmaps_end = 4 + count * height
    bitmaps = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]

    glyph_of = {}
    table = data[bitmaps_end:]
    values = struct.unpack(f"<{len(table) // 2}H", table[:len(table) // 2 * 2])
    glyph = 0
    in_sequence = False  # sequences of combining characters map no single code point
    for value in values:
        if value == PSF1_GLYPH_END:
            glyph += 1
            in_sequence = False
        elif value == PSF1_SEQUENCE_START:
            in_sequence = True
        elif not in_sequence:
            glyph_of.setdefault(value, glyph)
    return bitmaps, glyph_of


def glyph_rows(font_path):
    bitmaps, glyph_of = read_psf1(gzip.open(font_path).read())
    missing = [c for c in range(FIRST_CHARACTER, LAST_CHARACTER + 1) if c not in glyph_of]
    if missing:
        sys.exit("the font lacks " + ", ".join(f"U+{c:04X}" for c in missing))
    return [(c, bitmaps[glyph_of[c]]) for c in range(FIRST_CHARACTER, LAST_CHARACTER + 1)]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--font", default=DEBIAN_FONT, help="PSF1 font, gzip-compressed")
    parser.add_argument("--output", default=str(GLYPHS_FILE))
    arguments = parser.parse_args()

    lines = [
        f"// Made by tools/font/make_font_glyphs.py from {pathlib.Path(arguments.font).name}:",
        "// Terminus Font, SIL Open Font License 1.1 (see font_glyphs.LICENSE.txt).",
        "// One glyph per line, top row first; bit 7 is the leftmost pixel.",
    ]
    for character, rows in glyph_rows(arguments.font):
        row_text = ", ".join(f"0x{row:02X}" for row in rows)
        lines.append(f"{{{row_text}}},  // {character} '{chr(character)}'")
    pathlib.Path(arguments.output).write_text("\n".join(lines) + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
