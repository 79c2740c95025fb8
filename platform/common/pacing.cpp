#include "pacing.h"

#include <algorithm>

TickSchedule::TickSchedule(int64_t createdMs, int hertz)
    : created_(createdMs), hertz_(std::max(hertz, 1)) {}  // a timer ticks at least once a second

int64_t TickSchedule::TickDue(int64_t n) const { return created_ + n * 1000 / hertz_; }

int64_t TickSchedule::Wait(int64_t nowMs, int* ticksTaken) {
  // The last tick due by now: the largest n with n * 1000 / hertz (rounded
  // down) at most the time elapsed.
  const int64_t elapsed = nowMs - created_;
  const int64_t dueByNow = elapsed < 0 ? 0 : ((elapsed + 1) * hertz_ - 1) / 1000;
  if (dueByNow > taken_) {
    *ticksTaken = static_cast<int>(dueByNow - taken_);
    taken_ = dueByNow;
    return nowMs;
  }
  *ticksTaken = 1;
  ++taken_;
  return TickDue(taken_);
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
