// The program's entry: the game finds its files beside the program, from
// whatever folder the player started it in.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "internal.h"
#include "platform.h"
#include "utf8_path.h"

int main(int, char*[]) {
  // First of all: every thread started later inherits the signals held back.
  CatchStopSignals();
  // This main is the program's entry itself, not one that SDL2main calls.
  SDL_SetMainReady();
  KeepErrorOutput();
  const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetBasePath(), SDL_free);
  if (!folder) {
    Report(std::string("cannot find the program's folder: ") + SDL_GetError());
    End(1);
  }
  std::error_code error;
  std::filesystem::current_path(PathFromUtf8(folder.get()), error);
  if (error) {
    Report(std::string("cannot enter the program's folder ") + folder.get() + ": " +
           error.message());
    End(1);
  }
  GameMain();
  End(0);
}
