"""The built program in a private X server: its window, its first picture,
its end on a window manager's close request, and what it does without
sound, without one of its files and without a display."""

import os
import shutil
import tempfile
import unittest

import harness


class Foundation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = harness.XServer()
        cls.server.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)

    def setUp(self):
        self.folder = harness.copy_program()
        self.addCleanup(shutil.rmtree, os.path.dirname(self.folder))

    def run_program(self, env=None, server=True):
        run = harness.Run(self.folder, self.server if server else None, env)
        self.addCleanup(run.__exit__, None, None, None)
        return run

    def close_and_expect_status_0(self, run, window):
        window.request_close()
        self.assertEqual(run.wait(), 0, run.stderr())
        self.assertEqual(self.server.windows_of(run.process.pid), [])

    def test_window_is_titled_and_draws_600_by_600(self):
        run = self.run_program()
        window = run.window()
        self.assertEqual(window.title(), "Quorvane")
        self.assertEqual(window.area()[2:], (600, 600))
        picture = window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        self.assertGreater(picture.non_black(), 600 * 600 // 10)
        self.close_and_expect_status_0(run, window)

    def test_pointer_is_hidden_over_the_window_only(self):
        run = self.run_program()
        window = run.window()
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        window.move_mouse(300, 300)
        harness.wait_for(lambda: not self.server.pointer_shown(), 5, "the pointer to hide")
        window.move_mouse(-10, -10)
        harness.wait_for(self.server.pointer_shown, 5, "the pointer to show outside the window")
        self.close_and_expect_status_0(run, window)

    def test_runs_without_sound(self):
        config_folder = tempfile.mkdtemp(prefix="quorvane-openal-")
        self.addCleanup(shutil.rmtree, config_folder)
        unwritable = os.path.join(config_folder, "unwritable.conf")
        with open(unwritable, "w") as config:
            config.write("[general]\ndrivers = wave\n[wave]\nfile = "
                         + os.path.join(config_folder, "no such folder", "out.wav") + "\n")
        garbage = os.path.join(config_folder, "garbage.conf")
        with open(garbage, "wb") as config:
            config.write(b"\xff\x00[general\ndrivers = = ,,\nfrequency = -44100\n[[wave]\nfile\n")
        cases = {
            "a device that plays into nothing": {"ALSOFT_DRIVERS": "null"},
            "no device that opens": {"ALSOFT_CONF": unwritable, "ALSOFT_DRIVERS": None},
            "a broken configuration": {"ALSOFT_CONF": garbage, "ALSOFT_DRIVERS": None},
        }
        for case, env in cases.items():
            with self.subTest(case):
                run = self.run_program(env)
                window = run.window()
                window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
                self.close_and_expect_status_0(run, window)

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
