/*
 * Moves the four letters down decender pixels a pass, and a letter past the bottom restarts above
 * the window; Newquestion then redraws every slot's letter around the asked one.
 */
#include "game_files.h"
#include "main_program.h"

void MainProgram::LetterStep() {
  for (const auto& letter : fallingList) {
    letters = letter.get();
    letters->y += decender;
    DrawImage(letters->img, letters->x, letters->y, 0);
    if (letters->y > 600) {
      letters->y = static_cast<int>(Rnd(-80, -20));
      if (letters->counter == 4) strikes += 1;
      PlaySound(boom);
      // The asked slot and letter stay as they are, so the same letter is asked again with new
      // neighbours.
      Newquestion();
    }
    // This runs once per letter, with letters pointing at it, so each shot is tested against all
    // four letters and advances four frames a pass.
    ExplosionWalk();
  }
}

void Newquestion() {
  int answers[5] = {0, 0, 0, 0, 0};  // by slot; 0 is a slot without a letter yet
  // Unfilled slots hold 0, which no draw from 1 to 27 matches, so a pick avoids only the asked
  // letter and the picks already made.
  const auto taken = [&](int slot, int candidate) {
    if (candidate == realanswer2) return true;
    for (int other = 1; other <= 4; ++other) {
      if (other != slot && answers[other] == candidate) return true;
    }
    return false;
  };
  for (const auto& letter : fallingList) {
    const int slot = letter->counter;
    letter->y = static_cast<int>(Rnd(-80, -20));
    if (slot == realanswer) {
      answers[slot] = realanswer2;
    } else {
      do {
        answers[slot] = static_cast<int>(Rnd(1, 28));
      } while (taken(slot, answers[slot]));
    }
    letter->img = LoadImage(files::LetterPicture(answers[slot]).path, -1);
  }
  dasoundfile = LoadSound(files::LetterSound(realanswer2).path, 0);
  PlaySound(dasoundfile);
}
