// The built-in font and the HUD's texts as the player sees them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "canvas.h"
#include "font.h"
#include "headless.h"
#include "named_cases.h"
#include "platform.h"

namespace {

// Opaque black, the colour the tests expect wherever nothing was drawn; kWhite is the only ink
// colour in the font.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Printable ASCII runs from code 32 to 126, so a character's frame is its code minus 32.
constexpr int kFirstCharacter = 32;
constexpr int kLastCharacter = 126;

// Maps a character to its font frame, for example 'A' (65) to frame 33; only characters from 32 to
// 126 give a frame that exists.
int Frame(char character) { return character - kFirstCharacter; }

// The rows of a glyph that hold a solid pixel.
std::set<int> InkedRows(int frame) {
  // Every pixel of the glyph cell is scanned, and the rows go into a std::set, so begin and rbegin
  // give the first and the last inked row.
  const Image& font = FontImage();
  std::set<int> rows;
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < font.width; ++x) {
      if (font.Solid(frame, x, y)) rows.insert(y);
    }
  }
  return rows;
}

TEST(FontTest, HoldsPrintableAsciiAsWhiteEightBySixteenFrames) {
  const Image& font = FontImage();
  EXPECT_EQ(font.width, kGlyphWidth);
  EXPECT_EQ(font.height, kGlyphHeight);
  EXPECT_EQ(kGlyphWidth, 8);
  EXPECT_EQ(kGlyphHeight, 16);
  // 126 - 32 + 1 = 95 frames. This is an ASSERT because the pixel count checked next is built on
  // it.
  ASSERT_EQ(font.frames, kLastCharacter - kFirstCharacter + 1);
  // Frames lie one after another at 8 x 16 = 128 pixels each, 12160 pixels in all.
  ASSERT_EQ(font.pixels.size(), static_cast<size_t>(font.frames) * 8 * 16);
  for (uint32_t pixel : font.pixels) ASSERT_TRUE(pixel == 0 || pixel == kWhite) << pixel;

  // Space is expected to be the one glyph with no ink, so the loop below starts at code 33.
  EXPECT_TRUE(InkedRows(Frame(' ')).empty());
  // Each frame's 128 pixels go into a set as one vector, so identical glyphs collapse into a
  // single entry.
  std::set<std::vector<uint32_t>> shapes;
  for (int character = kFirstCharacter + 1; character <= kLastCharacter; ++character) {
    const int frame = character - kFirstCharacter;
    EXPECT_FALSE(InkedRows(frame).empty()) << "character " << character << " shows nothing";
    const uint32_t* first = font.Frame(frame);
    shapes.emplace(first, first + 8 * 16);
  }
  // 126 - 32 = 94 non-space characters, so any shared glyph brings the count below 94.
  EXPECT_EQ(shapes.size(), static_cast<size_t>(kLastCharacter - kFirstCharacter))
      << "two characters share a glyph";
}

// Where a character's ink lies shows that the glyph is the character's own
// and not a neighbour's in some other code page. Capitals stand on row 11;
// descenders reach below it.
struct InkCase {
  const char* name;
  char character;
  int firstRow;  // the first and the last row that hold ink
  int lastRow;
};

class GlyphInkTest : public testing::TestWithParam<InkCase> {};

TEST_P(GlyphInkTest, LiesWhereTheCharacterHasIt) {
  const InkCase& c = GetParam();
  const std::set<int> rows = InkedRows(Frame(c.character));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(*rows.begin(), c.firstRow);
  EXPECT_EQ(*rows.rbegin(), c.lastRow);
}

// For example, '.' on rows 10 to 11 ends on the capitals' row 11, while 'g' reaches row 14, below
// it.
INSTANTIATE_TEST_SUITE_P(Font, GlyphInkTest,
                         testing::Values(InkCase{"Minus", '-', 7, 7},
                                         InkCase{"Underscore", '_', 13, 13},
                                         InkCase{"FullStop", '.', 10, 11},
                                         InkCase{"Apostrophe", '\'', 1, 3},
                                         InkCase{"Colon", ':', 5, 11},
                                         InkCase{"Capital", 'S', 2, 11},
                                         InkCase{"SmallLetterWithDescender", 'g', 5, 14}),
                         CaseName());

// Each byte takes an 8-pixel cell even when it is skipped. From x -3: 'A' -3, ' ' 5, 'b' 13, \x01
// skipped at 21, '~' 29, \x7F at 37 and the UTF-8 bytes \xC3 \xA9 at 45 and 53 skipped, 'z' at 61.
// The negative start is passed through as it is.
TEST(LayOutTextTest, PlacesOneCellPerByteAndSkipsUnprintableOnes) {
  std::vector<std::tuple<int, int, int>> placed;
  LayOutText("A b\x01~\x7F\xC3\xA9z", -3, 20,
             [&](int frame, int gx, int gy) { placed.emplace_back(frame, gx, gy); });
  EXPECT_EQ(placed, (std::vector<std::tuple<int, int, int>>{{Frame('A'), -3, 20},
                                                            {Frame(' '), 5, 20},
                                                            {Frame('b'), 13, 20},
                                                            {Frame('~'), 29, 20},
                                                            {Frame('z'), 61, 20}}));
}

TEST(LayOutTextTest, EmptyTextPlacesNothing) {
  int placed = 0;
  // The callback is never called for an empty string.
  LayOutText("", 0, 0, [&](int, int, int) { ++placed; });
  EXPECT_EQ(placed, 0);
}

// --- The HUD, drawn through the headless window ----------------------------------

class HudTextTest : public testing::TestWithParam<std::string> {
 protected:
  // Each case draws into a 600 x 600 back buffer, which At reads row after row.
  static constexpr int kWindow = 600;
  void SetUp() override {
    // Clears the headless window's buffer and logs, so the pixels and the drawn list hold only
    // this test's drawing.
    headless::Reset();
    Graphics(kWindow, kWindow, 0, 60, 0);
  }
  static uint32_t At(int x, int y) {
    return headless::BackBuffer()[static_cast<size_t>(y) * kWindow + x];
  }
};

// Every pixel of the window: the glyph's pixel inside the text's cells, black
// elsewhere.
TEST_P(HudTextTest, ShowsEveryCharacterInItsCell) {
  const std::string& text = GetParam();
  // Starting at 300, the longest case, 18 characters or 144 pixels, ends at x 444, inside the
  // window.
  const int left = 300;
  DrawText(text, left, 0);

  const Image& font = FontImage();
  const int right = left + kGlyphWidth * static_cast<int>(text.size());
  for (int y = 0; y < kWindow; ++y) {
    for (int x = 0; x < kWindow; ++x) {
      uint32_t expected = kBlack;
      if (x >= left && x < right && y < kGlyphHeight) {
        // (x - left) / 8 picks the character's cell and (x - left) % 8 its column in the glyph.
        const char character = text[static_cast<size_t>((x - left) / kGlyphWidth)];
        if (font.Solid(Frame(character), (x - left) % kGlyphWidth, y)) expected = kWhite;
      }
      ASSERT_EQ(At(x, y), expected) << "at " << x << ", " << y;
    }
  }
  // DrawText is expected to be logged exactly once, as a text call with the string and its
  // position.
  EXPECT_EQ(headless::Drawn(),
            (std::vector<headless::DrawCall>{{headless::DrawCall::kText, text, left, 0, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Hud, HudTextTest,
                         testing::Values("Score: 0", "Score: -1", "HighScore: 65535",
                                         "Strikes: 2", "Score: -2147483648"));

// In "Score: -1" the minus is the eighth character, index 7, so its cell starts at 300 + 7 * 8 =
// 356.
TEST_F(HudTextTest, NegativeNumberShowsItsMinusSign) {
  DrawText("Score: -1", 300, 0);
  const int minusLeft = 300 + 7 * kGlyphWidth;
  int whiteInMinusCell = 0;
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = minusLeft; x < minusLeft + kGlyphWidth; ++x) {
      whiteInMinusCell += At(x, y) == kWhite;
    }
  }
  EXPECT_GT(whiteInMinusCell, 0);
}

TEST_F(HudTextTest, TextLiesOverThePictureWithoutABackground) {
  const TImage red = [] {
    RawPixels raw{8, 16, false, std::vector<uint32_t>(8 * 16, 0xFFFF0000)};
    return MakeImage("red", raw, 8, 16, 0, 1);
  }();
  // A red 8 x 16 picture fills the cell first; wherever the glyph is transparent the red must show
  // through, so DrawText paints no box behind the text.
  DrawImage(red, 0, 0, 0);
  DrawText("X", 0, 0);
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      const uint32_t expected = FontImage().Solid(Frame('X'), x, y) ? kWhite : 0xFFFF0000;
      ASSERT_EQ(At(x, y), expected) << "at " << x << ", " << y;
    }
  }
}

TEST_F(HudTextTest, TextPartlyOutsideTheWindowIsClipped) {
  // The two cells start at x 588 and y -4, so the first W is whole across, the second shows only
  // its columns 0 to 3, and the glyph's top 4 rows lie above the window.
  DrawText("WW", kWindow - 12, -4);
  // Window row y shows glyph row y + 4, so only rows 0 to 11 hold glyph rows.
  for (int y = 0; y < kGlyphHeight - 4; ++y) {
    for (int x = kWindow - 12; x < kWindow; ++x) {
      // For example, x 596 is 8 pixels in, which is column 0 of the second W.
      const int column = (x - (kWindow - 12)) % kGlyphWidth;
      const uint32_t expected = FontImage().Solid(Frame('W'), column, y + 4) ? kWhite : kBlack;
      ASSERT_EQ(At(x, y), expected) << "at " << x << ", " << y;
    }
  }
}

}  // namespace
