// Image loading and collision, random numbers, the document opener and the
// program's end, for the real program.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "image.h"
#include "internal.h"
#include "load_once.h"
#include "platform.h"
#include "random.h"
#include "url.h"

namespace {

// Keyed by file and cutting, so the same file cut two ways is two images.
LoadOnce<Image>& Images() {
  static LoadOnce<Image> images;
  return images;
}

}  // namespace

TImage LoadImage(const std::string& path, int) {
  return Images().Get(path, [&] {
    const RawPixels raw = DecodePng(path);
    return MakeImage(path, raw, raw.width, raw.height, 0, 1);
  });
}

TImage LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                     int cellCount, int) {
  const std::string key = path + " cut " + std::to_string(cellWidth) + "x" +
                          std::to_string(cellHeight) + " from " + std::to_string(firstCell) +
                          " times " + std::to_string(cellCount);
  return Images().Get(key, [&] {
    return MakeImage(path, DecodePng(path), cellWidth, cellHeight, firstCell, cellCount);
  });
}

bool ImagesCollide(const TImage& a, int ax, int ay, int aframe, const TImage& b, int bx, int by,
                   int bframe) {
  return PixelsOverlap(a.get(), ax, ay, aframe, b.get(), bx, by, bframe);
}

double Rnd(double min, double max) {
  static RandomGenerator generator;
  return generator.Uniform(min, max);
}

int OpenURL(const std::string& url) {
  std::error_code error;
  const std::string address = DocumentAddress(url, std::filesystem::current_path(error).string());
  // A web address comes back unchanged; anything else is a local document,
  // and a browser opened on a missing file only shows an error page.
  if (address != url && !FileReadable(url)) {
    std::fprintf(stderr, "%s: cannot open the document %s: no such file\n", kProgramName,
                 url.c_str());
    return 0;
  }
  // SDL runs the desktop's opener with the address as its one argument, in
  // a grandchild that nothing waits for, so no zombie is left behind.
  return SDL_OpenURL(address.c_str()) == 0 ? 1 : 0;
}

void End(int status) {
  CloseAudio();
  CloseWindow();
  std::exit(status);
}
