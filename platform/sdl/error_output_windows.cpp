// Windows: a program without a console has no stderr a player could read.
// stderr is sent to a temporary file instead; at the end its text goes on
// to the stderr the program was given, where there is one (a console, or
// wine's terminal), and after a failure it shows in a message box.
#include <SDL.h>
#include <io.h>
#include <process.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "internal.h"

namespace {

bool gKept = false;
int gGivenStderr = -1;  // a copy of the stderr the program started with; -1 for none

std::string KeptText() {
  std::string text;
  std::fflush(stderr);
  if (std::fseek(stderr, 0, SEEK_SET) != 0) return text;
  char block[4096];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, stderr)) > 0) text.append(block, got);
  std::fseek(stderr, 0, SEEK_END);
  return text;
}

}  // namespace

void KeepErrorOutput() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return;
  const std::filesystem::path file =
      folder / ("Tessarind_mo-" + std::to_string(_getpid()) + ".log");
  std::fflush(stderr);
  gGivenStderr = _dup(_fileno(stderr));
  // "D": Windows deletes the file when it is closed, at the latest when the
  // program ends. Should even this fail, stderr is lost, as it is for a
  // player anyway.
  if (_wfreopen(file.c_str(), L"w+bD", stderr) == nullptr) return;
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  gKept = true;
}

void ShowErrorOutputOnFailure(int status) {
  if (!gKept) return;
  const std::string text = KeptText();
  if (gGivenStderr >= 0 && !text.empty()) {
    _write(gGivenStderr, text.data(), static_cast<unsigned>(text.size()));
  }
  if (status != 0 && !text.empty()) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvane could not start", text.c_str(),
                             nullptr);
  }
}
