// The game's one random generator: the same fixed state at every start,
// never reseeded, so every run draws the same sequence.
#pragma once

#include <cstdint>

class RandomGenerator {
 public:
  RandomGenerator();          // the fixed start state
  double Uniform(double min, double max);  // in [min, max), also after rounding

 private:
  uint64_t state_;
};
