#include "pacing.h"

#include <algorithm>

TickSchedule::TickSchedule(int64_t createdMs, int hertz)
    : created_(createdMs), hertz_(std::max(hertz, 1)) {}  // a timer ticks at least once a second

int64_t TickSchedule::TickDue(int64_t n) const { return created_ + n * 1000 / hertz_; }

int64_t TickSchedule::DueBy(int64_t ms) const {
  // The largest n with n * 1000 / hertz (rounded down) at most the time elapsed.
  const int64_t elapsed = ms - created_;
  return elapsed < 0 ? 0 : ((elapsed + 1) * hertz_ - 1) / 1000;
}

int TickSchedule::Wait(int64_t nowMs, const std::function<int64_t(int64_t untilMs)>& sleepUntil) {
  const int64_t before = taken_;
  const bool tickWaiting = DueBy(nowMs) > taken_;
  // A sleep that overruns past later ticks takes them too: left untaken,
  // they would end the next wait at once.
  const int64_t wokeAt = sleepUntil(tickWaiting ? nowMs : TickDue(taken_ + 1));
  taken_ = std::max(DueBy(wokeAt), taken_ + 1);
  return static_cast<int>(taken_ - before);
}

namespace {
// 1000 / 60 ms, kept exact over every three flips.
constexpr int64_t kFlipSteps[] = {16, 17, 17};
}  // namespace

FlipPacer::FlipPacer(int64_t openedMs) : ideal_(openedMs) {}

int64_t FlipPacer::Flip(int64_t nowMs) {
  ideal_ += kFlipSteps[step_];
  step_ = (step_ + 1) % 3;
  if (nowMs > ideal_) ideal_ = nowMs;
  return ideal_;
}
