// Hooks of the real backend for its own tests; the game never uses them.
#pragma once

#include <string>

namespace sdl_backend {

// The file name that EnableOpenALAudio opens instead of the system's OpenAL
// library, so that a test can see the game run where there is none.
void UseOpenALLibrary(const std::string& fileName);

// What SDL's audio device mixes into, once the first sound has opened it:
// 16-bit samples at this rate, interleaved for this many channels.
struct AudioOutput {
  int rate = 0;
  int channels = 0;
};
AudioOutput AudioOutputFormat();

}  // namespace sdl_backend
