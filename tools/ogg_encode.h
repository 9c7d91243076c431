// Ogg Vorbis encoding of float samples through libvorbisenc: the demo data's sounds and the sound
// tests' fixtures are made with it. The game itself only decodes.
#pragma once

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// Encodes interleaved samples (-1..1) of `channels` channels at `rate` Hz with the VBR quality
// (0..1) into one logical stream of the given serial; `encoder`, when given, becomes the ENCODER
// comment. Empty when the encoder refuses the format.
inline std::string EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate,
                                   float quality, int serial, const char* encoder = nullptr) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (channels <= 0 || vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return "";
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  if (encoder) vorbis_comment_add_tag(&vc, "ENCODER", encoder);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  std::string out;
  ogg_page page;
  auto write_page = [&] {
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &page) != 0) write_page();

  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) write_page();
      }
    }
  };
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  const std::size_t chunk = 1024;
  for (std::size_t pos = 0; pos < frames; pos += chunk) {
    const std::size_t n = std::min(chunk, frames - pos);
    float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(pos + i) * channels + c];
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &page) != 0) write_page();

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}
