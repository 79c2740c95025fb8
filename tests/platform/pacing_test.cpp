// The timer's fixed schedule and the 60 Hz flips, on exact millisecond clocks.
#include <gtest/gtest.h>

#include <vector>

#include "headless.h"
#include "named_cases.h"
#include "pacing.h"
#include "platform.h"

namespace {

// --- The timer's schedule ----------------------------------------------------

struct Wait {
  // startsAt is the clock when Wait is called; sleepsUntil equals startsAt when ticks are already
  // due, so no time is slept; ticksTaken is Wait's return.
  int64_t startsAt;
  int64_t sleepsUntil;  // what the wait asks for
  int ticksTaken;
  int64_t lateBy = 0;  // how much longer than asked the sleep took
};

// The waits run in order on one schedule, so each row's expectations depend on the waits before
// it.
struct ScheduleCase {
  const char* name;
  int64_t createdAt;
  int hertz;
  std::vector<Wait> waits;
};

class TickScheduleTest : public testing::TestWithParam<ScheduleCase> {};

TEST_P(TickScheduleTest, SleepsUntilTheNextTickOrNotAtAllWhenOneIsDue) {
  const ScheduleCase& c = GetParam();
  TickSchedule schedule(c.createdAt, c.hertz);
  for (size_t i = 0; i < c.waits.size(); ++i) {
    const Wait& wait = c.waits[i];
    int64_t asked = -1;
    // The callback records the time asked for and returns when the sleep ended, lateBy after it;
    // Wait counts ticks up to that returned time, e.g. asked 100, late 230, ends at 330, taking
    // the ticks at 100 to 300, five of them.
    const int taken = schedule.Wait(wait.startsAt, [&](int64_t until) {
      asked = until;
      return until + wait.lateBy;
    });
    EXPECT_EQ(asked, wait.sleepsUntil) << "wait " << i;
    EXPECT_EQ(taken, wait.ticksTaken) << "wait " << i;
  }
}

// At 20 Hz ticks fall every 50 ms from creation. In LatePassIsNotMadeUp the wait at 180 finds the
// ticks at 100 and 150 due and takes both without sleeping, then the wait at 185 sleeps to 200.
// Ticks sit at n * 1000 / hertz rather than at a rounded period added up: 7 Hz gives 142, 285,
// 428, 571, so the wait at 500 takes the tick at 428 at once.
INSTANTIATE_TEST_SUITE_P(
    Pacing, TickScheduleTest,
    testing::Values(
        ScheduleCase{"EveryFiftyMs", 0, 20, {{0, 50, 1}, {50, 100, 1}, {120, 150, 1}}},
        ScheduleCase{"LatePassIsNotMadeUp",
                     0,
                     20,
                     {{0, 50, 1}, {180, 180, 2}, {185, 200, 1}, {200, 250, 1}}},
        ScheduleCase{"WaitStartingAtTheDueTime", 0, 20, {{0, 50, 1}, {100, 100, 1}, {100, 150, 1}}},
        ScheduleCase{"LongStallTakesEveryMissedTick", 0, 20, {{0, 50, 1}, {1000, 1000, 19},
                                                              {1000, 1050, 1}}},
        // Held up for 230 ms in the second wait: the ticks that came
        // meanwhile are taken with it, so the third wait sleeps again.
        ScheduleCase{"SleepOverrunningSeveralTicksTakesThemAll",
                     0,
                     20,
                     {{0, 50, 1}, {60, 100, 5, 230}, {335, 350, 1}, {350, 400, 1}}},
        ScheduleCase{"OverrunEndingJustBeforeATick", 0, 20, {{0, 50, 1, 49}, {99, 100, 1}}},
        ScheduleCase{"CountsFromCreation", 1234, 20, {{1234, 1284, 1}, {1300, 1334, 1}}},
        ScheduleCase{"SixtyHertzRoundsDown", 0, 60, {{0, 16, 1}, {16, 33, 1}, {33, 50, 1},
                                                     {50, 66, 1}}},
        ScheduleCase{"SevenHertzStaysOnItsSchedule", 0, 7, {{0, 142, 1}, {142, 285, 1},
                                                             {500, 500, 1}, {500, 571, 1}}}),
    CaseName());

// One wait at any moment takes exactly the ticks due by then, however the
// rounding of 1000 / hertz falls.
TEST(TickScheduleTest, FirstWaitTakesEveryTickDueByThen) {
  // These rates make 1000 / hertz round differently, including 1000 and 1500, where ticks lie at
  // most a millisecond apart.
  for (int hertz : {1, 3, 7, 20, 60, 144, 1000, 1500}) {
    for (int64_t elapsed = 0; elapsed <= 2100; ++elapsed) {
      int64_t due = 0;
      while ((due + 1) * 1000 / hertz <= elapsed) ++due;
      TickSchedule schedule(100, hertz);
      int64_t asked = -1;
      // The callback returns the time it was given, so every sleep ends exactly when asked.
      const int taken = schedule.Wait(100 + elapsed, [&](int64_t until) { return asked = until; });
      if (due > 0) {
        // When ticks are due, Wait asks to sleep only until now and takes all of them.
        ASSERT_EQ(asked, 100 + elapsed) << hertz << " Hz after " << elapsed << " ms";
        ASSERT_EQ(taken, due) << hertz << " Hz after " << elapsed << " ms";
      } else {
        // With none due, it sleeps to the first tick, 1000 / hertz after creation, and takes that
        // one.
        ASSERT_EQ(asked, 100 + 1000 / hertz) << hertz << " Hz after " << elapsed << " ms";
        ASSERT_EQ(taken, 1);
      }
    }
  }
}

// --- The flips -----------------------------------------------------------------

struct FlipAt {
  int64_t comesAt;
  // The time Flip returns, when the frame counts as shown.
  int64_t showsAt;
};

struct FlipCase {
  const char* name;
  // Ideal times count from the opening, so a pacer opened at 500 shows at 516, then 533.
  int64_t openedAt;
  std::vector<FlipAt> flips;
};

class FlipPacerTest : public testing::TestWithParam<FlipCase> {};

TEST_P(FlipPacerTest, ShowsAtTheIdealTimeOrAtOnceWhenLate) {
  const FlipCase& c = GetParam();
  FlipPacer pacer(c.openedAt);
  for (size_t i = 0; i < c.flips.size(); ++i) {
    // A flip that comes at or before its ideal time shows at that ideal; a late one shows at once.
    EXPECT_EQ(pacer.Flip(c.flips[i].comesAt), c.flips[i].showsAt) << "flip " << i;
  }
}

// A late flip also shifts the schedule. In LateFlipBecomesTheIdealTime the second flip, ideal at
// 33, comes at 40 and shows then. The later flips keep their steps from that point: 40 + (50 − 33)
// = 57 and 40 + (66 − 33) = 73. PauseIsNotMadeUp works the same way from 1000.
INSTANTIATE_TEST_SUITE_P(
    Pacing, FlipPacerTest,
    testing::Values(
        FlipCase{"StepsSixteenSeventeenSeventeen",
                 0,
                 {{0, 16}, {16, 33}, {33, 50}, {50, 66}, {66, 83}, {83, 100}, {100, 116}}},
        FlipCase{"CountsFromTheOpening", 500, {{500, 516}, {516, 533}}},
        FlipCase{"OnTimeFlipShowsAtOnce", 0, {{16, 16}, {33, 33}}},
        FlipCase{"LateFlipBecomesTheIdealTime", 0, {{0, 16}, {40, 40}, {40, 57}, {57, 73}}},
        FlipCase{"PauseIsNotMadeUp", 0, {{0, 16}, {1000, 1000}, {1000, 1017}, {1000, 1033}}}),
    CaseName());

// --- The headless clock ----------------------------------------------------------

class HeadlessClockTest : public testing::Test {
 protected:
  // Reset sets the headless clock back to 0 and drops any OnWait hook, as the last test checks.
  void SetUp() override { headless::Reset(); }
};

TEST_F(HeadlessClockTest, TimedPassesRunTwentyTimesASecond) {
  Graphics(600, 600, 0, 60, 0);
  // CreateTimer(20) puts ticks every 50 ms from the clock at creation; WaitTimer advances the
  // headless clock to the next one.
  const TTimer timer = CreateTimer(20);
  std::vector<int64_t> passEnds;
  for (int pass = 0; pass < 5; ++pass) {
    EXPECT_EQ(WaitTimer(timer), 1);
    // After a wait the flip's 60 Hz ideal has already passed (16 against 50, then 67 against 100),
    // so it shows at once and each pass ends on its tick.
    Flip(-1);
    passEnds.push_back(headless::Now());
  }
  EXPECT_EQ(passEnds, (std::vector<int64_t>{50, 100, 150, 200, 250}));
  EXPECT_EQ(headless::FlipCount(), 5);
}

// A pass that takes 120 ms: its wait returns at once and the pace resumes with
// the next tick.
TEST_F(HeadlessClockTest, SlowPassIsNotMadeUp) {
  Graphics(600, 600, 0, 60, 0);
  const TTimer timer = CreateTimer(20);
  int hookCalls = 0;
  // The hook runs at the start of every wait and flip: the wait and flip of pass 1 and of pass 2
  // are calls 1 to 4, so call 5 is pass 3's wait. Advancing 120 ms there starts that wait at 220
  // with the ticks at 150 and 200 due, so it takes 2 without sleeping. Pass 4 then sleeps only to
  // 250.
  headless::OnWait([&] {
    const int waitOfThirdPass = 5;  // after the wait and the flip of two passes
    if (++hookCalls == waitOfThirdPass) headless::Advance(120);
  });
  std::vector<int64_t> passEnds;
  std::vector<int> ticks;
  for (int pass = 0; pass < 5; ++pass) {
    ticks.push_back(WaitTimer(timer));
    Flip(-1);
    passEnds.push_back(headless::Now());
  }
  EXPECT_EQ(passEnds, (std::vector<int64_t>{50, 100, 220, 250, 300}));
  EXPECT_EQ(ticks, (std::vector<int>{1, 1, 2, 1, 1}));
}

TEST_F(HeadlessClockTest, FlipsAlonePaceAtSixtyHertzFromTheOpening) {
  // The clock runs before any window exists; the flips count from Graphics at 1000, not from 0.
  headless::Advance(1000);
  Graphics(600, 600, 0, 60, 0);
  std::vector<int64_t> shown;
  for (int flip = 0; flip < 6; ++flip) {
    Flip(-1);
    shown.push_back(headless::Now());
  }
  EXPECT_EQ(shown, (std::vector<int64_t>{1016, 1033, 1050, 1066, 1083, 1100}));
}

TEST_F(HeadlessClockTest, LateFlipResetsTheIdealTime) {
  Graphics(600, 600, 0, 60, 0);
  Flip(-1);
  // This moves the clock to 46, past the second flip's ideal of 33, so that flip shows at 46 and
  // the next two follow at 46 + 17 and 46 + 33.
  headless::Advance(30);
  std::vector<int64_t> shown;
  for (int flip = 0; flip < 3; ++flip) {
    Flip(-1);
    shown.push_back(headless::Now());
  }
  EXPECT_EQ(shown, (std::vector<int64_t>{46, 63, 79}));
}

TEST_F(HeadlessClockTest, TimerCountsFromItsCreation) {
  // The first tick lies 50 ms after creation at 30, so the wait ends at 80.
  headless::Advance(30);
  const TTimer timer = CreateTimer(20);
  WaitTimer(timer);
  EXPECT_EQ(headless::Now(), 80);
}

TEST_F(HeadlessClockTest, HookRunsAtTheStartOfEveryWaitAndFlip) {
  Graphics(600, 600, 0, 60, 0);
  const TTimer timer = CreateTimer(20);
  std::vector<int64_t> calledAt;
  // The hook sees the clock before the wait or flip moves it: 0 and 50 for the first wait and
  // flip, then 50 and 100 for the second pair.
  headless::OnWait([&] { calledAt.push_back(headless::Now()); });
  WaitTimer(timer);
  Flip(-1);
  WaitTimer(timer);
  Flip(-1);
  EXPECT_EQ(calledAt, (std::vector<int64_t>{0, 50, 50, 100}));
}

TEST_F(HeadlessClockTest, ResetStopsTheClockAndDropsTheHook) {
  int calls = 0;
  headless::OnWait([&] { ++calls; });
  Graphics(600, 600, 0, 60, 0);
  Flip(-1);
  // The hook set before Reset is not called for the later Flip, so calls stays at 1, and the new
  // window's first flip shows at 16 on a clock restarted at 0.
  headless::Reset();
  EXPECT_EQ(headless::Now(), 0);
  EXPECT_EQ(headless::FlipCount(), 0);
  Graphics(600, 600, 0, 60, 0);
  Flip(-1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(headless::Now(), 16);
}

}  // namespace
