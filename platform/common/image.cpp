/*
 * Turns decoded pixels into images and tests them for overlap. MakeImage first checks with
 * CutFault that the cells fit, then copies each cell frame after frame, settling every pixel
 * through Masked. CutIntoRuns then records each row's solid runs and gives the image a new serial.
 * PixelsOverlap compares two settled frames only over the rectangle they share.
 */
#include "image.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace {

constexpr uint32_t kAlphaMask = 0xFF000000u;
constexpr uint32_t kHalfAlpha = 0x80u;

uint32_t Masked(uint32_t argb, bool hasAlpha) {
  // Alpha below 0x80 clears the whole pixel, and anything else gets full alpha: 0x7F123456 becomes
  // 0, while 0x80123456 becomes 0xFF123456.
  if (hasAlpha) return (argb >> 24) < kHalfAlpha ? 0 : (argb | kAlphaMask);
  // Without alpha of its own, the picture marks its transparent parts in black.
  return (argb & ~kAlphaMask) == 0 ? 0 : (argb | kAlphaMask);
}

bool FrameExists(const Image* image, int frame) {
  return image != nullptr && frame >= 0 && frame < image->frames;
}

}  // namespace

std::string CutFault(const RawPixels& raw, int cellWidth, int cellHeight, int firstCell,
                     int cellCount) {
  // Partial cells are dropped. A 100x40 picture with 32x16 cells gives 3 per row and 2 rows, so 6
  // cells. A cell size of zero or less gives no cells, so it always fails.
  const int cellsPerRow = cellWidth > 0 ? raw.width / cellWidth : 0;
  const int cellRows = cellHeight > 0 ? raw.height / cellHeight : 0;
  const int64_t cellsInPicture = int64_t{cellsPerRow} * cellRows;
  // The 64-bit sum keeps a firstCell + cellCount near the int limit from wrapping. For example,
  // firstCell 4 with count 3 fails against 6 cells, since 7 > 6.
  if (firstCell >= 0 && cellCount >= 1 && int64_t{firstCell} + cellCount <= cellsInPicture) {
    return "";
  }
  return "too small for " + std::to_string(cellCount) + " cells of " + std::to_string(cellWidth) +
         "x" + std::to_string(cellHeight) + " from cell " + std::to_string(firstCell) + " (" +
         std::to_string(raw.width) + "x" + std::to_string(raw.height) + " pixels)";
}

std::shared_ptr<Image> MakeImage(const std::string& name, const RawPixels& raw, int cellWidth,
                                 int cellHeight, int firstCell, int cellCount) {
  if (!CutFault(raw, cellWidth, cellHeight, firstCell, cellCount).empty()) return nullptr;
  // The division cannot be by zero here, because CutFault passing means at least one cell fits.
  const int cellsPerRow = raw.width / cellWidth;

  auto image = std::make_shared<Image>();
  image->name = name;
  image->width = cellWidth;
  image->height = cellHeight;
  image->frames = cellCount;
  image->pixels.reserve(static_cast<size_t>(cellWidth) * cellHeight * cellCount);
  for (int cell = firstCell; cell < firstCell + cellCount; ++cell) {
    // With 3 cells per row of 32x16, cell 4 starts at left 32 and top 16.
    const int left = cell % cellsPerRow * cellWidth;
    const int top = cell / cellsPerRow * cellHeight;
    for (int y = top; y < top + cellHeight; ++y) {
      const uint32_t* row = raw.argb.data() + static_cast<size_t>(y) * raw.width;
      for (int x = left; x < left + cellWidth; ++x) {
        image->pixels.push_back(Masked(row[x], raw.hasAlpha));
      }
    }
  }
  CutIntoRuns(*image);
  return image;
}

void CutIntoRuns(Image& image) {
  // The counter is atomic because the loading workers make images on several threads at once.
  // Pre-incrementing it makes the first serial 1.
  static std::atomic<uint64_t> lastSerial{0};
  image.serial = ++lastSerial;
  image.runs.clear();
  // This starts with 0, and each row pushes one entry, so there are frames * height + 1 entries.
  image.rowRunsBegin.assign(1, 0);
  image.frameWhollySolid.assign(static_cast<size_t>(image.frames), true);
  for (int frame = 0; frame < image.frames; ++frame) {
    const uint32_t* pixels = image.Frame(frame);
    for (int y = 0; y < image.height; ++y) {
      const uint32_t* row = pixels + static_cast<size_t>(y) * image.width;
      for (int x = 0; x < image.width;) {
        // Only alpha is tested, since settled pixels are all alpha or 0. One transparent pixel is
        // enough to stop the frame being drawn whole rows at a time.
        if ((row[x] & kAlphaMask) == 0) {
          image.frameWhollySolid[static_cast<size_t>(frame)] = false;
          ++x;
          continue;
        }
        const int start = x;
        while (x < image.width && (row[x] & kAlphaMask) != 0) ++x;
        image.runs.push_back(SolidRun{start, x - start});
      }
      image.rowRunsBegin.push_back(image.runs.size());
    }
  }
}

bool PixelsOverlap(const Image* a, int ax, int ay, int aframe, const Image* b, int bx, int by,
                   int bframe) {
  if (!FrameExists(a, aframe) || !FrameExists(b, bframe)) return false;
  // Wide arithmetic: positions far outside the window must not wrap around.
  const int64_t left = std::max<int64_t>(ax, bx);
  const int64_t right = std::min(int64_t{ax} + a->width, int64_t{bx} + b->width);
  const int64_t top = std::max<int64_t>(ay, by);
  const int64_t bottom = std::min(int64_t{ay} + a->height, int64_t{by} + b->height);
  if (left >= right || top >= bottom) return false;

  const uint32_t* aPixels = a->Frame(aframe);
  const uint32_t* bPixels = b->Frame(bframe);
  for (int64_t y = top; y < bottom; ++y) {
    // Each row starts at the shared left edge within its own frame. With a at x 10 and b at x 14,
    // a's row begins at column 4 and b's at column 0.
    const uint32_t* aRow = aPixels + (y - ay) * a->width + (left - ax);
    const uint32_t* bRow = bPixels + (y - by) * b->width + (left - bx);
    for (int64_t i = 0; i < right - left; ++i) {
      // A settled pixel is all alpha or nothing, so both are solid exactly
      // when their alphas have a bit in common.
      if ((aRow[i] & bRow[i] & kAlphaMask) != 0) return true;
    }
  }
  return false;
}
