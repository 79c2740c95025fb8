// Rnd: uniform in [min, max), the same sequence in every run, and the ranges
// the game truncates to whole numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "headless.h"
#include "named_cases.h"
#include "platform.h"
#include "random.h"

namespace {

constexpr int kDraws = 100000;

class RndTest : public testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
};

std::vector<double> Draw(int count, double min, double max) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(Rnd(min, max));
  return values;
}

TEST_F(RndTest, EveryRunDrawsTheSameSequence) {
  const std::vector<double> first = Draw(1000, 0, 1);
  headless::Reset();
  EXPECT_EQ(Draw(1000, 0, 1), first);
  EXPECT_NE(first[0], first[1]);

  RandomGenerator fresh;
  EXPECT_EQ(fresh.Uniform(0, 1), first[0]) << "the backend draws from the shared generator";
}

// The game writes int(Rnd(min, max)): truncation toward zero, so the whole
// numbers reached run from the first above min (or min itself, when drawn
// exactly) to the last below max, rounded toward zero.
struct WholeRangeCase {
  const char* name;
  double min;
  double max;
  int lowest;  // the least whole number drawn, apart from an exact min
  int highest;
};

class RndWholeRangeTest : public RndTest, public testing::WithParamInterface<WholeRangeCase> {};

TEST_P(RndWholeRangeTest, TruncatedDrawsCoverTheRangeEvenly) {
  const WholeRangeCase& c = GetParam();
  std::map<int, int> counts;
  for (double value : Draw(kDraws, c.min, c.max)) {
    ASSERT_GE(value, c.min);
    ASSERT_LT(value, c.max);
    const int whole = static_cast<int>(value);
    if (value == c.min) continue;
    ASSERT_GE(whole, c.lowest) << value;
    ASSERT_LE(whole, c.highest) << value;
    ++counts[whole];
  }
  ASSERT_EQ(counts.size(), static_cast<size_t>(c.highest - c.lowest + 1));
  // Every unit interval is equally likely; truncation toward zero gives the
  // whole number at zero two of them when the range spans it.
  const double perUnit = kDraws / (c.max - c.min);
  for (const auto& [whole, count] : counts) {
    const double units = whole == 0 && c.min < 0 && c.max > 0 ? 2 : 1;
    EXPECT_NEAR(count, perUnit * units, perUnit * units * 0.1) << "whole number " << whole;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Random, RndWholeRangeTest,
    testing::Values(WholeRangeCase{"LetterNumbers", 1, 28, 1, 27},
                    WholeRangeCase{"NegativeRange", -80, -20, -79, -20},
                    WholeRangeCase{"SlotColumns", 1, 5, 1, 4},
                    WholeRangeCase{"AcrossZero", -3, 3, -2, 2},
                    WholeRangeCase{"FromZero", 0, 10, 0, 9}),
    CaseName());

TEST(RandomGeneratorTest, StaysBelowMaxWhenTheSumWouldRoundUpToIt) {
  RandomGenerator generator;
  for (double min : {1.0, 1e16, -1e300}) {
    const double max = std::nextafter(min, INFINITY);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(generator.Uniform(min, max), min) << min;
  }
}

TEST(RandomGeneratorTest, DrawsSpreadOverTheWholeUnitInterval) {
  RandomGenerator generator;
  double least = 1;
  double most = 0;
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const double value = generator.Uniform(0, 1);
    least = std::min(least, value);
    most = std::max(most, value);
    sum += value;
  }
  EXPECT_LT(least, 1e-3);
  EXPECT_GT(most, 1 - 1e-3);
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST_F(RndTest, ScriptedValuesComeFirstThenTheGeneratorGoesOn) {
  const std::vector<double> unscripted = Draw(2, 1, 28);
  headless::Reset();

  headless::ScriptRnd({3.5, 27.99, -80});
  EXPECT_EQ(Rnd(1, 28), 3.5);
  EXPECT_EQ(Rnd(1, 28), 27.99);
  EXPECT_EQ(Rnd(-80, -20), -80);
  EXPECT_EQ(Draw(2, 1, 28), unscripted);
  EXPECT_EQ(headless::RndCalls(), 5);

  headless::Reset();
  EXPECT_EQ(headless::RndCalls(), 0);
}

struct OutOfRangeCase {
  const char* name;
  double value;
  double min;
  double max;
};

class ScriptedOutOfRangeTest : public RndTest,
                               public testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(ScriptedOutOfRangeTest, StopsTheTestLoudly) {
  const OutOfRangeCase& c = GetParam();
  headless::ScriptRnd({c.value});
  EXPECT_THROW(Rnd(c.min, c.max), std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(Random, ScriptedOutOfRangeTest,
                         testing::Values(OutOfRangeCase{"AtMax", 28, 1, 28},
                                         OutOfRangeCase{"BelowMin", 0.999, 1, 28},
                                         OutOfRangeCase{"AboveNegativeMax", -19.5, -80, -20},
                                         OutOfRangeCase{"NotANumber", NAN, 0, 1}),
                         CaseName());

}  // namespace
