// Feeds arbitrary bytes to the sound decoder (Ogg Vorbis, and WAV, told apart by their first
// bytes): every sound it accepts has a sane format and whole frames, and plays through the mixer
// at a rate taken from the input without leaving the range of the output.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/mixer.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SoundPtr sound = DecodeSound(fuzz::Bytes(data, size), size > 0 && data[0] % 2 == 1);
  if (!sound) return 0;
  fuzz::Check(sound->channels == 1 || sound->channels == 2);
  fuzz::Check(sound->rate > 0 && sound->rate <= 384000);
  fuzz::Check(sound->samples.size() % static_cast<std::size_t>(sound->channels) == 0);

  Mixer mixer(44100);
  const Channel channel = mixer.AllocChannel();
  mixer.Cue(channel, sound);
  mixer.SetRate(channel, size > 1 ? data[size - 1] / 16.0f : 1.0f);
  mixer.SetPan(channel, size > 2 ? data[size - 2] / 127.5f - 1.0f : 0.0f);
  mixer.Resume(channel);
  std::vector<float> out(2 * 512);
  for (int block = 0; block < 4; ++block) {
    mixer.Render(out.data(), 512);
    for (float x : out) fuzz::Check(std::isfinite(x) && std::fabs(x) <= 1.0f);
  }
  mixer.Stop(channel);
  return 0;
}
