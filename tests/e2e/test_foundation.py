"""The built program in a private X server: its window, its first picture,
its end on a window manager's close request, and what it does without
sound, without one of its files and without a display."""

import os
import shutil
import tempfile
import time
import unittest
import urllib.parse

import harness


class Foundation(harness.ProgramTest):
    def setUp(self):
        self.folder = self.copy_program()

    def scratch(self):
        """A folder for the test's own files, removed after it."""
        folder = tempfile.mkdtemp(prefix="quorvane-scratch-")
        self.addCleanup(shutil.rmtree, folder)
        return folder

    def run_program(self, env=None, server=True):
        run = harness.Run(self.folder, self.server if server else None, env)
        self.addCleanup(run.__exit__, None, None, None)
        return run

    def close_and_expect_status_0(self, run, window):
        window.request_close()
        self.assertEqual(run.wait(), 0, run.stderr())

    def test_window_is_titled_and_draws_600_by_600(self):
        run = self.run_program()
        window = run.window()
        self.assertEqual(window.title(), "Quorvane")
        self.assertEqual(window.area()[2:], (600, 600))
        picture = window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        self.assertGreater(picture.non_black(), 600 * 600 // 10)
        # While nothing moves, every pass shows the same whole picture.
        time.sleep(0.2)
        self.assertTrue(window.screenshot().same_as(picture))
        self.close_and_expect_status_0(run, window)

    def test_pointer_is_hidden_over_the_window_only(self):
        run = self.run_program()
        window = run.window()
        window.move_mouse(100, 540)
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        # The first picture may come before the game has seen the pointer's
        # move; the next passes draw the crosshair under it.
        time.sleep(0.3)
        before = window.screenshot()
        window.move_mouse(300, 540)
        # The crosshair follows, drawn by the game in place of the pointer.
        def moved(shot):
            return all(not shot.region(x, 510, 60, 60).same_as(before.region(x, 510, 60, 60))
                       for x in (70, 270))
        window.wait_for_picture(moved, what="the crosshair to leave its place for the pointer's")
        harness.wait_for(lambda: not self.server.pointer_shown(), 5, "the pointer to hide")
        window.move_mouse(-10, -10)
        harness.wait_for(self.server.pointer_shown, 5, "the pointer to show outside the window")
        self.close_and_expect_status_0(run, window)

    def test_sound_reaches_the_device(self):
        recorder = harness.SoundRecorder(self.scratch())
        run = self.run_program(recorder.environment())
        window = run.window()
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        window.focus()
        window.click(300, 50)  # the start button: its sound, then the first question's
        time.sleep(1)
        self.close_and_expect_status_0(run, window)
        self.assertTrue(recorder.heard())

    def test_document_goes_to_the_desktops_opener_without_waiting(self):
        opener = harness.StandInOpener(self.scratch(), seconds=5)
        run = self.run_program(opener.environment())
        window = run.window()
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        window.focus()
        window.click(300, 250)  # the help button
        calls = harness.wait_for(opener.calls, 5, "the opener to be called")
        document = os.path.realpath(os.path.join(self.folder, "help.html"))
        self.assertEqual(calls, [["file://" + urllib.parse.quote(document)]])
        # SDL hands the address to a grandchild and reaps the child between
        # them, but nothing orders that before the grandchild's opener has
        # written its log. A program that waited for the opener itself would
        # keep its child for the opener's 5 s.
        harness.wait_for(lambda: not harness.children_of(run.process.pid), 3,
                         "no child of the game left behind")
        # The opener still runs: a program that waited for it could not end now.
        started = time.monotonic()
        self.close_and_expect_status_0(run, window)
        self.assertLess(time.monotonic() - started, 3)

    def test_runs_without_sound(self):
        config_folder = self.scratch()
        unwritable = os.path.join(config_folder, "unwritable.conf")
        with open(unwritable, "w") as config:
            config.write("[general]\ndrivers = wave\n[wave]\nfile = "
                         + os.path.join(config_folder, "no such folder", "out.wav") + "\n")
        garbage = os.path.join(config_folder, "garbage.conf")
        with open(garbage, "wb") as config:
            config.write(b"\xff\x00[general\ndrivers = = ,,\nfrequency = -44100\n[[wave]\nfile\n")
        # Whether a broken configuration still finds a device depends on the
        # machine's sound card.
        cases = {
            "a device that plays into nothing": ({"ALSOFT_DRIVERS": "null"}, False),
            "no device that opens": ({"ALSOFT_CONF": unwritable, "ALSOFT_DRIVERS": None}, True),
            "a broken configuration": ({"ALSOFT_CONF": garbage, "ALSOFT_DRIVERS": None}, None),
        }
        for case, (env, told) in cases.items():
            with self.subTest(case):
                run = self.run_program(env)
                window = run.window()
                window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
                self.close_and_expect_status_0(run, window)
                if told is not None:
                    self.assertEqual("playing without sound" in run.stderr(), told)

    def test_missing_file_is_named_before_any_window(self):
        os.remove(os.path.join(self.folder, "graphics", "bomb.png"))
        # Without a display the program could not open its window either: a
        # message about the file, not the window, shows the file came first.
        for case, server in {"with a display": True, "without a display": False}.items():
            with self.subTest(case):
                run = self.run_program(None if server else {"DISPLAY": None}, server=server)
                self.assertEqual(run.wait(), 1)
                self.assertIn("graphics/bomb.png", run.stderr())
                self.assertNotIn("window", run.stderr())

    def test_no_display_is_named(self):
        run = self.run_program({"DISPLAY": None, "WAYLAND_DISPLAY": None}, server=False)
        self.assertEqual(run.wait(), 1)
        self.assertRegex(run.stderr(), r"(?m)^Tessarind_mo: cannot open the game window: .+$")


if __name__ == "__main__":
    unittest.main(verbosity=2)
