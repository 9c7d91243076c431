/*
 * Holds the single set of service pointers the game calls through; both ways of installing a
 * platform also hand its clock to SetClock, so the two stay in step.
 */
#include "platform/platform.h"

#include "platform/clock.h"

namespace {
Platform current;
}

void SetPlatform(const Platform& platform) {
  if (platform.clock) current.clock = platform.clock;
  if (platform.video) current.video = platform.video;
  if (platform.audio) current.audio = platform.audio;
  if (platform.input) current.input = platform.input;
  if (platform.system) current.system = platform.system;
  SetClock(current.clock);
}

void ReplacePlatform(const Platform& platform) {
  current = platform;
  SetClock(current.clock);
}

const Platform& GetPlatform() { return current; }

#include "platform/video.h"

// Dereferences at once, so a video service must be installed before the first call.
Video& Gfx() { return *GetPlatform().video; }
