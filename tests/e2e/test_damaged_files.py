"""The built program with one damaged game file: every kind of damage to
every kind of file is named with its reason before the window would open,
and the program ends with status 1 at once, small. Damage that only the
decoding of a file shows (image data changed under right checksums, a strip
too small for the cells the game cuts) is named the same way once the data
is decoded, while the window opens, before its first picture.

The bounds on time and memory are generous, far above what the check takes
(tens of ms, a few MB): they catch a program that decodes what a damaged
header promises, which took seconds and gigabytes."""

import os
import re
import shutil
import struct
import subprocess
import time
import unittest
import zlib

import harness

SECONDS_AT_MOST = 1.5
MEGABYTES_AT_MOST = 50


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def rgb_png(width, height, rows):
    """A PNG whose header says width x height, 8-bit RGB, over the rows given."""
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def png_claiming(width, height):
    """A whole PNG of a few dozen bytes whose header claims width x height."""
    return rgb_png(width, height, b"")


def with_image_data(png, change):
    """The PNG with its image data changed and every checksum made anew."""
    at, out = 8, png[:8]
    while at + 12 <= len(png):
        length, = struct.unpack(">I", png[at:at + 4])
        kind, data = png[at + 4:at + 8], png[at + 8:at + 8 + length]
        out += chunk(kind, change(data) if kind == b"IDAT" else data)
        at += 12 + length
    return out


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def flip(data, at):
    return data[:at] + bytes([data[at] ^ 0x40]) + data[at + 1:]


def permissions_deny_reading(folder):
    """Whether this process cannot read a file without permissions: root
    with its capabilities reads any file."""
    probe = os.path.join(folder, "probe")
    write(probe, b"")
    os.chmod(probe, 0)
    try:
        with open(probe, "rb"):
            return False
    except PermissionError:
        return True
    finally:
        os.remove(probe)


# name: (how to damage the file at path, given its intact bytes; the reason
# by kind, None where the damage does not apply)
DAMAGES = {
    "missing": (lambda path, intact: None, "missing", "missing", "missing"),
    "folder": (lambda path, intact: os.mkdir(path), "a folder", "a folder", "a folder"),
    "unreadable": (lambda path, intact: (write(path, intact), os.chmod(path, 0)),
                   "not readable", "not readable", "not readable"),
    "empty": (lambda path, intact: write(path, b""),
              "not a PNG image", "not a sound the game plays", "not a sound the game plays"),
    "text": (lambda path, intact: write(path, b"<html>404</html>\n"),
             "not a PNG image", "not a sound the game plays", "not a sound the game plays"),
    "cut in its header": (lambda path, intact: write(path, intact[:20]),
                          "not a PNG image", "cut short", "not a sound the game plays"),
    "cut short": (lambda path, intact: write(path, intact[:-7]),
                  "cut short", "cut short", "cut short"),
    "header damaged": (lambda path, intact: write(path, flip(intact, 25 if path.endswith(".png")
                                                              else 20 if path.endswith(".wav")
                                                              else 35)),
                       "not a PNG image", "not a sound the game plays",
                       "not a sound the game plays"),
    "100000x100000 pixels": (lambda path, intact: write(path, png_claiming(100000, 100000)),
                             "too large", None, None),
    "30000x30000 pixels": (lambda path, intact: write(path, png_claiming(30000, 30000)),
                           "too large", None, None),
}

FILES = ["graphics/targeter.png", "sounds/boom.wav", "sounds/1.ogg"]


class DamagedFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = harness.copy_program()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(os.path.dirname(cls.folder), ignore_errors=True)

    def run_without_display(self):
        """Status, stderr, seconds and peak resident memory in MB of one run.
        No display: the check must come before any window."""
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        started = time.monotonic()
        program = os.path.join(self.folder, harness.PROGRAM_NAME)
        process = subprocess.Popen(harness.program_command(program),
                                   cwd=os.path.dirname(self.folder), env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        stderr = process.stderr.read().decode(errors="replace")
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.monotonic() - started
        process.returncode = os.waitstatus_to_exitcode(status)
        return process.returncode, stderr, seconds, usage.ru_maxrss / 1024

    def test_each_damage_to_each_kind_of_file(self):
        unreadable_is_unreadable = permissions_deny_reading(os.path.dirname(self.folder))
        for damage, (make, *reasons) in DAMAGES.items():
            for name, reason in zip(FILES, reasons):
                if reason is None:
                    continue
                with self.subTest(damage=damage, file=name):
                    if reason == "not readable" and not unreadable_is_unreadable:
                        self.skipTest("no permission keeps this process from reading a file here: "
                                      "it has root's capabilities")
                    path = os.path.join(self.folder, name)
                    backup = path + ".intact"
                    os.rename(path, backup)
                    try:
                        with open(backup, "rb") as intact:
                            make(path, intact.read())
                        status, stderr, seconds, megabytes = self.run_without_display()
                    finally:
                        if os.path.isdir(path):
                            os.rmdir(path)
                        elif os.path.lexists(path):
                            os.remove(path)
                        os.rename(backup, path)
                    self.assertEqual(status, 1, stderr)
                    self.assertRegex(stderr, rf"^Tessarind_mo: game file {re.escape(name)}: {reason}.*\n$")
                    self.assertLess(seconds, SECONDS_AT_MOST)
                    self.assertLess(megabytes, MEGABYTES_AT_MOST)


# file: (how to damage it, given its intact bytes; the reason)
DAMAGED_DATA = {
    "graphics/bomb.png": (lambda intact: rgb_png(150, 24, b"".join(b"\0" + b"\xff\x80\x00" * 150
                                                                  for _ in range(24))),
                          "too small for 5 cells of 31x24"),
    "graphics/startgame.png": (lambda intact: with_image_data(
        intact, lambda data: data[:len(data) // 2] + bytes([data[len(data) // 2] ^ 0x40]) +
        data[len(data) // 2 + 1:]), "damaged"),
    "graphics/background.png": (lambda intact: with_image_data(intact, lambda data: data[:len(data) // 2]),
                                "damaged"),
}


class DamagedData(harness.ProgramTest):
    def test_each_file_whose_data_the_game_cannot_use(self):
        folder = self.copy_program()
        for name, (damage, reason) in DAMAGED_DATA.items():
            with self.subTest(file=name):
                path = os.path.join(folder, name)
                with open(path, "rb") as intact_file:
                    intact = intact_file.read()
                write(path, damage(intact))
                try:
                    with harness.Run(folder, self.server, {"ALSOFT_DRIVERS": "null"}) as run:
                        status = run.wait(timeout=SECONDS_AT_MOST + 5)
                        stderr = run.stderr()
                finally:
                    write(path, intact)
                self.assertEqual(status, 1, stderr)
                self.assertRegex(stderr, rf"^Tessarind_mo: game file {re.escape(name)}: {reason}.*\n$")


if __name__ == "__main__":
    unittest.main(verbosity=2)
