/*
 * Counts openings of one path on Linux through inotify. The constructor makes a non-blocking
 * inotify instance watching the path for IN_OPEN. Each call of Openings drains the queued events
 * into a running total kept in Watched, so it returns every opening since construction. A failed
 * setup adds a test failure but does not throw; later reads then fail and the count stays 0.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "open_watch.h"

struct OpenWatch::Watched {
  int watch = -1;
  int openings = 0;
};

OpenWatch::OpenWatch(const std::string& path) : watched_(std::make_unique<Watched>()) {
  watched_->watch = inotify_init1(IN_NONBLOCK);
  // If inotify_init1 fails, watch stays negative and the destructor does not close it.
  if (watched_->watch < 0 || inotify_add_watch(watched_->watch, path.c_str(), IN_OPEN) < 0) {
    ADD_FAILURE() << "cannot watch " << path;
  }
}

OpenWatch::~OpenWatch() {
  if (watched_->watch >= 0) close(watched_->watch);
}

int OpenWatch::Openings() {
  // Events vary in length, a fixed header followed by len name bytes, so the loop steps by both.
  alignas(inotify_event) char events[4096];
  ssize_t got;
  // With IN_NONBLOCK, read returns -1 once the queue is empty, so the loop ends instead of
  // waiting.
  while ((got = read(watched_->watch, events, sizeof events)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (event->mask & IN_OPEN) ++watched_->openings;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return watched_->openings;
}
