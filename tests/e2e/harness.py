"""Runs the real program in a private X server and plays it like a player:
finds its window, looks at its drawing area, moves the pointer, clicks,
holds keys and asks the window to close as a window manager does; records
what it plays and what it hands to the desktop's document opener.

Needs Debian's python3-xlib (run with the system's /usr/bin/python3), Xvfb
and xdotool. A test script next to this one is registered in
CMakeLists.txt with quorvane_play_test(); it finds the built program's
folder in QUORVANE_PROGRAM_DIR and should run a copy of it (copy_program),
so that nothing in the build changes. Where the machine cannot run the
built programs itself, QUORVANE_EMULATOR names the command that runs them
(see program_command()).
"""

import os
import select
import shlex
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from Xlib import X, Xatom
from Xlib import display as xdisplay
from Xlib.protocol import event as xevent

PROGRAM_NAME = "Tessarind_mo"


def program_folder():
    """The built program's folder, as the build hands it to the tests."""
    folder = os.environ.get("QUORVANE_PROGRAM_DIR")
    if not folder:
        raise RuntimeError("QUORVANE_PROGRAM_DIR names no program folder")
    return folder


def program_command(program, *arguments):
    """The command line that runs a built program: through the emulator in
    QUORVANE_EMULATOR (words split as a shell does) where the build set one,
    directly otherwise. Emulators of one process, as qemu's user mode is,
    keep the program's process id, and so does wine64."""
    return [*shlex.split(os.environ.get("QUORVANE_EMULATOR", "")), program, *arguments]


def program_file(folder):
    """The program in its folder; the Windows build's name ends in .exe."""
    windows = os.path.join(folder, PROGRAM_NAME + ".exe")
    return windows if os.path.exists(windows) else os.path.join(folder, PROGRAM_NAME)


def wait_for(condition, timeout, what, interval=0.01):
    """Polls until condition() gives something true and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout} s for {what}")
        time.sleep(interval)


def stop(process):
    """Asks a process to end, and kills it if it has not within 10 s."""
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class XServer:
    """A private Xvfb on a free display that it picks itself."""

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        self.process = None
        self.name = None
        self.connection = None

    def __enter__(self):
        ready, announce = os.pipe()
        width, height = self.size
        # -noreset: without it the server resets when its last client leaves,
        # and the next program may fail to connect.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(announce), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(announce,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(announce)
        try:
            self.name = ":" + self._read_display_number(ready)
        finally:
            os.close(ready)
        self.connection = xdisplay.Display(self.name)
        self.connection.xfixes_query_version()  # XFIXES answers only after this
        return self

    def _read_display_number(self, ready):
        announced = b""
        deadline = time.monotonic() + 15
        while not announced.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([ready], [], [], left)[0]:
                self.process.kill()
                raise RuntimeError("Xvfb did not announce its display")
            chunk = os.read(ready, 16)
            if not chunk:
                raise RuntimeError(f"Xvfb ended with status {self.process.wait()}")
            announced += chunk
        return announced.decode().strip()

    def __exit__(self, *exc):
        if self.connection is not None:
            self.connection.close()
        stop(self.process)

    def environment(self, changes=None):
        """The environment of a client of this server, with changes applied
        (a value of None removes the variable)."""
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env.pop("WAYLAND_DISPLAY", None)
        for name, value in (changes or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.environment(), check=True,
                       timeout=10, stdout=subprocess.DEVNULL)

    def pointer(self):
        reply = self.connection.screen().root.query_pointer()
        return reply.root_x, reply.root_y

    def pointer_shown(self):
        """Whether the pointer, where it is now, has a visible pixel."""
        image = self.connection.xfixes_get_cursor_image(self.connection.screen().root)
        return any(pixel >> 24 for pixel in image.cursor_image)

    def windows_of(self, pid):
        """The mapped top-level windows that the process has made."""
        pid_atom = self.connection.intern_atom("_NET_WM_PID")
        found = []
        for window in self.connection.screen().root.query_tree().children:
            try:
                owner = window.get_full_property(pid_atom, Xatom.CARDINAL)
                mapped = window.get_attributes().map_state == X.IsViewable
            except Exception:  # the window went away while we looked
                continue
            if owner is not None and owner.value[0] == pid and mapped:
                found.append(window)
        return found


def copy_program(destination_parent=None):
    """A copy of the built program's folder in a fresh temporary folder, so
    that a run may change its files (the record, a removed image) without
    touching the build. Returns the copy's path."""
    parent = tempfile.mkdtemp(prefix="quorvane-e2e-", dir=destination_parent)
    copy = os.path.join(parent, PROGRAM_NAME)
    shutil.copytree(program_folder(), copy)
    return copy


def children_of(pid):
    """The processes whose parent is pid, zombies included, as (pid, state)."""
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # The command's name comes in parentheses and may hold spaces.
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:  # the process ended while we looked
            continue
        if int(fields[1]) == pid:
            children.append((int(entry), fields[0]))
    return children


def status_field(pid, name):
    """A number of /proc/PID/status, such as VmRSS in kB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    raise KeyError(name)


class SoundRecorder:
    """Makes OpenAL Soft write everything the program plays into a WAV file
    instead of a sound card. The file is complete once the program ends."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "sound.wav")
        self.config = os.path.join(folder, "alsoft.conf")
        with open(self.config, "w") as config:
            config.write("[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                         "frequency = 44100\ndither = false\n[wave]\nfile = " + self.path + "\n")

    def environment(self):
        return {"ALSOFT_CONF": self.config, "ALSOFT_DRIVERS": None}

    def loudness(self):
        """The loudest channel of every frame (1/44100 s), silence being 0.
        The RIFF chunks are read directly: the writer's format tag is one
        that Python's wave module refuses."""
        with open(self.path, "rb") as wav:
            data = wav.read()
        channels, at, frames = 0, 12, []
        while at + 8 <= len(data):
            tag, size = data[at:at + 4], int.from_bytes(data[at + 4:at + 8], "little")
            size = min(size, len(data) - at - 8)  # a size the writer never settled
            if tag == b"fmt ":
                channels = int.from_bytes(data[at + 10:at + 12], "little")
            elif tag == b"data" and channels:
                samples = memoryview(data[at + 8:at + 8 + size - size % (2 * channels)]).cast("h")
                frames += [max(abs(sample) for sample in samples[i:i + channels])
                           for i in range(0, len(samples), channels)]
            at += 8 + size + size % 2
        return frames

    def heard(self):
        return any(level > 100 for level in self.loudness())


class StandInOpener:
    """An xdg-open first on PATH that writes down the arguments and the
    LC_ALL of every call and then takes its time, as a browser starting up
    does."""

    def __init__(self, folder, seconds=5):
        self.folder = os.path.join(folder, "opener")
        self.log = os.path.join(folder, "opened.log")
        self.locale_log = os.path.join(folder, "locales.log")
        os.makedirs(self.folder)
        script = os.path.join(self.folder, "xdg-open")
        with open(script, "w") as out:
            # "=" and the value where LC_ALL is set, even to nothing.
            out.write(f"#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" >> '{self.log}'\n"
                      f"printf '%s\\0' \"${{LC_ALL+=$LC_ALL}}\" >> '{self.locale_log}'\n"
                      f"exec >/dev/null 2>&1\nsleep {seconds}\n")
        os.chmod(script, 0o755)

    def environment(self):
        return {"PATH": self.folder + os.pathsep + os.environ.get("PATH", "")}

    def calls(self):
        """The argument lists of the calls so far."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, "rb") as log:
            fields = log.read().split(b"\0")[:-1]
        calls = []
        while fields:
            count = int(fields[0])
            calls.append([field.decode() for field in fields[1:1 + count]])
            fields = fields[1 + count:]
        return calls

    def locales(self):
        """The LC_ALL of each call so far; None where it was not set."""
        if not os.path.exists(self.locale_log):
            return []
        with open(self.locale_log, "rb") as log:
            fields = log.read().split(b"\0")[:-1]
        return [field[1:].decode() if field else None for field in fields]


class Picture:
    """Pixels of a screenshot, as (red, green, blue), row after row."""

    def __init__(self, width, height, bgrx):
        self.width = width
        self.height = height
        self.bgrx = bytes(bgrx)

    def pixel(self, x, y):
        at = (y * self.width + x) * 4
        blue, green, red = self.bgrx[at:at + 3]
        return red, green, blue

    def region(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            start = (row * self.width + x) * 4
            rows.append(self.bgrx[start:start + width * 4])
        return Picture(width, height, b"".join(rows))

    def _colours(self):
        return [word & 0xFFFFFF for word in memoryview(self.bgrx).cast("I")]

    def non_black(self):
        """How many pixels are not black."""
        return sum(1 for colour in self._colours() if colour)

    def is_black(self):
        return not any(word & 0xFFFFFF for word in memoryview(self.bgrx).cast("I"))

    def same_as(self, other):
        return (self.width, self.height) == (other.width, other.height) and \
            self._colours() == other._colours()


class Window:
    """The program's window, seen and driven through the X server."""

    def __init__(self, server, window):
        self.server = server
        self.window = window

    def title(self):
        connection = self.server.connection
        name = self.window.get_full_property(connection.intern_atom("_NET_WM_NAME"),
                                             connection.intern_atom("UTF8_STRING"))
        if name is not None:
            value = name.value
            return value.decode() if isinstance(value, bytes) else value
        return self.window.get_wm_name()

    def area(self):
        """The drawing area: its top-left corner on the screen, and its size."""
        geometry = self.window.get_geometry()
        root = self.server.connection.screen().root
        corner = self.window.translate_coords(root, 0, 0)
        return -corner.x, -corner.y, geometry.width, geometry.height

    def screenshot(self):
        """Exactly the drawing area, taken from the screen."""
        x, y, width, height = self.area()
        root = self.server.connection.screen().root
        image = root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Picture(width, height, image.data)

    def wait_for_picture(self, condition, timeout=10, what="a picture", interval=0.01):
        """Takes screenshots until one satisfies condition, and returns it."""
        def satisfying():
            shot = self.screenshot()
            return shot if condition(shot) else None
        return wait_for(satisfying, timeout, what, interval)

    def focus(self):
        """Gives the window the keyboard; the X server orders it before any
        input sent after."""
        self.server.xdotool("windowfocus", self.window.id)

    def move_mouse(self, x, y):
        """Puts the pointer at (x, y) of the drawing area. xdotool's --sync can
        hang when the pointer is already there, so the position is read back
        instead."""
        left, top, _, _ = self.area()
        self.server.xdotool("mousemove", left + x, top + y)
        wait_for(lambda: self.server.pointer() == (left + x, top + y), 5, "the pointer to move")

    def click(self, x, y, button=1, hold=0.03):
        self.move_mouse(x, y)
        self.server.xdotool("mousedown", button)
        time.sleep(hold)
        self.server.xdotool("mouseup", button)

    def key_down(self, key):
        self.server.xdotool("keydown", key)

    def key_up(self, key):
        self.server.xdotool("keyup", key)

    def request_close(self):
        """What a window manager's close button sends: WM_DELETE_WINDOW in a
        WM_PROTOCOLS client message, not a destruction of the window."""
        connection = self.server.connection
        message = xevent.ClientMessage(
            window=self.window, client_type=connection.intern_atom("WM_PROTOCOLS"),
            data=(32, [connection.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self.window.send_event(message, event_mask=0)
        connection.flush()


class Run:
    """One run of the program in a folder, with its output kept in files."""

    def __init__(self, folder, server=None, env=None, cwd=None, command=None, ignoring=()):
        """env: changes to the environment (None removes a variable). The
        program starts from cwd, by default a folder other than its own, so
        that it must find its files by itself. command: how to start it, by
        default program_command() of the program in folder. ignoring: signals
        that the program starts ignoring, as nohup leaves SIGHUP."""
        self.server = server
        self.output_folder = tempfile.mkdtemp(prefix="quorvane-run-")
        if server is not None:
            environment = server.environment(env)
        else:
            environment = dict(os.environ)
            for name, value in (env or {}).items():
                if value is None:
                    environment.pop(name, None)
                else:
                    environment[name] = value
        self._stdout = open(os.path.join(self.output_folder, "stdout"), "wb")
        self._stderr = open(os.path.join(self.output_folder, "stderr"), "wb")

        def ignore():
            for ignored in ignoring:
                signal.signal(ignored, signal.SIG_IGN)

        self.started = time.monotonic()
        self.process = subprocess.Popen(
            command or program_command(program_file(folder)), cwd=cwd or self.output_folder,
            env=environment, stdin=subprocess.DEVNULL, stdout=self._stdout, stderr=self._stderr,
            preexec_fn=ignore if ignoring else None)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._stdout.close()
        self._stderr.close()
        shutil.rmtree(self.output_folder, ignore_errors=True)

    def window(self, timeout=20, interval=0.01):
        """The program's mapped window, once it has one."""
        def found():
            if self.process.poll() is not None:
                raise AssertionError(
                    f"the program ended with status {self.process.returncode} before its window "
                    f"showed:\n{self.stderr()}")
            windows = self.server.windows_of(self.process.pid)
            return windows[0] if windows else None
        return Window(self.server, wait_for(found, timeout, "the program's window", interval))

    def wait(self, timeout=10):
        """The exit status; a program still running after timeout is killed
        and the test fails."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError(f"the program did not end within {timeout} s:\n{self.stderr()}")

    def stderr(self):
        self._stderr.flush()
        with open(self._stderr.name, "rb") as err:
            return err.read().decode(errors="replace")


class ProgramTest(unittest.TestCase):
    """Tests of the program in one private X server for the whole class, each
    with its own copy of the program's folder (self.folder)."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer()
        cls.server.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)

    def copy_program(self, destination_parent=None):
        folder = copy_program(destination_parent)
        self.addCleanup(shutil.rmtree, os.path.dirname(folder), True)
        return folder
