#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files.h"
#include "image.h"

namespace {

// Ancillary chunks (text, colour profiles) that the game's pictures do not
// need are refused past these, so that a damaged file cannot make libpng
// hold on to much memory before the first pixel.
constexpr png_uint_32 kMostAncillaryChunks = 64;
constexpr png_alloc_size_t kLargestAncillaryChunk = 1 << 20;

constexpr std::array<png_byte, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A whole PNG ends with an empty IEND chunk, the same 12 bytes in every file.
constexpr std::array<png_byte, 12> kEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

png_uint_32 BigEndian(const png_byte* bytes) {
  return png_uint_32{bytes[0]} << 24 | png_uint_32{bytes[1]} << 16 | png_uint_32{bytes[2]} << 8 |
         bytes[3];
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// What libpng works on while it reads one file. libpng reports a failure by
// a long jump back into the function that set it up, so the steps that can
// fail live in small functions that make nothing with a destructor.
struct PngRead {
  explicit PngRead(std::FILE* opened) : file(opened) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
    if (png != nullptr) info = png_create_info_struct(png);
  }
  ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }
  PngRead(const PngRead&) = delete;
  PngRead& operator=(const PngRead&) = delete;

  static void OnError(png_structp png, png_const_charp message) {
    // The message may lie in a frame that the jump leaves.
    PngRead* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->error, sizeof read->error, "%s", message);
    png_longjmp(png, 1);
  }
  // Warnings are about ancillary chunks, which the picture does without.
  static void OnWarning(png_structp, png_const_charp) {}

  std::FILE* file;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char error[200] = "libpng cannot start";
  bool fileHasAlpha = false;
};

// Everything up to the first pixel, within the limits, with the reading set
// to give 8-bit RGBA whatever the file holds.
bool ReadHeaderAsRgba(PngRead& read) {
  if (read.info == nullptr) return false;
  if (setjmp(png_jmpbuf(read.png)) != 0) return false;
  png_init_io(read.png, read.file);
  png_set_user_limits(read.png, kLargestImageSide, kLargestImageSide);
  png_set_chunk_cache_max(read.png, kMostAncillaryChunks);
  png_set_chunk_malloc_max(read.png, kLargestAncillaryChunk);
  png_read_info(read.png, read.info);
  // An alpha channel and a tRNS chunk alike decide the mask.
  read.fileHasAlpha = (png_get_color_type(read.png, read.info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                      png_get_valid(read.png, read.info, PNG_INFO_tRNS) != 0;
  png_set_expand(read.png);  // palette and small greys to 8 bits, tRNS to alpha
  png_set_scale_16(read.png);
  png_set_gray_to_rgb(read.png);
  png_set_add_alpha(read.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(read.png);
  png_read_update_info(read.png, read.info);
  return true;
}

bool ReadRows(PngRead& read, png_bytepp rows) {
  if (setjmp(png_jmpbuf(read.png)) != 0) return false;
  // libpng only warns when the image data fails its own checksum or runs
  // on past the picture; data that changed is damaged, whatever it decodes to.
  png_set_benign_errors(read.png, 0);
  png_read_image(read.png, rows);
  png_read_end(read.png, nullptr);
  return true;
}

// What the first bytes say, before libpng sees the file: whether it is a PNG
// at all, and whether its picture is one the game would load.
std::string SignatureAndSizeFault(std::FILE* file) {
  std::array<png_byte, 24> head{};
  const size_t got = std::fread(head.data(), 1, head.size(), file);
  const bool isPng = got >= kSignature.size() &&
                     std::equal(kSignature.begin(), kSignature.end(), head.begin());
  if (!isPng) return "not a PNG image";
  if (got < head.size() || std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
    return "not a PNG image (no header chunk)";
  }
  const png_uint_32 width = BigEndian(&head[16]);
  const png_uint_32 height = BigEndian(&head[20]);
  if (width > kLargestImageSide || height > kLargestImageSide) {
    return "too large (" + std::to_string(width) + "x" + std::to_string(height) +
           " pixels, at most " + std::to_string(kLargestImageSide) + "x" +
           std::to_string(kLargestImageSide) + ")";
  }
  return "";
}

// Every chunk's length against the bytes left, before libpng reads the file:
// libpng allocates (and clears) what an ancillary chunk claims, up to 2 GB,
// before it finds that the file holds far less.
bool ChunksFitInFile(std::FILE* file) {
  constexpr uint64_t kFraming = 12;  // a chunk's length, type and checksum
  const std::optional<uint64_t> size = SizeOf(file);
  if (!size) return false;
  for (uint64_t at = kSignature.size(); at + kFraming <= *size;) {
    std::array<png_byte, 8> head{};
    if (!SeekTo(file, at) || std::fread(head.data(), 1, head.size(), file) != head.size()) {
      return false;
    }
    const uint64_t length = BigEndian(&head[0]);
    if (length > *size - at - kFraming) return false;
    if (std::equal(head.begin() + 4, head.end(), kEnd.begin() + 4)) break;
    at += kFraming + length;
  }
  return true;
}

bool EndsWithEndChunk(std::FILE* file) {
  std::array<png_byte, kEnd.size()> tail{};
  const std::optional<uint64_t> size = SizeOf(file);
  return size && *size >= tail.size() && SeekTo(file, *size - tail.size()) &&
         std::fread(tail.data(), 1, tail.size(), file) == tail.size() && tail == kEnd;
}

}  // namespace

std::string PngFault(const std::string& path) {
  if (std::string fault = PlainFileFault(path); !fault.empty()) return fault;
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return "not readable";
  if (std::string fault = SignatureAndSizeFault(file.get()); !fault.empty()) return fault;
  if (!ChunksFitInFile(file.get())) return "cut short";
  std::rewind(file.get());
  PngRead read(file.get());
  if (!ReadHeaderAsRgba(read)) return std::string("not a PNG image (") + read.error + ")";
  if (!EndsWithEndChunk(file.get())) return "cut short";
  return "";
}

RawPixels DecodePng(const std::string& path, std::string& fault) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    fault = "not readable";
    return RawPixels{};
  }
  if (fault = SignatureAndSizeFault(file.get()); !fault.empty()) return RawPixels{};
  if (!ChunksFitInFile(file.get())) {
    fault = "cut short";
    return RawPixels{};
  }
  std::rewind(file.get());
  PngRead read(file.get());
  if (!ReadHeaderAsRgba(read)) {
    fault = std::string("not a PNG image (") + read.error + ")";
    return RawPixels{};
  }
  const png_uint_32 width = png_get_image_width(read.png, read.info);
  const png_uint_32 height = png_get_image_height(read.png, read.info);
  // Left uninitialised: rows are written only as the image data comes, so a
  // header that promises more than the file holds costs only what it holds.
  const std::unique_ptr<png_byte[]> rgba(new png_byte[size_t{width} * height * 4]);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = &rgba[size_t{y} * width * 4];
  if (!ReadRows(read, rows.data())) {
    fault = std::string("damaged (") + read.error + ")";
    return RawPixels{};
  }
  RawPixels raw;
  raw.width = static_cast<int>(width);
  raw.height = static_cast<int>(height);
  raw.hasAlpha = read.fileHasAlpha;
  raw.argb.resize(size_t{width} * height);
  for (size_t i = 0; i < raw.argb.size(); ++i) {
    const png_byte* p = &rgba[i * 4];
    raw.argb[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  return raw;
}
