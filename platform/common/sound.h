// Decoded sounds as every backend holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Sound {
  std::string name;  // the file it came from, for messages and the headless sound log
  int channels = 0;  // 1 or 2
  int rate = 0;      // samples per second
  std::vector<int16_t> samples;  // interleaved
  mutable std::shared_ptr<void> backendData;  // what a backend keeps beside the samples
};

// WAV (any format SDL's loader reads, converted to 16-bit) or Ogg Vorbis,
// chosen by the file's content. Null and one line on stderr when the file
// cannot be read or decoded.
std::shared_ptr<Sound> DecodeSound(const std::string& path);
