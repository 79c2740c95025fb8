#include <SDL_audio.h>
#include <SDL_error.h>
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>

#include "report.h"
#include "sound.h"

namespace {

// A Sound is mono or stereo: SDL mixes a WAV of more channels down to two,
// an Ogg Vorbis file of more is refused.
constexpr int kMostChannels = 2;

std::optional<std::string> FirstBytes(const std::string& path, size_t count) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes(count, '\0');
  bytes.resize(std::fread(bytes.data(), 1, count, file));
  std::fclose(file);
  return bytes;
}

void Append(std::vector<int16_t>& samples, const void* nativeBytes, size_t byteCount) {
  const size_t first = samples.size();
  samples.resize(first + byteCount / 2);
  std::memcpy(samples.data() + first, nativeBytes, byteCount / 2 * 2);
}

std::shared_ptr<Sound> DecodeVorbis(const std::string& path, std::string& failure) {
  OggVorbis_File vorbis;
  if (ov_fopen(path.c_str(), &vorbis) != 0) {
    failure = "not a readable Ogg Vorbis stream";
    return nullptr;
  }
  const vorbis_info* info = ov_info(&vorbis, -1);
  if (info->channels < 1 || info->channels > kMostChannels) {
    failure = std::to_string(info->channels) + " channels, not mono or stereo";
    ov_clear(&vorbis);
    return nullptr;
  }
  auto sound = std::make_shared<Sound>();
  sound->channels = info->channels;
  sound->rate = static_cast<int>(info->rate);

  constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
  constexpr int kSixteenBits = 2;
  constexpr int kSigned = 1;
  char block[4096];
  int section = 0;
  for (;;) {
    const long got = ov_read(&vorbis, block, sizeof block, kBigEndian, kSixteenBits, kSigned,
                             &section);
    if (got == 0) break;
    // A hole is a gap between the stream's pages; what follows it still plays.
    if (got == OV_HOLE) continue;
    if (got < 0) {
      failure = "damaged Ogg Vorbis data";
      ov_clear(&vorbis);
      return nullptr;
    }
    Append(sound->samples, block, static_cast<size_t>(got));
  }
  ov_clear(&vorbis);
  return sound;
}

std::shared_ptr<Sound> DecodeWav(const std::string& path, std::string& failure) {
  SDL_AudioSpec layout;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &layout, &data, &length) == nullptr) {
    failure = SDL_GetError();
    return nullptr;
  }
  const Uint8 channels = layout.channels < kMostChannels ? layout.channels : Uint8{kMostChannels};
  SDL_AudioCVT conversion;
  const int needed = SDL_BuildAudioCVT(&conversion, layout.format, layout.channels, layout.freq,
                                       AUDIO_S16SYS, channels, layout.freq);
  if (needed < 0) {
    failure = SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  // The conversion works in place, in a buffer big enough for its largest stage.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(conversion.len_mult));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  size_t converted = length;
  if (needed == 1) {
    conversion.buf = buffer.data();
    conversion.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&conversion) != 0) {
      failure = SDL_GetError();
      return nullptr;
    }
    converted = static_cast<size_t>(conversion.len_cvt);
  }

  auto sound = std::make_shared<Sound>();
  sound->channels = channels;
  sound->rate = layout.freq;
  Append(sound->samples, buffer.data(), converted);
  return sound;
}

}  // namespace

std::shared_ptr<Sound> DecodeSound(const std::string& path) {
  std::string failure;
  std::shared_ptr<Sound> sound;
  const std::optional<std::string> magic = FirstBytes(path, 4);
  if (!magic) {
    failure = "cannot open it";
  } else if (magic == "OggS") {
    sound = DecodeVorbis(path, failure);
  } else if (magic == "RIFF") {
    sound = DecodeWav(path, failure);
  } else {
    failure = "neither WAV nor Ogg Vorbis";
  }
  if (sound == nullptr) {
    Report("cannot load the sound " + path + ": " + failure);
    return nullptr;
  }
  sound->name = path;
  return sound;
}
