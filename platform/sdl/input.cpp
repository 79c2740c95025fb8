// Polled input and the timer. Events are taken from SDL whenever the game
// asks for input or waits, so presses and close requests are counted even
// when the game asks for them only once a pass.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "internal.h"
#include "pacing.h"
#include "platform.h"

struct Timer {
  TickSchedule schedule;
};

namespace {

int gCloseRequests = 0;
// Set by the signal thread, and by the display's error handlers.
std::atomic<bool> gStopRequested = false;
// Whether SDL's event queue is there for another thread to wake the event
// wait through; held while that thread pushes, so SDL cannot quit meanwhile.
std::mutex gWakeLock;
bool gWakeable = false;
std::array<int, 256> gPresses{};  // by SDL's button number
std::array<SDL_Point, 256> gLatestPressAt{};
// Once the game has read a press, the pointer reads where that press was
// made until the game next waits: the game looks at the pointer after the
// press count, by which time the player may have moved on, the more so the
// slower the pass.
std::optional<SDL_Point> gPointerOfReadPress;

// The game's button numbers: 1 left, 2 right, 3 middle.
Uint8 SdlButton(int button) {
  switch (button) {
    case 1:
      return SDL_BUTTON_LEFT;
    case 2:
      return SDL_BUTTON_RIGHT;
    case 3:
      return SDL_BUTTON_MIDDLE;
    default:
      return 0;
  }
}

bool LosesPicture(Uint8 windowEvent) {
  return windowEvent == SDL_WINDOWEVENT_EXPOSED || windowEvent == SDL_WINDOWEVENT_RESTORED ||
         windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED || windowEvent == SDL_WINDOWEVENT_SHOWN;
}

}  // namespace

int64_t NowMs() { return static_cast<int64_t>(SDL_GetTicks64()); }

void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // With one window, SDL turns its close request into exactly one quit event.
    if (event.type == SDL_QUIT) ++gCloseRequests;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
      ++gPresses[event.button.button];
      gLatestPressAt[event.button.button] = {event.button.x, event.button.y};
    }
    if (event.type == SDL_WINDOWEVENT && LosesPicture(event.window.event)) ShowWholePictureNext();
  }
}

void WaitUntil(int64_t ms) {
  gPointerOfReadPress.reset();
  PumpEvents();
  // Asleep until an event comes or the time is up, so the window answers the
  // desktop at once without waking the program when nothing happens. A stop
  // requested meanwhile is seen by the game's next pass.
  constexpr int64_t kLongestSleepMs = 50;
  for (int64_t now = NowMs(); now < ms && !gStopRequested; now = NowMs()) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(ms - now, kLongestSleepMs)));
    PumpEvents();
  }
}

int MouseX() {
  PumpEvents();
  if (gPointerOfReadPress) return gPointerOfReadPress->x;
  int x = 0;
  SDL_GetMouseState(&x, nullptr);
  return x;
}

int MouseY() {
  PumpEvents();
  if (gPointerOfReadPress) return gPointerOfReadPress->y;
  int y = 0;
  SDL_GetMouseState(nullptr, &y);
  return y;
}

int MouseHit(int button) {
  PumpEvents();
  const Uint8 sdlButton = SdlButton(button);
  if (sdlButton == 0) return 0;
  const int presses = std::exchange(gPresses[sdlButton], 0);
  if (presses > 0) gPointerOfReadPress = gLatestPressAt[sdlButton];
  return presses;
}

int KeyDown(int key) {
  PumpEvents();
  const bool letter = key >= 'A' && key <= 'Z';
  const bool digit = key >= '0' && key <= '9';
  if (!letter && !digit) return 0;
  // SDL names a letter key by its lower-case character, and finds the key
  // that bears it on the player's keyboard layout.
  const SDL_Keycode code = letter ? key - 'A' + 'a' : key;
  return SDL_GetKeyboardState(nullptr)[SDL_GetScancodeFromKey(code)];
}

void RequestStop() { gStopRequested = true; }

void WakeEventWait() {
  const std::lock_guard<std::mutex> lock(gWakeLock);
  if (!gWakeable) return;
  // Any event ends the wait; the game itself takes no notice of this one.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

void LetOtherThreadsWakeEventWait(bool wake) {
  const std::lock_guard<std::mutex> lock(gWakeLock);
  gWakeable = wake;
}

bool AppTerminate() {
  PumpEvents();
  if (gStopRequested.exchange(false)) return true;
  if (gCloseRequests == 0) return false;
  --gCloseRequests;
  return true;
}

TTimer CreateTimer(int hertz) {
  return std::make_shared<Timer>(Timer{TickSchedule(NowMs(), hertz)});
}

int WaitTimer(const TTimer& timer) {
  if (!timer) return 0;
  return timer->schedule.Wait(NowMs(), [](int64_t until) {
    WaitUntil(until);
    return NowMs();
  });
}
