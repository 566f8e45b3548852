#include "platform/engine/Random.h"

#include <algorithm>

namespace platform {
namespace {

// One fixed stream of PCG32 (O'Neill's pcg32 with the reference increment).
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

void Random::Seed(uint64_t seed) {
  state_ = 0;
  NextUInt32();
  state_ += seed;
  NextUInt32();
}

uint32_t Random::NextUInt32() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int a, int b) {
  if (a > b) std::swap(a, b);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  if (span > UINT32_MAX) {  // the whole int range: every 32-bit value is an answer
    return static_cast<int>(static_cast<int64_t>(a) + NextUInt32());
  }
  // Lemire's multiply-and-reject: unbiased, and only integer arithmetic, so identical
  // everywhere.
  const auto s = static_cast<uint32_t>(span);
  uint64_t m = static_cast<uint64_t>(NextUInt32()) * s;
  auto low = static_cast<uint32_t>(m);
  if (low < s) {
    const uint32_t threshold = (0u - s) % s;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt32()) * s;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  // The top 24 bits fill a float's mantissa exactly: multiples of 2^-24 in [0, 1).
  return static_cast<float>(NextUInt32() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float a, float b) {
  const auto step = static_cast<double>(NextUInt32() >> 8);  // 0 .. 2^24 - 1, both reachable
  // Separate statements and an exact product keep the result bit-identical whether or not
  // the compiler fuses multiply and add: (b - a) has 24 significant bits, step has 24, so
  // their product is exact in a double.
  const double span = static_cast<double>(b - a);
  const double scaled = span * step;
  const double offset = scaled / 16777215.0;
  const double value = static_cast<double>(a) + offset;
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  return std::clamp(static_cast<float>(value), lo, hi);
}

Random& Random::Default() {
  static Random instance;
  return instance;
}

}  // namespace platform
