// Hooks of the real backend for its own tests; the game never uses them.
#pragma once

#include <string>

namespace sdl_backend {

// The file name that EnableOpenALAudio opens instead of the system's OpenAL
// library, so that a test can see the game run where there is none.
void UseOpenALLibrary(const std::string& fileName);

}  // namespace sdl_backend
