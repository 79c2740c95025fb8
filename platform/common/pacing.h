// Timer and flip arithmetic on a millisecond clock, shared by the real clock
// and the headless virtual one.
#pragma once

#include <cstdint>
#include <functional>

// Ticks on a fixed schedule from creation: tick n is due at
// created + n * 1000 / hertz.
class TickSchedule {
 public:
  TickSchedule(int64_t createdMs, int hertz);
  // A wait that starts at nowMs calls sleepUntil once, with now when a tick
  // not yet taken is already due, else with the next tick's due time;
  // sleepUntil returns the clock's time when it is done, which may be later.
  // Every tick due by then is taken; returns how many.
  int Wait(int64_t nowMs, const std::function<int64_t(int64_t untilMs)>& sleepUntil);

 private:
  int64_t TickDue(int64_t n) const;
  int64_t DueBy(int64_t ms) const;  // how many ticks are due by then
  int64_t created_;
  int hertz_;
  int64_t taken_ = 0;
};

// Flips at 60 Hz in software: the returned time is when the picture shows,
// and the caller sleeps until then: every flip's ideal time is the previous ideal
// time plus 16, 17, 17 ms in turn (the first counts from the window's
// opening). An early flip waits for its ideal time; a late one shows at once
// and its ideal time becomes that moment.
class FlipPacer {
 public:
  explicit FlipPacer(int64_t openedMs);
  int64_t Flip(int64_t nowMs);

 private:
  int64_t ideal_;
  int step_ = 0;
};
