// Whether a path names a file the program can read, and if not, why.
#pragma once

#include <string>

// Empty for a plain file that opens for reading; otherwise one of "missing",
// "a folder", "not a plain file", "not readable".
std::string PlainFileFault(const std::string& path);

inline bool FileReadable(const std::string& path) { return PlainFileFault(path).empty(); }
