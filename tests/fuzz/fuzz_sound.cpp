// The WAV and Ogg Vorbis loaders, chosen by content as in the game, and the
// header check of start-up, on any bytes.
#include <string>

#include "fuzz_file.h"
#include "sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FuzzFolder() + "/sound";
  WriteFuzzFile(path, data, size);
  const std::string fault = SoundFault(path);
  const auto sound = DecodeSound(path);
  if (sound == nullptr) return 0;
  FUZZ_CHECK(fault.empty() || fault == "cut short");
  FUZZ_CHECK(sound->channels == 1 || sound->channels == 2);
  FUZZ_CHECK(sound->rate > 0);
  FUZZ_CHECK(sound->samples.size() % size_t(sound->channels) == 0);
  return 0;
}
