// Counts the openings of one file from the watch's start, so that a test can
// tell a file the game never opened from one it opened and left unchanged.
// Linux tells a watcher of every opening. Windows tells no one of an
// opening: there the watch counts what it can see, a change of the file's
// write time or size, and so tells a file the game never wrote from one it
// wrote. The game's code is the same on both; the Linux run checks the
// openings themselves.
#pragma once

#include <memory>
#include <string>

class OpenWatch {
 public:
  explicit OpenWatch(const std::string& path);
  ~OpenWatch();
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  int Openings();

 private:
  struct Watched;
  std::unique_ptr<Watched> watched_;
};
