#include "main_program.h"

void MainProgram::GameOverCheck() {
  if (strikes <= 2) return;
  result = 0;
  while (!AppTerminate()) {
    Cls();
    DrawImage(gameover, 100, 100, 0);
    // The record text shows only when hits in the very pass of the third
    // strike lifted the score past the record, which the record step has
    // not taken in yet.
    if (score > highscore) {
      DrawText("Good Job!  You scored " + std::to_string(score) + " points! NEW RECORD!", 150, 200);
    } else {
      DrawText("You are dead. You scored " + std::to_string(score) + " points. Highscore is " +
                   std::to_string(highscore),
               150, 200);
    }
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
  // No, or the window closed: the run ends here, without saving the record.
  if (result != 1) End(0);

  dasoundfile = LoadSound("sounds/" + std::to_string(realanswer2) + ".ogg", 0);
  PlaySound(dasoundfile);
  for (const auto& letter : fallingList) letter->y = -100;
  decender = 3;
  score = 0;
  strikes = 0;
}
