// The software mixer behind every channel: device independent, so tests render it offline and
// the SDL backend calls Render from its audio callback. Every operation takes the mixer's lock,
// so the main thread and the audio thread may call it at the same time.
//
// Per output frame and channel: the sound is read at a fractional position with linear
// interpolation (step = rate x sound rate / output rate), a mono sound is spread at constant
// power (left cos, right sin of (pan + 1) x 45 degrees), a stereo sound is balanced (the far side
// scaled by 1 - |pan|), and the channel gain follows a volume or pan change within 64 frames to
// avoid clicks. The sum passes a soft limiter: unchanged up to 0.8, then bent smoothly toward 1,
// so loud mixes never clip hard.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/audio.h"

class Mixer : public Audio {
 public:
  explicit Mixer(int output_rate = 44100);
  ~Mixer() override;

  int OutputRate() const { return output_rate_; }

  // Mixes `frames` stereo frames (left, right interleaved, -1..1) into out, replacing what was
  // there, and advances every playing channel.
  void Render(float* out, int frames);
  // Moves every playing channel on by `frames` output frames as Render would, without mixing
  // anything: a sound without the loop flag ends once its length has played at its rate, a
  // looping one wraps. For a mixer that no device drains (the headless one).
  void Advance(int64_t frames);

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

  // What a channel holds, for tests and diagnostics. False for an unknown channel.
  struct ChannelInfo {
    const Sound* sound = nullptr;
    bool playing = false;  // as Playing()
    bool paused = true;    // cued but not resumed, or paused
    float volume = 1.0f, pan = 0.0f, rate = 1.0f;
    double position = 0.0;  // in frames of the sound
  };
  bool Info(Channel channel, ChannelInfo& info);
  // Channels allocated and not released.
  int ChannelCount();

  // The limiter applied to the mixed sum.
  static float SoftClip(float x);

 private:
  struct Voice {
    SoundPtr sound;
    double position = 0.0;
    bool busy = false;    // cued and neither ended nor stopped
    bool paused = true;
    bool fresh = true;    // the gain starts at its target on the first frame played
    float volume = 1.0f, pan = 0.0f, rate = 1.0f;
    float gain_left = 0.0f, gain_right = 0.0f;  // applied gains, following the targets
  };
  Voice* Find(Channel channel);
  void MixVoice(Voice& voice, float* out, int frames);

  const int output_rate_;
  std::mutex mutex_;
  std::map<Channel, Voice> voices_;
};
