// A small stand-in for the frame loop, for the tests of the controls and the input mapping: the
// headless platform with scripted input and a mixer that remembers what it was asked to play,
// and a driver that runs frames the way the loop does (clock, input, tint, GUI).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "events/input_mapping.h"
#include "framework/audiolist.h"
#include "framework/gui.h"
#include "include/settings.h"
#include "platform/headless_input.h"
#include "platform/headless_audio.h"
#include "tests/graphics_support.h"

namespace test_support {

// The headless mixer, which also records every sound cued on it, in order.
class RecordingMixer : public HeadlessAudio {
 public:
  void Cue(Channel channel, SoundPtr sound) override {
    cued.push_back(sound.get());
    HeadlessAudio::Cue(channel, std::move(sound));
  }
  std::vector<const Sound*> cued;
};

// The ids of the registered sounds cued since the last call, in order (0 for a sound that is
// not registered).
inline std::vector<int> TakePlayedSounds(RecordingMixer& mixer) {
  std::vector<int> ids;
  for (const Sound* s : mixer.cued) {
    int id = 0;
    for (const AudioContainerPtr& c : AudioList::mSounds)
      if (c->sound.get() == s) id = c->id;
    ids.push_back(id);
  }
  mixer.cued.clear();
  return ids;
}

// The headless platform of TestPlatform plus a new scripted input and the recording mixer.
// Static objects, so the platform never points at a finished test's objects.
struct FramePlatform {
  HeadlessVideo& video;
  VirtualClock& clock;
  HeadlessInput& input;
  RecordingMixer& mixer;

  static FramePlatform Fresh() {
    TestPlatform& base = TestPlatform::Fresh();
    static std::unique_ptr<HeadlessInput> input;
    static RecordingMixer mixer;
    auto next = std::make_unique<HeadlessInput>();
    SetPlatform({.audio = &mixer, .input = next.get()});
    input = std::move(next);
    mixer.cued.clear();
    return {base.video, base.clock, *input, mixer};
  }
};

// Runs frames as the frame loop does: the clock moves on, the input is polled and mapped into
// the input globals, the tint advances, then GUI::Update and GUI::Draw stand for the current
// screen. The draw calls of the last frame stay recorded in the video.
class FrameDriver {
 public:
  explicit FrameDriver(const FramePlatform& platform) : p_(platform) {}

  // One frame `ms` milliseconds after the last one; returns its dt.
  float Frame(int64_t ms = 10) {
    p_.clock.Advance(ms);
    const float dt = static_cast<float>(ms) / 10.0f;
    p_.input.Poll();
    MapInput(dt);
    ScreenColorR->Update(dt);
    ScreenColorG->Update(dt);
    ScreenColorB->Update(dt);
    p_.video.ClearCalls();
    GUI::Update(dt);
    GUI::Draw();
    return dt;
  }
  void Frames(int count, int64_t ms = 10) {
    for (int i = 0; i < count; ++i) Frame(ms);
  }

 private:
  FramePlatform p_;
};

}  // namespace test_support
