// Paths as UTF-8 text, whatever the system's own narrow encoding is. On
// Windows a path made from a std::string goes through the ANSI code page,
// which cannot hold every folder name a player may have; SDL hands out
// UTF-8, and document addresses are made of UTF-8.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& utf8);

// With '/' between its parts, on every system.
std::string GenericUtf8(const std::filesystem::path& path);
