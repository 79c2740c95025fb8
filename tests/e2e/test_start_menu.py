"""The start menu of the real program: its buttons hand documents and the
maker's web page to the desktop's opener (a stand-in here, first on PATH,
that logs what it is given), and exit and a close request end the program."""

import os
import shutil
import tempfile
import unittest
import urllib.parse

import harness

# Every button at x 100, its middle 48 pixels below its top.
BUTTONS = {"start": (300, 48), "study": (300, 148), "help": (300, 248), "website": (300, 348),
           "exit": (300, 448)}

class StartMenu(harness.ProgramTest):
    def setUp(self):
        self.tools = tempfile.mkdtemp(prefix="quorvane-opener-")
        self.addCleanup(shutil.rmtree, self.tools)
        self.opener = harness.StandInOpener(self.tools, seconds=0)

    def start(self, parent=None, env=None):
        folder = self.copy_program(parent)
        with open(os.path.join(folder, "highscore.dat"), "wb") as record:
            record.write(b"\x2c\x01")
        env = dict(self.opener.environment(), ALSOFT_DRIVERS="null", **(env or {}))
        run = harness.Run(folder, self.server, env)
        self.addCleanup(run.__exit__, None, None, None)
        window = run.window()
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the menu")
        window.focus()
        return folder, run, window

    def test_documents_and_web_page_go_to_the_opener_one_argument_each(self):
        parent = tempfile.mkdtemp(prefix="quorvane menu $(touch pwned) 'quoted' 100% ü-")
        self.addCleanup(shutil.rmtree, parent, True)
        folder, run, window = self.start(parent)
        # Presses that come within one pass act once, so each waits for the
        # opener call of the one before.
        for button in ("study", "help", "website"):
            before = len(self.opener.calls())
            window.click(*BUTTONS[button])
            harness.wait_for(lambda: len(self.opener.calls()) > before, 10,
                             f"the opener's call for {button}")
        calls = self.opener.calls()
        folder_address = "file://" + urllib.parse.quote(os.path.realpath(folder), safe="/-._~")
        self.assertEqual(calls, [[folder_address + "/Learn_the_letters.html"],
                                 [folder_address + "/help.html"],
                                 ["http://" + os.environ["QUORVANE_WEBSITE_HOST"]
                                  + "/derozidodaz/"]])
        for where in (folder, run.output_folder, self.tools):
            self.assertFalse(os.path.exists(os.path.join(where, "pwned")), where)
        harness.wait_for(lambda: not harness.children_of(run.process.pid), 5,
                         "no child of the game left behind")
        window.click(*BUTTONS["exit"])
        self.assertEqual(run.wait(), 0, run.stderr())

    def test_the_opener_has_the_players_own_locale(self):
        # The window system starts under another LC_ALL; the program puts the
        # player's back, and what it starts later sees that.
        for players in ("de_DE.UTF-8", "", None):
            with self.subTest(LC_ALL=players):
                folder, run, window = self.start(env={"LC_ALL": players})
                before = len(self.opener.locales())
                window.click(*BUTTONS["help"])
                harness.wait_for(lambda: len(self.opener.locales()) > before, 10,
                                 "the opener's call")
                self.assertEqual(self.opener.locales()[-1], players)
                window.click(*BUTTONS["exit"])
                self.assertEqual(run.wait(), 0, run.stderr())

    def test_exit_and_a_close_request_end_the_program_leaving_the_record(self):
        for way in ("exit button", "close request"):
            with self.subTest(way):
                folder, run, window = self.start()
                if way == "exit button":
                    window.click(*BUTTONS["exit"])
                else:
                    window.request_close()
                self.assertEqual(run.wait(), 0, run.stderr())
                with open(os.path.join(folder, "highscore.dat"), "rb") as record:
                    self.assertEqual(record.read(), b"\x2c\x01")
        self.assertEqual(self.opener.calls(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
