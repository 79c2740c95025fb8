// A folder of its own for each test's files, removed with everything in it.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fixture_files.h"

class TempFolder {
 public:
  TempFolder() : path_(FreshFolder("quorvane-test")) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Whether this process cannot open, in this mode, a file that has only
// these permissions. Root's capabilities pass over permissions (the test
// scripts run the suites without them, see scripts/without-privileges), and
// Windows has no permission that denies reading: a test of permissions has
// nothing to show there, and says why with one of the reasons below.
inline bool PermissionsDeny(std::filesystem::perms only, const char* mode) {
  const TempFolder folder;
  const std::string probe = folder.File("probe");
  std::FILE* made = std::fopen(probe.c_str(), "wb");
  if (made == nullptr) return false;
  std::fclose(made);
  std::filesystem::permissions(probe, only);
  std::FILE* opened = std::fopen(probe.c_str(), mode);
  if (opened != nullptr) std::fclose(opened);
  std::filesystem::permissions(probe, std::filesystem::perms::owner_all);
  return opened == nullptr;
}

// Whether this process cannot make a file in a folder that has only these
// permissions. Windows' read-only attribute leaves a folder open to new files.
inline bool FolderPermissionsDeny(std::filesystem::perms only) {
  const TempFolder folder;
  const std::string locked = folder.File("locked");
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, only);
  std::FILE* made = std::fopen((locked + "/probe").c_str(), "wb");
  if (made != nullptr) std::fclose(made);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  return made == nullptr;
}

inline constexpr char kNoUnreadableFileHere[] =
    "no permission keeps this process from reading a file here: it has root's capabilities, "
    "or the system (Windows) has no permission that denies reading";
inline constexpr char kNoReadOnlyFileHere[] =
    "no permission keeps this process from writing a file here: it has root's capabilities";
inline constexpr char kNoReadOnlyFolderHere[] =
    "no permission keeps this process from making a file in a folder here: it has root's "
    "capabilities, or the system (Windows) leaves a read-only folder open to new files";

// The C library's reason for not opening a folder to write, in its own
// words: Linux says "Is a directory", Windows "Permission denied".
inline std::string WhyAFolderCannotBeWritten(const std::string& folder) {
  errno = 0;
  if (std::FILE* opened = std::fopen(folder.c_str(), "r+b")) std::fclose(opened);
  return std::strerror(errno);
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
