// The sound registry: every sound is loaded once, registered under an integer id and given a
// playback channel of its own, so a sound never plays twice at once: starting it again cuts
// it off and starts it from its beginning.
//
// Effective channel volume: volume x base volume x (MusicVolume for a sound last started with
// PlayMusic, else SoundVolume), multiplied in that order. Note the argument order: Play and
// PlayMusic take the pan before the volume, Update and UpdateAll the volume before the pan.
#pragma once

#include <memory>
#include <string>

#include "framework/misc.h"
#include "platform/audio.h"
#include "platform/list.h"

// Volume factors from 0 to 1 that multiply every music or sound-effect volume.
extern InterpolationPtr MusicVolume;
extern InterpolationPtr SoundVolume;

// One registered sound.
class AudioContainer {
 public:
  int id = 0;
  int music = 0;             // 1 when last started by PlayMusic: MusicVolume applies
  float base_volume = 0.0f;  // the volume given at registration
  SoundPtr sound;            // the sample with its loop flag
  Channel channel = 0;       // its own channel; replaced by Stop
  int paused = 0;            // 1 after Pause paused the channel
  Audio* owner = nullptr;    // the mixer the channel came from

  AudioContainer() = default;
  AudioContainer(const AudioContainer&) = delete;
  AudioContainer& operator=(const AudioContainer&) = delete;
  // Releases the channel (while the mixer that gave it still exists) and the sound.
  ~AudioContainer();
};
using AudioContainerPtr = std::shared_ptr<AudioContainer>;

class AudioList {
 public:
  AudioList() = delete;

  // Registered sounds in registration order; never shrinks.
  static List<AudioContainer> mSounds;

  // The first container with that id, or null.
  static AudioContainerPtr GetAudioContainer(int id);
  // Loads an Ogg Vorbis or WAV file (flags 1: it loops) and registers it with its own channel.
  // 1 registered; 0 when the id is taken (nothing is loaded) or the file cannot be loaded.
  static int AddSound(const std::string& path, int id, int flags, float volume);
  // Sets the channel's volume (scaled as when it was started) and pan; the play state stays.
  static void Update(int id, float volume, float pan);
  static void UpdateAll(float volume, float pan);
  // Stops the sound and gives it a fresh channel; it can be played again at once.
  static void Stop(int id);
  // Pauses a sound that is playing; Resume continues one that Pause paused.
  static void Pause(int id);
  static void Resume(int id);
  // 1 while the sound's channel holds a playback that has neither ended nor been stopped,
  // also while it is paused.
  static int IsPlaying(int id);
  // Sets the playback rate (1.0 plays as recorded) of the sound's channel; an unknown id or a
  // sound without a live channel is ignored. The rate holds until the next Play or PlayMusic.
  static void SetRate(int id, float rate);
  // Starts the sound from its beginning as an effect (SoundVolume), rate 1.0.
  static void Play(int id, float pan, float volume);
  // The same as music (MusicVolume).
  static void PlayMusic(int id, float pan, float volume);
};
