// The audio service of headless runs: our mixer without a device, on the installed clock (the
// virtual one in tests and headless runs). Before every operation it lets the time that has
// passed on that clock since the last one play, silently, so that a sound ends exactly when its
// length has played at its rate, as the sound device's drain ends it in the real game; looping
// sounds play on. Only the main thread calls it, and nothing renders it: Render would count the
// same time twice.
#pragma once

#include <cstdint>

#include "platform/mixer.h"

class Clock;

class HeadlessAudio : public Mixer {
 public:
  explicit HeadlessAudio(int output_rate = 44100) : Mixer(output_rate) {}

  Channel AllocChannel() override;
  void FreeChannel(Channel channel) override;
  void Cue(Channel channel, SoundPtr sound) override;
  void Resume(Channel channel) override;
  void Pause(Channel channel) override;
  void Stop(Channel channel) override;
  void SetVolume(Channel channel, float volume) override;
  void SetPan(Channel channel, float pan) override;
  void SetRate(Channel channel, float rate) override;
  bool Playing(Channel channel) override;
  // As the mixer's, at the clock's present time.
  bool Info(Channel channel, ChannelInfo& info);

  // Plays the time since the last call; the first call, a call on another clock than the last
  // one and a clock that went back only take the present time as the new start.
  void CatchUp();

 private:
  const Clock* clock_ = nullptr;
  int64_t last_ms_ = 0;
  int64_t frame_remainder_ = 0;  // thousandths of an output frame not played yet
};
