/*
 * Forwards each draw to one process-wide source pointer, tested on every call, so a switch takes
 * effect at the next draw.
 */
#include "game/world.h"

#include "platform/random.h"

namespace {
RandomSource* installed = nullptr;
}  // namespace

namespace world {

void SetRandomSource(RandomSource* source) { installed = source; }
RandomSource* GetRandomSource() { return installed; }

// Without the leading :: the fallback would call this function again, endlessly.
double Rnd(double min, double max) { return installed ? installed->Rnd(min, max) : ::Rnd(min, max); }

int32_t Rand(int32_t min, int32_t max) {
  return installed ? installed->Rand(min, max) : ::Rand(min, max);
}

}  // namespace world
