// The software picture that every backend draws into: the headless backend
// keeps it, the real one shows it in its window.
//
// A game redraws its whole picture every pass, though from one pass to the
// next most rows come out the same. So drawing only notes what is drawn,
// with a fingerprint per row of everything drawn across it since the clear,
// and the pixels are painted when they are looked at: only the rows whose
// fingerprint differs from the one they were last painted with, from black
// after a clear, else over what they show.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "image.h"

class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height);
  void Clear();  // black
  // Solid pixels of the frame, opaque, clipped to the canvas; a null image
  // or a frame out of range draws nothing. The canvas holds on to the image
  // until it is painted.
  void Draw(std::shared_ptr<const Image> image, int x, int y, int frame);
  // The same, for an image that lives as long as the program (the font).
  void Draw(const Image& image, int x, int y, int frame);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xFFRRGGBB, row after row, at the same address for the canvas's life.
  const std::vector<uint32_t>& Pixels() const;
  // Bands of rows (first row, row count) that were painted anew since the
  // last call, top to bottom: where the pixels may differ from what the
  // previous call's caller saw.
  std::vector<std::pair<int, int>> TakeChangedRows();

 private:
  struct Drawing {
    std::shared_ptr<const Image> image;
    int x;
    int y;
    int frame;
    int top;  // the canvas rows it covers
    int bottom;
  };
  void Note(std::shared_ptr<const Image> image, int x, int y, int frame);
  void Paint() const;
  void PaintRow(int row, bool fromBlack) const;

  int width_;
  int height_;
  mutable std::vector<Drawing> drawings_;  // since the last clear or paint, in order
  std::vector<uint64_t> fingerprint_;     // of each row's drawings since the last clear
  mutable std::vector<uint32_t> pixels_;
  mutable std::vector<uint64_t> painted_;  // the fingerprint each row was painted with
  mutable std::vector<bool> changed_;      // painted since the last TakeChangedRows
  mutable bool unpainted_ = false;         // drawn or cleared since the last paint
  mutable bool cleared_ = false;           // since the last paint
};
