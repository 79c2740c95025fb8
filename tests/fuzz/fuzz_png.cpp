// The PNG loader with its size limit and its mask rules, and the header
// check of start-up, on any bytes.
#include <string>

#include "fuzz_file.h"
#include "image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FuzzFolder() + "/image.png";
  WriteFuzzFile(path, data, size);
  const std::string fault = PngFault(path);
  const RawPixels raw = DecodePng(path);
  if (raw.width == 0) return 0;
  // What loads passes the header check, and lies within the limit.
  FUZZ_CHECK(fault.empty() || fault == "cut short");
  FUZZ_CHECK(raw.width <= kLargestImageSide && raw.height <= kLargestImageSide);
  FUZZ_CHECK(raw.argb.size() == size_t(raw.width) * size_t(raw.height));

  // As a whole picture and as the explosion strip is cut, every pixel ends
  // up either solid or wholly transparent.
  const auto whole = MakeImage(path, raw, raw.width, raw.height, 0, 1);
  FUZZ_CHECK(whole != nullptr);
  for (uint32_t pixel : whole->pixels) FUZZ_CHECK(pixel == 0 || pixel >> 24 == 0xFF);
  const auto strip = MakeImage(path, raw, 31, 24, 0, 5);
  if (strip != nullptr) {
    FUZZ_CHECK(strip->pixels.size() == size_t(31) * 24 * 5);
    for (int frame = 0; frame < 5; ++frame) {
      FUZZ_CHECK(PixelsOverlap(whole.get(), 0, 0, 0, strip.get(), 0, 0, frame) ==
                 PixelsOverlap(strip.get(), 0, 0, frame, whole.get(), 0, 0, 0));
    }
  }
  return 0;
}
