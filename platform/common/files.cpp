#include <cstdio>
#include <filesystem>

#include "files.h"
#include "platform.h"

// An open file. C streams that both read and write must be repositioned
// between a read and a following write (and back), so the stream remembers
// which it did last.
struct Stream {
  enum class Access { kNone, kRead, kWrite };

  explicit Stream(std::FILE* opened) : file(opened) {}
  ~Stream() { Close(); }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  void Close() {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
  }
  void TurnTo(Access next) {
    if (last != Access::kNone && last != next) std::fseek(file, 0, SEEK_CUR);
    last = next;
  }

  std::FILE* file;
  Access last = Access::kNone;
};

namespace {

TStream Open(const std::string& path, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) return nullptr;
  return std::make_shared<Stream>(file);
}

}  // namespace

TStream ReadFile(const std::string& path) { return Open(path, "rb"); }

TStream OpenFile(const std::string& path, int readable, int writeable) {
  // "r+b" is the only standard mode that writes without creating or
  // truncating; a file opened to write only is thus opened to read as well.
  if (writeable != 0) return Open(path, "r+b");
  if (readable != 0) return Open(path, "rb");
  return nullptr;
}

TStream NewFile(const std::string& path) { return Open(path, "wbx"); }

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
  std::fwrite(bytes, 1, 2, stream->file);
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
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "not readable";
  std::fclose(file);
  return "";
}
