"""Writes the seed inputs of the fuzz targets into FOLDER/<target>/: the
game's shipped files, and damaged copies of them of every kind that the
start-up check names (cut short, cut in the header, a flipped header bit,
a huge size claimed, a chunk claiming more than the file holds, the other
kind of file, empty)."""

import os
import struct
import sys
import zlib

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def read(name):
    with open(os.path.join(ASSETS, name), "rb") as asset:
        return asset.read()


def png_claiming(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(b"")) + chunk(b"IEND", b"")


def wav_with_junk_claiming(length):
    """36 bytes whose one chunk claims length bytes: 2 GB or more is negative
    in a 32-bit long."""
    return (b"RIFF" + struct.pack("<I", 36) + b"WAVE" + b"JUNK" + struct.pack("<I", length)).ljust(36, b"\0")


def with_data_claiming(wav, length):
    at = wav.index(b"data") + 4
    return wav[:at] + struct.pack("<I", length) + wav[at + 4:]


def with_text_claiming(png, length):
    after_header_chunk = 8 + 12 + 13
    return png[:after_header_chunk] + struct.pack(">I", length) + b"tEXt" + png[after_header_chunk:]


def damaged(data, header_at):
    flipped = bytearray(data)
    flipped[header_at] ^= 0x40
    return {"whole": data, "cut-short": data[:-7], "half": data[:len(data) // 2],
            "cut-in-header": data[:20], "header-flipped": bytes(flipped)}


def seeds():
    png = {}
    for name in ("targeter.png", "bomb.png", "1.png", "yes.png"):
        for kind, data in damaged(read("graphics/" + name), 25).items():
            png[f"{name}-{kind}"] = data
    png["huge"] = png_claiming(100000, 100000)
    png["just-too-wide"] = png_claiming(4097, 1)
    png["text-claims-2gb"] = with_text_claiming(read("graphics/targeter.png"), 0x7FFFFFF8)
    png["a-sound"] = read("sounds/boom.wav")
    sound = {}
    for name, header_at in (("boom.wav", 20), ("wrong.wav", 20), ("1.ogg", 35), ("27.ogg", 35)):
        for kind, data in damaged(read("sounds/" + name), header_at).items():
            sound[f"{name}-{kind}"] = data
    sound["junk-claims-almost-4gb"] = wav_with_junk_claiming(0xFFFFFFF8)
    sound["junk-claims-2gb"] = wav_with_junk_claiming(0x80000000)
    sound["data-claims-4gb"] = with_data_claiming(read("sounds/boom.wav"), 0xFFFFFFF0)
    sound["an-image"] = read("graphics/1.png")
    high_score = {"shipped": read("highscore.dat"), "empty": b"", "one-byte": b"\x2c",
                  "record-300": b"\x2c\x01", "longer": b"\xff\xff" + bytes(range(30))}
    return {"png": png, "sound": sound, "high_score": high_score}


def main(folder):
    for target, files in seeds().items():
        os.makedirs(os.path.join(folder, target), exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, target, name), "wb") as seed:
                seed.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
