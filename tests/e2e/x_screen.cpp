/*
 * Finds a top-level window by its exact title on the default X display, then reads back or
 * disturbs what the screen shows at that window's place. The constructor opens the display and
 * scans the root's children once; Shown and CoverAndUncover do nothing unless a window was found.
 * Both turn the window's origin into root coordinates and work on the root, so Shown reads
 * whatever is on top at that spot. CoverAndUncover syncs after each step, so the server has acted
 * before it returns.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// The display is kept as void* so the header needs no Xlib; this casts it back.
Display* Of(void* display) { return static_cast<Display*>(display); }
}  // namespace

XScreen::XScreen(const std::string& title) : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) return;
  Display* display = Of(display_);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // If the query fails, count stays 0 and the scan below finds nothing.
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  // Without a window manager, top-level windows are the root's children.
  for (unsigned i = 0; i < count && window_ == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      // Titles must match exactly; unnamed windows are skipped, and the first match ends the scan.
      if (title == name) window_ = children[i];
      XFree(name);
    }
  }
  // The child list is Xlib's and is released with XFree.
  if (children != nullptr) XFree(children);
}

XScreen::~XScreen() {
  if (display_ != nullptr) XCloseDisplay(Of(display_));
}

std::vector<uint32_t> XScreen::Shown(int width, int height) {
  std::vector<uint32_t> pixels;
  if (!Found()) return pixels;
  Display* display = Of(display_);
  const Window root = DefaultRootWindow(display);
  int x = 0;
  int y = 0;
  Window child = 0;
  // The window's top-left corner in root coordinates, where the screen is read or covered.
  XTranslateCoordinates(display, window_, root, 0, 0, &x, &y, &child);
  XImage* image = XGetImage(display, root, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  // An image that cannot be taken leaves the result empty.
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // XGetPixel's value is cut to its low 24 bits and given full alpha, giving 0xFFRRGGBB on an
      // 8-8-8 visual.
      pixels.push_back(0xFF000000u |
                       static_cast<uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF));
    }
  }
  XDestroyImage(image);
  return pixels;
}

void XScreen::CoverAndUncover(int width, int height) {
  if (!Found()) return;
  Display* display = Of(display_);
  int x = 0;
  int y = 0;
  Window child = 0;
  const Window root = DefaultRootWindow(display);
  XTranslateCoordinates(display, window_, root, 0, 0, &x, &y, &child);
  XSetWindowAttributes attributes{};
  // Override-redirect keeps a window manager from placing the cover elsewhere, so it lies exactly
  // over the window.
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  const Window cover = XCreateWindow(display, root, x, y, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  // This sync lets the cover be mapped and painted before it is destroyed; the next one makes its
  // removal happen before return.
  XSync(display, False);
  XDestroyWindow(display, cover);
  XSync(display, False);
}
