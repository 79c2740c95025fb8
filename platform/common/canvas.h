// The software picture that every backend draws into: the headless backend
// keeps it, the real one shows it in its window.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height);
  void Clear();  // black
  // Solid pixels of the frame, opaque, clipped to the canvas; a null image
  // or a frame out of range draws nothing.
  void Draw(const Image* image, int x, int y, int frame);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }  // 0xFFRRGGBB, row after row

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};
