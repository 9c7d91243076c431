// Sound files made by the tests themselves: WAV written by hand, Ogg Vorbis encoded with
// vorbisenc, and a temporary folder to put them in.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "tests/temp_dir.h"
#include "tools/ogg_encode.h"

namespace fixtures {

inline void Put16(std::string& s, uint32_t v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A WAV file with the given format tag (1 PCM, 3 float), bits and raw sample bytes.
inline std::string WavBytes(int format, int channels, int rate, int bits, const std::string& pcm) {
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(36 + pcm.size()));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, format);
  Put16(s, channels);
  Put32(s, rate);
  Put32(s, rate * channels * bits / 8);
  Put16(s, channels * bits / 8);
  Put16(s, bits);
  s += "data";
  Put32(s, static_cast<uint32_t>(pcm.size()));
  return s + pcm;
}

// 16-bit PCM WAV of interleaved samples.
inline std::string Wav16(const std::vector<int16_t>& samples, int channels = 1, int rate = 44100) {
  std::string pcm;
  for (int16_t v : samples) Put16(pcm, static_cast<uint16_t>(v));
  return WavBytes(1, channels, rate, 16, pcm);
}

// Ogg Vorbis of interleaved float samples (-1..1).
inline std::string OggBytes(const std::vector<float>& samples, int channels, int rate) {
  return EncodeOggVorbis(samples, channels, rate, 0.6f, 1234);
}

// A sine of `frames` frames at `freq` Hz and amplitude `amp`, the same on every channel.
inline std::vector<float> Sine(std::size_t frames, int channels, int rate, double freq, float amp) {
  std::vector<float> s(frames * channels);
  for (std::size_t i = 0; i < frames; ++i) {
    const double phase = 2 * std::numbers::pi * freq * static_cast<double>(i) / rate;
    const float v = amp * static_cast<float>(std::sin(phase));
    for (int c = 0; c < channels; ++c) s[i * channels + c] = v;
  }
  return s;
}

// The shared temporary folder of the tests.
using ::TempDir;

}  // namespace fixtures
