#include "random.h"

#include <cmath>

namespace {
// Any fixed value serves; this one spells "QUORVANE" in ASCII.
constexpr uint64_t kStartState = 0x51554F525641'4E45ull;

// splitmix64: one 64-bit word of state, every output bit well mixed.
uint64_t NextWord(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

RandomGenerator::RandomGenerator() : state_(kStartState) {}

double RandomGenerator::Uniform(double min, double max) {
  // The top 53 bits: every double in [0, 1) that this yields is equally likely.
  const double unit = static_cast<double>(NextWord(state_) >> 11) * 0x1.0p-53;
  const double value = min + (max - min) * unit;
  // Rounding of the sum can reach max itself when the range is narrow
  // against the size of its ends.
  if (max > min && value >= max) return std::nextafter(max, min);
  return value;
}
