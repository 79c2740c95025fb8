"""Hard stops of the real program: a signal (SIGTERM, SIGHUP, Ctrl+C's
SIGINT) or the loss of the display ends it the way the window's close
button does, with status 0, and a record set in play is saved."""

import os
import signal
import unittest

import playing

# What highscore.dat holds before the run: a record of 0, and bytes after the
# first two that no write may touch.
STORED = b"\x00\x00kept"


class HardStops(playing.PlayTest):
    def record_file(self):
        return os.path.join(self.folder, "highscore.dat")

    def play_to_a_record(self):
        """A game in which one hit has lifted the score, and with it the
        record, above the stored 0; nothing is saved yet."""
        with open(self.record_file(), "wb") as stored:
            stored.write(STORED)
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
