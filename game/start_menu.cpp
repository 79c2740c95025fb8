#include "main_program.h"

void MainProgram::StartMenu() {
  while (menuclose == 0) MenuPass();
}

void MainProgram::MenuPass() {
  // A player who closes the window on the menu expects it to close, as the
  // exit button does.
  if (AppTerminate()) End(0);
  Cls();
  DrawImage(bg, 0, 0, 0);
  DrawImage(startimg, 100, 0, 0);
  DrawImage(studyimg, 100, 100, 0);
  DrawImage(helpimg, 100, 200, 0);
  DrawImage(websiteimg, 100, 300, 0);
  DrawImage(exitimg, 100, 400, 0);
  DrawCrosshair();
  if (MouseHit(1) != 0) {
    if (CrosshairOn(startimg, 100, 0)) {
      PlaySound(boom);
      menuclose = 1;
      return;
    }
    // One press can touch several of these; each acts, from the top down.
    const struct {
      const TImage& image;
      int y;
      const char* document;
    } opened[] = {
        {studyimg, 100, "Learn_the_letters.html"},
        {helpimg, 200, "help.html"},
        {websiteimg, 300, "http://" QUORVANE_WEBSITE_HOST "/derozidodaz/"},
    };
    for (const auto& button : opened) {
      if (CrosshairOn(button.image, 100, button.y)) {
        PlaySound(boom);
        OpenURL(button.document);
      }
    }
    if (CrosshairOn(exitimg, 100, 400)) {
      PlaySound(boom);
      End(0);
    }
  }
  WaitTimer(timer);
  Flip(-1);
}
