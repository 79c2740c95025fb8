// Prints the asked slot of the first question, which the fixed random
// sequence makes the same in every run, so that a test can aim at it in the
// real program. Runs the game's own preparation on the headless backend in
// the program's folder given as its argument.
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
  return 0;
}
