// Linux: windows on X11, or on Wayland where there is one.
#include <SDL.h>

#include <cstdlib>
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
