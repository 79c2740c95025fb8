// Masks, cutting, pixel collision and drawing, as the game's images meet them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "fixture_files.h"
#include "font.h"
#include "headless.h"
#include "image.h"
#include "named_cases.h"
#include "plain_picture.h"
#include "platform.h"
#include "temp_folder.h"

namespace {

// Colours are 0xAARRGGBB, the order the argb field holds. Transparent is the only one with alpha
// 0.
constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Pictures drawn as text: one letter a pixel, '.' transparent.
const std::map<char, uint32_t> kColourOf = {{'.', kTransparent}, {'K', kBlack}, {'R', kRed},
                                            {'G', kGreen},       {'B', kBlue},  {'W', kWhite}};

// Width comes from the first row, so all rows must be the same length. A letter missing from
// kColourOf makes map::at throw.
RawPixels Picture(const std::vector<std::string>& rows) {
  RawPixels raw;
  raw.width = static_cast<int>(rows[0].size());
  raw.height = static_cast<int>(rows.size());
  raw.hasAlpha = true;
  for (const std::string& row : rows) {
    for (char letter : row) raw.argb.push_back(kColourOf.at(letter));
  }
  return raw;
}

// A strip of equal frames side by side.
std::shared_ptr<Image> Strip(const std::vector<std::string>& rows, int frameWidth) {
  // The frame count uses integer division, so leftover columns are dropped: 8 wide in frames of 4
  // gives 2 frames.
  const RawPixels raw = Picture(rows);
  return MakeImage("strip", raw, frameWidth, raw.height, 0, raw.width / frameWidth);
}

// One frame as wide as the picture.
std::shared_ptr<Image> Whole(const std::vector<std::string>& rows) {
  return Strip(rows, static_cast<int>(rows[0].size()));
}

// The inverse of Picture. Colours not in kColourOf become '?' so a mismatch still shows in the
// failure message. The pixel count must be a multiple of width.
std::vector<std::string> AsRows(const std::vector<uint32_t>& pixels, int width) {
  std::vector<std::string> rows;
  for (size_t start = 0; start < pixels.size(); start += static_cast<size_t>(width)) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = pixels[start + static_cast<size_t>(x)];
      char letter = '?';
      for (const auto& [candidate, colour] : kColourOf) {
        if (colour == pixel) letter = candidate;
      }
      row += letter;
    }
    rows.push_back(row);
  }
  return rows;
}

class ImageFilesTest : public testing::Test {
 protected:
  // Reset before each test, since decodings are kept across loads until Reset, as
  // DecodesEachFileOncePerRun shows.
  void SetUp() override { headless::Reset(); }
  TempFolder folder_;
};

// --- Masks -----------------------------------------------------------------

struct MaskCase {
  const char* name;
  PngKind kind;
  std::vector<uint32_t> fileArgb;
  bool hasAlpha;
  std::vector<uint32_t> masked;
};

class MaskTest : public ImageFilesTest, public testing::WithParamInterface<MaskCase> {};

// Writes a picture one pixel high and as wide as the case's list. It checks the decoder's alpha
// flag and the masked pixels LoadImage keeps.
TEST_P(MaskTest, SettlesEveryPixelAsSolidOrTransparent) {
  const MaskCase& c = GetParam();
  const std::string path = folder_.File("picture.png");
  WritePng(path, c.kind, static_cast<int>(c.fileArgb.size()), 1, c.fileArgb);

  std::string fault;
  const RawPixels raw = DecodePng(path, fault);
  EXPECT_EQ(fault, "");
  EXPECT_EQ(raw.hasAlpha, c.hasAlpha);
  const TImage image = LoadImage(path, -1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->frames, 1);
  EXPECT_EQ(image->pixels, c.masked);
}

// With alpha, anything below 0x80 becomes 0 and anything from 0x80 up becomes fully opaque:
// 0x80FF0000 gives kRed. Without alpha (RGB, or a palette without transparency), only exact black
// is dropped; a single 1 in any channel keeps the pixel. A palette with a transparent entry counts
// as having alpha, so its black stays.
INSTANTIATE_TEST_SUITE_P(
    Images, MaskTest,
    testing::Values(
        MaskCase{"AlphaBelowHalfIsTransparent", PngKind::kRgba,
                 {0x7FFF0000, 0x00123456, 0x01FFFFFF}, true, {0, 0, 0}},
        MaskCase{"AlphaFromHalfIsOpaque", PngKind::kRgba,
                 {0x80FF0000, 0xC000FF00, 0xFF0000FF}, true, {kRed, kGreen, kBlue}},
        MaskCase{"BlackWithFullAlphaStaysSolid", PngKind::kRgba,
                 {0xFF000000, 0x00000000}, true, {kBlack, 0}},
        MaskCase{"OpaqueRgbaKeepsAlphaRules", PngKind::kRgba,
                 {0xFF000000, 0xFFFFFFFF}, true, {kBlack, kWhite}},
        MaskCase{"PureBlackWithoutAlphaIsTransparent", PngKind::kRgb,
                 {0xFF000000, 0xFF010000, 0xFF000100, 0xFF000001, 0xFFFFFFFF}, false,
                 {0, 0xFF010000, 0xFF000100, 0xFF000001, kWhite}},
        MaskCase{"OpaquePaletteMasksBlack", PngKind::kPalette,
                 {0xFF000000, 0xFFFF0000}, false, {0, kRed}},
        MaskCase{"PaletteWithTransparencyKeepsBlack", PngKind::kPalette,
                 {0x0000FF00, 0xFF000000, 0x7F0000FF, 0x80FF0000}, true,
                 {0, kBlack, 0, kRed}}),
    CaseName());

TEST_F(ImageFilesTest, AnUndecodableFileIsReportedOnceAndLoadsAsNothing) {
  const std::string path = folder_.File("broken.png");
  // Bytes that are not a PNG at all.
  WriteBytes(path, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});

  testing::internal::CaptureStderr();
  const TImage first = LoadImage(path, -1);
  const TImage second = LoadImage(path, -1);
  const std::string report = testing::internal::GetCapturedStderr();

  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(report.find(path), std::string::npos) << report;
  // Two loads of the same broken file give a single line, so it is reported once.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

TEST_F(ImageFilesTest, AMissingFileDecodesEmptyAndSaysWhyWithoutAWord) {
  const std::string path = folder_.File("missing.png");
  testing::internal::CaptureStderr();
  std::string fault;
  const RawPixels raw = DecodePng(path, fault);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  EXPECT_EQ(raw.width, 0);
  EXPECT_TRUE(raw.argb.empty());
  // A missing file is no decoding error: nothing is printed, and the reason goes back through
  // fault.
  EXPECT_EQ(fault, "not readable");
}

// Every load of a file with the same cutting shares one decoding until Reset.
TEST_F(ImageFilesTest, DecodesEachFileOncePerRun) {
  const std::string path = folder_.File("cells.png");
  WritePng(path, PngKind::kRgb, 2, 1, {kRed, kGreen});
  const TImage whole = LoadImage(path, -1);
  const TImage cells = LoadAnimImage(path, 1, 1, 0, 2, -1);
  // Loads with the same arguments return the very same image. A different first cell gives a
  // different one.
  EXPECT_EQ(LoadImage(path, -1), whole);
  EXPECT_EQ(LoadAnimImage(path, 1, 1, 0, 2, -1), cells);
  EXPECT_NE(LoadAnimImage(path, 1, 1, 1, 1, -1), cells);
  EXPECT_EQ(whole->frames, 1);
  EXPECT_EQ(cells->frames, 2);

  // The file is rewritten, yet the earlier decoding is still returned until headless::Reset drops
  // it.
  WritePng(path, PngKind::kRgb, 2, 1, {kBlue, kBlue});
  EXPECT_EQ(LoadImage(path, -1)->pixels, (std::vector<uint32_t>{kRed, kGreen}));
  headless::Reset();
  EXPECT_EQ(LoadImage(path, -1)->pixels, (std::vector<uint32_t>{kBlue, kBlue}));
}

// --- Cutting a strip ---------------------------------------------------------

struct CutCase {
  const char* name;
  int cellWidth;
  int cellHeight;
  int firstCell;
  int cellCount;
  std::vector<int> cellsTaken;  // cells of the 3 x 2 grid, empty when nothing fits
};

class CutTest : public ImageFilesTest, public testing::WithParamInterface<CutCase> {};

// A 6 x 4 picture of 3 x 2 cells of 2 x 2 pixels, cell k in colour k + 1.
TEST_P(CutTest, CutsCellsLeftToRightThenRowAfterRow) {
  const CutCase& c = GetParam();
  std::vector<uint32_t> grid;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Cell number is y / 2 * 3 + x / 2. For x = 3, y = 2 that is 3 + 1 = cell 4, coloured 5.
      // Adding 1 keeps every cell off pure black, which an RGB picture would mask to transparent.
      grid.push_back(kBlack | static_cast<uint32_t>(y / 2 * 3 + x / 2 + 1));
    }
  }
  const std::string path = folder_.File("grid.png");
  WritePng(path, PngKind::kRgb, 6, 4, grid);

  testing::internal::CaptureStderr();
  const TImage image =
      LoadAnimImage(path, c.cellWidth, c.cellHeight, c.firstCell, c.cellCount, -1);
  const std::string report = testing::internal::GetCapturedStderr();
  // A cutting that does not fit gives no image and a report naming the file.
  if (c.cellsTaken.empty()) {
    EXPECT_EQ(image, nullptr);
    EXPECT_NE(report.find(path), std::string::npos) << report;
    return;
  }
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(report, "");
  EXPECT_EQ(image->name, path);
  EXPECT_EQ(image->width, c.cellWidth);
  EXPECT_EQ(image->height, c.cellHeight);
  ASSERT_EQ(image->frames, static_cast<int>(c.cellsTaken.size()));
  for (int frame = 0; frame < image->frames; ++frame) {
    const uint32_t* pixels = image->Frame(frame);
    // Cell k is expected in colour k + 1, matching how the grid was filled.
    const auto expected = kBlack | static_cast<uint32_t>(c.cellsTaken[frame] + 1);
    for (int i = 0; i < c.cellWidth * c.cellHeight; ++i) {
      ASSERT_EQ(pixels[i], expected) << "frame " << frame << " pixel " << i;
    }
  }
}

// Cells run along a row and then on to the next: first 2, count 3 takes 2, 3, 4. Asking past the
// sixth cell fails whole rather than giving fewer cells: 4 + 3 = 7 > 6. Four-wide cells fit once
// per 6-wide row, so only 2 exist and asking for 3 fails.
INSTANTIATE_TEST_SUITE_P(
    Images, CutTest,
    testing::Values(CutCase{"AllCells", 2, 2, 0, 6, {0, 1, 2, 3, 4, 5}},
                    CutCase{"AcrossTheRowEnd", 2, 2, 2, 3, {2, 3, 4}},
                    CutCase{"LastCellOnly", 2, 2, 5, 1, {5}},
                    CutCase{"OneCellTooMany", 2, 2, 4, 3, {}},
                    CutCase{"StartBeyondTheCells", 2, 2, 6, 1, {}},
                    CutCase{"NegativeFirstCell", 2, 2, -1, 2, {}},
                    CutCase{"NoCells", 2, 2, 0, 0, {}},
                    CutCase{"CellWiderThanThePicture", 7, 2, 0, 1, {}},
                    CutCase{"ZeroWidthCells", 0, 2, 0, 1, {}},
                    CutCase{"LeftoverColumnsMakeNoCell", 4, 2, 0, 3, {}}),
    CaseName());

// Cells of 4 x 1 in a picture 6 wide leave its last two columns unused: the
// second cell is the start of the second row.
TEST_F(ImageFilesTest, CellsThatDoNotFillARowLeaveTheRestUnused) {
  const std::string path = folder_.File("wide.png");
  WritePng(path, PngKind::kRgb, 6, 2, {kRed, kRed, kRed, kRed, kGreen, kGreen,  //
                                       kBlue, kBlue, kBlue, kBlue, kGreen, kGreen});
  // Only the first four columns of each row form a cell, so frame 0 is the top row's RRRR and
  // frame 1 the bottom row's BBBB. The GG columns are skipped.
  const TImage image = LoadAnimImage(path, 4, 1, 0, 2, -1);
  ASSERT_NE(image, nullptr);
  // Frames lie one after another in pixels, so rows of 4 show one frame per row here.
  EXPECT_EQ(AsRows(image->pixels, 4), (std::vector<std::string>{"RRRR", "BBBB"}));
}

// --- Collision -----------------------------------------------------------------

enum class Shape { kBlock, kRing, kStrip, kNone };

struct CollideCase {
  const char* name;
  Shape a;
  int ax, ay, aframe;
  Shape b;
  int bx, by, bframe;
  bool overlap;
};

class CollideTest : public testing::TestWithParam<CollideCase> {
 protected:
  // kNone gives a null image, to check that a missing image never collides.
  TImage Of(Shape shape) const {
    switch (shape) {
      case Shape::kBlock: return block_;
      case Shape::kRing: return ring_;
      case Shape::kStrip: return strip_;
      case Shape::kNone: break;
    }
    return nullptr;
  }

  const TImage block_ = Whole({"WWWW", "WWWW", "WWWW", "WWWW"});
  // Solid only in its middle: its transparent edge must never collide.
  const TImage ring_ = Whole({"....", ".WW.", ".WW.", "...."});
  // Frame 0 solid in its left column, frame 1 in its right column.
  const TImage strip_ = Strip({"W......W", "W......W", "W......W", "W......W"}, 4);
};

// Each case runs both ways, so the result must not depend on which image comes first.
TEST_P(CollideTest, OverlapsOnlyWhereSolidPixelsMeet) {
  const CollideCase& c = GetParam();
  EXPECT_EQ(ImagesCollide(Of(c.a), c.ax, c.ay, c.aframe, Of(c.b), c.bx, c.by, c.bframe),
            c.overlap);
  EXPECT_EQ(ImagesCollide(Of(c.b), c.bx, c.by, c.bframe, Of(c.a), c.ax, c.ay, c.aframe),
            c.overlap)
      << "with the images swapped";
}

using S = Shape;
// A 4x4 block at x covers x to x + 3, so blocks at 0 and 4 touch without sharing a pixel. The
// ring's solid middle is its columns 1 and 2: a ring at 3,3 is solid only at 4 and 5, past the
// block's 3. Strip frame 0 is solid at x 0, where a block at -3 ends. With INT_MAX - 3, x + 4
// would exceed INT_MAX. The expected overlap shows edges near the int limits must be handled
// without wrapping.
INSTANTIATE_TEST_SUITE_P(
    Images, CollideTest,
    testing::Values(
        CollideCase{"PartialOverlap", S::kBlock, 0, 0, 0, S::kBlock, 2, 1, 0, true},
        CollideCase{"CornerPixelsMeet", S::kBlock, 0, 0, 0, S::kBlock, 3, 3, 0, true},
        CollideCase{"TouchingSideBySide", S::kBlock, 0, 0, 0, S::kBlock, 4, 0, 0, false},
        CollideCase{"TouchingAboveAndBelow", S::kBlock, 0, 0, 0, S::kBlock, 0, 4, 0, false},
        CollideCase{"TouchingCorners", S::kBlock, 0, 0, 0, S::kBlock, 4, 4, 0, false},
        CollideCase{"SolidMiddleReachesTheBlock", S::kBlock, 0, 0, 0, S::kRing, 2, 2, 0, true},
        CollideCase{"OnlyTheTransparentEdgeOverlaps", S::kBlock, 0, 0, 0, S::kRing, 3, 3, 0,
                    false},
        CollideCase{"TransparentEdgesOverlapEachOther", S::kRing, 0, 0, 0, S::kRing, 2, 0, 0,
                    false},
        CollideCase{"SolidMiddlesMeet", S::kRing, 0, 0, 0, S::kRing, 1, 1, 0, true},
        CollideCase{"NegativePositionOverlaps", S::kBlock, -3, -3, 0, S::kBlock, 0, 0, 0, true},
        CollideCase{"NegativePositionTouches", S::kBlock, -4, 0, 0, S::kBlock, 0, 0, 0, false},
        CollideCase{"BothAboveTheWindow", S::kBlock, -10, -10, 0, S::kBlock, -7, -7, 0, true},
        CollideCase{"BothLeftOfTheWindowApart", S::kBlock, -10, -10, 0, S::kBlock, -6, -10, 0,
                    false},
        CollideCase{"NegativeBlockOnTransparentEdge", S::kRing, 0, 0, 0, S::kBlock, -3, -3, 0,
                    false},
        CollideCase{"StripFrameZeroLeftColumn", S::kStrip, 0, 0, 0, S::kBlock, -3, 0, 0, true},
        CollideCase{"StripFrameOneMissesOnTheLeft", S::kStrip, 0, 0, 1, S::kBlock, -3, 0, 0,
                    false},
        CollideCase{"StripFrameOneRightColumn", S::kStrip, 0, 0, 1, S::kBlock, 3, 0, 0, true},
        CollideCase{"StripFrameZeroMissesOnTheRight", S::kStrip, 0, 0, 0, S::kBlock, 3, 0, 0,
                    false},
        CollideCase{"StripFramePastTheLast", S::kStrip, 0, 0, 2, S::kBlock, 0, 0, 0, false},
        CollideCase{"NegativeFrame", S::kStrip, 0, 0, -1, S::kBlock, 0, 0, 0, false},
        CollideCase{"SingleImageSecondFrame", S::kBlock, 0, 0, 1, S::kBlock, 0, 0, 0, false},
        CollideCase{"NullImage", S::kNone, 0, 0, 0, S::kBlock, 0, 0, 0, false},
        CollideCase{"FarRightWithoutWrapping", S::kBlock, INT_MAX - 3, 0, 0, S::kBlock,
                    INT_MAX - 5, 0, 0, true},
        CollideCase{"OppositeEndsOfTheRange", S::kBlock, INT_MIN, 0, 0, S::kBlock, INT_MAX - 3,
                    0, 0, false}),
    CaseName());

// --- Drawing -------------------------------------------------------------------

struct ClipCase {
  const char* name;
  std::vector<std::string> image;
  int x;
  int y;
  std::vector<std::string> canvas;
};

class ClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, DrawsOnlyThePartInsideTheCanvas) {
  const ClipCase& c = GetParam();
  // A 4x3 canvas that starts black, as the untouched K cells show.
  SoftwareCanvas canvas(4, 3);
  const TImage image = Whole(c.image);
  canvas.Draw(image, c.x, c.y, 0);
  EXPECT_EQ(AsRows(canvas.Pixels(), canvas.Width()), c.canvas);
}

// A solid image is drawn row by row, one with clear pixels run by run: the
// edges of the canvas may cut a run, or fall just beside one.
const std::vector<std::string> kSolid = {"RG", "BW"};
// Five wide, with runs of solid pixels between transparent gaps. In the top row, RR lies at
// columns 0-1 and GG at 3-4.
const std::vector<std::string> kGaps = {"RR.GG", ".B.BW", "W.W.."};

// At x = -1 the first R falls off and the GG run lands on 2-3, giving "RKGG". At x = -2 the whole
// RR run is off, giving "KGGK". At x = 0 the canvas ends at column 3, so only one G of GG shows.
// At x = 1, GG starts at 4, just past the edge. FarOutside and RunsFarOutside put positions at the
// int limits, where adding the image's size would overflow.
INSTANTIATE_TEST_SUITE_P(
    Images, ClipTest,
    testing::Values(ClipCase{"Inside", kSolid, 1, 1, {"KKKK", "KRGK", "KBWK"}},
                    ClipCase{"OverTheTopLeftCorner", kSolid, -1, -1, {"WKKK", "KKKK", "KKKK"}},
                    ClipCase{"OverTheBottomRightCorner", kSolid, 3, 2, {"KKKK", "KKKK", "KKKR"}},
                    ClipCase{"OverTheLeftEdge", kSolid, -1, 0, {"GKKK", "WKKK", "KKKK"}},
                    ClipCase{"JustPastTheRightEdge", kSolid, 4, 0, {"KKKK", "KKKK", "KKKK"}},
                    ClipCase{"JustAboveTheTop", kSolid, 0, -2, {"KKKK", "KKKK", "KKKK"}},
                    ClipCase{"FarOutside", kSolid, INT_MIN, INT_MAX, {"KKKK", "KKKK", "KKKK"}},
                    ClipCase{"RunsInside", kGaps, 1, 1, {"KKKK", "KRRK", "KKBK"}},
                    ClipCase{"LeftEdgeCutsARun", kGaps, -1, 0, {"RKGG", "BKBW", "KWKK"}},
                    ClipCase{"RunEndsAtTheLeftEdge", kGaps, -2, 0, {"KGGK", "KBWK", "WKKK"}},
                    ClipCase{"RightEdgeCutsARun", kGaps, 0, 0, {"RRKG", "KBKB", "WKWK"}},
                    ClipCase{"RunStartsAtTheRightEdge", kGaps, 1, 0, {"KRRK", "KKBK", "KWKW"}},
                    ClipCase{"OneRunPastBothEdges", {"BGGGGR"}, -1, 2, {"KKKK", "KKKK", "GGGG"}},
                    ClipCase{"RunsFarOutside", kGaps, INT_MAX, INT_MIN, {"KKKK", "KKKK", "KKKK"}}),
    CaseName());

TEST(CanvasTest, LaterDrawingsLieOverEarlierOnesExceptWhereTransparent) {
  SoftwareCanvas canvas(3, 3);
  const TImage red = Whole({"RRR", "RRR", "RRR"});
  const TImage blueMiddle = Whole({"...", ".B.", "..."});
  const TImage solidBlackCorner = Whole({"K..", "...", "..."});
  canvas.Draw(red, 0, 0, 0);
  canvas.Draw(blueMiddle, 0, 0, 0);
  canvas.Draw(solidBlackCorner, 0, 0, 0);
  // The black corner is solid because the picture has alpha, so it covers the red. The blue
  // image's transparent pixels leave the red beneath.
  EXPECT_EQ(AsRows(canvas.Pixels(), 3), (std::vector<std::string>{"KRR", "RBR", "RRR"}));

  canvas.Clear();
  EXPECT_EQ(AsRows(canvas.Pixels(), 3), (std::vector<std::string>{"KKK", "KKK", "KKK"}));
}

TEST(CanvasTest, DrawsAStripFrameAndIgnoresMissingOnes) {
  SoftwareCanvas canvas(4, 1);
  const TImage strip = Strip({"RGBW"}, 2);
  canvas.Draw(strip, 0, 0, 1);
  canvas.Draw(strip, 2, 0, 2);
  canvas.Draw(strip, 2, 0, -1);
  canvas.Draw(nullptr, 2, 0, 0);
  // Frame 1 of the RGBW strip is BW, drawn at 0. Frames 2 and -1 do not exist and nullptr draws
  // nothing, so columns 2 and 3 stay black.
  EXPECT_EQ(AsRows(canvas.Pixels(), 4), (std::vector<std::string>{"BWKK"}));
}

// The canvas paints lazily, row by row, only what differs from its last
// paint: looking at the pixels between two drawings must never change them.
struct RepaintCase {
  const char* name;
  std::function<void(SoftwareCanvas&)> before;  // then the pixels are looked at
  std::function<void(SoftwareCanvas&)> after;
  std::vector<std::pair<int, int>> changedRows;  // painted anew by after: (first, count)
};

class RepaintTest : public testing::TestWithParam<RepaintCase> {};

// Two canvases get the same drawings, but only one is looked at in between. Their final pixels
// must match, and the looked-at canvas must report just the rows listed as painted anew.
TEST_P(RepaintTest, LookingBetweenDrawingsChangesNothing) {
  const RepaintCase& c = GetParam();
  SoftwareCanvas looked(4, 4);
  c.before(looked);
  // Looking makes the canvas paint. TakeChangedRows then empties its record, so the rows taken at
  // the end come only from after.
  looked.Pixels();
  looked.TakeChangedRows();
  c.after(looked);
  SoftwareCanvas unlooked(4, 4);
  c.before(unlooked);
  c.after(unlooked);
  EXPECT_EQ(AsRows(looked.Pixels(), 4), AsRows(unlooked.Pixels(), 4));
  EXPECT_EQ(looked.TakeChangedRows(), c.changedRows);
}

// Made once and shared across cases, so drawing the same image in the same place again can be seen
// as unchanged.
const TImage kSquare = Whole({"RG", "BW"});
const TImage kCorners = Whole({"K.", ".K"});
const TImage kTwoFrames = Strip({"RGBW"}, 2);

// The square at rows 1-2 moved to rows 2-3 gives rows 1 to 3 as {1, 3}. A sideways move changes
// both of its rows. AnEqualImageLoadedAgain builds new images with equal pixels and still expects
// rows 0-1 repainted: an image's identity, not its pixels, is what the canvas compares.
INSTANTIATE_TEST_SUITE_P(
    Images, RepaintTest,
    testing::Values(
        RepaintCase{"TheSamePictureAgain",
                    [](SoftwareCanvas& c) { c.Draw(kSquare, 1, 1, 0); },
                    [](SoftwareCanvas& c) {
                      c.Clear();
                      c.Draw(kSquare, 1, 1, 0);
                    },
                    {}},
        RepaintCase{"MovedDownOneRow",
                    [](SoftwareCanvas& c) { c.Draw(kSquare, 1, 1, 0); },
                    [](SoftwareCanvas& c) {
                      c.Clear();
                      c.Draw(kSquare, 1, 2, 0);
                    },
                    {{1, 3}}},
        RepaintCase{"MovedSidewaysOnly",
                    [](SoftwareCanvas& c) { c.Draw(kSquare, 0, 0, 0); },
                    [](SoftwareCanvas& c) {
                      c.Clear();
                      c.Draw(kSquare, 1, 0, 0);
                    },
                    {{0, 2}}},
        RepaintCase{"AnotherFrameInTheSamePlace",
                    [](SoftwareCanvas& c) { c.Draw(kTwoFrames, 0, 3, 0); },
                    [](SoftwareCanvas& c) {
                      c.Clear();
                      c.Draw(kTwoFrames, 0, 3, 1);
                    },
                    {{3, 1}}},
        RepaintCase{"TheSameDrawingsInTheOtherOrder",
                    [](SoftwareCanvas& c) {
                      c.Draw(kSquare, 0, 0, 0);
                      c.Draw(kCorners, 0, 0, 0);
                    },
                    [](SoftwareCanvas& c) {
                      c.Clear();
                      c.Draw(kCorners, 0, 0, 0);
                      c.Draw(kSquare, 0, 0, 0);
                    },
                    {{0, 2}}},
        RepaintCase{"DrawnOverWithoutAClear",
                    [](SoftwareCanvas& c) { c.Draw(kSquare, 0, 0, 0); },
                    [](SoftwareCanvas& c) { c.Draw(kCorners, 0, 1, 0); },
                    {{1, 2}}},
        RepaintCase{"ClearedAfterALook",
                    [](SoftwareCanvas& c) { c.Draw(kSquare, 2, 2, 0); },
                    [](SoftwareCanvas& c) { c.Clear(); },
                    {{2, 2}}},
        RepaintCase{"AnEqualImageLoadedAgainIsRepainted",
                    [](SoftwareCanvas& c) { c.Draw(Whole({"RG", "BW"}), 0, 0, 0); },
                    [](SoftwareCanvas& c) {
                      c.Clear();
                      c.Draw(Whole({"RG", "BW"}), 0, 0, 0);
                    },
                    {{0, 2}}}),
    CaseName());

// Whatever is drawn where, the canvas shows what painting each picture
// plainly shows. What a drawing puts on a row is known by its image's serial
// number, its place and its frame: these rows put each at the serial number
// of another, or of its own, where parts that merely cancel would make two
// drawings look the same to the canvas.
struct PlainCase {
  const char* name;
  // Each inner list is one picture: the canvas is cleared, these drawings are made, and the result
  // is compared.
  std::vector<std::vector<PlacedFrame>> pictures;  // each drawn after a clear, then looked at
};

class PlainPaintTest : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainPaintTest, TheCanvasShowsEveryPictureAsAPlainPaintDoes) {
  const PlainCase& c = GetParam();
  constexpr int kWidth = kGlyphWidth;
  // The height is grown to the lowest bottom edge of any drawing, so every case's drawings fit. A
  // case with no drawings still gets one row.
  int height = 1;
  for (const auto& picture : c.pictures) {
    for (const PlacedFrame& drawing : picture) {
      height = std::max(height, drawing.y + drawing.image->height);
    }
  }
  SoftwareCanvas canvas(kWidth, height);
  for (size_t shown = 0; shown < c.pictures.size(); ++shown) {
    SCOPED_TRACE("picture " + std::to_string(shown + 1));
    canvas.Clear();
    for (const PlacedFrame& d : c.pictures[shown]) canvas.Draw(*d.image, d.x, d.y, d.frame);
    // PaintPlainly is given the same drawings and serves as the reference for what the picture
    // should look like.
    EXPECT_EQ(AsRows(canvas.Pixels(), kWidth),
              AsRows(PaintPlainly(kWidth, height, c.pictures[shown]), kWidth));
  }
}

// Made one right after another, so that their serial numbers follow each
// other and each drawn at a neighbour's serial number shares rows with it.
const Image& kFont = FontImage();
const TImage kTwoFramesAfterTheFont = Strip({"RGBW", "RGBW"}, 2);
const TImage kRedBlock = Whole({"RR", "RR", "RR"});
const TImage kGreenBlock = Whole({"GG", "GG", "GG"});

// Turns an image's serial number into a row, so a drawing can be placed at y equal to a serial
// number.
int SerialRow(const Image& image) { return static_cast<int>(image.serial); }
// Font frames start at character 32, so '!' (33) is frame 1.
constexpr int kExclamationMark = '!' - 32;  // its frame of the font

// In the first case the empty third picture must remove what the second drew at the block's own
// serial row. The font and the strip are made one after the other, so each can be drawn at the
// other's serial row with the same frame.
INSTANTIATE_TEST_SUITE_P(
    Images, PlainPaintTest,
    testing::Values(
        PlainCase{"AnImageOnTheRowOfItsOwnSerialShowsAndGoes",
                  {{{kRedBlock.get(), 0, SerialRow(*kRedBlock) + 1, 0}},
                   {{kRedBlock.get(), 0, SerialRow(*kRedBlock), 0}},
                   {}}},
        PlainCase{"TwoImagesEachOnTheOthersSerialRow",
                  {{{kRedBlock.get(), 0, SerialRow(*kGreenBlock), 0}},
                   {{kGreenBlock.get(), 0, SerialRow(*kRedBlock), 0}}}},
        PlainCase{"AGlyphAndAFrameEachOnTheOthersSerialRow",
                  {{{kTwoFramesAfterTheFont.get(), 0, SerialRow(kFont), kExclamationMark}},
                   {{&kFont, 0, SerialRow(*kTwoFramesAfterTheFont), kExclamationMark}}}},
        PlainCase{"AGlyphAndAFrameEachOnItsOwnSerialRow",
                  {{{kTwoFramesAfterTheFont.get(), 0, SerialRow(*kTwoFramesAfterTheFont),
                     kExclamationMark}},
                   {{&kFont, 0, SerialRow(kFont), kExclamationMark}}}}),
    CaseName());

TEST_F(ImageFilesTest, HeadlessWindowDrawsLogsAndShowsAtFlip) {
  const std::string path = folder_.File("dot.png");
  WritePng(path, PngKind::kRgba, 1, 1, {kRed});
  // A 3-wide, 2-high headless window, as the rows compared below show.
  Graphics(3, 2, 0, 60, 0);

  const TImage dot = LoadImage(path, -1);
  DrawImage(dot, 2, 1, 0);
  DrawImage(nullptr, 0, 0, 0);
  DrawImage(dot, -1, 0, 0);
  using Call = headless::DrawCall;
  // A null image is not logged. A dot drawn at -1 is logged though it lands nowhere on the back
  // buffer.
  EXPECT_EQ(headless::Drawn(),
            (std::vector<Call>{{Call::kImage, path, 2, 1, 0}, {Call::kImage, path, -1, 0, 0}}));
  EXPECT_EQ(AsRows(headless::BackBuffer(), 3), (std::vector<std::string>{"KKK", "KKR"}));
  // Nothing shows until Flip: the shown picture stays black while the back buffer holds the dot.
  EXPECT_EQ(AsRows(headless::ShownPicture(), 3), (std::vector<std::string>{"KKK", "KKK"}));

  Flip(-1);
  EXPECT_EQ(headless::ShownPicture(), headless::BackBuffer());
  Cls();
  EXPECT_TRUE(headless::Drawn().empty());
  EXPECT_EQ(AsRows(headless::BackBuffer(), 3), (std::vector<std::string>{"KKK", "KKK"}));
  // Cls empties the log and the back buffer, but the shown picture keeps what the last Flip
  // showed.
  EXPECT_EQ(AsRows(headless::ShownPicture(), 3), (std::vector<std::string>{"KKK", "KKR"}));
}

}  // namespace
