// Sound through OpenAL, opened when the game starts rather than linked, so
// that the game runs silently where the library or a device is missing:
// sounds still load, and playing one does nothing.
#define AL_NO_PROTOTYPES
#define ALC_NO_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "internal.h"
#include "platform.h"
#include "sdl_backend.h"
#include "sound.h"

namespace {

// The entry points that playing needs, with their types from OpenAL's headers.
#define OPENAL_FUNCTIONS(X)                         \
  X(LPALCOPENDEVICE, alcOpenDevice)                 \
  X(LPALCCLOSEDEVICE, alcCloseDevice)               \
  X(LPALCCREATECONTEXT, alcCreateContext)           \
  X(LPALCDESTROYCONTEXT, alcDestroyContext)         \
  X(LPALCMAKECONTEXTCURRENT, alcMakeContextCurrent) \
  X(LPALCISEXTENSIONPRESENT, alcIsExtensionPresent) \
  X(LPALCGETPROCADDRESS, alcGetProcAddress)         \
  X(LPALCGETSTRING, alcGetString)                   \
  X(LPALGETERROR, alGetError)                       \
  X(LPALGENBUFFERS, alGenBuffers)                   \
  X(LPALBUFFERDATA, alBufferData)                   \
  X(LPALGENSOURCES, alGenSources)                   \
  X(LPALSOURCEI, alSourcei)                         \
  X(LPALGETSOURCEI, alGetSourcei)                   \
  X(LPALSOURCEPLAY, alSourcePlay)

struct OpenAL {
#define DECLARE(type, name) type name = nullptr;
  OPENAL_FUNCTIONS(DECLARE)
#undef DECLARE
};

std::string gLibraryName = "libopenal.so.1";
std::optional<OpenAL> gAl;
ALCdevice* gDevice = nullptr;
ALCcontext* gContext = nullptr;
std::vector<ALuint> gChannels;  // sources, reused once they have stopped

// OpenAL Soft's mixer thread keeps mixing silence into the device while no
// source plays, some 0.3% of a core. The device rests once every source has
// been stopped for longer than any device holds mixed sound in its buffer,
// so that resting never cuts a sound's end, and wakes at the next PlaySound
// before its source starts, so that no sound starts late.
constexpr int64_t kSilenceBeforeRestMs = 1000;
LPALCDEVICEPAUSESOFT gPauseDevice = nullptr;  // null where the device cannot rest
LPALCDEVICERESUMESOFT gResumeDevice = nullptr;
bool gResting = false;
int64_t gLastHeardMs = 0;  // when a source was last seen playing

void NoSound(const std::string& why) {
  Report("playing without sound: " + why);
}

std::optional<OpenAL> OpenLibrary() {
  void* library = dlopen(gLibraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    NoSound(dlerror());
    return std::nullopt;
  }
  OpenAL al;
#define RESOLVE(type, name)                                \
  al.name = reinterpret_cast<type>(dlsym(library, #name)); \
  if (al.name == nullptr) {                                \
    NoSound(gLibraryName + " has no " #name);              \
    dlclose(library);                                      \
    return std::nullopt;                                   \
  }
  OPENAL_FUNCTIONS(RESOLVE)
#undef RESOLVE
  return al;
}

// The device opens on a worker thread at start-up, while the images decode
// (asking the sound server or reading ALSA's configuration can take tens of
// ms), so that a missing device is told at once. The worker starts only once
// the window system has started (StartOpeningSound): OpenAL Soft reads its
// ALSOFT_* variables from the environment as it opens, and the start of the
// window system changes the environment for a moment, which is safe only
// while no other thread reads it. Its context comes with the first sound:
// OpenAL Soft's holds some 8 MB of mixing state and a mixer thread from then
// on, more than all the game's pictures, while the start menu is silent.
std::thread gOpening;
bool gOpeningDue = false;  // chosen by SetAudioDriver, not yet begun
bool gContextTried = false;

void OpenDefaultDevice() {
  gDevice = gAl->alcOpenDevice(nullptr);
  if (gDevice == nullptr) NoSound("the default OpenAL device does not open");
}

// Without a window nothing began the opening: the device opens here.
void FinishOpening() {
  if (std::exchange(gOpeningDue, false)) OpenDefaultDevice();
  if (gOpening.joinable()) gOpening.join();
}

void MakeContext() {
  gContextTried = true;
  ALCcontext* context = gAl->alcCreateContext(gDevice, nullptr);
  if (context == nullptr || gAl->alcMakeContextCurrent(context) == ALC_FALSE) {
    NoSound("no OpenAL context on the default device");
    if (context != nullptr) gAl->alcDestroyContext(context);
    gAl->alcCloseDevice(gDevice);
    gDevice = nullptr;
    return;
  }
  gContext = context;
  // OpenAL Soft's wave writer, on a pause, rewinds its file to write the
  // header's sizes and on resuming writes over the start of its recording.
  const ALCchar* deviceName = gAl->alcGetString(gDevice, ALC_ALL_DEVICES_SPECIFIER);
  const bool writesAFile = deviceName != nullptr && std::string(deviceName) == "Wave File Writer";
  if (!writesAFile &&
      gAl->alcIsExtensionPresent(gDevice, "ALC_SOFT_pause_device") == ALC_TRUE) {
    gPauseDevice =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(gAl->alcGetProcAddress(gDevice, "alcDevicePauseSOFT"));
    gResumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(
        gAl->alcGetProcAddress(gDevice, "alcDeviceResumeSOFT"));
  }
}

bool AnySourcePlaying() {
  for (const ALuint source : gChannels) {
    ALint state = AL_STOPPED;
    gAl->alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
  }
  return false;
}

// Sounds stay loaded until the program ends, and their buffers go with the
// device then, so nothing deletes them earlier.
ALuint BufferOf(const Sound& sound) {
  if (!sound.backendData) {
    ALuint buffer = 0;
    gAl->alGenBuffers(1, &buffer);
    gAl->alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                      sound.samples.data(),
                      static_cast<ALsizei>(sound.samples.size() * sizeof(int16_t)), sound.rate);
    // DecodeSound hands out mutable objects; the const handle promises only
    // that the samples stay as loaded.
    sound.backendData = std::make_shared<ALuint>(buffer);
  }
  return *static_cast<const ALuint*>(sound.backendData.get());
}

// A source that is not playing, made when every one is busy; nothing when
// the device has no more.
std::optional<size_t> FreeChannel() {
  for (size_t channel = 0; channel < gChannels.size(); ++channel) {
    ALint state = AL_STOPPED;
    gAl->alGetSourcei(gChannels[channel], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return channel;
  }
  ALuint source = 0;
  gAl->alGetError();
  gAl->alGenSources(1, &source);
  if (gAl->alGetError() != AL_NO_ERROR) return std::nullopt;
  gChannels.push_back(source);
  return gChannels.size() - 1;
}

}  // namespace

int EnableOpenALAudio() {
  if (!gAl) gAl = OpenLibrary();
  return gAl ? 1 : 0;
}

// 1 once the default device is chosen; it is opened from the window's
// start on, and whether it opened shows at the first PlaySound.
int SetAudioDriver(const std::string& name) {
  if (!gAl || name != "OpenAL Default") return 0;
  FinishOpening();
  gOpeningDue = gDevice == nullptr;
  return 1;
}

void StartOpeningSound() {
  if (std::exchange(gOpeningDue, false)) gOpening = std::thread(OpenDefaultDevice);
}

int PlaySound(const TSound& sound) {
  FinishOpening();
  if (gDevice != nullptr && !gContextTried) MakeContext();
  if (!sound || gContext == nullptr) return 0;
  const ALuint buffer = BufferOf(*sound);
  const std::optional<size_t> channel = FreeChannel();
  if (!channel) return 0;
  const ALuint source = gChannels[*channel];
  if (std::exchange(gResting, false)) gResumeDevice(gDevice);
  gLastHeardMs = NowMs();
  gAl->alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  gAl->alSourcePlay(source);
  return static_cast<int>(*channel) + 1;
}

void RestSoundWhileSilent() {
  if (gContext == nullptr || gPauseDevice == nullptr || gResumeDevice == nullptr || gResting) {
    return;
  }
  const int64_t now = NowMs();
  if (AnySourcePlaying()) {
    gLastHeardMs = now;
  } else if (now - gLastHeardMs > kSilenceBeforeRestMs) {
    gPauseDevice(gDevice);
    gResting = true;
  }
}

void CloseAudio() {
  gOpeningDue = false;  // a program that ends before its window never needed the device
  FinishOpening();
  if (gContext != nullptr) {
    gAl->alcMakeContextCurrent(nullptr);
    gAl->alcDestroyContext(gContext);
  }
  if (gDevice != nullptr) gAl->alcCloseDevice(gDevice);
  gContext = nullptr;
  gDevice = nullptr;
  gChannels.clear();
  gResting = false;
}

void sdl_backend::UseOpenALLibrary(const std::string& fileName) { gLibraryName = fileName; }
