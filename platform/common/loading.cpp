// Loading images and sounds and testing images for overlap: the same for
// every backend, which adds only what it keeps beside the pixels and samples.
#include <string>
#include <vector>

#include "image.h"
#include "load_once.h"
#include "platform.h"
#include "report.h"
#include "sound.h"

namespace {

LoadOnce<Image> images;  // keyed by file and cutting: one file cut two ways is two images
LoadOnce<Sound> sounds;

}  // namespace

void ForgetLoadedFiles() {
  images.Forget();
  sounds.Forget();
}

TImage LoadImage(const std::string& path, int) {
  return images.Get(path, [&] {
    const RawPixels raw = DecodePng(path);
    return MakeImage(path, raw, raw.width, raw.height, 0, 1);
  });
}

TImage LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                     int cellCount, int) {
  const std::string key = path + "\ncells " + std::to_string(cellWidth) + " " +
                          std::to_string(cellHeight) + " " + std::to_string(firstCell) + " " +
                          std::to_string(cellCount);
  return images.Get(key, [&] {
    return MakeImage(path, DecodePng(path), cellWidth, cellHeight, firstCell, cellCount);
  });
}

bool ImagesCollide(const TImage& a, int ax, int ay, int aframe, const TImage& b, int bx, int by,
                   int bframe) {
  return PixelsOverlap(a.get(), ax, ay, aframe, b.get(), bx, by, bframe);
}

TSound LoadSound(const std::string& path, int) {
  return sounds.Get(path, [&] { return DecodeSound(path); });
}

bool GameFilesUsable(const std::vector<std::string>& images,
                     const std::vector<std::string>& sounds) {
  bool usable = true;
  const auto check = [&](const std::vector<std::string>& files, std::string (*fault)(const std::string&)) {
    for (const std::string& file : files) {
      const std::string why = fault(file);
      if (why.empty()) continue;
      Report("game file " + file + ": " + why);
      usable = false;
    }
  };
  check(images, PngFault);
  check(sounds, SoundFault);
  return usable;
}
