"""The real program played like a player: start, watch the letters fall,
shoot the letter that is asked and see the score rise; shoot wrong letters
until the game ends, take another game, and leave by the game-over screen,
which keeps a record set in the game."""

import os
import time
import unittest

import playing


class Play(playing.PlayTest):
    def test_letters_fall_and_a_shot_on_the_asked_letter_scores(self):
        run, window = self.start_playing()
        shot = self.wait_for_text(window, "Score: 0", 300, 0)
        self.assertTrue(playing.text_shown(shot, "Strikes: 0", 200, 0))

        # The asked letter comes down into sight, lower in every picture.
        first, _ = self.letter_in_sight(window, self.asked_slot)
        time.sleep(0.3)
        later, _ = self.letter_in_sight(window, self.asked_slot)
        self.assertGreater(min(y for _, y in later), min(y for _, y in first))

        self.shoot_letter(window, self.asked_slot)
        self.wait_for_text(window, "Score: 1", 300, 0)
        self.assertFalse(playing.text_shown(window.screenshot(), "Score: 0", 300, 0))
        window.request_close()
        self.assertEqual(run.wait(), 0, run.stderr())

    def test_three_wrong_letters_end_the_game_and_the_screen_offers_another(self):
        record = os.path.join(self.folder, "highscore.dat")
        run, window = self.start_playing()
        wrong_slot = 1 if self.asked_slot != 1 else 2
        for game in ("the first game", "another game"):
            with self.subTest(game):
                self.wait_for_text(window, "Strikes: 0", 200, 0)
                for strike in (1, 2):
                    self.shoot_letter(window, wrong_slot)
                    self.wait_for_text(window, f"Strikes: {strike}", 200, 0)
                self.shoot_letter(window, wrong_slot)
                self.wait_for_text(window, "You are dead. You scored 0 points. Highscore is 0",
                                   150, 200)
                if game == "the first game":
                    window.click(190, 446)  # yes
                    self.wait_for_text(window, "Score: 0", 300, 0)
        window.click(410, 446)  # no
        self.assertEqual(run.wait(), 0, run.stderr())
        with open(record, "rb") as saved:
            self.assertEqual(saved.read(), b"\0\0")

    def test_a_record_set_in_the_game_is_saved_when_the_player_answers_no(self):
        record = os.path.join(self.folder, "highscore.dat")
        with open(record, "wb") as stored:
            stored.write(b"\0\0tail")
        run, window = self.start_playing()
        self.shoot_letter(window, self.asked_slot)
        self.wait_for_text(window, "HighScore: 1", 400, 0)
        wrong_slot = 1 if self.asked_after_a_hit != 1 else 2
        for strike in (1, 2):
            self.shoot_letter(window, wrong_slot)
            self.wait_for_text(window, f"Strikes: {strike}", 200, 0)
        self.shoot_letter(window, wrong_slot)
        self.wait_for_text(window, "You are dead. You scored 1 points. Highscore is 1", 150, 200)
        window.click(410, 446)  # no
        self.assertEqual(run.wait(), 0, run.stderr())
        with open(record, "rb") as saved:
            self.assertEqual(saved.read(), b"\x01\0tail")


if __name__ == "__main__":
    unittest.main(verbosity=2)
