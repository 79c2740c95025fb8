// Prints the asked slot and letter of the first question, then of the
// question that a correct hit on it poses, which the fixed random sequence
// makes the same in every run (as long as no letter falls out first), so
// that a test can aim in the real program. Runs the game's own preparation
// and hit on the headless backend in the program's folder given as its
// argument.
#include <cstdio>
#include <filesystem>

#include "headless.h"
#include "main_program.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: first_question <program folder>\n");
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  headless::Reset();
  MainProgram game;
  game.Startup();
  game.Prepare();
  std::printf("%d %d\n", realanswer, realanswer2);
  explosion shot;  // only where the hit's praise would be written
  game.missle = &shot;
  game.CorrectHit();
  std::printf("%d %d\n", realanswer, realanswer2);
  return 0;
}
