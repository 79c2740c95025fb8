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
  // 0xFFRRGGBB, row after row; stays at the same address for the canvas's life.
  const std::vector<uint32_t>& Pixels() const;
  // Exchanges the pixels with a picture of the canvas's size, without copying.
  void SwapPixels(std::vector<uint32_t>& picture);

 private:
  void FillBlackRows() const;
  int width_;
  int height_;
  // A clear only marks every row black, and a row is filled when it is
  // next drawn on or looked at: a picture that covers the whole canvas, as
  // the game's backgrounds do, then costs no fill at all.
  mutable std::vector<uint32_t> pixels_;
  mutable std::vector<bool> rowBlack_;
  mutable bool anyRowBlack_ = false;
};
