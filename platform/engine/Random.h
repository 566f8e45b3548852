#pragma once
// A seedable source of random numbers that gives the same sequence for the same seed on every
// compiler and standard library (PCG32 with our own mapping to ranges; the standard
// distributions differ between libraries, so they are not used). The headless runs rely on
// this: the same seed replays the same session.
#include <cstdint>

namespace platform {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

  explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }

  // Restarts the sequence for `seed`.
  void Seed(uint64_t seed);

  // A uniform 32-bit value.
  uint32_t NextUInt32();

  // A uniform integer in [a, b], both ends included. With a > b the bounds are swapped.
  int Range(int a, int b);
  // A uniform float between a and b, both ends included (in either order).
  float Range(float a, float b);
  // A uniform float in [0, 1).
  float Value();

  // The process-wide instance the game draws from; reseed it with Default().Seed(seed).
  static Random& Default();

 private:
  uint64_t state_ = 0;
};

}  // namespace platform
