// The sound device: SDL2's audio callback drives our mixer. When no output device opens (a
// machine without a sound card), SDL's dummy driver takes its place, which consumes the mix at
// the real pace without sounding, so channels still end in time and the game starts anyway;
// SilenceReason then says so, for the log.
#pragma once

#include <cstdint>
#include <string>

#include "platform/mixer.h"

class SdlAudio : public Mixer {
 public:
  SdlAudio();
  ~SdlAudio() override;

  // Initialises SDL's audio subsystem and opens the default device, or the dummy driver when
  // that fails. False only when not even the dummy driver opens; the channels then still work,
  // silently, and never reach their end.
  bool Open();
  void Close();
  bool DeviceOpen() const { return device_ != 0; }
  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...), "" when none is open.
  const std::string& DriverName() const { return driver_; }
  // "" while the device asked for plays (SDL's dummy driver too, when SDL_AUDIODRIVER names it);
  // else what keeps the game silent: no device could be opened (with SDL's reason), and whether
  // not even the dummy driver opened.
  std::string SilenceReason() const override { return silence_; }

 private:
  bool OpenDevice();
  static void Callback(void* self, uint8_t* stream, int length);

  uint32_t device_ = 0;
  bool subsystem_ = false;
  std::string driver_;
  std::string silence_;
};
