#include "game_files.h"
#include "main_program.h"

void MainProgram::GameOverCheck() {
  if (strikes <= 2) return;
  result = 0;
  // The record text is chosen once, as the screen opens: the score it
  // praises becomes the record at once, so that another game shows it and
  // every way out keeps it, and the text must not turn into the end text on
  // the next flip.
  const std::string text =
      score > highscore ? "Good Job!  You scored " + std::to_string(score) + " points! NEW RECORD!"
                        : "You are dead. You scored " + std::to_string(score) +
                              " points. Highscore is " + std::to_string(highscore);
  RecordStep();
  while (!AppTerminate()) {
    Cls();
    DrawImage(gameover, 100, 100, 0);
    DrawText(text, 150, 200);
    DrawImage(imgagain, 100, 300, 0);
    DrawImage(imgyes, 100, 400, 0);
    DrawImage(imgno, 300, 400, 0);
    if (MouseHit(1) != 0) {
      PlaySound(boom);
      if (CrosshairOn(imgyes, 100, 400)) {
        result = 1;
        break;
      }
      if (CrosshairOn(imgno, 300, 400)) {
        result = 2;
        break;
      }
    }
    DrawCrosshair();
    Flip(-1);
  }
  // No, or the window closed: the run ends here, and the record the player
  // set must not end with it.
  if (result != 1) {
    EndOfRun();
    End(0);
  }

  dasoundfile = LoadSound(files::LetterSound(realanswer2).path, 0);
  PlaySound(dasoundfile);
  for (const auto& letter : fallingList) letter->y = -100;
  decender = 3;
  score = 0;
  strikes = 0;
}
