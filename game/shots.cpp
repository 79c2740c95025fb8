#include "game_files.h"
#include "main_program.h"

TList<std::unique_ptr<explosion>> EntityList;

explosion* explosion::New() { return EntityList.emplace_back(std::make_unique<explosion>()).get(); }

void MainProgram::ShotStep() {
  if (MouseHit(1) == 0) return;
  // A shot whose left edge would be at 0 or less is never drawn and never
  // hits anything, so it is not made at all.
  const int x = MouseX() - 14;
  if (x <= 0) return;
  missle = explosion::New();
  const GameFile& strip = files::kExplosionStrip;
  missle->img = LoadAnimImage(strip.path, strip.cellWidth, strip.cellHeight, strip.firstCell,
                              strip.cellCount, -1);
  missle->x = x;
  missle->y = MouseY() - 15;
}

void MainProgram::ExplosionWalk() {
  for (auto shot = EntityList.begin(); shot != EntityList.end();) {
    missle = shot->get();
    missle->frame += 1;
    if (missle->frame >= 5) {
      // Its four frames were shown in the pass it was fired; a spent shot
      // can touch nothing again, so it leaves the list and the run stays
      // as light after ten thousand shots as after ten.
      shot = EntityList.erase(shot);
      missle = nullptr;
      continue;
    }
    DrawImage(missle->img, missle->x, missle->y, missle->frame);
    ShotOnMissileAndExtraLife();
    if (ImagesCollide(missle->img, missle->x, missle->y, 0, letters->img, letters->x, letters->y,
                      0)) {
      if (letters->counter == realanswer) {
        CorrectHit();
      } else {
        WrongHit();
      }
    }
    ++shot;
  }
}

void MainProgram::CorrectHit() {
  DrawText("Gooooood", missle->x, missle->y);
  score += 1;
  if (score == 10) decender += 1;
  if (score == 20) decender += 1;
  if (score == 30) decender += 1;
  if (score == 40) decender += 1;
  PlaySound(boom);
  realanswer = static_cast<int>(Rnd(1, 5));
  realanswer2 = static_cast<int>(Rnd(1, 28));
  Newquestion();
}

void MainProgram::WrongHit() {
  PlaySound(wrong);
  PlaySound(dasoundfile);
  strikes += 1;
  if (strikes > 2) decender = 0;
}
