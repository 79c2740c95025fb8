// The program's entry: the game finds its files beside the program, from
// whatever folder the player started it in.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "internal.h"
#include "platform.h"

int main(int, char*[]) {
  const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetBasePath(), SDL_free);
  if (!folder) {
    Report(std::string("cannot find the program's folder: ") + SDL_GetError());
    return 1;
  }
  std::error_code error;
  std::filesystem::current_path(folder.get(), error);
  if (error) {
    Report(std::string("cannot enter the program's folder ") + folder.get() + ": " +
           error.message());
    return 1;
  }
  GameMain();
  End(0);
}
