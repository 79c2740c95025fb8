// The WAV and Ogg Vorbis loaders, chosen by content as in the game, and the
// start-up check, on any bytes: whatever the check passes, the game's load
// takes. An Ogg Vorbis stream cut exactly at the end of a page passes both
// and plays shorter: nothing in what is left tells that more was meant.
#include <string>

#include "fuzz_file.h"
#include "headless.h"
#include "platform.h"
#include "sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FuzzFolder() + "/sound";
  WriteFuzzFile(path, data, size);
  headless::Reset();
  const bool passes = GameFilesUsable({{GameFile::Kind::kSound, path}}) && GameFilesLoaded();
  headless::Reset();
  const TSound loaded = LoadSound(path, 0);
  if (passes) FUZZ_CHECK(loaded != nullptr);
  if (loaded == nullptr) return 0;

  const std::string fault = SoundFault(path);
  FUZZ_CHECK(fault.empty() || fault == "cut short");
  FUZZ_CHECK(loaded->channels == 1 || loaded->channels == 2);
  FUZZ_CHECK(loaded->rate > 0);
  FUZZ_CHECK(loaded->samples.size() % size_t(loaded->channels) == 0);
  return 0;
}
