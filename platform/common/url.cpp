#include "url.h"

#include <filesystem>

#include "files.h"
#include "report.h"
#include "utf8_path.h"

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

// "C:/..." as Windows paths begin.
bool StartsWithDrive(const std::string& path) {
  return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':';
}

}  // namespace

std::string DocumentAddress(const std::string& target, const std::string& workingDirectory) {
  if (HasScheme(target)) return target;
  std::filesystem::path path = PathFromUtf8(target);
  if (path.is_relative()) path = PathFromUtf8(workingDirectory) / path;
  const std::string full = GenericUtf8(path.lexically_normal());
  // A drive's colon stays as it is, after the slash that begins every
  // file address's path: "file:///C:/...".
  if (StartsWithDrive(full)) return "file:///" + full.substr(0, 2) + PercentEncoded(full.substr(2));
  return "file://" + PercentEncoded(full);
}

std::optional<std::string> OpenerArgument(const std::string& target) {
  if (HasScheme(target)) return target;
  if (!FileReadable(target)) {
    Report("cannot open the document " + target + ": no such file");
    return std::nullopt;
  }
  std::error_code error;
  return DocumentAddress(target, GenericUtf8(std::filesystem::current_path(error)));
}
