// The PNG loader with its size limit and its mask rules, and the start-up
// check, on any bytes: whatever the check passes, the game's load takes, as
// a whole picture and cut as the explosion strip.
#include <string>

#include "fuzz_file.h"
#include "headless.h"
#include "image.h"
#include "platform.h"

namespace {

bool CheckPasses(const GameFile& file) {
  headless::Reset();
  return GameFilesUsable({file}) && GameFilesLoaded();
}

// The game's load of the file, with nothing kept from the check.
TImage LoadFresh(const GameFile& file) {
  headless::Reset();
  if (file.kind == GameFile::Kind::kImage) return LoadImage(file.path, -1);
  return LoadAnimImage(file.path, file.cellWidth, file.cellHeight, file.firstCell, file.cellCount,
                       -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FuzzFolder() + "/image.png";
  WriteFuzzFile(path, data, size);
  const GameFile whole{GameFile::Kind::kImage, path};
  const GameFile strip{GameFile::Kind::kCells, path, 31, 24, 0, 5};
  for (const GameFile& file : {whole, strip}) {
    if (CheckPasses(file)) FUZZ_CHECK(LoadFresh(file) != nullptr);
  }

  std::string fault;
  const RawPixels raw = DecodePng(path, fault);
  if (raw.width == 0) return 0;
  // What decodes passes the header check, and lies within the limit.
  const std::string headerFault = PngFault(path);
  FUZZ_CHECK(fault.empty());
  FUZZ_CHECK(headerFault.empty() || headerFault == "cut short");
  FUZZ_CHECK(raw.width <= kLargestImageSide && raw.height <= kLargestImageSide);
  FUZZ_CHECK(raw.argb.size() == size_t(raw.width) * size_t(raw.height));

  // As a whole picture and as the explosion strip is cut, every pixel ends
  // up either solid or wholly transparent.
  const auto wholeImage = MakeImage(path, raw, raw.width, raw.height, 0, 1);
  FUZZ_CHECK(wholeImage != nullptr);
  for (uint32_t pixel : wholeImage->pixels) FUZZ_CHECK(pixel == 0 || pixel >> 24 == 0xFF);
  const auto stripImage = MakeImage(path, raw, 31, 24, 0, 5);
  FUZZ_CHECK((stripImage != nullptr) == CutFault(raw, 31, 24, 0, 5).empty());
  if (stripImage != nullptr) {
    FUZZ_CHECK(stripImage->pixels.size() == size_t(31) * 24 * 5);
    for (int frame = 0; frame < 5; ++frame) {
      FUZZ_CHECK(PixelsOverlap(wholeImage.get(), 0, 0, 0, stripImage.get(), 0, 0, frame) ==
                 PixelsOverlap(stripImage.get(), 0, 0, frame, wholeImage.get(), 0, 0, 0));
    }
  }
  return 0;
}
