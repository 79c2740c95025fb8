#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_thread.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"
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

// Nothing to add leaves the samples alone: memcpy may not be given an empty
// vector's null address, even for no bytes.
void Append(std::vector<int16_t>& samples, const void* nativeBytes, size_t byteCount) {
  if (byteCount < 2) return;
  const size_t first = samples.size();
  samples.resize(first + byteCount / 2);
  std::memcpy(samples.data() + first, nativeBytes, byteCount / 2 * 2);
}

constexpr const char* kNotPlayed = "not a sound the game plays";

uint32_t LittleEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An Ogg stream is a string of pages, each with its own length; a stream cut
// short ends inside its last page. The last page starts within the largest
// page's length of the end.
bool EndsOnWholePage(std::FILE* file) {
  constexpr uint64_t kLargestPage = 27 + 255 + 255 * 255;
  const std::optional<uint64_t> size = SizeOf(file);
  if (!size) return false;
  const uint64_t start = *size > kLargestPage ? *size - kLargestPage : 0;
  if (!SeekTo(file, start)) return false;
  std::vector<unsigned char> tail(static_cast<size_t>(*size - start));
  if (std::fread(tail.data(), 1, tail.size(), file) != tail.size()) return false;
  // "OggS" may also occur inside a packet: any page that ends exactly at the
  // end of the file will do.
  for (size_t at = 0; at + 27 <= tail.size(); ++at) {
    if (std::memcmp(&tail[at], "OggS", 4) != 0) continue;
    const size_t segments = tail[at + 26];
    if (at + 27 + segments > tail.size()) continue;
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += tail[at + 27 + i];
    if (at + length == tail.size()) return true;
  }
  return false;
}

std::string VorbisFault(std::FILE* file) {
  OggVorbis_File vorbis;
  // The identification, comment and setup headers, and nothing after them.
  if (!SeekTo(file, 0) ||
      ov_test_callbacks(file, &vorbis, nullptr, 0, OV_CALLBACKS_NOCLOSE) != 0) {
    return std::string(kNotPlayed) + " (not an Ogg Vorbis stream)";
  }
  const int channels = ov_info(&vorbis, -1)->channels;
  ov_clear(&vorbis);
  if (channels < 1 || channels > kMostChannels) {
    return std::string(kNotPlayed) + " (" + std::to_string(channels) + " channels)";
  }
  if (!EndsOnWholePage(file)) return "cut short";
  return "";
}

// The formats that SDL's WAV loader reads: integer PCM, IEEE float, A-law,
// mu-law, Microsoft and IMA ADPCM, each also inside WAVE_FORMAT_EXTENSIBLE.
bool WavFormatPlayed(uint32_t tag, uint32_t bits) {
  switch (tag) {
    case 0x0001:
      return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case 0x0003:
      return bits == 32;
    case 0x0002:
    case 0x0006:
    case 0x0007:
    case 0x0011:
      return true;
    default:
      return false;
  }
}

std::string WavFault(std::FILE* file) {
  const std::optional<uint64_t> size = SizeOf(file);
  unsigned char head[12];
  if (!size || !SeekTo(file, 0) || std::fread(head, 1, 12, file) != 12 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    return std::string(kNotPlayed) + " (a RIFF file that is not WAVE)";
  }
  bool formatSeen = false;
  // Every chunk moves the walk on by at least its own 8-byte head, and a
  // chunk is measured against the bytes left before the walk moves past it.
  for (uint64_t at = 12; at + 8 <= *size;) {
    unsigned char chunk[8 + 40];
    if (!SeekTo(file, at)) break;
    const size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (got < 8) break;
    const uint64_t length = LittleEndian(chunk + 4, 4);
    // SDL's loader allocates what a chunk claims before it reads it.
    if (length > *size - at - 8) return "cut short";
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || got < 8 + 16) return std::string(kNotPlayed) + " (a short format)";
      uint32_t tag = LittleEndian(chunk + 8, 2);
      const uint32_t channels = LittleEndian(chunk + 10, 2);
      const uint32_t rate = LittleEndian(chunk + 12, 4);
      const uint32_t bits = LittleEndian(chunk + 22, 2);
      // The extensible format names the real one in its sub-format's first bytes.
      if (tag == 0xFFFE && length >= 40 && got >= 8 + 40) tag = LittleEndian(chunk + 32, 2);
      if (!WavFormatPlayed(tag, bits) || channels < 1 || rate < 1) {
        return std::string(kNotPlayed) + " (WAV format " + std::to_string(tag) + ", " +
               std::to_string(bits) + " bits, " + std::to_string(channels) + " channels)";
      }
      formatSeen = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!formatSeen) return std::string(kNotPlayed) + " (WAV data before its format)";
      return "";
    }
    at += 8 + length + (length & 1);  // chunks are padded to even lengths
  }
  return std::string(kNotPlayed) + " (a WAV file without its format and data)";
}

std::shared_ptr<Sound> DecodeVorbis(const std::string& path, std::string& fault) {
  OggVorbis_File vorbis;
  if (ov_fopen(path.c_str(), &vorbis) != 0) {
    fault = std::string(kNotPlayed) + " (not an Ogg Vorbis stream)";
    return nullptr;
  }
  const vorbis_info* info = ov_info(&vorbis, -1);
  if (info->channels < 1 || info->channels > kMostChannels) {
    fault = std::string(kNotPlayed) + " (" + std::to_string(info->channels) + " channels)";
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
      fault = "damaged (Ogg Vorbis data that does not decode)";
      ov_clear(&vorbis);
      return nullptr;
    }
    Append(sound->samples, block, static_cast<size_t>(got));
  }
  ov_clear(&vorbis);
  return sound;
}

std::shared_ptr<Sound> DecodeWav(const std::string& path, std::string& fault) {
  // A damaged header could make SDL allocate gigabytes for data that the
  // file does not hold.
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    fault = "not readable";
    return nullptr;
  }
  if (fault = WavFault(file.get()); !fault.empty()) return nullptr;
  // SDL picks its converters on first use without a lock, and the start-up
  // check decodes on several threads.
  static std::mutex sdlConversion;
  const std::lock_guard<std::mutex> lock(sdlConversion);
  SDL_AudioSpec layout;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &layout, &data, &length) == nullptr) {
    fault = std::string(kNotPlayed) + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  const Uint8 channels = layout.channels < kMostChannels ? layout.channels : Uint8{kMostChannels};
  SDL_AudioCVT conversion;
  const int needed = SDL_BuildAudioCVT(&conversion, layout.format, layout.channels, layout.freq,
                                       AUDIO_S16SYS, channels, layout.freq);
  if (needed < 0) {
    fault = std::string(kNotPlayed) + " (" + SDL_GetError() + ")";
  } else if (needed == 1 && uint64_t{length} * static_cast<uint64_t>(conversion.len_mult) >
                                static_cast<uint64_t>(std::numeric_limits<int>::max())) {
    // SDL counts the bytes it converts in an int.
    fault = std::string(kNotPlayed) + " (too long to convert: " + std::to_string(length) +
            " bytes)";
  }
  if (!fault.empty()) {
    SDL_FreeWAV(data);
    return nullptr;
  }
  // The conversion works in place, in a buffer big enough for its largest stage.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(conversion.len_mult));
  std::copy_n(data, length, buffer.begin());
  SDL_FreeWAV(data);
  size_t converted = length;
  // A WAV may hold no samples at all; SDL refuses to convert nothing.
  if (needed == 1 && length > 0) {
    conversion.buf = buffer.data();
    conversion.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&conversion) != 0) {
      fault = std::string(kNotPlayed) + " (" + SDL_GetError() + ")";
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

std::string SoundFault(const std::string& path) {
  if (std::string fault = PlainFileFault(path); !fault.empty()) return fault;
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return "not readable";
  char magic[4] = {};
  const std::string_view kind(magic, std::fread(magic, 1, sizeof magic, file.get()));
  if (kind == "OggS") return VorbisFault(file.get());
  if (kind == "RIFF") return WavFault(file.get());
  return std::string(kNotPlayed) + " (neither WAV nor Ogg Vorbis)";
}

std::shared_ptr<Sound> DecodeSound(const std::string& path, std::string& fault) {
  std::shared_ptr<Sound> sound;
  const std::optional<std::string> magic = FirstBytes(path, 4);
  if (!magic) {
    fault = "not readable";
  } else if (magic == "OggS") {
    sound = DecodeVorbis(path, fault);
  } else if (magic == "RIFF") {
    sound = DecodeWav(path, fault);
  } else {
    fault = std::string(kNotPlayed) + " (neither WAV nor Ogg Vorbis)";
  }
  if (sound != nullptr) sound->name = path;
  return sound;
}

void ReleaseDecoderThreadState() { SDL_TLSCleanup(); }
