// The game's one random generator: Park-Miller (multiplier 48271, modulus 2^31 - 1).
#pragma once

#include <cstdint>

namespace rng {
constexpr int32_t kModulus = 2147483647;
constexpr int32_t kMultiplier = 48271;
constexpr int32_t kStartState = 4660;
}  // namespace rng

// Seeds the generator; 0 and 2^31 - 1 (which would stall it) give the start state 4660.
void SeedRnd(int32_t seed);
// The current state (the seed a replay would start from).
int32_t RndSeed();
// A double in [0, 1), made of two steps of the generator.
double RndDouble();
// A double scaled into [min, max).
double Rnd(double min, double max);
// An Int from min to max inclusive: the double times (max - min + 1) plus min, truncated toward zero.
int32_t Rand(int32_t min, int32_t max);
