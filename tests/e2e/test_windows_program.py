"""The Windows program, run by wine in a private X server: its window and
its menu picture, which must equal the Linux program's pixel for pixel; the
exit button; and a missing game file, which a Windows player learns of from
a message box, since the program has no console. The Linux program built
from the same source is in the folder QUORVANE_NATIVE_PROGRAM_DIR names."""

import os
import subprocess
import time
import unittest

import harness

EXIT_BUTTON = (300, 448)
# The crosshair, drawn where the pointer is, stands over no button here.
POINTER = (480, 540)


def native_program():
    folder = os.environ.get("QUORVANE_NATIVE_PROGRAM_DIR", "")
    program = os.path.join(folder, harness.PROGRAM_NAME)
    if not os.path.isfile(program):
        raise RuntimeError(f"no Linux program to compare with at {program!r}: "
                           "build the ci preset first")
    return program


# A wine session draws on the X display its first program found: these
# tests, each class with an X server of its own, run in a wine prefix of
# their own whose session they start and stop.
WINEPREFIX = os.path.join(os.environ.get("XDG_STATE_HOME") or os.path.expanduser("~/.local/state"),
                          "quorvane", "wine64-windowed")


def wine(server, *arguments):
    """Runs the emulator on this prefix; the first run of all makes the
    prefix, which may take a minute."""
    subprocess.run(harness.program_command(*arguments),
                   env=server.environment({"QUORVANE_WINEPREFIX": WINEPREFIX}),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240, check=True)


class WindowsProgram(harness.ProgramTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        wine(cls.server, "--stop")
        wine(cls.server, "wineboot")

    @classmethod
    def tearDownClass(cls):
        wine(cls.server, "--stop")
        super().tearDownClass()

    def setUp(self):
        self.folder = self.copy_program()

    def run_program(self, folder=None, command=None):
        run = harness.Run(folder or self.folder, self.server, {"QUORVANE_WINEPREFIX": WINEPREFIX},
                          command=command)
        self.addCleanup(run.__exit__, None, None, None)
        return run

    def menu(self, run):
        """The program's window once it shows the menu with the crosshair
        at POINTER and holds still, and that picture."""
        window = run.window()
        window.move_mouse(*POINTER)
        previous = [None]

        def settled(shot):
            same = previous[0] is not None and shot.same_as(previous[0])
            previous[0] = shot
            return not shot.is_black() and same
        return window, window.wait_for_picture(settled, interval=0.1, what="the menu")

    def test_window_is_titled_600_by_600_and_shows_the_linux_programs_menu(self):
        native_run = self.run_program(command=[native_program()])
        native_window, native_menu = self.menu(native_run)
        native_window.request_close()
        self.assertEqual(native_run.wait(), 0, native_run.stderr())

        run = self.run_program()
        window, menu = self.menu(run)
        self.assertEqual(window.title(), "Quorvane")
        self.assertEqual(window.area()[2:], (600, 600))
        differing = sum(1 for y in range(600) for x in range(600)
                        if menu.pixel(x, y) != native_menu.pixel(x, y))
        self.assertEqual(differing, 0, "pixels that differ from the Linux program's menu")
        window.request_close()
        self.assertEqual(run.wait(), 0, run.stderr())

    def test_exit_button_ends_with_status_0(self):
        run = self.run_program()
        window, _ = self.menu(run)
        window.focus()
        window.click(*EXIT_BUTTON)
        self.assertEqual(run.wait(), 0, run.stderr())

    def test_missing_game_file_shows_in_a_message_box_and_ends_with_status_1(self):
        os.remove(os.path.join(self.folder, "graphics", "bomb.png"))
        run = self.run_program()

        def message_box():
            if run.process.poll() is not None:
                raise AssertionError(f"the program ended with status {run.process.returncode} "
                                     f"before its message box showed:\n{run.stderr()}")
            for found in self.server.windows_of(run.process.pid):
                box = harness.Window(self.server, found)
                if box.title() == "Quorvane could not start":
                    return box
            return None
        box = harness.wait_for(message_box, 20, "the message box")
        # The program waits for the player to read it.
        time.sleep(0.5)
        self.assertIsNone(run.process.poll(), "the program ended with its message box open")
        box.focus()
        self.server.xdotool("key", "Return")
        self.assertEqual(run.wait(), 1)
        self.assertIn("graphics/bomb.png", run.stderr())


if __name__ == "__main__":
    unittest.main(verbosity=2)
