// The program's entry: the game finds its files beside the program, from
// whatever folder the player started it in.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "internal.h"
#include "platform.h"

int main(int, char*[]) {
  const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetBasePath(), SDL_free);
  if (!folder) {
    std::fprintf(stderr, "%s: cannot find the program's folder: %s\n", kProgramName,
                 SDL_GetError());
    return 1;
  }
  std::error_code error;
  std::filesystem::current_path(folder.get(), error);
  if (error) {
    std::fprintf(stderr, "%s: cannot enter the program's folder %s: %s\n", kProgramName,
                 folder.get(), error.message().c_str());
    return 1;
  }
  GameMain();
  End(0);
}
