/*
 * Mixes any number of sounds into interleaved stereo floats, and keeps a registry of the Audio
 * objects that exist. A channel is a number that names a Voice in voices_, and mutex_ guards that
 * table against calls from several threads. A voice is allocated, cued (which leaves it paused)
 * and then resumed; from there Render mixes it and moves its position, or Advance moves the
 * position alone. A voice that ends stays allocated until it is freed, and calls with an unknown
 * channel do nothing or return false.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace {

// The existing Audio objects. Built on first use and never destroyed, so that registries
// destroyed at program exit can still ask about them.
std::mutex& LiveMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::vector<const Audio*>& LiveAudio() {
  static std::vector<const Audio*>* v = new std::vector<const Audio*>;
  return *v;
}

// Handles are unique over every mixer of the run, so a stale handle never names another's channel.
std::atomic<Channel> next_channel{1};

constexpr float kPi = 3.14159265358979f;
// A change from silence to full gain is spread over 64 frames, about 1.5 ms at 44100 Hz, because a
// sudden jump would be heard as a click.
constexpr float kRampStep = 1.0f / 64.0f;  // largest gain change per output frame
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr float kLimiterKnee = 0.8f;
constexpr float kMaxRate = 16.0f;

// The min and max stop the value exactly at the target, so it cannot swing around it.
float Approach(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  if (value > target) return std::max(value - step, target);
  return value;
}

}  // namespace

Audio::Audio() {
  std::lock_guard<std::mutex> lock(LiveMutex());
  LiveAudio().push_back(this);
}

Audio::~Audio() {
  std::lock_guard<std::mutex> lock(LiveMutex());
  auto& live = LiveAudio();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Only compares addresses and never follows the pointer, so it may be asked about an object that
// is already destroyed.
bool Audio::Alive(const Audio* audio) {
  if (!audio) return false;
  std::lock_guard<std::mutex> lock(LiveMutex());
  const auto& live = LiveAudio();
  return std::find(live.begin(), live.end(), audio) != live.end();
}

Audio& Sfx() { return *GetPlatform().audio; }

// The rate is a divisor in the position steps, so it must be above 0.
Mixer::Mixer(int output_rate) : output_rate_(output_rate > 0 ? output_rate : 44100) {}

Mixer::~Mixer() = default;

// The caller must hold mutex_ and may use the pointer only as long as it does, since another
// thread could erase the voice afterwards.
Mixer::Voice* Mixer::Find(Channel channel) {
  auto it = voices_.find(channel);
  return it == voices_.end() ? nullptr : &it->second;
}

Channel Mixer::AllocChannel() {
  const Channel channel = next_channel++;
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.emplace(channel, Voice());
  return channel;
}

void Mixer::FreeChannel(Channel channel) {
  SoundPtr released;  // dropped after the lock, so a large sound is not freed while holding it
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(channel);
  if (it == voices_.end()) return;
  released = std::move(it->second.sound);
  voices_.erase(it);
}

// Stopping gives the channel up for good: the handle is not reused, and a later Cue or Resume on
// it does nothing. Pause is the call that keeps it.
void Mixer::Stop(Channel channel) { FreeChannel(channel); }

void Mixer::Cue(Channel channel, SoundPtr sound) {
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* v = Find(channel);
  if (!v) return;
  std::swap(v->sound, sound);  // the old sound is released by `sound` after the lock
  v->position = 0.0;
  // Cueing null empties the channel, and Resume then has no effect. Volume, pan and rate carry
  // over from before.
  v->busy = v->sound != nullptr;
  v->paused = true;
  // Lets the first mix start at the set gain instead of ramping from the previous sound's.
  v->fresh = true;
}

void Mixer::Resume(Channel channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* v = Find(channel);
  if (v && v->busy) v->paused = false;
}

void Mixer::Pause(Channel channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* v = Find(channel);
  if (v && v->busy) v->paused = true;
}

void Mixer::SetVolume(Channel channel, float volume) {
  if (!(volume > 0.0f)) volume = 0.0f;  // also NaN
  if (volume > 1.0f) volume = 1.0f;
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(channel)) v->volume = volume;
}

void Mixer::SetPan(Channel channel, float pan) {
  // Tested apart because std::clamp passes a NaN through, and it would then spoil the gains and
  // the mix.
  if (std::isnan(pan)) pan = 0.0f;
  pan = std::clamp(pan, -1.0f, 1.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(channel)) v->pan = pan;
}

void Mixer::SetRate(Channel channel, float rate) {
  if (std::isnan(rate)) rate = 1.0f;
  // A rate of 0 is allowed: the voice stays busy but its position stands still.
  rate = std::clamp(rate, 0.0f, kMaxRate);
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(channel)) v->rate = rate;
}

// A paused or freshly cued sound counts as playing too; only the end of the sound or an empty cue
// makes this false.
bool Mixer::Playing(Channel channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = Find(channel);
  return v && v->busy;
}

bool Mixer::Info(Channel channel, ChannelInfo& info) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = Find(channel);
  if (!v) return false;
  // A plain pointer that does not keep the sound alive once the channel lets go of it.
  info.sound = v->sound.get();
  info.playing = v->busy;
  info.paused = v->paused;
  info.volume = v->volume;
  info.pan = v->pan;
  info.rate = v->rate;
  info.position = v->position;
  return true;
}

int Mixer::ChannelCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(voices_.size());
}

// Leaves levels up to 0.8 unchanged and bends louder ones towards 1, which they cannot exceed. An
// input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95. The curve leaves the knee with slope 1, so
// there is no audible corner.
float Mixer::SoftClip(float x) {
  const float a = std::fabs(x);
  if (a <= kLimiterKnee) return x;
  const float room = 1.0f - kLimiterKnee;
  return std::copysign(kLimiterKnee + room * std::tanh((a - kLimiterKnee) / room), x);
}

void Mixer::Render(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : voices_) {
      Voice& v = entry.second;
      if (v.busy && !v.paused) MixVoice(v, out, frames);
    }
  }
  // Limits the finished sum, not each voice, since several quiet voices can add up to more than 1.
  // It touches only the caller's buffer and so needs no lock.
  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i]);
}

// Moves the voices as Render would over the same time, but in one step and without touching their
// gains.
void Mixer::Advance(int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& entry : voices_) {
    Voice& v = entry.second;
    if (!v.busy || v.paused) continue;
    const Sound& s = *v.sound;
    const double n = static_cast<double>(s.Frames());
    if (n == 0.0 || (s.channels != 1 && s.channels != 2)) {
      v.busy = false;  // as MixVoice: nothing to play
      continue;
    }
    // Counted in frames of the sound: a 22050 Hz sound at rate 1 moves 50 frames for 100 output
    // frames at 44100 Hz.
    v.position += static_cast<double>(v.rate) * s.rate / output_rate_ * static_cast<double>(frames);
    if (v.position >= n) {
      if (!s.loop) {
        v.busy = false;
      } else {
        // One step may cover several rounds of the loop: position 250 in a sound of 100 frames
        // becomes 50.
        v.position = std::fmod(v.position, n);
      }
    }
  }
}

// Adds one voice to the buffer; the caller holds mutex_ and has checked that the voice is busy,
// which implies a sound.
void Mixer::MixVoice(Voice& v, float* out, int frames) {
  const Sound& s = *v.sound;
  const std::size_t n = s.Frames();
  if (n == 0 || (s.channels != 1 && s.channels != 2)) {
    v.busy = false;
    return;
  }
  float target_left, target_right;
  if (s.channels == 1) {
    // Mono is panned with constant power: the angle runs from 0 to a quarter turn, so the squares
    // of both gains sum to the squared volume. In the centre each side gets about 0.71.
    const float angle = (v.pan + 1.0f) * (kPi / 4.0f);
    target_left = v.volume * std::cos(angle);
    target_right = v.volume * std::sin(angle);
  } else {
    // Stereo is balanced instead: only the side turned away from is lowered. Pan 0.5 gives left
    // 0.5 and right 1, times the volume.
    target_left = v.volume * (v.pan > 0.0f ? 1.0f - v.pan : 1.0f);
    target_right = v.volume * (v.pan < 0.0f ? 1.0f + v.pan : 1.0f);
  }
  if (v.fresh) {
    v.gain_left = target_left;
    v.gain_right = target_right;
    v.fresh = false;
  }
  const double step = static_cast<double>(v.rate) * s.rate / output_rate_;
  const int16_t* data = s.samples.data();
  const int stride = s.channels;
  for (int f = 0; f < frames; ++f) {
    v.gain_left = Approach(v.gain_left, target_left, kRampStep);
    v.gain_right = Approach(v.gain_right, target_right, kRampStep);
    // The position is always below n here, so i is a valid frame; frac is how far it lies towards
    // the next one.
    const std::size_t i = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    // The frame after the last is the first again for a looping sound, silence otherwise.
    const bool wrap = i + 1 >= n;
    const int16_t* a = data + i * stride;
    const int16_t* b = wrap ? (s.loop ? data : nullptr) : a + stride;
    const float l0 = a[0], l1 = b ? b[0] : 0.0f;
    const float left = l0 + (l1 - l0) * frac;
    float right = left;
    if (stride == 2) {
      const float r0 = a[1], r1 = b ? b[1] : 0.0f;
      right = r0 + (r1 - r0) * frac;
    }
    out[2 * f] += left * kSampleScale * v.gain_left;
    out[2 * f + 1] += right * kSampleScale * v.gain_right;
    v.position += step;
    // Checked after every frame to keep the position below n for the next read. A sound that ends
    // leaves the rest of the buffer to the other voices.
    if (v.position >= static_cast<double>(n)) {
      if (!s.loop) {
        v.busy = false;
        return;
      }
      // A remainder rather than one subtraction, as a fast rate can step over a very short loop
      // more than once.
      v.position = std::fmod(v.position, static_cast<double>(n));
    }
  }
}
