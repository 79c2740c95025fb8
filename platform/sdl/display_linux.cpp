// Linux: windows on X11, or on Wayland where there is one.
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "internal.h"

// Without a display SDL would fall back to its offscreen driver and run the
// game where nobody sees it.
const char* WindowDrivers() {
  return std::getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland" : "x11";
}

// SDL names only the drivers that failed; what the player needs to know is
// which display was missing.
std::string WhyNoWindow() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return "no display (DISPLAY is not set)";
  return std::string("no display answers at DISPLAY=") + display + " (" + SDL_GetError() + ")";
}

// SDL's X11 keyboard opens the X input method in the player's locale, and
// libX11 then parses the locale's whole Compose table (half a megabyte for
// UTF-8), about half of the time until the window shows. The game reads
// keys, never text, so the input method serves it nothing: it opens in the
// "C" locale, whose table is empty. The player's own LC_ALL comes back at
// once, for what the program starts later (the desktop's opener of a
// document, the player's browser). Changing the environment is safe only
// while no other thread reads it, hence the sound device's late opening.
bool StartVideo() {
  const char* players = std::getenv("LC_ALL");
  const std::optional<std::string> saved =
      players != nullptr ? std::optional<std::string>(players) : std::nullopt;
  setenv("LC_ALL", "C", 1);
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (saved) {
    setenv("LC_ALL", saved->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  return started;
}
