// Small made-up game files for tests whose outcome hangs on exact shapes:
// PNGs drawn by a function of the pixel, and short silent sounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

enum class PngKind { kRgb, kRgba, kPalette };

// Writes argb (0xAARRGGBB, row after row) as a PNG of the given kind; a
// palette file carries a tRNS chunk exactly when one of its colours is not
// fully opaque.
void WritePng(const std::filesystem::path& path, PngKind kind, int width, int height,
              const std::vector<uint32_t>& argb);

// pixel(x, y) gives 0xAARRGGBB; without alpha only the colour is written.
void WritePng(const std::filesystem::path& path, int width, int height,
              const std::function<uint32_t(int x, int y)>& pixel, bool withAlpha = true);

// A whole, valid PNG of a few dozen bytes whose header claims a picture of
// width x height (8-bit RGB) over a few bytes of pixel data: what a
// decoder that trusts the header would allocate for, it never gets.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height);

// The bytes of a RIFF WAVE file of integer PCM samples, or of another
// format by its tag (3: IEEE float).
std::vector<uint8_t> Wav(int channels, int rate, int bitsPerSample,
                         const std::vector<uint8_t>& data, int formatTag = 1);

// A short silent 16-bit mono PCM WAV. The sound decoder goes by content, so
// the same bytes serve for the letter sounds' .ogg names.
void WriteWav(const std::filesystem::path& path);

// A fresh empty folder under the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& prefix);

// A whole game folder with shapes chosen so that tests can aim exactly:
// - letter N: 80x80, solid everywhere, its colour LetterColour(N);
// - buttons (start, study, help, website, exit): 200x50, solid only in their
//   left half (x 0 to 99), transparent in the right half;
// - yes: 190x50 and no: 100x50, solid, 10 pixels apart at their places;
//   gameover, again: 200x50, solid;
// - crosshair: 59x61, solid only on its outermost ring of pixels, so the
//   pointer's point itself (29, 30) is transparent;
// - explosion strip: 155x24, every frame solid; missile and extra life 20x20.
std::filesystem::path MakeGameFolder();
uint32_t LetterColour(int letter);
