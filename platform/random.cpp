/*
 * Keeps one generator state for all callers, so a sequence repeats only with the same seed and the
 * same order of calls.
 */
#include "platform/random.h"

namespace {
int32_t state = rng::kStartState;

int32_t Step() {
  state = static_cast<int32_t>((static_cast<int64_t>(state) * rng::kMultiplier) % rng::kModulus);
  return state;
}
}  // namespace

void SeedRnd(int32_t seed) {
  int64_t s = seed;
  s %= rng::kModulus;
  if (s < 0) s += rng::kModulus;
  state = s == 0 ? rng::kStartState : static_cast<int32_t>(s);
}

int32_t RndSeed() { return state; }

double RndDouble() {
  const int32_t a = Step();
  const int32_t b = Step();
  // The part from b, divided by 2^27, stays below 4, the lowest bit kept of a, so the sum stays
  // under 2^29 and the result below 1.
  return ((a & 0x1FFFFFFC) + (b & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
}

double Rnd(double min, double max) { return RndDouble() * (max - min) + min; }

int32_t Rand(int32_t min, int32_t max) {
  const double d = RndDouble();
  return static_cast<int32_t>(d * (static_cast<double>(max) - min + 1) + min);
}
