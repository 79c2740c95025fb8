"""Writes the seed inputs of the fuzz targets into FOLDER/<target>/: the
game's shipped files, and damaged copies of them of every kind that the
start-up check names (cut short, cut in the header, a flipped header bit,
a huge size claimed, a chunk claiming more than the file holds, the other
kind of file, empty, image data damaged under right checksums, a strip too
small for its cells), and empty WAVs of every format that SDL converts."""

import os
import struct
import sys
import zlib

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def read(name):
    with open(os.path.join(ASSETS, name), "rb") as asset:
        return asset.read()


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def rgba_png(width, height, rows):
    """A PNG whose header says width x height, 8-bit RGBA, over the rows given."""
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def png_claiming(width, height):
    return rgba_png(width, height, b"")


def solid_png(width, height):
    return rgba_png(width, height, b"".join(b"\0" + b"\xff\x80\x00\xff" * width for _ in range(height)))


def chunks(png):
    at, found = 8, []
    while at + 12 <= len(png):
        length, = struct.unpack(">I", png[at:at + 4])
        found.append((png[at + 4:at + 8], png[at + 8:at + 8 + length]))
        at += 12 + length
    return found


def with_image_data(png, change):
    """The PNG with its image data changed and every checksum made anew."""
    return png[:8] + b"".join(chunk(kind, change(data) if kind == b"IDAT" else data)
                              for kind, data in chunks(png))


def flip_middle(data):
    middle = len(data) // 2
    return data[:middle] + bytes([data[middle] ^ 0x40]) + data[middle + 1:]


def empty_wav(channels, bits, tag):
    block = channels * bits // 8
    return b"RIFF" + struct.pack("<I", 36) + b"WAVEfmt " + \
        struct.pack("<IHHIIHH", 16, tag, channels, 22050, 22050 * block, block, bits) + \
        b"data" + struct.pack("<I", 0)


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
    for name in ("bomb.png", "startgame.png"):
        intact = read("graphics/" + name)
        png[f"{name}-image-data-halved"] = with_image_data(intact, lambda data: data[:len(data) // 2])
        png[f"{name}-image-data-flipped"] = with_image_data(intact, flip_middle)
    png["strip-150x24"] = solid_png(150, 24)
    sound = {}
    for name, header_at in (("boom.wav", 20), ("wrong.wav", 20), ("1.ogg", 35), ("27.ogg", 35)):
        for kind, data in damaged(read("sounds/" + name), header_at).items():
            sound[f"{name}-{kind}"] = data
    sound["junk-claims-almost-4gb"] = wav_with_junk_claiming(0xFFFFFFF8)
    sound["junk-claims-2gb"] = wav_with_junk_claiming(0x80000000)
    sound["data-claims-4gb"] = with_data_claiming(read("sounds/boom.wav"), 0xFFFFFFF0)
    sound["an-image"] = read("graphics/1.png")
    for name, channels, bits, tag in (("8-bit", 1, 8, 1), ("24-bit", 1, 24, 1), ("32-bit", 1, 32, 1),
                                      ("float", 1, 32, 3), ("4-channels", 4, 16, 1)):
        sound[f"empty-{name}.wav"] = empty_wav(channels, bits, tag)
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
