// Decoding the game's WAV and Ogg Vorbis sounds, and the headless sound log.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "headless.h"
#include "named_cases.h"
#include "platform.h"
#include "sound.h"
#include "temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each sample becomes two bytes, low byte first, in two's complement, the byte layout of 16-bit
// WAV data; e.g. -1000 is 0xFC18, giving 0x18 then 0xFC.
Bytes SixteenBit(const std::vector<int16_t>& samples) {
  Bytes data;
  for (int16_t sample : samples) {
    const auto bits = static_cast<uint16_t>(sample);
    data.push_back(static_cast<uint8_t>(bits & 0xFF));
    data.push_back(static_cast<uint8_t>(bits >> 8));
  }
  return data;
}

// Encodes channels[c][i] (in -1..1) as an Ogg Vorbis file.
void WriteOgg(const std::string& path, int rate, const std::vector<std::vector<float>>& channels) {
  // ASSERT_* only returns from the function it sits in, so this helper must stay void.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // Each page's header is written before its body, the order in which an Ogg file stores them.
  auto writePage = [&](const ogg_page& page) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
  };

  vorbis_info info;
  vorbis_info_init(&info);
  // Variable bitrate at quality 0.5, with one channel per vector given; a nonzero result means
  // libvorbis refused the rate or channel count.
  ASSERT_EQ(vorbis_encode_init_vbr(&info, static_cast<long>(channels.size()), rate, 0.5f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // Serial number 1 marks the file's only logical stream.
  ogg_stream_init(&stream, 1);

  ogg_packet identification, comments, codebooks;
  // The three Vorbis header packets go in first, and the flush puts them on pages of their own
  // ahead of any audio page.
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

  // Every channel must hold as many samples as the first. The buffer has one float array per
  // channel and is filled before the frame count is announced.
  const int frames = static_cast<int>(channels[0].size());
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (size_t c = 0; c < channels.size(); ++c) {
    std::copy(channels[c].begin(), channels[c].end(), buffer[c]);
  }
  vorbis_analysis_wrote(&dsp, frames);
  // Announcing zero frames marks the end of input, so the encoder emits its final blocks.
  vorbis_analysis_wrote(&dsp, 0);  // the end of the sound
  // Each finished block is analysed and passed to the bitrate manager, and the packets it releases
  // go into the stream. Full pages are written as they form, and the last flush writes the partly
  // filled page that is left.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page) != 0) writePage(page);
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

  // Cleanup runs in reverse order of the initialisation above.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  std::fclose(file);
}

std::vector<float> Tone(int rate, int frames, double hertz, double amplitude) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    // A sine of hertz cycles per second; its root mean square is amplitude / √2, the value the Ogg
    // tests compare against.
    const double phase = 2 * std::numbers::pi * hertz * i / rate;
    samples.push_back(static_cast<float>(amplitude * std::sin(phase)));
  }
  return samples;
}

// Root mean square of one channel of interleaved samples, in -1..1.
double Loudness(const Sound& sound, int channel) {
  double sum = 0;
  size_t count = 0;
  // Interleaved frames are stepped over by the channel count, starting at the channel's own index;
  // for stereo, channel 1 reads indices 1, 3, 5 and so on.
  for (size_t i = static_cast<size_t>(channel); i < sound.samples.size();
       i += static_cast<size_t>(sound.channels)) {
    // Dividing by 32768 maps -32768 to -1 and 32767 to just below 1.
    const double sample = sound.samples[i] / 32768.0;
    sum += sample * sample;
    ++count;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

class SoundTest : public testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
  // gtest builds a new fixture for each test, so each test gets its own folder_.
  TempFolder folder_;
};

// --- WAV -------------------------------------------------------------------------

struct WavCase {
  const char* name;
  int channels;
  int rate;
  int bitsPerSample;
  Bytes data;
  // This can differ from channels: four-channel input decodes to stereo.
  int decodedChannels;
  std::vector<int16_t> samples;  // empty: only the count is checked
  // Counts interleaved samples over all channels, e.g. 4 for two stereo frames.
  size_t sampleCount;
  int tolerance = 0;  // for samples widened from fewer bits
  int formatTag = 1;  // integer PCM; 3: IEEE float
};

class WavTest : public SoundTest, public testing::WithParamInterface<WavCase> {};

TEST_P(WavTest, DecodesToSignedSixteenBitSamples) {
  const WavCase& c = GetParam();
  const std::string path = folder_.File("boom.wav");
  // Wav builds the file bytes from the row's header fields and raw data.
  WriteBytes(path, Wav(c.channels, c.rate, c.bitsPerSample, c.data, c.formatTag));

  std::string fault;
  // DecodeSound returns null and fills fault on failure; on success the sound's name is the path
  // it was read from.
  const std::shared_ptr<Sound> sound = DecodeSound(path, fault);
  ASSERT_NE(sound, nullptr) << fault;
  EXPECT_EQ(sound->name, path);
  EXPECT_EQ(sound->channels, c.decodedChannels);
  EXPECT_EQ(sound->rate, c.rate);
  EXPECT_EQ(sound->samples.size(), c.sampleCount);
  // Only the expected samples listed are compared. Stopping at the shorter of the two lists keeps
  // a short decode from being read past its end; the size check above reports it.
  for (size_t i = 0; i < c.samples.size() && i < sound->samples.size(); ++i) {
    EXPECT_NEAR(sound->samples[i], c.samples[i], c.tolerance) << "sample " << i;
  }
}

// 8-bit WAV data is unsigned around 0x80, and widening subtracts 128 then multiplies by 256: 0xFF
// gives 127 · 256 and 0x00 gives −128 · 256, within a tolerance of 1. The four-channel row is one
// frame of four samples, which comes out as one stereo frame of 2 samples.
INSTANTIATE_TEST_SUITE_P(
    Sounds, WavTest,
    testing::Values(
        WavCase{"SixteenBitMono", 1, 8000, 16, SixteenBit({0, 1000, -1000, 32767, -32768}), 1,
                {0, 1000, -1000, 32767, -32768}, 5},
        WavCase{"SixteenBitStereo", 2, 44100, 16, SixteenBit({100, -100, 200, -200}), 2,
                {100, -100, 200, -200}, 4},
        WavCase{"EightBitUnsignedStereo", 2, 22050, 8, {0x80, 0xFF, 0x00, 0x81}, 2,
                {0, 127 * 256, -128 * 256, 256}, 4, 1},
        WavCase{"FourChannelsMixDownToStereo", 4, 8000, 16, SixteenBit({1000, 1000, 1000, 1000}),
                2, {}, 2},
        WavCase{"NoSamples", 1, 8000, 16, {}, 1, {}, 0},
        // Formats that SDL converts to 16 bits, with nothing to convert.
        WavCase{"NoEightBitSamples", 1, 8000, 8, {}, 1, {}, 0},
        WavCase{"NoTwentyFourBitSamples", 1, 8000, 24, {}, 1, {}, 0},
        WavCase{"NoThirtyTwoBitSamples", 1, 8000, 32, {}, 1, {}, 0},
        WavCase{"NoFloatSamples", 1, 8000, 32, {}, 1, {}, 0, 0, 3},
        WavCase{"NoSamplesInFourChannels", 4, 8000, 16, {}, 2, {}, 0}),
    CaseName());

// --- Ogg Vorbis --------------------------------------------------------------------

TEST_F(SoundTest, DecodesStereoOggVorbisToItsFullLength) {
  const int rate = 44100;
  // A quarter second, 11025 frames: a 440 Hz tone at half amplitude on the left and silence on the
  // right.
  const int frames = rate / 4;
  const std::string path = folder_.File("1.ogg");
  WriteOgg(path, rate, {Tone(rate, frames, 440, 0.5), std::vector<float>(frames, 0.0f)});

  std::string fault;
  const std::shared_ptr<Sound> sound = DecodeSound(path, fault);
  ASSERT_NE(sound, nullptr) << fault;
  EXPECT_EQ(sound->name, path);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(sound->rate, rate);
  // The decode must give exactly the encoded frames, no more and no fewer.
  EXPECT_EQ(sound->samples.size(), static_cast<size_t>(frames) * 2);
  // Lossy, but the tone keeps its loudness (0.5 / sqrt 2) and its channel.
  EXPECT_NEAR(Loudness(*sound, 0), 0.5 / std::sqrt(2.0), 0.03);
  // The silent right channel stays near zero, so the channels are neither swapped nor mixed
  // together.
  EXPECT_LT(Loudness(*sound, 1), 0.02);
}

TEST_F(SoundTest, DecodesMonoOggVorbis) {
  const int rate = 22050;
  const std::string path = folder_.File("2.ogg");
  // The expected loudness is 0.25 / √2, about 0.177.
  WriteOgg(path, rate, {Tone(rate, 5000, 300, 0.25)});

  std::string fault;
  const std::shared_ptr<Sound> sound = DecodeSound(path, fault);
  ASSERT_NE(sound, nullptr) << fault;
  EXPECT_EQ(sound->channels, 1);
  EXPECT_EQ(sound->rate, rate);
  EXPECT_EQ(sound->samples.size(), 5000u);
  EXPECT_NEAR(Loudness(*sound, 0), 0.25 / std::sqrt(2.0), 0.02);
}

// --- Files that are no sound ----------------------------------------------------------

struct UndecodableCase {
  const char* name;
  Bytes content;
};

class UndecodableTest : public SoundTest, public testing::WithParamInterface<UndecodableCase> {};

TEST_P(UndecodableTest, GivesNothingAndReportsTheFileOnce) {
  // Every row is written under the same .wav name, whatever its bytes.
  const std::string path = folder_.File("broken.wav");
  WriteBytes(path, GetParam().content);
  // Both loads run while stderr is captured, so the one-line count below covers the repeat load of
  // the same path.
  testing::internal::CaptureStderr();
  const TSound first = LoadSound(path, 0);
  const TSound second = LoadSound(path, 0);
  const std::string report = testing::internal::GetCapturedStderr();

  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(report.find(path), std::string::npos) << report;
  // Exactly one newline: a failing path is reported once, even though it is loaded twice.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

// Each row fails at a different point: no RIFF header, no bytes at all, a RIFF form other than
// WAVE, a cut-short Ogg page header, and another format's signature.
INSTANTIATE_TEST_SUITE_P(
    Sounds, UndecodableTest,
    testing::Values(UndecodableCase{"Text", {'h', 'e', 'l', 'l', 'o', '\n'}},
                    UndecodableCase{"Empty", {}},
                    UndecodableCase{"RiffWithoutWave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V',
                                                        'I', ' '}},
                    UndecodableCase{"OggWithoutVorbis", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0}},
                    UndecodableCase{"PngSignature", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}}),
    CaseName());

TEST_F(SoundTest, MissingFileGivesNothingAndIsReported) {
  const std::string path = folder_.File("missing.ogg");
  std::string fault;
  EXPECT_EQ(DecodeSound(path, fault), nullptr);
  // A file that cannot be opened gives the fault text "not readable".
  EXPECT_EQ(fault, "not readable");
  testing::internal::CaptureStderr();
  // LoadSound also writes the path to stderr for a missing file.
  EXPECT_EQ(LoadSound(path, 0), nullptr);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find(path), std::string::npos) << report;
}

// --- Loading and playing on the headless backend ------------------------------------------

TEST_F(SoundTest, EachFileIsDecodedOncePerRun) {
  const std::string path = folder_.File("boom.wav");
  WriteBytes(path, Wav(1, 8000, 16, SixteenBit({1, 2})));
  const TSound boom = LoadSound(path, 0);
  ASSERT_NE(boom, nullptr);
  // A second load of the same path returns the same handle rather than decoding the file again.
  EXPECT_EQ(LoadSound(path, 0), boom);

  // Rewriting the file has no effect until Reset empties what was loaded; after it the new single
  // sample 3 is read.
  WriteBytes(path, Wav(1, 8000, 16, SixteenBit({3})));
  headless::Reset();
  const TSound reloaded = LoadSound(path, 0);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->samples, std::vector<int16_t>{3});
}

TEST_F(SoundTest, PlaySoundLogsEveryPlayOnAChannelOfItsOwn) {
  const std::string boomPath = folder_.File("boom.wav");
  const std::string wrongPath = folder_.File("wrong.wav");
  WriteBytes(boomPath, Wav(1, 8000, 16, SixteenBit({1})));
  WriteBytes(wrongPath, Wav(1, 8000, 16, SixteenBit({2})));
  const TSound boom = LoadSound(boomPath, 0);
  const TSound wrong = LoadSound(wrongPath, 0);

  // Each play gets a channel of its own, even a repeat of the same sound.
  const int first = PlaySound(boom);
  const int second = PlaySound(wrong);
  const int third = PlaySound(boom);
  // A null sound returns channel 0 and leaves no entry in the log.
  EXPECT_EQ(PlaySound(nullptr), 0);
  EXPECT_EQ(headless::SoundsPlayed(), (std::vector<std::string>{boomPath, wrongPath, boomPath}));
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_NE(first, third);

  // ClearLogs empties the log of played sounds.
  headless::ClearLogs();
  EXPECT_TRUE(headless::SoundsPlayed().empty());
}

}  // namespace
