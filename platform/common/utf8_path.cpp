/*
 * Converts between UTF-8 std::string and std::filesystem::path by copying the bytes through
 * char8_t strings, so no narrow-encoding conversion applies.
 */
#include "utf8_path.h"

std::filesystem::path PathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string GenericUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}
