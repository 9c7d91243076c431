// Sampled sound: decoded sounds and the playback channels of our own software mixer.
//
// A channel plays one sound at a time. Its life: allocated (idle), cued (a sound set at its
// beginning, paused), playing, paused, ended (a sound without the loop flag played to its end);
// Stop ends the playback and releases the channel, so the caller allocates a new one before it
// plays again. Operations on an unknown or released channel do nothing; Playing answers false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A decoded sound: 16-bit PCM, one or two interleaved channels, with its loop flag.
struct Sound {
  int channels = 1;   // 1 mono, 2 stereo (left, right)
  int rate = 44100;   // frames per second
  bool loop = false;  // plays again from its beginning until it is stopped
  std::vector<int16_t> samples;
  std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};
using SoundPtr = std::shared_ptr<const Sound>;

// Decodes an Ogg Vorbis or a WAV file (told apart by their first bytes). Null when the file
// cannot be read or is neither. WAV: PCM of 8, 16, 24 or 32 bits or IEEE float of 32 or 64 bits,
// mono or stereo.
SoundPtr LoadSound(const std::string& path, bool loop);
// The same from the file's bytes.
SoundPtr DecodeSound(const std::string& bytes, bool loop);

// A channel handle; 0 is no channel. Handles are never reused within a run.
using Channel = int;

class Audio {
 public:
  Audio();
  virtual ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  virtual Channel AllocChannel() = 0;
  // Releases the channel; what it played ends.
  virtual void FreeChannel(Channel channel) = 0;
  // Ends what the channel played and sets the sound on it at its beginning, paused.
  virtual void Cue(Channel channel, SoundPtr sound) = 0;
  virtual void Resume(Channel channel) = 0;
  virtual void Pause(Channel channel) = 0;
  // Ends the playback and releases the channel (as FreeChannel).
  virtual void Stop(Channel channel) = 0;
  // Clamped to 0..1.
  virtual void SetVolume(Channel channel, float volume) = 0;
  // -1 left, 0 centre, 1 right; clamped. Mono sounds pan at constant power, stereo by balance.
  virtual void SetPan(Channel channel, float pan) = 0;
  // Playback speed: 1 is the sound's own rate, 2 twice as fast and an octave up; clamped to 0..16.
  virtual void SetRate(Channel channel, float rate) = 0;
  // True while a cued sound has neither ended nor been stopped, paused or not.
  virtual bool Playing(Channel channel) = 0;
  // Why nothing is heard although the game plays its sounds ("no sound device: ..."), for the
  // log; "" when the sound goes to a device (and for a mixer that never had one to go to).
  virtual std::string SilenceReason() const { return ""; }

  // True while `audio` is an existing Audio object, so that owners of channels that may outlive
  // the mixer (the static sound registry) release them only while it is there.
  static bool Alive(const Audio* audio);
};

// The audio service of the installed platform.
Audio& Sfx();
