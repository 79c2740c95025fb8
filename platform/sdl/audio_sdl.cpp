// Sound through SDL's audio to the system's default output, where the
// platform chooses the output itself (Windows). Every PlaySound is a channel
// of its own: an SDL_AudioStream that converts the sound to the device's
// rate and format when it starts, and that the device's callback mixes with
// the other channels until it runs dry.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "internal.h"
#include "platform.h"
#include "sdl_backend.h"
#include "sound.h"

namespace {

using ConvertingStream = std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)>;

struct Channel {
  ConvertingStream stream{nullptr, SDL_FreeAudioStream};
  bool Playing() const { return stream && SDL_AudioStreamAvailable(stream.get()) > 0; }
};

SDL_AudioDeviceID gDevice = 0;
bool gNoDevice = false;  // the device failed once; the game plays silently from then on
SDL_AudioSpec gOutput{};
// Shared with the device's thread, which holds the device's lock while it
// mixes; PlaySound takes that lock before it touches them.
std::vector<Channel> gChannels;
std::vector<Uint8> gMixBuffer;

void SDLCALL MixChannels(void*, Uint8* output, int length) {
  // SDL asks for exactly the buffer size it gave when the device opened.
  SDL_memset(output, gOutput.silence, static_cast<size_t>(length));
  for (Channel& channel : gChannels) {
    if (!channel.Playing()) continue;
    const int got = SDL_AudioStreamGet(channel.stream.get(), gMixBuffer.data(), length);
    if (got > 0) {
      SDL_MixAudioFormat(output, gMixBuffer.data(), gOutput.format, static_cast<Uint32>(got),
                         SDL_MIX_MAXVOLUME);
    }
  }
}

bool DeviceOpen() {
  if (gDevice != 0) return true;
  if (gNoDevice) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Report(std::string("playing without sound: ") + SDL_GetError());
    gNoDevice = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = MixChannels;
  // The device's own rate and channels are taken as they are: each channel's
  // stream converts to them once, rather than SDL converting the mix again.
  gDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &gOutput,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (gDevice == 0) {
    Report(std::string("playing without sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gNoDevice = true;
    return false;
  }
  gMixBuffer.resize(gOutput.size);
  SDL_PauseAudioDevice(gDevice, 0);
  return true;
}

// SDL 2.26 holds the last few ms of a resampled sound back for what comes
// next, and its flush does not always let them out: silence goes in after
// the sound until the whole sound has come out.
bool PutWhole(SDL_AudioStream* stream, const Sound& sound) {
  const auto frames = static_cast<int64_t>(sound.samples.size()) / sound.channels;
  const auto outputBytes = static_cast<int>(frames * gOutput.freq / sound.rate) *
                           gOutput.channels * SDL_AUDIO_BITSIZE(gOutput.format) / 8;
  if (SDL_AudioStreamPut(stream, sound.samples.data(),
                         static_cast<int>(sound.samples.size() * sizeof(int16_t))) != 0) {
    return false;
  }
  const std::vector<int16_t> silence(static_cast<size_t>(sound.rate / 100 * sound.channels), 0);
  for (int put = 0; SDL_AudioStreamAvailable(stream) < outputBytes && put < 100; ++put) {
    if (SDL_AudioStreamPut(stream, silence.data(),
                           static_cast<int>(silence.size() * sizeof(int16_t))) != 0) {
      return false;
    }
  }
  return SDL_AudioStreamFlush(stream) == 0;
}

// The whole sound, converted to the device's rate and format, ready to mix.
ConvertingStream ConvertedForDevice(const Sound& sound) {
  ConvertingStream stream(
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sound.channels), sound.rate,
                         gOutput.format, gOutput.channels, gOutput.freq),
      SDL_FreeAudioStream);
  if (!stream || !PutWhole(stream.get(), sound)) {
    Report("cannot play " + sound.name + ": " + SDL_GetError());
    stream.reset();
  }
  return stream;
}

}  // namespace

// The Windows build leaves the output to the system: there is no OpenAL to
// select, and the game does not ask for it.
int EnableOpenALAudio() { return 0; }
int SetAudioDriver(const std::string&) { return 0; }

// The device opens with the first sound.
void StartOpeningSound() {}

int PlaySound(const TSound& sound) {
  if (!sound || sound->samples.empty() || !DeviceOpen()) return 0;
  auto stream = ConvertedForDevice(*sound);
  if (!stream) return 0;
  SDL_LockAudioDevice(gDevice);
  size_t channel = 0;
  while (channel < gChannels.size() && gChannels[channel].Playing()) ++channel;
  if (channel == gChannels.size()) gChannels.emplace_back();
  // A finished stream is freed here, outside the device's thread.
  gChannels[channel].stream = std::move(stream);
  SDL_UnlockAudioDevice(gDevice);
  return static_cast<int>(channel) + 1;
}

// After this, the next sound tries the output afresh.
// SDL's audio thread goes on filling its buffer while a device is paused, so
// pausing would save nothing.
void RestSoundWhileSilent() {}

void CloseAudio() {
  gNoDevice = false;
  if (gDevice == 0) return;
  SDL_CloseAudioDevice(gDevice);
  gDevice = 0;
  gChannels.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

sdl_backend::AudioOutput sdl_backend::AudioOutputFormat() {
  return {gOutput.freq, gOutput.channels};
}
