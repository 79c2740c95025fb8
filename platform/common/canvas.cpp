#include "canvas.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
}

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, kOpaqueBlack),
      rowBlack_(static_cast<size_t>(height_), false) {}

const std::vector<uint32_t>& SoftwareCanvas::Pixels() const {
  FillBlackRows();
  return pixels_;
}

void SoftwareCanvas::SwapPixels(std::vector<uint32_t>& picture) {
  FillBlackRows();
  picture.resize(pixels_.size(), kOpaqueBlack);
  pixels_.swap(picture);
}

void SoftwareCanvas::Clear() {
  std::fill(rowBlack_.begin(), rowBlack_.end(), true);
  anyRowBlack_ = true;
}

void SoftwareCanvas::FillBlackRows() const {
  if (!anyRowBlack_) return;
  anyRowBlack_ = false;
  for (size_t row = 0; row < rowBlack_.size(); ++row) {
    if (!rowBlack_[row]) continue;
    rowBlack_[row] = false;
    const auto start = pixels_.begin() + static_cast<ptrdiff_t>(row * width_);
    std::fill(start, start + width_, kOpaqueBlack);
  }
}

void SoftwareCanvas::Draw(const Image* image, int x, int y, int frame) {
  if (image == nullptr || frame < 0 || frame >= image->frames) return;
  // Wide arithmetic: a frame placed far outside must clip, not wrap around.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + image->width, width_);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + image->height, height_);
  if (left >= right) return;
  // Solid pixels are already opaque, so they are copied as they are.
  const uint32_t* source = image->Frame(frame);
  const bool whollySolid = image->frameWhollySolid[static_cast<size_t>(frame)];
  const bool coversRows = whollySolid && left == 0 && right == width_;
  for (int64_t row = top; row < bottom; ++row) {
    const int frameRow = static_cast<int>(row - y);
    const uint32_t* from = source + static_cast<size_t>(frameRow) * image->width;
    uint32_t* to = pixels_.data() + row * width_;
    if (anyRowBlack_ && rowBlack_[static_cast<size_t>(row)]) {
      rowBlack_[static_cast<size_t>(row)] = false;
      if (!coversRows) std::fill(to, to + width_, kOpaqueBlack);
    }
    // Copies canvas columns [begin, end) from the frame's row.
    const auto copy = [&](int64_t begin, int64_t end) {
      std::memcpy(to + begin, from + (begin - x),
                  static_cast<size_t>(end - begin) * sizeof(uint32_t));
    };
    if (whollySolid) {
      copy(left, right);
      continue;
    }
    const size_t rowIndex = image->RowIndex(frame, frameRow);
    for (size_t r = image->rowRunsBegin[rowIndex]; r < image->rowRunsBegin[rowIndex + 1]; ++r) {
      const int64_t runLeft = std::max<int64_t>(int64_t{x} + image->runs[r].start, left);
      const int64_t runRight =
          std::min<int64_t>(int64_t{x} + image->runs[r].start + image->runs[r].length, right);
      if (runLeft < runRight) copy(runLeft, runRight);
    }
  }
}
