// Timer and flip arithmetic on a millisecond clock, shared by the real clock
// and the headless virtual one: each returns the time at which the caller
// should go on, and the caller sleeps until then.
#pragma once

#include <cstdint>

// Ticks on a fixed schedule from creation: tick n is due at
// created + n * 1000 / hertz.
class TickSchedule {
 public:
  TickSchedule(int64_t createdMs, int hertz);
  // A wait that starts at nowMs returns at the returned time: now, when a
  // tick not yet taken is already due (all due ticks are then taken at
  // once), else the next tick's due time. ticksTaken receives how many.
  int64_t Wait(int64_t nowMs, int* ticksTaken);

 private:
  int64_t TickDue(int64_t n) const;
  int64_t created_;
  int hertz_;
  int64_t taken_ = 0;
};

// Flips at 60 Hz in software: every flip's ideal time is the previous ideal
// time plus 16, 17, 17 ms in turn (the first counts from the window's
// opening). An early flip waits for its ideal time; a late one shows at once
// and its ideal time becomes that moment.
class FlipPacer {
 public:
  explicit FlipPacer(int64_t openedMs);
  int64_t Flip(int64_t nowMs);  // the time at which the picture shows

 private:
  int64_t ideal_;
  int step_ = 0;
};
