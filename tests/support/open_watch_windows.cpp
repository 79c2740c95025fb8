/*
 * Stands in for opening counts on Windows by taking a snapshot of the file's last write time and
 * size at construction. Openings compares them with the file now and gives 1 if either differs,
 * else 0, so it never counts past 1. The snapshot is never renewed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "open_watch.h"

struct OpenWatch::Watched {
  std::filesystem::path path;
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
};

OpenWatch::OpenWatch(const std::string& path) : watched_(std::make_unique<Watched>()) {
  watched_->path = path;
  std::error_code error;
  watched_->written = std::filesystem::last_write_time(path, error);
  watched_->size = std::filesystem::file_size(path, error);
  if (error) ADD_FAILURE() << "cannot watch " << path;
}

OpenWatch::~OpenWatch() = default;

int OpenWatch::Openings() {
  std::error_code error;
  const bool changed =
      std::filesystem::last_write_time(watched_->path, error) != watched_->written ||
      std::filesystem::file_size(watched_->path, error) != watched_->size;
  // A failed query also counts as a change, so a file that has since been removed gives 1.
  return changed || error ? 1 : 0;
}
