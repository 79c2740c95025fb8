// The shipped assets, read with the game's own loaders: every file the game
// loads is there, decodes, and fits the place where the game draws it; the
// buttons can be pressed one at a time; the letters can be told apart and
// hit; the sounds are short and even; the documents point only at files that
// exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "headless.h"
#include "image.h"
#include "platform.h"
#include "sound.h"

namespace {

// The window's side: the background must be exactly this square, and every placed picture must end
// within it.
constexpr int kWindow = 600;
// Letters are numbered 1 to 27, so every letter loop runs n = 1..kLetters to match the file names.
constexpr int kLetters = 27;
// The four columns letters fall in: columns 0 and 1 serve as neighbours, column 2 as a shot's
// target, and column 3, the rightmost, must still leave room for a letter.
constexpr int kColumnX[] = {200, 300, 400, 500};
// The step between consecutive columns, used as the largest size a letter's picture may have.
constexpr int kColumnGap = 100;
// The crosshair is drawn at the pointer less this offset.
constexpr int kCursorDx = 29;
// With kCursorDx this puts the crosshair's image left and top at, say, (121, 120) for a pointer at
// (150, 150); the crosshair test measures its reach from (29, 30).
constexpr int kCursorDy = 30;
// A shot's strip is placed at the pointer less this offset.
constexpr int kShotDx = 14;
// The point (14, 15) inside a 31 x 24 cell is where the pointer lands, so the strip's first frame
// must be solid there.
constexpr int kShotDy = 15;
// bomb.png is a row of kBombCells cells of this size, so the whole file is 155 x 24.
constexpr int kBombCellW = 31;
constexpr int kBombCellH = 24;
constexpr int kBombCells = 5;
// The HUD texts: white 8x16 characters from x 200 on the top row; the
// longest, "HighScore: " with five digits, ends at 400 + 16 * 8.
constexpr int kHudLeft = 200;
// 400 + 128 = 528, the exclusive right end of the strip whose darkness is checked, so x runs
// 200..527.
constexpr int kHudRight = 400 + 16 * 8;
// One character's height: the darkness check covers rows 0..15.
constexpr int kHudRows = 16;
// The game-over text's row, drawn at (150, 200).
constexpr int kGameOverTextY = 200;

// Every asset path is resolved against the folder QUORVANE_ASSETS names, joined with a single
// slash.
std::string Asset(const std::string& rel) { return std::string(QUORVANE_ASSETS) + "/" + rel; }

// Letter n's picture, e.g. 7 gives "graphics/7.png"; the study document must reference exactly
// this spelling.
std::string LetterImage(int n) { return "graphics/" + std::to_string(n) + ".png"; }
std::string LetterSound(int n) { return "sounds/" + std::to_string(n) + ".ogg"; }

// Reads every byte, in binary so no line endings are changed; a file that cannot be opened yields
// an empty string, which the callers' size and emptiness checks catch.
std::string ReadText(const std::string& rel) {
  std::ifstream in(Asset(rel), std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A picture and the top-left corner where the game draws it.
struct Placed {
  std::string file;
  int x;
  int y;
};

// Five buttons stacked 100 pixels apart at x 100, each expected to stay within its own 100-pixel
// row.
const std::vector<Placed> kMenuButtons = {
    {"graphics/startgame.png", 100, 0}, {"graphics/study.png", 100, 100},
    {"graphics/help.png", 100, 200},    {"graphics/website.png", 100, 300},
    {"graphics/exit.png", 100, 400},
};
// Yes and no share row 400, so yes must end before x 300.
const std::vector<Placed> kChoiceButtons = {
    {"graphics/yes.png", 100, 400},
    {"graphics/no.png", 300, 400},
};
// The pictures shown together on the game-over screen, checked only for overlapping one another.
const std::vector<Placed> kGameOverScreen = {
    {"graphics/gameover.png", 100, 100},
    {"graphics/again.png", 100, 300},
    {"graphics/yes.png", 100, 400},
    {"graphics/no.png", 300, 400},
};

// Counts the pixels Image::Solid reports in one frame over the whole width x height: the area that
// can be seen or collided with.
int SolidCount(const Image& img, int frame) {
  int count = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) count += img.Solid(frame, x, y) ? 1 : 0;
  return count;
}

// A weighted sum of red, green and blue from an 0xAARRGGBB word, ignoring alpha; it ranges 0 to
// 255, e.g. pure white gives 255 and pure red about 54.2.
double Luminance(uint32_t argb) {
  return 0.2126 * ((argb >> 16) & 0xFF) + 0.7152 * ((argb >> 8) & 0xFF) + 0.0722 * (argb & 0xFF);
}

// The mean luminance of an image's solid pixels.
double SolidLuminance(const Image& img) {
  // Only frame 0 is read.
  double sum = 0;
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.Solid(0, x, y)) {
        sum += Luminance(img.Frame(0)[y * img.width + x]);
        ++n;
      }
  // An image with no solid pixel gives 0 instead of dividing by zero.
  return n ? sum / n : 0;
}

struct Box {
  int left, top, right, bottom;  // of the solid pixels, inclusive
};

Box SolidBox(const Image& img, int frame) {
  // The box starts inverted, left at the width and right at -1, so the first solid pixel sets all
  // four sides; e.g. one solid pixel at (10, 20) gives {10, 20, 10, 20}, and no solid pixel leaves
  // it inverted.
  Box b{img.width, img.height, -1, -1};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.Solid(frame, x, y)) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// The loudness of a voice: RMS over the 20 ms frames within 30 dB of the
// loudest, in dB of full scale, so that pauses and tails do not count.
double VoiceLoudness(const Sound& s) {
  // Samples in 20 ms across all channels, interleaved: 22050 Hz mono gives 441, 44100 Hz stereo
  // 1764.
  const size_t frame = static_cast<size_t>(s.rate / 50) * s.channels;
  std::vector<double> energy;
  // Only whole frames count; a trailing partial frame is dropped. Each energy is the mean square
  // scaled to full scale 1.0.
  for (size_t i = 0; i + frame <= s.samples.size(); i += frame) {
    double e = 0;
    for (size_t j = i; j < i + frame; ++j) e += std::pow(s.samples[j] / 32768.0, 2);
    energy.push_back(e / static_cast<double>(frame));
  }
  // A sound shorter than one frame reports -120 dB, the same floor as below.
  if (energy.empty()) return -120;
  const double loudest = *std::max_element(energy.begin(), energy.end());
  double sum = 0;
  int n = 0;
  for (double e : energy)
    if (e >= loudest * 1e-3) {
      sum += e;
      ++n;
    }
  // The floor of 1e-12, -120 dB, keeps the logarithm finite for all-silent sound; e.g. a mean
  // energy of 0.01 gives -20 dB.
  return 10 * std::log10(std::max(sum / n, 1e-12));
}

double Seconds(const Sound& s) {
  // Samples are interleaved, so dividing by the channel count gives frames; e.g. 33075 mono
  // samples at 22050 Hz make 1.5 s.
  return static_cast<double>(s.samples.size()) / s.channels / s.rate;
}

int Peak(const Sound& s) {
  int peak = 0;
  // Widening to int before abs lets -32768 count as 32768, so a peak of 32767 or more fails the
  // clip check.
  for (int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

class Assets : public ::testing::Test {
 protected:
  // Every test in this file derives from this fixture, so each one starts after headless::Reset().
  void SetUp() override { headless::Reset(); }
};

// ------------------------------------------------------------ pictures

struct PictureLimits {
  std::string file;
  // Inclusive bounds on the picture's size; why is printed in any failure's trace.
  int minWidth, maxWidth, minHeight, maxHeight;
  const char* why;
};

TEST_F(Assets, EveryPictureLoadsWithASizeThatFitsItsPlace) {
  // Bounds follow each picture's place: gameover at y 100 may be at most 200 - 100 = 100 tall, yes
  // at x 100 at most 300 - 100 = 200 wide, and the crosshair at least 58 x 60 so its centre (29,
  // 30) has room on every side.
  std::vector<PictureLimits> table = {
      {"graphics/background.png", kWindow, kWindow, kWindow, kWindow, "fills the window"},
      {"graphics/targeter.png", 2 * kCursorDx, 80, 2 * kCursorDy, 80,
       "holds its centre (29, 30) with room around it"},
      {"graphics/gameover.png", 100, kWindow - 100, 30, kGameOverTextY - 100,
       "ends above the score text at y 200"},
      {"graphics/again.png", 100, kWindow - 100, 30, 100, "ends above yes and no at y 400"},
      {"graphics/yes.png", 60, 300 - 100, 40, 100, "ends before no at x 300"},
      {"graphics/no.png", 60, kWindow - 300, 40, 100, "stays in the window"},
      {"graphics/missile.png", 10, 60, 24, 100, "is a small falling object"},
      {"graphics/1up.png", 16, 80, 16, 80, "is a small falling object"},
  };
  for (const Placed& b : kMenuButtons)
    table.push_back({b.file, 100, kWindow - b.x, 40, 100, "stays in its own 100-pixel row"});
  for (int n = 1; n <= kLetters; ++n)
    table.push_back({LetterImage(n), 60, kColumnGap, 60, kColumnGap,
                     "about 80 x 80, narrower than the columns' spacing"});

  for (const PictureLimits& row : table) {
    SCOPED_TRACE(row.file + " " + row.why);
    TImage img = LoadImage(Asset(row.file), -1);
    // An ASSERT inside the loop ends the whole test at the first file that fails to load.
    ASSERT_TRUE(img) << "does not load";
    // Each of these is drawn as a still picture, so it must load as exactly one frame.
    EXPECT_EQ(img->frames, 1);
    EXPECT_GE(img->width, row.minWidth);
    EXPECT_LE(img->width, row.maxWidth);
    EXPECT_GE(img->height, row.minHeight);
    EXPECT_LE(img->height, row.maxHeight);
    EXPECT_GT(SolidCount(*img, 0), 0) << "has nothing to see or to hit";
  }
}

TEST_F(Assets, EveryPictureButTheBackgroundCarriesItsOwnAlpha) {
  // Without alpha of its own, pure black would silently turn transparent.
  std::vector<std::string> files = {"graphics/targeter.png", "graphics/gameover.png",
                                    "graphics/again.png",    "graphics/missile.png",
                                    "graphics/1up.png",      "graphics/bomb.png"};
  // The background is left out: it is entirely opaque and has its own test.
  for (const Placed& b : kMenuButtons) files.push_back(b.file);
  for (const Placed& b : kChoiceButtons) files.push_back(b.file);
  for (int n = 1; n <= kLetters; ++n) files.push_back(LetterImage(n));
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    std::string fault;
    // DecodePng is used instead of LoadImage because only the decoded file tells whether alpha was
    // stored; an empty fault string means the decode succeeded.
    RawPixels raw = DecodePng(Asset(f), fault);
    ASSERT_EQ(fault, "");
    EXPECT_TRUE(raw.hasAlpha);
  }
}

TEST_F(Assets, BackgroundIsOpaqueAndDarkUnderTheHud) {
  TImage bg = LoadImage(Asset("graphics/background.png"), -1);
  ASSERT_TRUE(bg);
  // 600 x 600 = 360000 pixels, all solid.
  EXPECT_EQ(SolidCount(*bg, 0), kWindow * kWindow) << "every pixel must be drawn";
  double brightest = 0;
  // Rows 0..15, x 200..527, with the brightest pixel there kept under 80 of 255.
  for (int y = 0; y < kHudRows; ++y)
    for (int x = kHudLeft; x < kHudRight; ++x)
      brightest = std::max(brightest, Luminance(bg->Frame(0)[y * bg->width + x]));
  EXPECT_LT(brightest, 80) << "white HUD text needs a dark top row";
}

TEST_F(Assets, LettersStandOutFromTheBackground) {
  TImage bg = LoadImage(Asset("graphics/background.png"), -1);
  ASSERT_TRUE(bg);
  // The mean over the whole background, not only where letters fall.
  const double background = SolidLuminance(*bg);
  for (int n = 1; n <= kLetters; ++n) {
    SCOPED_TRACE(LetterImage(n));
    TImage img = LoadImage(Asset(LetterImage(n)), -1);
    ASSERT_TRUE(img);
    // Each letter's mean solid luminance must exceed the background's by more than 90 of 255.
    EXPECT_GT(SolidLuminance(*img) - background, 90);
  }
}

TEST_F(Assets, LettersAreLargeCentredAndHitWhereAPlayerAims) {
  // Loaded as the 5-cell strip, so frame 0 is the one that decides a hit.
  TImage bomb = LoadAnimImage(Asset("graphics/bomb.png"), kBombCellW, kBombCellH, 0, kBombCells, -1);
  ASSERT_TRUE(bomb);
  for (int n = 1; n <= kLetters; ++n) {
    SCOPED_TRACE(LetterImage(n));
    TImage img = LoadImage(Asset(LetterImage(n)), -1);
    ASSERT_TRUE(img);
    // Enough body to be read and hit.
    EXPECT_GE(SolidCount(*img, 0), 400);
    const Box b = SolidBox(*img, 0);
    // An 80-pixel-tall picture needs at least 40 rows of glyph.
    EXPECT_GE(b.bottom - b.top + 1, img->height / 2) << "the glyph should fill its picture";
    // The margins left and right may differ by at most 3; e.g. width 80, left 10, right 66 leaves
    // a right margin of 13, a difference of 3, which passes.
    EXPECT_LE(std::abs(b.left - (img->width - 1 - b.right)), 3) << "not centred across";
    EXPECT_LE(std::abs(b.top - (img->height - 1 - b.bottom)), 3) << "not centred down";

    // A shot with the pointer on the glyph's stroke nearest to its middle
    // hits it. (The middle itself may be the open inside of a bowl, which
    // the blast may rightly miss.)
    const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    // Nearest solid pixel to the box's middle by squared distance; best starts at 2^30 so any
    // pixel beats it, and ties keep the first pixel found in row order.
    int sx = -1, sy = -1, best = 1 << 30;
    for (int y = 0; y < img->height; ++y)
      for (int x = 0; x < img->width; ++x) {
        const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (img->Solid(0, x, y) && d < best) {
          best = d;
          sx = x;
          sy = y;
        }
      }
    // The letter sits in column 2 at (400, 250) and the pointer is placed on the chosen pixel, so
    // the strip is drawn 14 and 15 pixels up-left of it.
    const int letterX = kColumnX[2], letterY = 250;
    const int px = letterX + sx, py = letterY + sy;
    EXPECT_TRUE(ImagesCollide(bomb, px - kShotDx, py - kShotDy, 0, img, letterX, letterY, 0));
    // A shot just beside the picture does not.
    EXPECT_FALSE(ImagesCollide(bomb, letterX - kBombCellW, py - kShotDy, 0, img, letterX, letterY, 0));
  }
}

TEST_F(Assets, NoTwoLettersLookAlike) {
  // Letters that differ only by dots must still differ in solid pixels.
  std::vector<TImage> imgs;
  for (int n = 1; n <= kLetters; ++n) {
    imgs.push_back(LoadImage(Asset(LetterImage(n)), -1));
    ASSERT_TRUE(imgs.back()) << LetterImage(n);
  }
  // All 27 x 26 / 2 = 351 pairs, aligned at their top-left corners over the larger of each size; a
  // pixel outside one picture counts as not solid in it.
  for (int a = 0; a < kLetters; ++a)
    for (int b = a + 1; b < kLetters; ++b) {
      const Image& p = *imgs[a];
      const Image& q = *imgs[b];
      int differ = 0;
      for (int y = 0; y < std::max(p.height, q.height); ++y)
        for (int x = 0; x < std::max(p.width, q.width); ++x) {
          const bool sp = x < p.width && y < p.height && p.Solid(0, x, y);
          const bool sq = x < q.width && y < q.height && q.Solid(0, x, y);
          differ += sp != sq ? 1 : 0;
        }
      // The indices are 0-based while the file numbers start at 1.
      EXPECT_GE(differ, 40) << "letters " << a + 1 << " and " << b + 1;
    }
}

TEST_F(Assets, LettersInNeighbouringColumnsNeverTouch) {
  // Every ordered pair, a letter with itself included, 27 x 27 = 729 pairs, with the left picture
  // at x 200 and the right at x 300 on the same row.
  for (int a = 1; a <= kLetters; ++a) {
    TImage left = LoadImage(Asset(LetterImage(a)), -1);
    ASSERT_TRUE(left);
    // A letter in the rightmost column starts at x 500, so it may be at most 100 wide.
    EXPECT_LE(kColumnX[3] + left->width, kWindow) << "letter " << a << " leaves the window";
    for (int b = 1; b <= kLetters; ++b) {
      TImage right = LoadImage(Asset(LetterImage(b)), -1);
      ASSERT_TRUE(right);
      EXPECT_FALSE(ImagesCollide(left, kColumnX[0], 100, 0, right, kColumnX[1], 100, 0))
          << "letters " << a << " and " << b;
    }
  }
}

TEST_F(Assets, CrosshairIsCentredOnThePointer) {
  TImage cursor = LoadImage(Asset("graphics/targeter.png"), -1);
  ASSERT_TRUE(cursor);
  const Image& c = *cursor;
  // Its solid pixels reach out the same distance to every side of (29, 30).
  auto reach = [&](int dx, int dy) {
    int far = 0;
    for (int d = 1;; ++d) {
      const int x = kCursorDx + dx * d, y = kCursorDy + dy * d;
      if (x < 0 || y < 0 || x >= c.width || y >= c.height) break;
      if (c.Solid(0, x, y)) far = d;
    }
    return far;
  };
  const int left = reach(-1, 0), right = reach(1, 0), up = reach(0, -1), down = reach(0, 1);
  // Every arm reaches at least 15 pixels; left and right, up and down, and left and up each differ
  // by at most 1.
  EXPECT_GE(std::min({left, right, up, down}), 15) << "too small to aim with";
  EXPECT_LE(std::abs(left - right), 1);
  EXPECT_LE(std::abs(up - down), 1);
  EXPECT_LE(std::abs(left - up), 1);
  // Solid enough to press a button: a ring and arms, not a hairline.
  EXPECT_GE(SolidCount(c, 0), 300);
}

// Every button at its place: inside the window, in its own row, pressed by
// the crosshair at its middle, and only that button.
void ExpectSeparateButtons(const std::vector<Placed>& buttons) {
  TImage cursor = LoadImage(Asset("graphics/targeter.png"), -1);
  // ASSERT in a helper returning void only leaves the helper, not the test that called it.
  ASSERT_TRUE(cursor);
  std::vector<TImage> imgs;
  for (const Placed& b : buttons) {
    imgs.push_back(LoadImage(Asset(b.file), -1));
    ASSERT_TRUE(imgs.back()) << b.file;
    // Each button must end inside the window, both to the right and at the bottom.
    EXPECT_LE(b.x + imgs.back()->width, kWindow) << b.file;
    EXPECT_LE(b.y + imgs.back()->height, kWindow) << b.file;
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(ImagesCollide(imgs[i], buttons[i].x, buttons[i].y, 0, imgs[j], buttons[j].x,
                                 buttons[j].y, 0))
          << buttons[i].file << " overlaps " << buttons[j].file;
    // The pointer goes on the button's middle, e.g. (250, 40) for a 300 x 80 button at (100, 0),
    // and the crosshair is drawn at (221, 10).
    const int px = buttons[i].x + imgs[i]->width / 2;
    const int py = buttons[i].y + imgs[i]->height / 2;
    for (size_t j = 0; j < buttons.size(); ++j)
      EXPECT_EQ(ImagesCollide(cursor, px - kCursorDx, py - kCursorDy, 0, imgs[j], buttons[j].x,
                              buttons[j].y, 0),
                i == j)
          << "pointer on the middle of " << buttons[i].file << ", tested against " << buttons[j].file;
  }
}

TEST_F(Assets, MenuButtonsArePressedOneAtATime) { ExpectSeparateButtons(kMenuButtons); }

TEST_F(Assets, YesAndNoArePressedOneAtATime) { ExpectSeparateButtons(kChoiceButtons); }

// Only pairwise overlap is checked here; yes and no are checked for pressing by
// YesAndNoArePressedOneAtATime.
TEST_F(Assets, GameOverScreenPicturesDoNotOverlap) {
  std::vector<TImage> imgs;
  for (const Placed& p : kGameOverScreen) {
    imgs.push_back(LoadImage(Asset(p.file), -1));
    ASSERT_TRUE(imgs.back()) << p.file;
  }
  for (size_t i = 0; i < imgs.size(); ++i)
    for (size_t j = i + 1; j < imgs.size(); ++j)
      EXPECT_FALSE(ImagesCollide(imgs[i], kGameOverScreen[i].x, kGameOverScreen[i].y, 0, imgs[j],
                                 kGameOverScreen[j].x, kGameOverScreen[j].y, 0))
          << kGameOverScreen[i].file << " overlaps " << kGameOverScreen[j].file;
}

TEST_F(Assets, ExplosionStripHasFiveFramesAndASolidFirstFrame) {
  TImage whole = LoadImage(Asset("graphics/bomb.png"), -1);
  ASSERT_TRUE(whole);
  // Loaded whole it must be exactly 5 cells wide and one cell tall, 155 x 24.
  EXPECT_EQ(whole->width, kBombCellW * kBombCells);
  EXPECT_EQ(whole->height, kBombCellH);

  // Cut from index 0 into 5 frames of 31 x 24.
  TImage strip = LoadAnimImage(Asset("graphics/bomb.png"), kBombCellW, kBombCellH, 0, kBombCells, -1);
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->frames, kBombCells);
  EXPECT_EQ(strip->width, kBombCellW);
  EXPECT_EQ(strip->height, kBombCellH);
  // Frame 0 decides every hit: it covers the pointer and most of the cell.
  EXPECT_TRUE(strip->Solid(0, kShotDx, kShotDy)) << "a shot must cover the pointer itself";
  // 31 x 24 = 744 pixels, so at least 558 must be solid.
  EXPECT_GE(SolidCount(*strip, 0), kBombCellW * kBombCellH * 3 / 4);
  // Later frames are only shown, never hit-tested, so more than 20 solid pixels is enough.
  for (int f = 1; f < kBombCells; ++f) EXPECT_GT(SolidCount(*strip, f), 20) << "frame " << f;
}

TEST_F(Assets, ShotAtTheMissileOrTheExtraLifeHitsIt) {
  TImage strip = LoadAnimImage(Asset("graphics/bomb.png"), kBombCellW, kBombCellH, 0, kBombCells, -1);
  ASSERT_TRUE(strip);
  for (const std::string file : {"graphics/missile.png", "graphics/1up.png"}) {
    TImage img = LoadImage(Asset(file), -1);
    ASSERT_TRUE(img) << file;
    // The object is placed at (250, 300) and the pointer on its middle; the strip's frame 0 is
    // drawn 14 and 15 pixels up-left of the pointer.
    const int x = 250, y = 300;
    const int px = x + img->width / 2, py = y + img->height / 2;
    EXPECT_TRUE(ImagesCollide(strip, px - kShotDx, py - kShotDy, 0, img, x, y, 0)) << file;
  }
}

// --------------------------------------------------------------- sounds

struct SoundLimits {
  std::string file;
  // An exclusive upper bound in seconds; mono demands exactly one channel.
  double maxSeconds;
  bool mono;
};

TEST_F(Assets, EverySoundDecodesShortAndAudible) {
  std::vector<SoundLimits> table = {
      {"sounds/boom.wav", 1.0, false},  // also answers every button press
      {"sounds/wrong.wav", 1.0, false},
  };
  // Letter voices must be mono and shorter than 1.5 s; the two effects may be stereo but must stay
  // under 1 s.
  for (int n = 1; n <= kLetters; ++n) table.push_back({LetterSound(n), 1.5, true});
  for (const SoundLimits& row : table) {
    SCOPED_TRACE(row.file);
    TSound s = LoadSound(Asset(row.file), 0);
    ASSERT_TRUE(s) << "does not load";
    ASSERT_GT(s->rate, 0);
    ASSERT_GT(s->channels, 0);
    if (row.mono) {
      EXPECT_EQ(s->channels, 1);
    }
    // Every sound must last more than 0.15 s and peak above 3276, a tenth of full scale, without
    // reaching 32767.
    EXPECT_GT(Seconds(*s), 0.15);
    EXPECT_LT(Seconds(*s), row.maxSeconds);
    EXPECT_GT(Peak(*s), 32768 / 10) << "too quiet";
    EXPECT_LT(Peak(*s), 32767) << "clips";
  }
}

TEST_F(Assets, EffectsArePlainPcmWav) {
  for (const std::string file : {"sounds/boom.wav", "sounds/wrong.wav"}) {
    const std::string bytes = ReadText(file);
    // 44 bytes is the size of the plain WAV header, and it keeps every substring read below inside
    // the file.
    ASSERT_GE(bytes.size(), 44u) << file;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF") << file;
    EXPECT_EQ(bytes.substr(8, 4), "WAVE") << file;
    EXPECT_EQ(bytes.substr(12, 4), "fmt ") << file;
    // Bytes 20 and 21 form a little-endian 16-bit format code, where 1 means uncompressed PCM.
    EXPECT_EQ(static_cast<uint8_t>(bytes[20]) | static_cast<uint8_t>(bytes[21]) << 8, 1)
        << file << ": not PCM";
  }
}

TEST_F(Assets, LetterSoundsStartAtOnceAndAreEquallyLoud) {
  double quietest = 0, loudest = -200;
  for (int n = 1; n <= kLetters; ++n) {
    SCOPED_TRACE(LetterSound(n));
    TSound s = LoadSound(Asset(LetterSound(n)), 0);
    ASSERT_TRUE(s);
    // No silence before the voice: something is heard within 60 ms.
    const size_t within = static_cast<size_t>(s->rate * 0.06) * s->channels;
    int early = 0;
    for (size_t i = 0; i < std::min(within, s->samples.size()); ++i)
      early = std::max(early, std::abs(static_cast<int>(s->samples[i])));
    EXPECT_GT(early, 32768 / 100);
    const double db = VoiceLoudness(*s);
    // quietest takes the first letter's value, since a start of 0 would sit above every level;
    // loudest starts at -200, below the -120 floor.
    quietest = n == 1 ? db : std::min(quietest, db);
    loudest = std::max(loudest, db);
  }
  // All 27 voice levels must fall within 2 dB of one another.
  EXPECT_LE(loudest - quietest, 2.0) << "from " << quietest << " to " << loudest << " dB";
}

// ------------------------------------------------------------ other files

TEST_F(Assets, HighScoreFileHoldsAZero) {
  // The shipped file is exactly two zero bytes, which ReadShort must read back as 0.
  EXPECT_EQ(std::filesystem::file_size(Asset("highscore.dat")), 2u);
  EXPECT_EQ(ReadText("highscore.dat"), std::string(2, '\0'));
  TStream in = ReadFile(Asset("highscore.dat"));
  ASSERT_TRUE(in);
  EXPECT_EQ(ReadShort(in), 0);
  CloseFile(in);
}

// Every src and href value in an HTML document.
std::vector<std::string> References(const std::string& html) {
  std::vector<std::string> refs;
  // Captures the quoted value after src= or href=, in any case, with spaces allowed around '=' and
  // either quote kind; e.g. HREF = 'help.html' yields help.html, while unquoted values are not
  // found.
  const std::regex attr(R"((?:src|href)\s*=\s*["']([^"']*)["'])", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), attr); it != std::sregex_iterator(); ++it)
    refs.push_back((*it)[1]);
  return refs;
}

TEST_F(Assets, DocumentsWorkOfflineWithTheirOwnFilesOnly) {
  for (const std::string doc : {"Learn_the_letters.html", "help.html"}) {
    SCOPED_TRACE(doc);
    const std::string html = ReadText(doc);
    ASSERT_FALSE(html.empty());
    // Plain substring searches: no script, and no style sheet url() or @import.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("url("), std::string::npos) << "no resource from a style sheet";
    EXPECT_EQ(html.find("@import"), std::string::npos);
    const std::vector<std::string> refs = References(html);
    EXPECT_FALSE(refs.empty());
    for (const std::string& ref : refs) {
      SCOPED_TRACE(ref);
      // A ':' anywhere rules out any scheme; a ref may not be empty, and the ASSERT stops before
      // ref[0] is read; it may not start with '/', and it must name a regular file under the
      // assets folder.
      EXPECT_EQ(ref.find(':'), std::string::npos) << "no scheme: nothing from the network";
      ASSERT_FALSE(ref.empty());
      EXPECT_NE(ref[0], '/') << "relative to the program's folder";
      EXPECT_TRUE(std::filesystem::is_regular_file(Asset(ref))) << "missing";
    }
  }
}

TEST_F(Assets, StudyDocumentShowsAndPlaysEveryLetter) {
  const std::string html = ReadText("Learn_the_letters.html");
  const std::vector<std::string> refs = References(html);
  // As a set, so a file referenced twice, as both a link and a source, counts once.
  const std::set<std::string> referenced(refs.begin(), refs.end());
  for (int n = 1; n <= kLetters; ++n) {
    // Each letter's picture and sound must be referenced exactly as LetterImage and LetterSound
    // spell them.
    EXPECT_TRUE(referenced.count(LetterImage(n))) << LetterImage(n);
    EXPECT_TRUE(referenced.count(LetterSound(n))) << LetterSound(n);
  }
  EXPECT_NE(html.find("<audio"), std::string::npos);
  // Matched literally, with double quotes.
  EXPECT_NE(html.find("dir=\"rtl\""), std::string::npos) << "Arabic is written right to left";
}

TEST_F(Assets, LicencesOfFontsAndVoiceAreRecorded) {
  // Plain substring checks for four phrases in LICENSES.md.
  const std::string notes = ReadText("LICENSES.md");
  EXPECT_NE(notes.find("Noto Naskh Arabic"), std::string::npos);
  EXPECT_NE(notes.find("Open Font License"), std::string::npos);
  EXPECT_NE(notes.find("espeak-ng"), std::string::npos);
  EXPECT_NE(notes.find("GNU General Public License"), std::string::npos);
}

}  // namespace
