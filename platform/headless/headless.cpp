// The platform for the tests: everything happens in memory and on a virtual
// clock, so a test sees exactly what the game drew, played and opened.
#include "headless.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "canvas.h"
#include "font.h"
#include "image.h"
#include "load_once.h"
#include "pacing.h"
#include "platform.h"
#include "random.h"
#include "sound.h"
#include "url.h"

// Holds a TickSchedule begun at the virtual clock's value when CreateTimer ran; WaitTimer moves
// the clock through it.
struct Timer {
  TickSchedule schedule;
};

namespace {

// All of the backend's state in one value, so Reset can replace it whole; each default is the
// state of a fresh run.
struct RunState {
  SoftwareCanvas canvas{0, 0};
  // A copy of the back buffer as it stood at the last Flip; Graphics sizes it.
  std::vector<uint32_t> shown;
  std::vector<headless::DrawCall> drawn;
  bool windowOpen = false;
  std::string title;
  bool mouseHidden = false;
  int flips = 0;

  int mouseX = 0;
  int mouseY = 0;
  // PressMouse adds to a button's count and MouseHit takes it and sets it to zero, so two
  // PressMouse(1) calls then MouseHit(1) give 2.
  std::map<int, int> unreportedPresses;  // by button
  std::set<int> keysDown;
  // Each RequestClose makes exactly one later AppTerminate true.
  int unreportedCloses = 0;

  int64_t clock = 0;
  FlipPacer flipPacer{0};
  std::function<void()> onWait;

  RandomGenerator random;
  // Taken before the generator is used, so scripted values do not move the generator on.
  std::deque<double> scriptedRnd;
  int rndCalls = 0;

  // Only counts up: the first PlaySound returns channel 1, the next 2, and numbers are never
  // reused.
  int channelsUsed = 0;
  std::vector<std::string> soundsPlayed;
  std::vector<std::string> opened;
};

RunState run;

// Runs at the start of every Flip and WaitTimer, before the clock moves, so a test acts between
// passes.
void CallWaitHook() {
  // A copy, so that a hook may replace itself or reset the run.
  const std::function<void()> hook = run.onWait;
  if (hook) hook();
}

}  // namespace

namespace headless {

void Reset() {
  // ForgetLoadedFiles too, so a load after Reset does not get what an earlier run loaded.
  run = RunState{};
  ForgetLoadedFiles();
}

const std::vector<DrawCall>& Drawn() { return run.drawn; }
const std::vector<uint32_t>& BackBuffer() { return run.canvas.Pixels(); }
const std::vector<uint32_t>& ShownPicture() { return run.shown; }
int FlipCount() { return run.flips; }
bool WindowOpen() { return run.windowOpen; }
std::string WindowTitle() { return run.title; }
bool MouseHidden() { return run.mouseHidden; }

void MoveMouse(int x, int y) {
  run.mouseX = x;
  run.mouseY = y;
}
void PressMouse(int button, int presses) { run.unreportedPresses[button] += presses; }
void SetKey(int key, bool down) {
  if (down) {
    run.keysDown.insert(key);
  } else {
    run.keysDown.erase(key);
  }
}
void RequestClose() { ++run.unreportedCloses; }

int64_t Now() { return run.clock; }
void Advance(int64_t ms) { run.clock += ms; }
void OnWait(std::function<void()> hook) { run.onWait = std::move(hook); }

void ScriptRnd(std::deque<double> values) { run.scriptedRnd = std::move(values); }
int RndCalls() { return run.rndCalls; }

const std::vector<std::string>& SoundsPlayed() { return run.soundsPlayed; }
const std::vector<std::string>& Opened() { return run.opened; }
void ClearLogs() {
  run.soundsPlayed.clear();
  run.opened.clear();
}

}  // namespace headless

int EnableOpenALAudio() { return 0; }
int SetAudioDriver(const std::string&) { return 0; }

void AppTitle(const std::string& title) { run.title = title; }

// Depth, hertz and flags are ignored; the shown picture starts equal to the new canvas, and the
// pacer starts at the current clock.
int Graphics(int width, int height, int, int, int) {
  run.canvas = SoftwareCanvas(width, height);
  run.shown = run.canvas.Pixels();
  run.windowOpen = true;
  run.flipPacer = FlipPacer(run.clock);
  return 1;
}

void Cls() {
  run.canvas.Clear();
  run.drawn.clear();
}

void Flip(int) {
  CallWaitHook();
  // The pacer gives the clock's new value, so a Flip can move virtual time forward.
  run.clock = run.flipPacer.Flip(run.clock);
  // The rest of the shown picture is as the back buffer already.
  const size_t width = static_cast<size_t>(run.canvas.Width());
  // Only rows the canvas reports as changed are copied: first 10, count 2 on a 320-wide canvas
  // copies pixels 3200 to 3839.
  for (const auto& [first, count] : run.canvas.TakeChangedRows()) {
    const auto from = run.canvas.Pixels().begin() + static_cast<ptrdiff_t>(first * width);
    std::copy(from, from + static_cast<ptrdiff_t>(count * width),
              run.shown.begin() + static_cast<ptrdiff_t>(first * width));
  }
  ++run.flips;
}

void HideMouse() { run.mouseHidden = true; }

void DrawImage(const TImage& image, int x, int y, int frame) {
  // An empty handle draws nothing and leaves no entry in the draw log.
  if (image == nullptr) return;
  run.canvas.Draw(image, x, y, frame);
  run.drawn.push_back({headless::DrawCall::kImage, image->name, x, y, frame});
}

void DrawText(const std::string& text, int x, int y) {
  // Each glyph is drawn as a frame of the font image; the log gets the whole text once.
  LayOutText(text, x, y,
             [](int frame, int gx, int gy) { run.canvas.Draw(FontImage(), gx, gy, frame); });
  run.drawn.push_back({headless::DrawCall::kText, text, x, y, 0});
}

int PlaySound(const TSound& sound) {
  if (sound == nullptr) return 0;
  run.soundsPlayed.push_back(sound->name);
  return ++run.channelsUsed;
}

int MouseX() { return run.mouseX; }
int MouseY() { return run.mouseY; }

int MouseHit(int button) {
  // An unpressed button gets an entry of 0 here, and any count is cleared once read.
  const int presses = run.unreportedPresses[button];
  run.unreportedPresses[button] = 0;
  return presses;
}

int KeyDown(int key) { return run.keysDown.count(key) != 0 ? 1 : 0; }

bool AppTerminate() {
  if (run.unreportedCloses == 0) return false;
  --run.unreportedCloses;
  return true;
}

TTimer CreateTimer(int hertz) {
  return std::make_shared<Timer>(Timer{TickSchedule(run.clock, hertz)});
}

int WaitTimer(const TTimer& timer) {
  CallWaitHook();
  // The hook has already run, even for an empty timer.
  if (timer == nullptr) return 0;
  return timer->schedule.Wait(run.clock, [](int64_t until) {
    // The clock never moves back: it jumps to a tick's due time only when that lies ahead.
    run.clock = std::max(run.clock, until);
    return run.clock;
  });
}

double Rnd(double min, double max) {
  // Every call counts, scripted or not.
  ++run.rndCalls;
  if (run.scriptedRnd.empty()) return run.random.Uniform(min, max);
  const double value = run.scriptedRnd.front();
  run.scriptedRnd.pop_front();
  // The value is popped before the check; a NaN fails it too, since every comparison with it is
  // false.
  if (!(value >= min && value < max)) {
    throw std::logic_error("scripted Rnd value " + std::to_string(value) + " lies outside [" +
                           std::to_string(min) + ", " + std::to_string(max) + ")");
  }
  return value;
}

int OpenURL(const std::string& url) {
  const std::optional<std::string> address = OpenerArgument(url);
  // OpenerArgument has already reported a missing local document; nothing is logged.
  if (!address) return 0;
  run.opened.push_back(*address);
  return 1;
}

// Throwing lets a test catch the end; the run's state stays as it was until Reset.
void End(int status) { throw headless::ProgramEnded{status}; }
