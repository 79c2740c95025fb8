#include "canvas.h"

#include <algorithm>

namespace {
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
}

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, kOpaqueBlack) {}

void SoftwareCanvas::Clear() { std::fill(pixels_.begin(), pixels_.end(), kOpaqueBlack); }

void SoftwareCanvas::Draw(const Image* image, int x, int y, int frame) {
  if (image == nullptr || frame < 0 || frame >= image->frames) return;
  // Wide arithmetic: a frame placed far outside must clip, not wrap around.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + image->width, width_);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + image->height, height_);
  const uint32_t* source = image->Frame(frame);
  for (int64_t row = top; row < bottom; ++row) {
    const uint32_t* from = source + (row - y) * image->width;
    uint32_t* to = pixels_.data() + row * width_;
    for (int64_t column = left; column < right; ++column) {
      const uint32_t pixel = from[column - x];
      if ((pixel & kOpaqueBlack) != 0) to[column] = kOpaqueBlack | pixel;
    }
  }
}
