#include "url.h"

#include <filesystem>

#include "files.h"
#include "report.h"

namespace {

// ASCII only, whatever the locale says of other bytes.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLetterOrDigit(char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }

bool IsSchemeCharacter(char c) { return IsLetterOrDigit(c) || c == '+' || c == '-' || c == '.'; }

// A scheme as web addresses write it: a letter, then letters, digits, '+',
// '-' or '.', then "://".
bool HasScheme(const std::string& target) {
  const size_t schemeEnd = target.find("://");
  if (schemeEnd == std::string::npos || schemeEnd == 0 || !IsLetter(target[0])) return false;
  for (size_t i = 1; i < schemeEnd; ++i) {
    if (!IsSchemeCharacter(target[i])) return false;
  }
  return true;
}

bool StaysLiteral(char c) {
  return IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

std::string PercentEncoded(const std::string& path) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  for (char byte : path) {
    if (StaysLiteral(byte)) {
      encoded += byte;
    } else {
      const auto c = static_cast<unsigned char>(byte);
      encoded += '%';
      encoded += kHexDigits[c >> 4];
      encoded += kHexDigits[c & 0x0F];
    }
  }
  return encoded;
}

}  // namespace

std::string DocumentAddress(const std::string& target, const std::string& workingDirectory) {
  if (HasScheme(target)) return target;
  std::filesystem::path path(target);
  if (path.is_relative()) path = std::filesystem::path(workingDirectory) / path;
  return "file://" + PercentEncoded(path.lexically_normal().generic_string());
}

std::optional<std::string> OpenerArgument(const std::string& target) {
  if (HasScheme(target)) return target;
  if (!FileReadable(target)) {
    Report("cannot open the document " + target + ": no such file");
    return std::nullopt;
  }
  std::error_code error;
  return DocumentAddress(target, std::filesystem::current_path(error).string());
}
