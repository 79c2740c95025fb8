// On X11 the window system's library ends the program on the spot when the
// connection to the display breaks, and when a request fails, as drawing
// into a window that another program destroyed does. Here both ask the game
// to stop instead, so that it ends the way a close request ends it, saving a
// record set in play.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <string>

#include "internal.h"

namespace {

// Every draw into a window that is gone fails again; once is enough to say.
std::atomic<bool> gLossReported = false;
std::atomic<bool> gConnectionLost = false;

void ReportLoss(const std::string& what) {
  if (gLossReported.exchange(true)) return;
  Report(what + "; ending as on a close request");
}

int OnRequestFailed(Display*, XErrorEvent* error) {
  ReportLoss("the display refused a request of the game window (X error " +
             std::to_string(error->error_code) + ")");
  RequestStop();
  return 0;
}

int OnConnectionLost(Display*) {
  gConnectionLost = true;
  ReportLoss("lost the connection to the display");
  return 0;
}

// Returning, instead of exiting as the library's own handler does, leaves the
// connection marked broken: later requests on it fail at once without waiting.
void AfterConnectionLost(Display*, void*) { RequestStop(); }

}  // namespace

void CatchLostDisplay() {
  // Set before SDL opens the display, so that the handler SDL installs in
  // turn hands every failure on to this one.
  XSetErrorHandler(OnRequestFailed);
  XSetIOErrorHandler(OnConnectionLost);
}

bool DisplayConnectionLost() { return gConnectionLost; }

void CatchLostConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorExitHandler(info.info.x11.display, AfterConnectionLost, nullptr);
}
