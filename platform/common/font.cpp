/*
 * Builds the font image once from a table of glyph rows and lays text out as one frame per
 * printable byte. Each table byte is one row of a glyph, with the leftmost pixel in the high bit.
 * FontImage builds the image on its first call and keeps it for the run. LayOutText only works out
 * cell positions and hands each one to the caller's place function.
 */
#include "font.h"

namespace {

constexpr int kFirstCharacter = 32;
constexpr int kLastCharacter = 126;
constexpr int kGlyphCount = kLastCharacter - kFirstCharacter + 1;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

constexpr unsigned char kGlyphRows[kGlyphCount][kGlyphHeight] = {
#include "font_glyphs.inc"
};

Image BuildFontImage() {
  Image font;
  font.name = "built-in font";
  font.width = kGlyphWidth;
  font.height = kGlyphHeight;
  font.frames = kGlyphCount;
  font.pixels.reserve(static_cast<size_t>(kGlyphCount) * kGlyphWidth * kGlyphHeight);
  for (const auto& glyph : kGlyphRows) {
    for (unsigned char row : glyph) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        // Column 0 tests 0x80 and column 7 tests 0x01, so a row byte 0xC0 lights columns 0 and 1.
        const bool set = (row & (0x80 >> column)) != 0;
        font.pixels.push_back(set ? kWhite : 0);
      }
    }
  }
  CutIntoRuns(font);
  return font;
}

}  // namespace

const Image& FontImage() {
  static const Image font = BuildFontImage();
  return font;
}

void LayOutText(const std::string& text, int x, int y,
                const std::function<void(int frame, int gx, int gy)>& place) {
  int cellLeft = x;
  for (char byte : text) {
    // Going through unsigned char makes bytes above 127 come out as 128 to 255, not negative, so
    // they fall outside the printable range.
    const int character = static_cast<unsigned char>(byte);
    if (character >= kFirstCharacter && character <= kLastCharacter) {
      place(character - kFirstCharacter, cellLeft, y);
    }
    cellLeft += kGlyphWidth;
  }
}
