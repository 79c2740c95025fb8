/*
 * Builds the made-up game files that tests read. WritePng turns 0xAARRGGBB pixels into a PNG
 * through libpng's simplified write interface, and the pixel-function overload samples a function
 * row by row and hands the result to it. PngClaiming and Wav assemble file bytes by hand, with
 * PngClaiming computing each chunk's CRC through zlib. MakeGameFolder takes a folder from
 * FreshFolder, then fills its graphics and sounds subfolders through WritePng and WriteWav and
 * adds the score and document files. A libpng write failure or a run of taken folder names ends in
 * a std::runtime_error.
 */
#include "fixture_files.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

void WritePng(const std::filesystem::path& path, PngKind kind, int width, int height,
              const std::vector<uint32_t>& argb) {
  png_image png;
  // The simplified interface needs the whole struct zeroed before version is set, opaque included.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);

  std::vector<png_byte> samples;
  std::vector<png_byte> colourMap;
  // The bytes go in as red, green, blue, then alpha from the top byte, the order of
  // PNG_FORMAT_RGBA. For example, 0x80FF0000 gives FF 00 00 80.
  auto appendColour = [](std::vector<png_byte>& to, uint32_t pixel, bool withAlpha) {
    to.push_back(static_cast<png_byte>(pixel >> 16));
    to.push_back(static_cast<png_byte>(pixel >> 8));
    to.push_back(static_cast<png_byte>(pixel));
    if (withAlpha) to.push_back(static_cast<png_byte>(pixel >> 24));
  };
  // Each pixel's sample is the one-byte index of its colour's first appearance. Pixels A, B, A
  // give colour map A, B and samples 0, 1, 0.
  if (kind == PngKind::kPalette) {
    png.format = PNG_FORMAT_RGBA_COLORMAP;
    std::vector<uint32_t> entries;
    for (uint32_t pixel : argb) {
      auto found = std::find(entries.begin(), entries.end(), pixel);
      if (found == entries.end()) {
        entries.push_back(pixel);
        found = entries.end() - 1;
        appendColour(colourMap, pixel, true);
      }
      samples.push_back(static_cast<png_byte>(found - entries.begin()));
    }
    png.colormap_entries = static_cast<png_uint_32>(entries.size());
  } else {
    // RGB files leave out each pixel's alpha byte.
    png.format = kind == PngKind::kRgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    for (uint32_t pixel : argb) appendColour(samples, pixel, kind == PngKind::kRgba);
  }
  std::filesystem::create_directories(path.parent_path());
  // A row stride of 0 lets libpng work out the rows from width and format; the colour map is
  // passed only for palette files.
  if (png_image_write_to_file(&png, path.string().c_str(), 0, samples.data(), 0,
                              colourMap.empty() ? nullptr : colourMap.data()) == 0) {
    // On failure png.message holds libpng's text.
    throw std::runtime_error("cannot write " + path.string() + ": " + png.message);
  }
}

void WritePng(const std::filesystem::path& path, int width, int height,
              const std::function<uint32_t(int x, int y)>& pixel, bool withAlpha) {
  std::vector<uint32_t> argb;
  argb.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) argb.push_back(pixel(x, y));
  }
  WritePng(path, withAlpha ? PngKind::kRgba : PngKind::kRgb, width, height, argb);
}

namespace {

// Low byte first, byteCount bytes, so 16 in two bytes gives 10 00.
void AppendLittleEndian(std::vector<uint8_t>& to, uint32_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) to.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

// The 8-byte PNG signature, then three chunks. Each chunk is its big-endian length, its four type
// letters, its data and a CRC.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto appendBigEndian = [&](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
  };
  auto appendChunk = [&](const char* type, const std::vector<uint8_t>& data) {
    appendBigEndian(static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so it is computed from typeAt
    // onward.
    const size_t typeAt = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    appendBigEndian(static_cast<uint32_t>(
        crc32(0, &bytes[typeAt], static_cast<uInt>(bytes.size() - typeAt))));
  };
  std::vector<uint8_t> header;
  for (uint32_t side : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<uint8_t>(side >> shift));
  }
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  appendChunk("IHDR", header);
  appendChunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});  // an empty zlib stream
  appendChunk("IEND", {});
  return bytes;
}

// Writes a 44-byte header: RIFF size 36 + data size, the file's length less 8, then a 16-byte fmt
// chunk and the data chunk. For 1 channel of 16 bits, blockAlign is 2 and the byte rate is 22050 *
// 2 = 44100.
std::vector<uint8_t> Wav(int channels, int rate, int bitsPerSample,
                         const std::vector<uint8_t>& data, int formatTag) {
  const auto blockAlign = static_cast<uint32_t>(channels * bitsPerSample / 8);
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
  AppendLittleEndian(wav, static_cast<uint32_t>(36 + data.size()), 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  AppendLittleEndian(wav, 16, 4);
  AppendLittleEndian(wav, static_cast<uint32_t>(formatTag), 2);
  AppendLittleEndian(wav, static_cast<uint32_t>(channels), 2);
  AppendLittleEndian(wav, static_cast<uint32_t>(rate), 4);
  AppendLittleEndian(wav, static_cast<uint32_t>(rate) * blockAlign, 4);
  AppendLittleEndian(wav, blockAlign, 2);
  AppendLittleEndian(wav, static_cast<uint32_t>(bitsPerSample), 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  AppendLittleEndian(wav, static_cast<uint32_t>(data.size()), 4);
  wav.insert(wav.end(), data.begin(), data.end());
  return wav;
}

void WriteWav(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  // 882 zero bytes are 441 silent 16-bit mono samples, 0.02 s at 22050 Hz.
  const std::vector<uint8_t> wav = Wav(1, 22050, 16, std::vector<uint8_t>(882, 0));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
}

std::filesystem::path FreshFolder(const std::string& prefix) {
  // create_directory makes the folder or reports that one is there, in one
  // step: a name taken by another test, in this process or another, is
  // never shared.
  static std::mt19937_64 names{std::random_device{}()};
  // Up to 100 random names are tried before giving up.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    // 16 hex digits of a 64-bit number, plus the terminating NUL, fill the 17 bytes.
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(names()));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + "-" + suffix);
    if (std::filesystem::create_directory(folder)) return folder;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

uint32_t LetterColour(int letter) {
  // The red channel is letter * 9, over green 0x80 and blue 0x40. For example, letter 27 gives
  // 243, which is 0xFFF38040. Letters 1 to 27 all stay below 256 and so get distinct colours.
  return 0xFF000000u | static_cast<uint32_t>(letter * 9) << 16 | 0x8040u;
}

std::filesystem::path MakeGameFolder() {
  const std::filesystem::path folder = FreshFolder("quorvane-game");
  // solid(c) makes a pixel function that gives c at every point.
  const auto solid = [](uint32_t colour) { return [colour](int, int) { return colour; }; };
  const auto graphic = [&](const std::string& name) { return folder / "graphics" / name; };
  WritePng(graphic("background.png"), 600, 600, solid(0xFF203040), false);
  // Only columns 0 and 58 and rows 0 and 60 are white; every other pixel is 0, fully transparent.
  WritePng(graphic("targeter.png"), 59, 61, [](int x, int y) {
    return (x == 0 || x == 58 || y == 0 || y == 60) ? 0xFFFFFFFFu : 0u;
  });
  for (const char* button : {"startgame.png", "study.png", "help.png", "website.png", "exit.png"}) {
    // Opaque yellow in columns 0 to 99, transparent in 100 to 199.
    WritePng(graphic(button), 200, 50, [](int x, int) { return x < 100 ? 0xFFC0C000u : 0u; });
  }
  WritePng(graphic("yes.png"), 190, 50, solid(0xFF00C000));
  WritePng(graphic("no.png"), 100, 50, solid(0xFFC00000));
  WritePng(graphic("gameover.png"), 200, 50, solid(0xFF808080));
  WritePng(graphic("again.png"), 200, 50, solid(0xFF808080));
  // x / 31 splits the 155 columns into 5 strips of 31, with red 0, 50, 100, 150 and 200, so each
  // strip differs from its neighbours.
  WritePng(graphic("bomb.png"), 155, 24, [](int x, int) {
    return 0xFF000000u | static_cast<uint32_t>(x / 31 * 50) << 16 | 0x2000u;
  });
  WritePng(graphic("missile.png"), 20, 20, solid(0xFFFF0000));
  WritePng(graphic("1up.png"), 20, 20, solid(0xFF00FF00));
  for (int letter = 1; letter <= 27; ++letter) {
    WritePng(graphic(std::to_string(letter) + ".png"), 80, 80, solid(LetterColour(letter)));
    // The letter sounds get .ogg names but hold WAV bytes.
    WriteWav(folder / "sounds" / (std::to_string(letter) + ".ogg"));
  }
  WriteWav(folder / "sounds" / "boom.wav");
  WriteWav(folder / "sounds" / "wrong.wav");
  // highscore.dat gets two zero bytes.
  std::ofstream(folder / "highscore.dat", std::ios::binary).write("\0\0", 2);
  std::ofstream(folder / "Learn_the_letters.html") << "<p>letters</p>\n";
  std::ofstream(folder / "help.html") << "<p>help</p>\n";
  return folder;
}
