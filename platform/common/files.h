// Whether a path names a file the program can read, and if not, why.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// Empty for a plain file; otherwise one of "missing", "a folder", "not a
// plain file", "not readable" (a folder on the way may not be searched).
// Whether the file itself opens is left to whoever opens it next, so that a
// check opens each file once.
std::string PlainFileFault(const std::string& path);

// A plain file that opens for reading.
bool FileReadable(const std::string& path);

// An open file's length in bytes, and moving to a byte from its start. Both
// in 64 bits on every build: a 32-bit long would turn a length or a claimed
// size of 2 GB or more negative.
std::optional<uint64_t> SizeOf(std::FILE* file);
bool SeekTo(std::FILE* file, uint64_t at);
