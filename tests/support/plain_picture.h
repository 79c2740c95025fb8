// A picture painted the plain way: from black, every solid pixel of every
// drawing in turn. The canvas repaints only the rows it finds changed, and
// must still show exactly this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "image.h"

struct PlacedFrame {
  const Image* image;
  int x;
  int y;
  int frame;
};

inline std::vector<uint32_t> PaintPlainly(int width, int height,
                                          const std::vector<PlacedFrame>& drawings) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF000000u);
  for (const PlacedFrame& drawing : drawings) {
    const Image& image = *drawing.image;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const int64_t canvasX = int64_t{drawing.x} + x;
        const int64_t canvasY = int64_t{drawing.y} + y;
        if (canvasX < 0 || canvasX >= width || canvasY < 0 || canvasY >= height) continue;
        if (!image.Solid(drawing.frame, x, y)) continue;
        pixels[static_cast<size_t>(canvasY * width + canvasX)] =
            image.Frame(drawing.frame)[static_cast<size_t>(y) * image.width + x];
      }
    }
  }
  return pixels;
}

// Empty when the pictures are equal; else how many pixels differ and where
// the first one lies, as a picture of 360,000 pixels is no message to print.
inline std::string PictureDifference(const std::vector<uint32_t>& shown,
                                     const std::vector<uint32_t>& plain, int width) {
  if (shown.size() != plain.size()) return "pictures of different sizes";
  size_t differing = 0;
  std::ostringstream first;
  for (size_t at = 0; at < shown.size(); ++at) {
    if (shown[at] == plain[at]) continue;
    if (differing++ == 0) {
      first << "first at (" << at % static_cast<size_t>(width) << ", "
            << at / static_cast<size_t>(width) << "): shown 0x" << std::hex << shown[at]
            << ", painted plainly 0x" << plain[at];
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ, " + first.str();
}
