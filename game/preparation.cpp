/*
 * Defines the question's globals and the letter list. Prepare sets a run's starting state: four
 * letters in slots 1 to 4 at x 200 to 500, and the asked slot and its letter, whose sound plays at
 * once.
 */
#include "game_files.h"
#include "main_program.h"

int realanswer = 0;
int realanswer2 = 0;
TSound dasoundfile;
TList<std::unique_ptr<stuff>> fallingList;

stuff* stuff::New() { return fallingList.emplace_back(std::make_unique<stuff>()).get(); }

void MainProgram::Prepare() {
  ReadHighScore();
  int spacer = 200;
  decender = 3;
  oneup = LoadImage(files::kExtraLife.path, -1);
  bomb = LoadImage(files::kMissile.path, -1);
  // -2 matches none of CountdownStep's cases, so neither object comes until a score of 5 arms
  // both.
  oneuptime = -2;
  bombtime = -2;
  oneupx = -100;
  oneupy = -100;
  bombx = static_cast<int>(Rnd(100, 500));
  bomby = -400;
  EntityList.clear();
  fallingList.clear();
  wrong = LoadSound(files::kWrong.path, 0);
  realanswer = static_cast<int>(Rnd(1, 5));
  for (int moonter = 1; moonter <= 4; ++moonter) {
    letters = stuff::New();
    const int randomer = static_cast<int>(Rnd(1, 28));
    letters->number = randomer;
    letters->counter = moonter;
    if (moonter == realanswer) {
      realanswer2 = randomer;
      dasoundfile = LoadSound(files::LetterSound(randomer).path, 0);
      PlaySound(dasoundfile);
    }
    letters->img = LoadImage(files::LetterPicture(randomer).path, -1);
    letters->x = spacer;
    letters->y = static_cast<int>(Rnd(-80, -20));
    spacer += 100;
  }
}
