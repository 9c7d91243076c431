// Sound files made by the tests themselves: WAV written by hand, Ogg Vorbis encoded with
// vorbisenc, and a temporary folder to put them in.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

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
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.6f) != 0) return "";
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1234);
  std::string out;
  ogg_page og;
  auto write_page = [&] { out.append(reinterpret_cast<char*>(og.header), og.header_len);
                          out.append(reinterpret_cast<char*>(og.body), og.body_len); };
  ogg_packet header, comments, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og)) write_page();
  const std::size_t frames = samples.size() / channels;
  std::size_t done = 0;
  bool eos = false;
  while (!eos) {
    const std::size_t n = std::min<std::size_t>(1024, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          write_page();
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n == 0) {
      while (ogg_stream_flush(&os, &og)) write_page();
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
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
