// Sound through SDL's audio, as the Windows program plays it. SDL's disk
// driver stands in for the system's default output: it writes the mix that
// would reach the speakers to a file, in real time, and the test reads it
// back. Each test closes the output, so the next one opens it afresh.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "internal.h"
#include "platform.h"
#include "sdl_backend.h"
#include "sound.h"

namespace {

// A sound that holds one level for its whole length. Conversion keeps a
// level as it is, and two levels that play at once add up, so the recording
// shows where each sound started and stopped and whether they overlapped.
std::shared_ptr<Sound> Level(int16_t level, int rate, int channels, int ms) {
  auto sound = std::make_shared<Sound>();
  sound->name = "level " + std::to_string(level);
  sound->channels = channels;
  sound->rate = rate;
  sound->samples.assign(static_cast<size_t>(rate * ms / 1000 * channels), level);
  return sound;
}

bool Heard(int level) { return level > 100; }

class SdlAudio : public testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", recording_.string().c_str(), 1);
  }
  void TearDown() override {
    CloseAudio();
    std::filesystem::remove_all(folder_);
  }

  // Waits until the output has recorded this much since it opened, however
  // slowly a busy machine lets SDL's thread run.
  void RecordFor(int ms) {
    const sdl_backend::AudioOutput output = sdl_backend::AudioOutputFormat();
    const auto wanted = static_cast<std::uintmax_t>(output.rate) * ms / 1000 *
                        static_cast<std::uintmax_t>(output.channels) * sizeof(int16_t);
    for (int waited = 0; waited < 10000; waited += 10) {
      std::error_code error;
      if (std::filesystem::file_size(recording_, error) >= wanted && !error) return;
      SDL_Delay(10);
    }
    ADD_FAILURE() << "the output recorded less than " << ms << " ms in 10 s";
  }

  // The loudest channel of every frame written so far; closes the output.
  std::vector<int> Recorded() {
    const sdl_backend::AudioOutput output = sdl_backend::AudioOutputFormat();
    rate_ = output.rate;
    CloseAudio();
    std::ifstream in(recording_, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::vector<int> frames;
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(output.channels);
    for (size_t at = 0; output.channels > 0 && at + frameBytes <= bytes.size(); at += frameBytes) {
      int loudest = 0;
      for (int channel = 0; channel < output.channels; ++channel) {
        int16_t sample;
        std::memcpy(&sample, &bytes[at + sizeof sample * static_cast<size_t>(channel)],
                    sizeof sample);
        loudest = std::max(loudest, std::abs(int{sample}));
      }
      frames.push_back(loudest);
    }
    return frames;
  }

  // Frames to ms at the device's rate.
  double Ms(size_t frames) const { return static_cast<double>(frames) * 1000.0 / rate_; }

  // Where each stretch of sound begins and ends (the frame after it). The
  // resampler rings for a few frames where a level stops; frames heard
  // within 2 ms of a stretch belong to it.
  struct Stretch {
    size_t begin;
    size_t end;
  };
  std::vector<Stretch> Stretches(const std::vector<int>& frames) const {
    const auto joined = static_cast<size_t>(rate_ / 500);
    std::vector<Stretch> stretches;
    for (size_t i = 0; i < frames.size(); ++i) {
      if (!Heard(frames[i])) continue;
      if (stretches.empty() || i > stretches.back().end + joined) stretches.push_back({i, i});
      stretches.back().end = i + 1;
    }
    return stretches;
  }
  // The level that the middle of a stretch holds.
  static int MiddleLevel(const std::vector<int>& frames, const Stretch& stretch) {
    return frames[(stretch.begin + stretch.end) / 2];
  }

  const std::filesystem::path folder_ = FreshFolder("quorvane-sdl-audio");
  const std::filesystem::path recording_ = folder_ / "output.raw";
  int rate_ = 0;
};

TEST_F(SdlAudio, ASoundPlaysWholeAndOnce) {
  // Mono at 22050 Hz, where the device runs stereo at its own rate.
  EXPECT_EQ(PlaySound(Level(6000, 22050, 1, 250)), 1);
  RecordFor(600);
  const std::vector<int> frames = Recorded();
  const std::vector<Stretch> stretches = Stretches(frames);
  ASSERT_EQ(stretches.size(), 1u) << "one unbroken stretch of sound";
  EXPECT_NEAR(Ms(stretches[0].end - stretches[0].begin), 250, 2) << "the sound's length in ms";
  EXPECT_NEAR(MiddleLevel(frames, stretches[0]), 6000, 60);
}

TEST_F(SdlAudio, SoundsOverlapOnChannelsOfTheirOwn) {
  const TSound low = Level(6000, 22050, 1, 250);
  EXPECT_EQ(PlaySound(low), 1);
  EXPECT_EQ(PlaySound(Level(9000, 48000, 2, 250)), 2)
      << "a sound that starts while one plays has a channel of its own";
  RecordFor(500);
  EXPECT_EQ(PlaySound(low), 1) << "a channel whose sound has finished is used again";
  RecordFor(1000);
  const std::vector<int> frames = Recorded();
  const std::vector<Stretch> stretches = Stretches(frames);
  ASSERT_EQ(stretches.size(), 2u) << "the two sounds together, then the third";
  // The second sound starts with the device's next update after the first,
  // or a little later on a busy machine; one after the other would take
  // 500 ms.
  EXPECT_GE(Ms(stretches[0].end - stretches[0].begin), 248);
  EXPECT_LT(Ms(stretches[0].end - stretches[0].begin), 400) << "played at once";
  EXPECT_NEAR(MiddleLevel(frames, stretches[0]), 6000 + 9000, 150) << "mixed, each whole";
  EXPECT_NEAR(Ms(stretches[1].end - stretches[1].begin), 250, 2);
  EXPECT_NEAR(MiddleLevel(frames, stretches[1]), 6000, 60);
}

TEST_F(SdlAudio, WithoutAnOutputSoundsPlayNothingAndItIsSaidOnce) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-output", 1);
  const TSound sound = Level(6000, 22050, 1, 50);
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlaySound(sound), 0);
  EXPECT_EQ(PlaySound(sound), 0);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("playing without sound"), std::string::npos) << report;
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

}  // namespace
