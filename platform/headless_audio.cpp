/*
 * Turns the time that has passed into mixer frames. Each channel operation first runs CatchUp,
 * which advances the sounds to the present under their old settings, and then passes to Mixer.
 * Done the other way round, a new rate, a pause or a fresh cue would also count for time already
 * past.
 */
#include "platform/headless_audio.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"

namespace {
// A longer step of the clock plays as this much: any sound has ended or wrapped by then, and the
// frame count stays far from overflowing.
constexpr int64_t kMaxStepMs = 24LL * 60 * 60 * 1000;
}  // namespace

void HeadlessAudio::CatchUp() {
  Clock& clock = GetClock();
  const int64_t now = clock.Millisecs();
  if (&clock != clock_ || now < last_ms_) {
    clock_ = &clock;
    last_ms_ = now;
    frame_remainder_ = 0;
    return;
  }
  const int64_t elapsed = std::min(now - last_ms_, kMaxStepMs);
  last_ms_ = now;
  // Carries the fraction of a frame over, so that many short steps lose nothing. At a rate of
  // 44100, a step of 1 ms gives 44100 thousandths: 44 frames, with 100 left. After nine such steps
  // 900 are left, and the tenth plays 45.
  const int64_t thousandths = elapsed * OutputRate() + frame_remainder_;
  frame_remainder_ = thousandths % 1000;
  Advance(thousandths / 1000);
}

Channel HeadlessAudio::AllocChannel() {
  CatchUp();
  return Mixer::AllocChannel();
}

void HeadlessAudio::FreeChannel(Channel channel) {
  CatchUp();
  Mixer::FreeChannel(channel);
}

void HeadlessAudio::Cue(Channel channel, SoundPtr sound) {
  CatchUp();
  Mixer::Cue(channel, std::move(sound));
}

void HeadlessAudio::Resume(Channel channel) {
  CatchUp();
  Mixer::Resume(channel);
}

void HeadlessAudio::Pause(Channel channel) {
  CatchUp();
  Mixer::Pause(channel);
}

void HeadlessAudio::Stop(Channel channel) {
  CatchUp();
  Mixer::Stop(channel);
}

void HeadlessAudio::SetVolume(Channel channel, float volume) {
  CatchUp();
  Mixer::SetVolume(channel, volume);
}

void HeadlessAudio::SetPan(Channel channel, float pan) {
  CatchUp();
  Mixer::SetPan(channel, pan);
}

void HeadlessAudio::SetRate(Channel channel, float rate) {
  CatchUp();
  Mixer::SetRate(channel, rate);
}

bool HeadlessAudio::Playing(Channel channel) {
  CatchUp();
  return Mixer::Playing(channel);
}

bool HeadlessAudio::Info(Channel channel, ChannelInfo& info) {
  CatchUp();
  return Mixer::Info(channel, info);
}
