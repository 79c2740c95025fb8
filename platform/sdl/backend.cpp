// Random numbers, the document opener and the program's end, for the real program.
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "internal.h"
#include "load_once.h"
#include "platform.h"
#include "random.h"
#include "url.h"

double Rnd(double min, double max) {
  static RandomGenerator generator;
  return generator.Uniform(min, max);
}

int OpenURL(const std::string& url) {
  const std::optional<std::string> address = OpenerArgument(url);
  if (!address) return 0;
  // SDL runs the desktop's opener with the address as its one argument, in
  // a grandchild that nothing waits for, so no zombie is left behind.
  return SDL_OpenURL(address->c_str()) == 0 ? 1 : 0;
}

void End(int status) {
  StopLoadingGameFiles();
  CloseAudio();
  CloseWindow();
  ShowErrorOutputOnFailure(status);
  std::exit(status);
}
