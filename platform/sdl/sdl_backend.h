// Hooks of the real backend for its own tests; the game never uses them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl_backend {

// The back buffer as drawn so far: 0xFFRRGGBB, rows from top to bottom, the
// same layout as SoftwareCanvas::Pixels.
std::vector<uint32_t> ReadBackBuffer();

// The file name that EnableOpenALAudio opens instead of the system's OpenAL
// library, so that a test can see the game run where there is none.
void UseOpenALLibrary(const std::string& fileName);

}  // namespace sdl_backend
