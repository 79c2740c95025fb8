// The window and its OpenGL picture. Every frame of an image becomes a
// texture the first time it is drawn, and is drawn as an unscaled quad at
// whole pixels with nearest-texel sampling and an alpha test, so the picture
// equals the software canvas pixel for pixel.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "font.h"
#include "image.h"
#include "internal.h"
#include "pacing.h"
#include "platform.h"
#include "sdl_backend.h"

namespace {

std::string gTitle;
SDL_Window* gWindow = nullptr;
SDL_GLContext gContext = nullptr;
int gWidth = 0;
int gHeight = 0;
std::optional<FlipPacer> gPacer;

// One texture per frame. Images stay loaded until the program ends, and the
// textures go with the context then, so nothing deletes them earlier.
using FrameTextures = std::vector<GLuint>;

const FrameTextures& TexturesOf(const Image& image) {
  if (!image.backendData) {
    auto textures = std::make_shared<FrameTextures>(static_cast<size_t>(image.frames));
    glGenTextures(image.frames, textures->data());
    for (int frame = 0; frame < image.frames; ++frame) {
      glBindTexture(GL_TEXTURE_2D, (*textures)[static_cast<size_t>(frame)]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      // 0xAARRGGBB words are exactly OpenGL's BGRA in reversed 8-bit order,
      // on any byte order.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA,
                   GL_UNSIGNED_INT_8_8_8_8_REV, image.Frame(frame));
    }
    image.backendData = textures;
  }
  return *static_cast<const FrameTextures*>(image.backendData.get());
}

// The built-in font is a constant of the shared code; this copy can carry
// the textures of its glyphs.
const Image& Font() {
  static const Image font = FontImage();
  return font;
}

void DrawFrame(const Image& image, int x, int y, int frame) {
  if (gContext == nullptr || frame < 0 || frame >= image.frames) return;
  glBindTexture(GL_TEXTURE_2D, TexturesOf(image)[static_cast<size_t>(frame)]);
  const int right = x + image.width;
  const int bottom = y + image.height;
  glBegin(GL_QUADS);
  glTexCoord2i(0, 0);
  glVertex2i(x, y);
  glTexCoord2i(1, 0);
  glVertex2i(right, y);
  glTexCoord2i(1, 1);
  glVertex2i(right, bottom);
  glTexCoord2i(0, 1);
  glVertex2i(x, bottom);
  glEnd();
}

[[noreturn]] void CannotOpen(const std::string& why) {
  Report("cannot open the game window: " + why);
  End(1);
}

// SDL names only the drivers that failed; what the player needs to know is
// which display was missing.
std::string NoDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return "no display (DISPLAY is not set)";
  return std::string("no display answers at DISPLAY=") + display + " (" + SDL_GetError() + ")";
}

}  // namespace

void AppTitle(const std::string& title) { gTitle = title; }

// The game opens one window at 60 Hz; depth, rate and flags choose nothing else.
int Graphics(int width, int height, int, int, int) {
  // Without this, SDL turns Ctrl+C and SIGTERM into close requests, which the
  // start menu does not look at: the program could then not be stopped.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only drivers that show a window: without a display SDL would fall back
  // to its offscreen driver and run the game where nobody sees it. The
  // player's own SDL_VIDEODRIVER still wins over this.
  SDL_SetHint(SDL_HINT_VIDEODRIVER,
              std::getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland" : "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) CannotOpen(NoDisplay());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  gWindow = SDL_CreateWindow(gTitle.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             width, height, SDL_WINDOW_OPENGL);
  if (gWindow == nullptr) CannotOpen(SDL_GetError());
  gContext = SDL_GL_CreateContext(gWindow);
  if (gContext == nullptr) CannotOpen(std::string("no OpenGL: ") + SDL_GetError());
  gWidth = width;
  gHeight = height;

  // Flips are paced in software; waiting for the retrace as well would
  // shift every flip by up to a frame.
  SDL_GL_SetSwapInterval(0);
  int drawableWidth = 0;
  int drawableHeight = 0;
  SDL_GL_GetDrawableSize(gWindow, &drawableWidth, &drawableHeight);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, height, 0, -1, 1);  // window pixels, y growing downwards
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // A clear pixel leaves what lies under it, a solid one covers it whole:
  // loaded pixels are never partly transparent, so nothing is blended.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glClearColor(0, 0, 0, 1);
  gPacer.emplace(NowMs());
  return 1;
}

void Cls() {
  if (gContext != nullptr) glClear(GL_COLOR_BUFFER_BIT);
}

void Flip(int) {
  if (gContext == nullptr) return;
  WaitUntil(gPacer->Flip(NowMs()));
  SDL_GL_SwapWindow(gWindow);
}

void HideMouse() { SDL_ShowCursor(SDL_DISABLE); }

void DrawImage(const TImage& image, int x, int y, int frame) {
  if (image) DrawFrame(*image, x, y, frame);
}

void DrawText(const std::string& text, int x, int y) {
  LayOutText(text, x, y, [](int frame, int gx, int gy) { DrawFrame(Font(), gx, gy, frame); });
}

void CloseWindow() {
  if (gContext != nullptr) SDL_GL_DeleteContext(gContext);
  if (gWindow != nullptr) SDL_DestroyWindow(gWindow);
  gContext = nullptr;
  gWindow = nullptr;
  SDL_Quit();
}

std::vector<uint32_t> sdl_backend::ReadBackBuffer() {
  const size_t width = static_cast<size_t>(gWidth);
  const size_t height = static_cast<size_t>(gHeight);
  std::vector<uint32_t> bottomUp(width * height);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, gWidth, gHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottomUp.data());
  std::vector<uint32_t> pixels;
  pixels.reserve(bottomUp.size());
  for (size_t row = height; row-- > 0;) {
    for (size_t column = 0; column < width; ++column) {
      pixels.push_back(0xFF000000u | bottomUp[row * width + column]);
    }
  }
  return pixels;
}
