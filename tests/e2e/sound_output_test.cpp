// Sound through OpenAL as the real program plays it. OpenAL reads its
// configuration once per process, so every case runs in a child process of
// its own, which ends through End as the program does; OpenAL Soft's wave
// writer records what reached the "device", and the test reads it back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "internal.h"
#include "platform.h"
#include "sdl_backend.h"
#include "sound.h"

namespace {

constexpr int kRate = 44100;

std::shared_ptr<Sound> Tone(double hertz, int ms) {
  auto tone = std::make_shared<Sound>();
  tone->name = "tone";
  tone->channels = 1;
  tone->rate = kRate;
  for (int i = 0; i < kRate * ms / 1000; ++i) {
    tone->samples.push_back(
        static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * hertz * i / kRate)));
  }
  return tone;
}

// In the child: a broken expectation ends it with status 1 and says why.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "not so: %s\n", what);
  End(1);
}

// Points OpenAL Soft at a configuration that writes its output to a file.
void RecordInto(const std::filesystem::path& config, const std::filesystem::path& recording) {
  std::ofstream(config) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                           "frequency = 44100\ndither = false\n[wave]\nfile = "
                        << recording.string() << "\n";
  setenv("ALSOFT_CONF", config.c_str(), 1);
  unsetenv("ALSOFT_DRIVERS");
}

// The loudest channel of every frame of a WAV file, whose sizes may still
// be the wave writer's placeholders.
std::vector<int> Loudness(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  const auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, &bytes[at], 2);
    return v;
  };
  const auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return v;
  };
  int channels = 0;
  std::vector<int> loudness;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(&bytes[at], 4);
    const size_t size = std::min<size_t>(u32(at + 4), bytes.size() - at - 8);
    if (id == "fmt ") channels = u16(at + 10);
    if (id == "data" && channels > 0) {
      for (size_t frame = at + 8; frame + 2 * channels <= at + 8 + size; frame += 2 * channels) {
        int loudest = 0;
        for (int channel = 0; channel < channels; ++channel) {
          int16_t sample;
          std::memcpy(&sample, &bytes[frame + 2 * channel], 2);
          loudest = std::max(loudest, std::abs(int{sample}));
        }
        loudness.push_back(loudest);
      }
    }
    at += 8 + size + (size & 1);
  }
  return loudness;
}

constexpr int Frames(int ms) { return ms * kRate / 1000; }

bool Heard(int loudness) { return loudness > 100; }

// The first frame heard from `from` on, or -1.
int SoundFrom(const std::vector<int>& loudness, int from) {
  for (int i = from; i < static_cast<int>(loudness.size()); ++i) {
    if (Heard(loudness[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

// The last frame heard before the first 20 ms of silence after `from`.
int StretchEnd(const std::vector<int>& loudness, int from) {
  int last = from;
  for (int i = from; i < static_cast<int>(loudness.size()) && i - last < Frames(20); ++i) {
    if (Heard(loudness[static_cast<size_t>(i)])) last = i;
  }
  return last;
}

int Peak(const std::vector<int>& loudness, int from, int to) {
  return *std::max_element(loudness.begin() + from, loudness.begin() + to);
}

// Passes of the game's 20 Hz timer, each ending as a flip does.
void PassesFor(int ms) {
  for (int passed = 0; passed < ms; passed += 50) {
    RestSoundWhileSilent();
    SDL_Delay(50);
  }
}

size_t ThreadCount() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

class SoundOutput : public testing::Test {
 protected:
  void SetUp() override { folder_ = FreshFolder("quorvane-sound"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(SoundOutput, ASoundPlaysWholeAndOnce) {
  const std::filesystem::path recording = folder_ / "out.wav";
  EXPECT_EXIT(
      {
        RecordInto(folder_ / "alsoft.conf", recording);
        Require(EnableOpenALAudio() == 1, "OpenAL loads");
        Require(SetAudioDriver("OpenAL Default") == 1, "the default device is being opened");
        // At once: the first sound waits for the device, however long it takes.
        Require(PlaySound(Tone(440, 200)) == 1, "the first sound plays on channel 1");
        SDL_Delay(500);
        End(0);
      },
      testing::ExitedWithCode(0), "");
  const std::vector<int> loudness = Loudness(recording);
  const int start = SoundFrom(loudness, 0);
  ASSERT_GE(start, 0) << "nothing was heard";
  const int end = StretchEnd(loudness, start);
  EXPECT_NEAR((end - start) * 1000.0 / kRate, 200, 5) << "the sound's length as heard, in ms";
  EXPECT_EQ(SoundFrom(loudness, end + 1), -1) << "and nothing after it";
}

TEST_F(SoundOutput, SoundsOverlapOnChannelsOfTheirOwn) {
  const std::filesystem::path recording = folder_ / "out.wav";
  EXPECT_EXIT(
      {
        RecordInto(folder_ / "alsoft.conf", recording);
        EnableOpenALAudio();
        SetAudioDriver("OpenAL Default");
        const TSound low = Tone(440, 300);
        Require(PlaySound(low) == 1, "the first sound plays on channel 1");
        SDL_Delay(100);
        Require(PlaySound(Tone(660, 300)) == 2,
                "a sound that starts while one plays has a new channel");
        SDL_Delay(500);
        Require(PlaySound(low) == 1, "a channel that has finished is used again");
        SDL_Delay(400);
        End(0);
      },
      testing::ExitedWithCode(0), "");
  const std::vector<int> loudness = Loudness(recording);
  const int start = SoundFrom(loudness, 0);
  ASSERT_GE(start, 0) << "nothing was heard";
  // The second sound starts at least 75 ms after the first (mixing starts a
  // sound at the device's next update, some 25 ms at most), and while both
  // play, tones of these two pitches add up to nearly twice as loud.
  const int alone = Peak(loudness, start, start + Frames(60));
  const int end = StretchEnd(loudness, start);
  EXPECT_GT(Peak(loudness, start, end), 3 * alone / 2) << "both sounds played at once";
  EXPECT_GT(SoundFrom(loudness, end + 1), end) << "the third sound is heard after them";
}

// Passes through a long silence, as play has between questions: where the
// device rests, it must not spoil what it records nor the next sound.
TEST_F(SoundOutput, ALongSilenceKeepsTheNextSoundWhole) {
  const std::filesystem::path recording = folder_ / "out.wav";
  EXPECT_EXIT(
      {
        RecordInto(folder_ / "alsoft.conf", recording);
        EnableOpenALAudio();
        SetAudioDriver("OpenAL Default");
        Require(PlaySound(Tone(440, 300)) == 1, "the first sound plays");
        PassesFor(2500);
        Require(PlaySound(Tone(660, 200)) == 1, "the next sound plays");
        SDL_Delay(400);
        End(0);
      },
      testing::ExitedWithCode(0), "");
  const std::vector<int> loudness = Loudness(recording);
  const int first = SoundFrom(loudness, 0);
  ASSERT_GE(first, 0) << "nothing was heard";
  const int firstEnd = StretchEnd(loudness, first);
  EXPECT_NEAR((firstEnd - first) * 1000.0 / kRate, 300, 5) << "the first sound's length";
  const int next = SoundFrom(loudness, firstEnd + 1);
  ASSERT_GT(next, firstEnd) << "the next sound was not heard";
  EXPECT_GT(next - firstEnd, Frames(2000)) << "the silence between them, as long as it was";
  EXPECT_NEAR((StretchEnd(loudness, next) - next) * 1000.0 / kRate, 200, 5)
      << "the next sound's length";
}

// OpenAL Soft's null output, as the measuring script plays: its mixer thread
// ends while the device rests and comes back for the next sound.
TEST(SoundOutputRest, TheMixerRestsInSilenceAndWakesForTheNextSound) {
  EXPECT_EXIT(
      {
        unsetenv("ALSOFT_CONF");
        setenv("ALSOFT_DRIVERS", "null", 1);
        EnableOpenALAudio();
        SetAudioDriver("OpenAL Default");
        Require(PlaySound(Tone(440, 300)) == 1, "the first sound plays");
        const size_t mixing = ThreadCount();
        PassesFor(500);
        Require(ThreadCount() == mixing, "the device mixes on through a short silence");
        PassesFor(1000);
        Require(ThreadCount() == mixing - 1, "the mixer thread rests after a long one");
        Require(PlaySound(Tone(660, 200)) == 1, "the next sound plays");
        Require(ThreadCount() == mixing, "and wakes the mixer thread");
        End(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(SoundOutput, WithoutTheLibrarySoundsLoadAndPlayNothing) {
  const std::filesystem::path wav = folder_ / "boom.wav";
  WriteWav(wav);
  EXPECT_EXIT(
      {
        sdl_backend::UseOpenALLibrary("libopenal-absent.so.1");
        Require(EnableOpenALAudio() == 0, "no OpenAL without its library");
        Require(SetAudioDriver("OpenAL Default") == 0, "no device without the library");
        const TSound boom = LoadSound(wav.string(), 0);
        Require(boom != nullptr, "the sound loads all the same");
        Require(LoadSound(wav.string(), 0) == boom, "and is loaded once");
        Require(PlaySound(boom) == 0, "playing it plays nothing");
        End(0);
      },
      testing::ExitedWithCode(0), "playing without sound: libopenal-absent.so.1");
}

TEST_F(SoundOutput, WithoutADeviceSoundsLoadAndPlayNothing) {
  const std::filesystem::path wav = folder_ / "boom.wav";
  WriteWav(wav);
  EXPECT_EXIT(
      {
        RecordInto(folder_ / "alsoft.conf", folder_ / "no such folder" / "out.wav");
        Require(EnableOpenALAudio() == 1, "OpenAL loads");
        // Whether the device opened shows only when a sound is played.
        Require(SetAudioDriver("OpenAL Default") == 1, "the default device is being opened");
        const TSound boom = LoadSound(wav.string(), 0);
        Require(boom != nullptr, "the sound loads all the same");
        Require(PlaySound(boom) == 0, "playing it plays nothing");
        End(0);
      },
      testing::ExitedWithCode(0), "playing without sound: the default OpenAL device does not open");
}

}  // namespace
