#include "fixture_files.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

void WritePng(const std::filesystem::path& path, int width, int height,
              const std::function<uint32_t(int x, int y)>& pixel, bool withAlpha) {
  std::filesystem::create_directories(path.parent_path());
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw std::runtime_error("cannot encode " + path.string());
  }
  png_init_io(png, file);
  const int channels = withAlpha ? 4 : 3;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(width) * channels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = pixel(x, y);
      png_byte* out = &row[static_cast<size_t>(x) * channels];
      out[0] = static_cast<png_byte>(argb >> 16);
      out[1] = static_cast<png_byte>(argb >> 8);
      out[2] = static_cast<png_byte>(argb);
      if (withAlpha) out[3] = static_cast<png_byte>(argb >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void WriteWav(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  const uint32_t rate = 22050;
  const uint32_t samples = 441;
  const uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  const std::vector<char> silence(dataBytes, 0);
  out.write(silence.data(), dataBytes);
}

std::filesystem::path FreshFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

uint32_t LetterColour(int letter) {
  return 0xFF000000u | static_cast<uint32_t>(letter * 9) << 16 | 0x8040u;
}

std::filesystem::path MakeGameFolder() {
  const std::filesystem::path folder = FreshFolder("quorvane-game");
  const auto solid = [](uint32_t colour) { return [colour](int, int) { return colour; }; };
  const auto graphic = [&](const std::string& name) { return folder / "graphics" / name; };
  WritePng(graphic("background.png"), 600, 600, solid(0xFF203040), false);
  WritePng(graphic("targeter.png"), 59, 61, [](int x, int y) {
    return (x == 0 || x == 58 || y == 0 || y == 60) ? 0xFFFFFFFFu : 0u;
  });
  for (const char* button : {"startgame.png", "study.png", "help.png", "website.png", "exit.png"}) {
    WritePng(graphic(button), 200, 50, [](int x, int) { return x < 100 ? 0xFFC0C000u : 0u; });
  }
  WritePng(graphic("yes.png"), 190, 50, solid(0xFF00C000));
  WritePng(graphic("no.png"), 100, 50, solid(0xFFC00000));
  WritePng(graphic("gameover.png"), 200, 50, solid(0xFF808080));
  WritePng(graphic("again.png"), 200, 50, solid(0xFF808080));
  WritePng(graphic("bomb.png"), 155, 24, [](int x, int) {
    return 0xFF000000u | static_cast<uint32_t>(x / 31 * 50) << 16 | 0x2000u;
  });
  WritePng(graphic("missile.png"), 20, 20, solid(0xFFFF0000));
  WritePng(graphic("1up.png"), 20, 20, solid(0xFF00FF00));
  for (int letter = 1; letter <= 27; ++letter) {
    WritePng(graphic(std::to_string(letter) + ".png"), 80, 80, solid(LetterColour(letter)));
    WriteWav(folder / "sounds" / (std::to_string(letter) + ".ogg"));
  }
  WriteWav(folder / "sounds" / "boom.wav");
  WriteWav(folder / "sounds" / "wrong.wav");
  std::ofstream(folder / "highscore.dat", std::ios::binary).write("\0\0", 2);
  std::ofstream(folder / "Learn_the_letters.html") << "<p>letters</p>\n";
  std::ofstream(folder / "help.html") << "<p>help</p>\n";
  return folder;
}
