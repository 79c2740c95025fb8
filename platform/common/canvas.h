// The software picture: what the headless backend draws into, and what the
// real backend's OpenGL picture must equal pixel for pixel.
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
