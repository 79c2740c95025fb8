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
// chosen by the file's content. Null, and why in fault, when the file cannot
// be read or decoded; the reason starts with one of: not readable, cut
// short, not a sound the game plays, damaged.
std::shared_ptr<Sound> DecodeSound(const std::string& path, std::string& fault);

// Why DecodeSound would refuse the file, judged from its headers without
// decoding a sample (Ogg Vorbis: its identification and setup headers; WAV:
// its format and the size of its data); empty when nothing is wrong there.
// The reason starts with one of: missing, not readable, a folder, not a
// plain file, not a sound the game plays, cut short.
std::string SoundFault(const std::string& path);

// Frees what the sound decoders' libraries keep for the calling thread: a
// thread that decoded and is about to end calls it. SDL keeps an error
// message for every thread that has one, and frees it by itself only for the
// threads it made.
void ReleaseDecoderThreadState();
