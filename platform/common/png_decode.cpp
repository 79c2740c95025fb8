#include <png.h>

#include <cstring>

#include "image.h"
#include "report.h"

RawPixels DecodePng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;

  RawPixels raw;
  if (png_image_begin_read_from_file(&png, path.c_str()) != 0) {
    // The format the file itself has: its alpha flag is set by an alpha
    // channel and by a tRNS chunk alike, which is what decides the mask.
    const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) != 0) {
      raw.width = static_cast<int>(png.width);
      raw.height = static_cast<int>(png.height);
      raw.hasAlpha = hasAlpha;
      raw.argb.resize(rgba.size() / 4);
      for (size_t i = 0; i < raw.argb.size(); ++i) {
        const png_byte* p = &rgba[i * 4];
        raw.argb[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
      }
      return raw;
    }
  }
  Report("cannot load the image " + path + ": " + png.message);
  png_image_free(&png);
  return raw;
}
