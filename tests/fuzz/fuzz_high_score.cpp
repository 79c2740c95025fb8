// The game's high-score read and its save at the end of a run, on any file:
// the record is the first two bytes, and a save changes those two only.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_file.h"
#include "main_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game names its file relative to its folder.
  static const bool inFolder = chdir(FuzzFolder().c_str()) == 0;
  FUZZ_CHECK(inFolder);
  WriteFuzzFile("highscore.dat", data, size);

  MainProgram game;
  game.ReadHighScore();
  const int stored = size >= 2 ? data[0] | data[1] << 8 : 0;
  FUZZ_CHECK(game.highscore == stored);

  // A record that differs from the stored one in every byte.
  const int saved = stored ^ 0x5A5A;
  game.timetowrite = 1;
  game.highscore = saved;
  game.EndOfRun();
  std::ifstream in("highscore.dat", std::ios::binary);
  const std::vector<uint8_t> after{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  // Never shortened; a file too short for the record grows to hold it.
  FUZZ_CHECK(after.size() == std::max<size_t>(size, 2));
  FUZZ_CHECK(after[0] == (saved & 0xFF) && after[1] == saved >> 8);
  if (size > 2) FUZZ_CHECK(std::memcmp(after.data() + 2, data + 2, size - 2) == 0);
  return 0;
}
