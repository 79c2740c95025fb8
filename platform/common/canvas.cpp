#include "canvas.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint64_t kNothingDrawn = 0;
// Set in the fingerprint of every row with a drawing on it, so that no
// drawings, however they fall, make a row read as nothing drawn.
constexpr uint64_t kSomethingDrawn = 1;

// A 64-bit mix (splitmix64's finish) that spreads every input bit over the
// result, so that different drawings give unrelated fingerprints.
uint64_t Mix(uint64_t value) {
  value ^= value >> 30;
  value *= 0xBF58476D1CE4E5B9u;
  value ^= value >> 27;
  value *= 0x94D049BB133111EBu;
  return value ^ (value >> 31);
}

// Adds the next part to a fingerprint of the parts before it. Each part is
// mixed in after all earlier ones, so that equal parts cannot cancel out, and
// the same parts in another order or in each other's roles fingerprint as
// unrelated as any other drawings.
uint64_t Fold(uint64_t before, uint64_t part) { return Mix(before ^ part); }

// What a drawing puts on a row depends on nothing else than these: images
// never change once loaded, and each has a serial number of its own.
uint64_t DrawingId(const Image& image, int x, int y, int frame) {
  const uint64_t place = uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(y);
  return Fold(Fold(Mix(image.serial), place), static_cast<uint32_t>(frame));
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      fingerprint_(static_cast<size_t>(height_), kNothingDrawn),
      pixels_(static_cast<size_t>(width_) * height_, kOpaqueBlack),
      painted_(static_cast<size_t>(height_), kNothingDrawn),
      changed_(static_cast<size_t>(height_), false) {}

void SoftwareCanvas::Clear() {
  drawings_.clear();
  std::fill(fingerprint_.begin(), fingerprint_.end(), kNothingDrawn);
  cleared_ = true;
  unpainted_ = true;
}

void SoftwareCanvas::Draw(std::shared_ptr<const Image> image, int x, int y, int frame) {
  Note(std::move(image), x, y, frame);
}

void SoftwareCanvas::Draw(const Image& image, int x, int y, int frame) {
  // Not owned: an empty owner that points at the image.
  Note(std::shared_ptr<const Image>(std::shared_ptr<const Image>(), &image), x, y, frame);
}

void SoftwareCanvas::Note(std::shared_ptr<const Image> image, int x, int y, int frame) {
  if (image == nullptr || frame < 0 || frame >= image->frames) return;
  // Wide arithmetic: a frame placed far outside must clip, not wrap around.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + image->width, width_);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + image->height, height_);
  if (left >= right || top >= bottom) return;
  const uint64_t id = DrawingId(*image, x, y, frame);
  for (int64_t row = top; row < bottom; ++row) {
    uint64_t& print = fingerprint_[static_cast<size_t>(row)];
    print = Fold(print, id) | kSomethingDrawn;
  }
  drawings_.push_back(
      Drawing{std::move(image), x, y, frame, static_cast<int>(top), static_cast<int>(bottom)});
  unpainted_ = true;
}

const std::vector<uint32_t>& SoftwareCanvas::Pixels() const {
  Paint();
  return pixels_;
}

std::vector<std::pair<int, int>> SoftwareCanvas::TakeChangedRows() {
  Paint();
  std::vector<std::pair<int, int>> bands;
  for (int row = 0; row < height_; ++row) {
    if (!changed_[static_cast<size_t>(row)]) continue;
    changed_[static_cast<size_t>(row)] = false;
    if (!bands.empty() && bands.back().first + bands.back().second == row) {
      ++bands.back().second;
    } else {
      bands.emplace_back(row, 1);
    }
  }
  return bands;
}

void SoftwareCanvas::Paint() const {
  if (!unpainted_) return;
  unpainted_ = false;
  for (int row = 0; row < height_; ++row) {
    const size_t at = static_cast<size_t>(row);
    if (fingerprint_[at] == painted_[at]) continue;
    PaintRow(row, cleared_);
    painted_[at] = fingerprint_[at];
    changed_[at] = true;
  }
  // Without a clear, what is drawn next lands on these pixels as they are.
  drawings_.clear();
  cleared_ = false;
}

void SoftwareCanvas::PaintRow(int row, bool fromBlack) const {
  uint32_t* to = pixels_.data() + static_cast<size_t>(row) * width_;
  bool black = !fromBlack;
  for (const Drawing& drawing : drawings_) {
    if (row < drawing.top || row >= drawing.bottom) continue;
    const Image& image = *drawing.image;
    const int x = drawing.x;
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + image.width, width_);
    const bool whollySolid = image.frameWhollySolid[static_cast<size_t>(drawing.frame)];
    // A row covered whole by a solid frame needs no black under it.
    if (!black && !(whollySolid && left == 0 && right == width_)) {
      std::fill(to, to + width_, kOpaqueBlack);
    }
    black = true;
    // Solid pixels are already opaque, so they are copied as they are.
    const int frameRow = row - drawing.y;
    const uint32_t* from = image.Frame(drawing.frame) + static_cast<size_t>(frameRow) * image.width;
    // Copies canvas columns [begin, end) from the frame's row.
    const auto copy = [&](int64_t begin, int64_t end) {
      std::memcpy(to + begin, from + (begin - x),
                  static_cast<size_t>(end - begin) * sizeof(uint32_t));
    };
    if (whollySolid) {
      copy(left, right);
      continue;
    }
    const size_t rowIndex = image.RowIndex(drawing.frame, frameRow);
    for (size_t r = image.rowRunsBegin[rowIndex]; r < image.rowRunsBegin[rowIndex + 1]; ++r) {
      const int64_t runLeft = std::max<int64_t>(int64_t{x} + image.runs[r].start, left);
      const int64_t runRight =
          std::min<int64_t>(int64_t{x} + image.runs[r].start + image.runs[r].length, right);
      if (runLeft < runRight) copy(runLeft, runRight);
    }
  }
  if (!black) std::fill(to, to + width_, kOpaqueBlack);
}
