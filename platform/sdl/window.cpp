// The window and its picture. The game draws into the shared software
// canvas, exactly as on the headless backend, and each flip hands the window
// the rows the canvas painted anew since the last flip, through SDL's window
// surface. With framebuffer acceleration off, SDL keeps that surface in the
// window system's shared memory and never loads an OpenGL library.
#include <SDL.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "font.h"
#include "internal.h"
#include "pacing.h"
#include "platform.h"

namespace {

std::string gTitle;
SDL_Window* gWindow = nullptr;
std::optional<SoftwareCanvas> gCanvas;
SDL_Surface* gCanvasSurface = nullptr;  // see CanvasSurfaceFor
// The desktop threw away or resized what the window showed.
bool gWholePictureLost = true;
std::optional<FlipPacer> gPacer;

[[noreturn]] void CannotOpen(const std::string& why) {
  Report("cannot open the game window: " + why);
  End(1);
}

// SDL's view of the canvas's pixels, to blit from. 0xFFRRGGBB words are
// SDL's ARGB8888 on any byte order, and its RGB888 too, which ignores the top
// byte: seen in the window's own format of the two, a blit is a plain copy of
// rows; any other format SDL converts. The canvas never moves its pixels.
SDL_Surface* CanvasSurfaceFor(const SDL_Surface& window) {
  const Uint32 format = window.format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                        : SDL_PIXELFORMAT_ARGB8888;
  if (gCanvasSurface != nullptr && gCanvasSurface->format->format == format) return gCanvasSurface;
  if (gCanvasSurface != nullptr) SDL_FreeSurface(gCanvasSurface);
  gCanvasSurface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(gCanvas->Pixels().data()), gCanvas->Width(), gCanvas->Height(), 32,
      gCanvas->Width() * static_cast<int>(sizeof(uint32_t)), format);
  // Every canvas pixel is opaque: nothing to blend.
  if (gCanvasSurface != nullptr) SDL_SetSurfaceBlendMode(gCanvasSurface, SDL_BLENDMODE_NONE);
  return gCanvasSurface;
}

void Show() {
  SDL_Surface* window = SDL_GetWindowSurface(gWindow);
  if (window == nullptr) return;  // minimised or being resized; an exposure follows
  SDL_Surface* canvas = CanvasSurfaceFor(*window);
  if (canvas == nullptr) return;
  std::vector<SDL_Rect> bands;
  for (const auto& [first, count] : gCanvas->TakeChangedRows()) {
    bands.push_back(SDL_Rect{0, first, gCanvas->Width(), count});
  }
  if (std::exchange(gWholePictureLost, false)) {
    bands.assign(1, SDL_Rect{0, 0, gCanvas->Width(), gCanvas->Height()});
  }
  if (bands.empty()) return;
  for (SDL_Rect band : bands) SDL_BlitSurface(canvas, &band, window, &band);
  SDL_UpdateWindowSurfaceRects(gWindow, bands.data(), static_cast<int>(bands.size()));
}

}  // namespace

void ShowWholePictureNext() { gWholePictureLost = true; }

void AppTitle(const std::string& title) { gTitle = title; }

// The game opens one window at 60 Hz; depth, rate and flags choose nothing else.
int Graphics(int width, int height, int, int, int) {
  // Ctrl+C, SIGTERM and SIGHUP become close requests through the backend's
  // own signal thread, which a second signal gets past; SDL's handlers
  // would hold on to every one.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL drops a press that it takes within 10 ms of taking the window's
  // focus, timed when it takes them, not when they came: a slow pass takes
  // both at once and loses a press made well after the focus.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The player's own SDL_VIDEODRIVER still wins over this.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, WindowDrivers());
  // Otherwise SDL may back the window surface with an OpenGL texture, which
  // without a GPU costs far more than the copy it saves.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  CatchLostDisplay();
  if (!StartVideo()) CannotOpen(WhyNoWindow());
  // Not before: see StartVideo.
  StartOpeningSound();
  LetOtherThreadsWakeEventWait(true);
  gWindow = SDL_CreateWindow(gTitle.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             width, height, 0);
  if (gWindow == nullptr) CannotOpen(SDL_GetError());
  CatchLostConnection(gWindow);
  gCanvas.emplace(width, height);
  gPacer.emplace(NowMs());
  return 1;
}

void Cls() {
  if (gCanvas) gCanvas->Clear();
}

void Flip(int) {
  if (!gCanvas) return;
  WaitUntil(gPacer->Flip(NowMs()));
  Show();
  RestSoundWhileSilent();
}

void HideMouse() { SDL_ShowCursor(SDL_DISABLE); }

void DrawImage(const TImage& image, int x, int y, int frame) {
  if (gCanvas && image) gCanvas->Draw(image, x, y, frame);
}

void DrawText(const std::string& text, int x, int y) {
  if (!gCanvas) return;
  LayOutText(text, x, y,
             [](int frame, int gx, int gy) { gCanvas->Draw(FontImage(), gx, gy, frame); });
}

void CloseWindow() {
  LetOtherThreadsWakeEventWait(false);
  // SDL waits for the display to confirm that the window is gone, which a
  // broken connection never does; the program is ending, so leave it.
  if (DisplayConnectionLost()) return;
  if (gCanvasSurface != nullptr) SDL_FreeSurface(gCanvasSurface);
  if (gWindow != nullptr) SDL_DestroyWindow(gWindow);
  gCanvasSurface = nullptr;
  gWindow = nullptr;
  gCanvas.reset();
  SDL_Quit();
}
