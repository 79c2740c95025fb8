"""Hard stops of the real program: a signal (SIGTERM, SIGHUP, Ctrl+C's
SIGINT) or the loss of the display ends it the way the window's close
button does, with status 0, and a record set in play is saved; a second
signal ends it at once. A signal ignored when it started stays ignored, and
what it starts can still be stopped. A record file that cannot be written is
said once, and play goes on."""

import os
import signal
import sys
import time
import unittest

import playing

# What highscore.dat holds before the run: a record of 0, and bytes after the
# first two that no write may touch.
STORED = b"\x00\x00kept"


def process_state(pid):
    """The state letter of a process (Z for a zombie), None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return None


def pending(pid, stop):
    """Whether a signal sent to a process waits to be taken."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("ShdPnd:"):
                return bool(int(line.split()[1], 16) & (1 << (stop - 1)))
    raise KeyError("ShdPnd")


class HardStops(playing.PlayTest):
    def record_file(self):
        return os.path.join(self.folder, "highscore.dat")

    def play_to_a_record(self, stored=STORED):
        """A game in which one hit has lifted the score, and with it the
        record, above the stored 0; nothing is saved yet."""
        if stored is not None:
            with open(self.record_file(), "wb") as record:
                record.write(stored)
        run, window = self.start_playing()
        self.shoot_letter(window, self.asked_slot)
        self.wait_for_text(window, "Score: 1", 300, 0)
        # The HUD shows the record raised by the previous pass's record step.
        self.wait_for_text(window, "HighScore: 1", 400, 0)
        return run, window

    def assert_saved_and_ended(self, run, status=0):
        self.assertEqual(run.wait(), status, run.stderr())
        with open(self.record_file(), "rb") as saved:
            self.assertEqual(saved.read(), b"\x01\x00" + STORED[2:])

    def test_a_signal_in_play_saves_the_record(self):
        for stop in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(stop.name):
                run, _ = self.play_to_a_record()
                run.process.send_signal(stop)
                self.assert_saved_and_ended(run)

    def test_a_signal_on_the_menu_ends_the_program(self):
        run = playing.harness.Run(self.folder, self.server, {"ALSOFT_DRIVERS": "null"})
        self.addCleanup(run.__exit__, None, None, None)
        window = run.window()
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        run.process.send_signal(signal.SIGTERM)
        self.assertEqual(run.wait(), 0, run.stderr())

    def test_a_second_signal_ends_the_program_at_once(self):
        run = playing.harness.Run(self.folder, self.server, {"ALSOFT_DRIVERS": "null"})
        self.addCleanup(run.__exit__, None, None, None)
        window = run.window()
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        # While the test holds the X server, the program's end waits for its
        # last round trip to the display: only the second signal can end it.
        connection = self.server.connection
        connection.grab_server()
        connection.sync()
        try:
            run.process.send_signal(signal.SIGTERM)
            playing.harness.wait_for(lambda: not pending(run.process.pid, signal.SIGTERM), 10,
                                     "the program to take the first signal")
            run.process.send_signal(signal.SIGTERM)
            self.assertEqual(run.wait(), -signal.SIGTERM, run.stderr())
        finally:
            connection.ungrab_server()
            connection.sync()

    def test_a_signal_ignored_at_the_start_stays_ignored(self):
        # SIGHUP as under nohup, SIGINT as for a job in a script's background.
        for ignored in (signal.SIGHUP, signal.SIGINT):
            with self.subTest(ignored.name):
                run = playing.harness.Run(self.folder, self.server, {"ALSOFT_DRIVERS": "null"},
                                          ignoring=(ignored,))
                self.addCleanup(run.__exit__, None, None, None)
                window = run.window()
                window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
                run.process.send_signal(ignored)
                # Two passes that begin after the signal, each seen drawing the
                # crosshair at a new place: a stop requested by the signal would
                # have ended the program at the start of the first.
                for x in (150, 450):
                    before = window.screenshot().region(x - 30, 490, 60, 60)
                    window.move_mouse(x, 520)
                    window.wait_for_picture(
                        lambda shot: not shot.region(x - 30, 490, 60, 60).same_as(before),
                        what="the crosshair to follow the pointer")
                self.assertIsNone(run.process.poll(), run.stderr())
                window.request_close()
                self.assertEqual(run.wait(), 0, run.stderr())

    def test_a_document_opener_started_by_the_game_can_be_stopped(self):
        # The game holds the stop signals back for itself; what it starts
        # must not inherit that. The stand-in opener is no shell script, since
        # a shell clears the signal mask it was given.
        tools = os.path.join(os.path.dirname(self.folder), "opener")
        os.mkdir(tools)
        started = os.path.join(tools, "started")
        with open(os.path.join(tools, "xdg-open"), "w") as opener:
            opener.write(f"#!{sys.executable}\nimport os, time\n"
                         f"with open('{started}.part', 'w') as out: out.write(str(os.getpid()))\n"
                         f"os.rename('{started}.part', '{started}')\ntime.sleep(60)\n")
        os.chmod(os.path.join(tools, "xdg-open"), 0o755)
        run = playing.harness.Run(
            self.folder, self.server,
            {"ALSOFT_DRIVERS": "null", "PATH": tools + os.pathsep + os.environ["PATH"]})
        self.addCleanup(run.__exit__, None, None, None)
        window = run.window()
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        window.focus()
        window.click(300, 248)  # the help button
        playing.harness.wait_for(lambda: os.path.exists(started), 20, "the opener to start")
        with open(started) as pid_file:
            opener_pid = int(pid_file.read())
        os.kill(opener_pid, signal.SIGTERM)
        playing.harness.wait_for(lambda: process_state(opener_pid) in (None, "Z"), 10,
                                 "SIGTERM to end the opener")
        window.request_close()
        self.assertEqual(run.wait(), 0, run.stderr())

    def test_losing_the_display_in_play_saves_the_record(self):
        def kill_connection(window):
            # What a dying X server or a window killer does: the program's
            # connection to the display is closed under it.
            self.server.xdotool("windowkill", window.window.id)

        def destroy_window(window):
            window.window.destroy()
            self.server.connection.flush()

        for case, lose in {"the connection closed": kill_connection,
                           "the window destroyed": destroy_window}.items():
            with self.subTest(case):
                run, window = self.play_to_a_record()
                lose(window)
                self.assert_saved_and_ended(run)
                self.assertEqual(run.stderr().count("ending as on a close request"), 1,
                                 run.stderr())

    def test_a_record_file_that_cannot_be_written_is_said_once(self):
        # A folder in its place: unlike a read-only file, root cannot write
        # it either.
        os.remove(self.record_file())
        os.mkdir(self.record_file())
        run, window = self.play_to_a_record(stored=None)
        window.key_down("z")  # a write in every pass while held
        time.sleep(0.5)
        window.key_up("z")
        window.request_close()  # and the record's save at the end
        self.assertEqual(run.wait(), 0, run.stderr())
        said = [line for line in run.stderr().splitlines() if "highscore.dat" in line]
        self.assertEqual(len(said), 1, run.stderr())
        self.assertTrue(said[0].startswith("Tessarind_mo: "), said[0])
        self.assertEqual(os.listdir(self.record_file()), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
