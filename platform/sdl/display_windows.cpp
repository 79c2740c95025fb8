// Windows: the system's own windows, and SDL's word for why they failed.
#include <SDL.h>

#include <string>

#include "internal.h"

// Not SDL's offscreen driver, where nobody would see the game.
const char* WindowDrivers() { return "windows"; }

std::string WhyNoWindow() { return SDL_GetError(); }

bool StartVideo() { return SDL_Init(SDL_INIT_VIDEO) == 0; }
