// The world's random draws. Every character takes its numbers through these two functions, so
// that a test can serve them from a double and check the order of the draws; without one they
// are the game's own generator (platform/random), which each level seeds with 1337.
#pragma once

#include <cstdint>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double Rnd(double min, double max) = 0;
  virtual int32_t Rand(int32_t min, int32_t max) = 0;
};

namespace world {

// Installs a source for the world's draws; null puts the game's generator back.
void SetRandomSource(RandomSource* source);
RandomSource* GetRandomSource();

// A double in [min, max).
double Rnd(double min, double max);
// An Int from min to max inclusive.
int32_t Rand(int32_t min, int32_t max);

}  // namespace world
