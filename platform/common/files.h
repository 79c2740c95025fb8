// Whether a path names a file the program can read, and if not, why.
#pragma once

#include <string>

// Empty for a plain file; otherwise one of "missing", "a folder", "not a
// plain file", "not readable" (a folder on the way may not be searched).
// Whether the file itself opens is left to whoever opens it next, so that a
// check opens each file once.
std::string PlainFileFault(const std::string& path);

// A plain file that opens for reading.
bool FileReadable(const std::string& path);
