// The headless backend's controls, for tests: a software framebuffer, input
// set by the test, a virtual clock that moves only when the game waits, and
// logs of what was drawn, played and handed to the document opener.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// Back to the state of a fresh run: no window, black picture, clock at 0, the
// random generator at its start state, no input, empty logs, nothing loaded.
void Reset();

// One entry of the draw log, in drawing order; Cls empties the log.
struct DrawCall {
  enum Kind { kImage, kText } kind;
  std::string what;  // the image's file name, or the text
  int x;
  int y;
  int frame;  // images only
  bool operator==(const DrawCall&) const = default;
};
const std::vector<DrawCall>& Drawn();             // since the last Cls
const std::vector<uint32_t>& BackBuffer();        // 0xFFRRGGBB, row after row
const std::vector<uint32_t>& ShownPicture();      // the back buffer at the last Flip
int FlipCount();
bool WindowOpen();
std::string WindowTitle();
bool MouseHidden();

// Input, as a player would give it.
void MoveMouse(int x, int y);
void PressMouse(int button, int presses = 1);
void SetKey(int key, bool down);
void RequestClose();

// The virtual clock, in ms since Reset; it moves only by the game's waits
// and by Advance.
int64_t Now();
void Advance(int64_t ms);

// Called at the start of every WaitTimer and every Flip, so that a test can
// act between passes of a loop that runs by itself.
void OnWait(std::function<void()> hook);

// The next Rnd calls return these values in order (each must lie in the
// call's range), then the generator goes on where it stood.
void ScriptRnd(std::deque<double> values);
int RndCalls();  // Rnd calls since Reset

// What was played and opened, in order: sound file names, opener arguments.
const std::vector<std::string>& SoundsPlayed();
const std::vector<std::string>& Opened();
void ClearLogs();  // sounds and opened

// End(status) throws this, so a test can run the game up to its end.
struct ProgramEnded {
  int status;
};

}  // namespace headless
