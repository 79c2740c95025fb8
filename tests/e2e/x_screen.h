// The X server's side of a window under test: what it shows on the screen,
// and a desktop that covers part of it for a moment. Kept apart from the
// tests, since Xlib's macros clash with GoogleTest's names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class XScreen {
 public:
  // The top-level window with this title on DISPLAY.
  explicit XScreen(const std::string& title);
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  bool Found() const { return window_ != 0; }
  // The drawing area's top-left width x height pixels as 0xFFRRGGBB, taken
  // from the screen as a player sees them; empty when they cannot be read.
  std::vector<uint32_t> Shown(int width, int height);
  // Lays a white window over the top-left width x height pixels and takes it
  // away, as another program's window would: what lay under it is lost.
  void CoverAndUncover(int width, int height);

 private:
  void* display_;
  unsigned long window_ = 0;
};
