#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "files.h"
#include "platform.h"
#include "report.h"

namespace {

// A file that cannot be written may hold the player's record, so the player
// hears of it; but once, as a game may write the same file many times a
// second. Keyed by the full path: the same relative name in another folder
// is another file.
void ReportFailedWrite(const std::string& path, int error) {
  static std::set<std::string> reported;
  std::error_code ignored;
  if (!reported.insert(std::filesystem::absolute(path, ignored).string()).second) return;
  Report("cannot write " + path + ": " + std::strerror(error));
}

}  // namespace

// An open file. C streams that both read and write must be repositioned
// between a read and a following write (and back), so the stream remembers
// which it did last.
struct Stream {
  enum class Access { kNone, kRead, kWrite };

  Stream(std::FILE* opened, std::string opened_path) : file(opened), path(std::move(opened_path)) {}
  ~Stream() { Close(); }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Written bytes may wait in the buffer until here, so a full disk may
  // show only now.
  void Close() {
    if (file == nullptr) return;
    if (std::fclose(file) != 0 && written) ReportFailedWrite(path, errno);
    file = nullptr;
  }
  void TurnTo(Access next) {
    if (last != Access::kNone && last != next) std::fseek(file, 0, SEEK_CUR);
    last = next;
  }

  std::FILE* file;
  std::string path;
  Access last = Access::kNone;
  bool written = false;
};

namespace {

TStream Open(const std::string& path, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) return nullptr;
  return std::make_shared<Stream>(file, path);
}

// Each way of opening to write has one failure that is its documented
// answer rather than a fault: OpenFile finds no file, NewFile finds one.
TStream OpenToWrite(const std::string& path, const char* mode, int answered) {
  TStream stream = Open(path, mode);
  if (stream == nullptr && errno != answered) ReportFailedWrite(path, errno);
  return stream;
}

}  // namespace

TStream ReadFile(const std::string& path) { return Open(path, "rb"); }

TStream OpenFile(const std::string& path, int readable, int writeable) {
  // "r+b" is the only standard mode that writes without creating or
  // truncating; a file opened to write only is thus opened to read as well.
  if (writeable != 0) return OpenToWrite(path, "r+b", ENOENT);
  if (readable != 0) return Open(path, "rb");
  return nullptr;
}

// Windows' C library would write every byte 10 as 13 10 without this; other
// systems have no text mode.
#ifndef O_BINARY
#define O_BINARY 0
#endif

// fopen's "x" is not honoured by every C library (mingw's truncates the file
// that is there), so the file is made by open(), which fails when one exists.
TStream NewFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_BINARY, 0666);
  if (descriptor < 0) {
    if (errno != EEXIST) ReportFailedWrite(path, errno);
    return nullptr;
  }
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    ReportFailedWrite(path, errno);
    close(descriptor);
    return nullptr;
  }
  return std::make_shared<Stream>(file, path);
}

int ReadShort(const TStream& stream) {
  if (stream == nullptr || stream->file == nullptr) return 0;
  stream->TurnTo(Stream::Access::kRead);
  unsigned char bytes[2];
  if (std::fread(bytes, 1, 2, stream->file) != 2) return 0;
  return bytes[0] | bytes[1] << 8;
}

void WriteShort(const TStream& stream, int value) {
  if (stream == nullptr || stream->file == nullptr) return;
  stream->TurnTo(Stream::Access::kWrite);
  const auto bits = static_cast<unsigned>(value);
  const unsigned char bytes[2] = {static_cast<unsigned char>(bits & 0xFF),
                                  static_cast<unsigned char>(bits >> 8 & 0xFF)};
  stream->written = true;
  if (std::fwrite(bytes, 1, 2, stream->file) != 2) ReportFailedWrite(stream->path, errno);
}

void CloseFile(const TStream& stream) {
  if (stream != nullptr) stream->Close();
}

std::string PlainFileFault(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found || path.empty()) return "missing";
  if (status.type() == std::filesystem::file_type::directory) return "a folder";
  // A folder on the way that may not be searched hides what lies in it.
  if (error) return "not readable";
  if (status.type() != std::filesystem::file_type::regular) return "not a plain file";
  return "";
}

bool FileReadable(const std::string& path) {
  if (!PlainFileFault(path).empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// The build asks every C library for its 64-bit file positions.
static_assert(sizeof(off_t) == 8, "off_t must hold any file position (_FILE_OFFSET_BITS=64)");

std::optional<uint64_t> SizeOf(std::FILE* file) {
  if (fseeko(file, 0, SEEK_END) != 0) return std::nullopt;
  const off_t size = ftello(file);
  if (size < 0) return std::nullopt;
  return static_cast<uint64_t>(size);
}

bool SeekTo(std::FILE* file, uint64_t at) {
  return at <= static_cast<uint64_t>(std::numeric_limits<off_t>::max()) &&
         fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0;
}
