// Decoded images as every backend holds them, and the rules they share:
// which pixels are solid, how frames are cut, and pixel-exact overlap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Pixels are 0xAARRGGBB. Loading settles the mask once: a pixel is either
// solid (alpha 0xFF) or transparent (the whole pixel 0), so drawing and
// collision never look at alpha again.
// Solid pixels side by side in one row of a frame, from column start on.
struct SolidRun {
  int start;
  int length;
};

struct Image {
  // Never copied: the serial number stands for the pixels, so no two images
  // may share one.
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  Image(Image&&) = default;

  std::string name;  // the file it came from, for messages and draw logs
  int width = 0;     // of one frame
  int height = 0;
  int frames = 0;
  std::vector<uint32_t> pixels;  // frame after frame, each row after row
  uint64_t serial = 0;           // different for every image made in a run, from 1 on

  // What drawing copies, found once by CutIntoRuns: the runs of every row
  // of every frame, row after row, and where each row's runs begin (one
  // entry more than there are rows, so row r's runs end where r + 1's begin).
  std::vector<SolidRun> runs;
  std::vector<size_t> rowRunsBegin;
  std::vector<bool> frameWhollySolid;  // drawn a whole row at a time

  bool Solid(int frame, int x, int y) const {
    return (pixels[(static_cast<size_t>(frame) * height + y) * width + x] >> 24) != 0;
  }
  const uint32_t* Frame(int frame) const {
    return pixels.data() + static_cast<size_t>(frame) * width * height;
  }
  size_t RowIndex(int frame, int y) const { return static_cast<size_t>(frame) * height + y; }

  // What a backend keeps beside the pixels (the real one: its textures).
  mutable std::shared_ptr<void> backendData;
};

// RGBA as a decoder gives it, before masking.
struct RawPixels {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;      // the file carries alpha or a transparent colour
  std::vector<uint32_t> argb;  // 0xAARRGGBB, row after row
};

// The widest and tallest picture loaded, far above any of the game's own: a
// file claiming more is refused from its header, before anything is
// allocated for its pixels.
constexpr int kLargestImageSide = 4096;

// Finds the runs of solid pixels of the settled pixels, for drawing, and
// gives the image its serial number; every way of making an image ends with it.
void CutIntoRuns(Image& image);

// PNG through libpng; an empty result (width 0) and why, in fault, when the
// file cannot be read or decoded, or its picture is larger than the limit.
// The reason starts with one of: not readable, not a PNG image, too large,
// damaged.
RawPixels DecodePng(const std::string& path, std::string& fault);

// Why DecodePng would refuse the file, judged from its header and its last
// bytes without decoding a pixel; empty when nothing is wrong there. The
// reason starts with one of: missing, not readable, a folder, not a plain
// file, not a PNG image, too large, cut short.
std::string PngFault(const std::string& path);

// Why MakeImage cannot cut these cells from the picture ("too small ...");
// empty when they fit.
std::string CutFault(const RawPixels& raw, int cellWidth, int cellHeight, int firstCell,
                     int cellCount);

// Applies the mask and cuts cellCount cells of cellWidth x cellHeight, left
// to right and row after row, starting at cell firstCell. Null when the cells
// do not fit in the picture (see CutFault). A whole picture is one cell of
// its own size.
std::shared_ptr<Image> MakeImage(const std::string& name, const RawPixels& raw, int cellWidth,
                                 int cellHeight, int firstCell, int cellCount);

// True when a solid pixel of frame aframe of a, placed with its top-left at
// (ax, ay), lies on a solid pixel of frame bframe of b at (bx, by). Null
// images and frames out of range overlap nothing.
bool PixelsOverlap(const Image* a, int ax, int ay, int aframe, const Image* b, int bx, int by,
                   int bframe);
