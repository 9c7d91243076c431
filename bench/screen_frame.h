// One frame of 10 ms on the virtual clock, as the frame loop runs it: the input mapping, the
// screen tint, the current screen's update and drawing, the flip. The benchmarks drive the real
// screens with it.
#pragma once

#include "events/input_mapping.h"
#include "framework/event.h"
#include "include/settings.h"
#include "platform/clock.h"
#include "platform/video.h"

inline void RunScreenFrame(VirtualClock& clock) {
  clock.Advance(10);
  MapInput(1.0f);
  ScreenColorR->Update(1.0f);
  ScreenColorG->Update(1.0f);
  ScreenColorB->Update(1.0f);
  RunCurrentEvent(1.0f);
  Gfx().Flip(0);
}
