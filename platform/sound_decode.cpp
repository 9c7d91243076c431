// Decoding of the game's sounds: Ogg Vorbis through vorbisfile, WAV by our own reader.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/audio.h"
#include "platform/files.h"

namespace {

constexpr int kMaxRate = 384000;
// As ov_read's byte order argument it asks for samples in the host's own order, so DecodeOgg can
// copy them straight into int16_t.
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
// A sound larger than this (in samples) is refused rather than exhausting memory.
constexpr std::size_t kMaxSamples = std::size_t(1) << 28;

// Builds the value from single bytes, so neither the host's byte order nor the alignment of p
// matters; 01 02 00 00 gives 513.
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Scales by 32767 and clamps before the cast, which would be undefined out of range: 1.0 gives
// 32767, and 1.5, scaled to 49150.5, gives 32767 too.
int16_t FromFloat(double x) {
  if (!(x == x)) return 0;  // NaN
  const double v = std::round(x * 32767.0);
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// ---- WAV -----------------------------------------------------------------------------------

SoundPtr DecodeWav(const std::string& bytes, bool loop) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < 12) return nullptr;
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool have_format = false;
  const unsigned char* pcm = nullptr;
  std::size_t pcm_size = 0;
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const unsigned char* chunk = data + pos;
    const std::size_t chunk_size = Le32(chunk + 4);
    const std::size_t body = pos + 8;
    const std::size_t available = std::min(chunk_size, size - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) return nullptr;
      format = Le16(data + body);
      channels = Le16(data + body + 2);
      rate = Le32(data + body + 4);
      bits = Le16(data + body + 14);
      if (format == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real format opens the sub-format GUID
        if (available < 26) return nullptr;
        format = Le16(data + body + 24);
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = data + body;
      pcm_size = available;  // a cut-off data chunk keeps what is there
    }
    // A chunk that claims more than is left has to be the last one; stopping here also keeps pos
    // from being moved by a false size.
    if (chunk_size > size - body) break;
    // A body of 5 bytes at 20 puts the next chunk at 26.
    pos = body + chunk_size + (chunk_size & 1);  // chunks are padded to even sizes
  }
  // Checked after the walk, so the format and data chunks may come in either order; of duplicates
  // the last one counts.
  if (!have_format || !pcm) return nullptr;
  if (channels != 1 && channels != 2) return nullptr;
  if (rate == 0 || rate > static_cast<uint32_t>(kMaxRate)) return nullptr;
  const bool is_pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool is_float = format == 3 && (bits == 32 || bits == 64);
  if (!is_pcm && !is_float) return nullptr;

  const std::size_t width = static_cast<std::size_t>(bits / 8);
  // Rounds down to whole frames: 10 bytes of 16-bit stereo make 10 / 4 = 2 frames. The checks
  // above keep the divisor from being zero.
  const std::size_t frames = pcm_size / (width * channels);
  if (frames * channels > kMaxSamples) return nullptr;
  auto sound = std::make_shared<Sound>();
  sound->channels = channels;
  sound->rate = static_cast<int>(rate);
  sound->loop = loop;
  sound->samples.resize(frames * channels);
  for (std::size_t i = 0; i < sound->samples.size(); ++i) {
    const unsigned char* p = pcm + i * width;
    int16_t v = 0;
    if (is_float) {
      double x;
      if (bits == 32) {
        float f;
        uint32_t u = Le32(p);
        std::memcpy(&f, &u, 4);
        x = f;
      } else {
        uint64_t u = uint64_t(Le32(p)) | uint64_t(Le32(p + 4)) << 32;
        std::memcpy(&x, &u, 8);
      }
      v = FromFloat(x);
    } else if (bits == 8) {
      // 0 gives -32768, 128 gives 0 and 255 gives 32512.
      v = static_cast<int16_t>((int(p[0]) - 128) * 256);  // 8-bit WAV is unsigned
    } else {
      // The top 16 bits of a little-endian signed sample.
      v = static_cast<int16_t>(Le16(p + width - 2));
    }
    sound->samples[i] = v;
  }
  return sound;
}

// ---- Ogg Vorbis ----------------------------------------------------------------------------

struct MemoryFile {
  // Borrowed: the string must outlive the decoder that reads from it.
  const std::string* bytes;
  // Stays between 0 and the size, as MemRead and MemSeek keep it; MemRead's subtraction relies on
  // that.
  std::size_t pos;
};

// Follows fread: returns whole items, fewer near the end and 0 at the end.
size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const std::size_t left = m->bytes->size() - m->pos;
  const std::size_t n = std::min(count, left / size);
  std::memcpy(ptr, m->bytes->data() + m->pos, n * size);
  m->pos += n * size;
  return n;
}

// Follows fseek: 0 on success, otherwise -1 with the position unchanged. The end itself is a valid
// target, which vorbisfile uses to find the length.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryFile*>(source);
  const ogg_int64_t size = static_cast<ogg_int64_t>(m->bytes->size());
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(m->pos);
  else if (whence == SEEK_END) base = size;
  else if (whence != SEEK_SET) return -1;
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > size) return -1;
  m->pos = static_cast<std::size_t>(target);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

SoundPtr DecodeOgg(const std::string& bytes, bool loop) {
  MemoryFile file{&bytes, 0};
  // No close callback, since the bytes belong to the caller.
  const ov_callbacks callbacks = {MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return nullptr;
  SoundPtr result;
  const vorbis_info* info = ov_info(&vf, -1);
  if (info && (info->channels == 1 || info->channels == 2) && info->rate > 0 &&
      info->rate <= kMaxRate) {
    auto sound = std::make_shared<Sound>();
    sound->channels = info->channels;
    sound->rate = static_cast<int>(info->rate);
    sound->loop = loop;
    // The total only saves reallocations; the limit that counts is tested in the loop as samples
    // arrive.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0 && static_cast<uint64_t>(total) * info->channels <= kMaxSamples)
      sound->samples.reserve(static_cast<std::size_t>(total) * info->channels);
    char buffer[8192];
    bool ok = true;
    for (;;) {
      int section = 0;
      const long got = ov_read(&vf, buffer, sizeof buffer, kBigEndian, 2, 1, &section);
      if (got == 0) break;
      if (got == OV_HOLE) continue;  // a gap in the stream: go on with what follows
      if (got < 0) {
        ok = false;
        break;
      }
      // A chained stream whose format changes ends the sound where the change begins.
      const vorbis_info* now = ov_info(&vf, section);
      // The block just decoded is dropped, as it is already in the new format, but ok stays true
      // and the earlier samples are kept.
      if (!now || now->channels != sound->channels || now->rate != sound->rate) break;
      if (sound->samples.size() + got / 2 > kMaxSamples) {
        ok = false;
        break;
      }
      const std::size_t count = static_cast<std::size_t>(got) / 2;
      const std::size_t old = sound->samples.size();
      sound->samples.resize(old + count);
      std::memcpy(sound->samples.data() + old, buffer, count * 2);
    }
    // Keep whole frames only.
    sound->samples.resize(sound->samples.size() / sound->channels * sound->channels);
    if (ok) result = std::move(sound);
  }
  ov_clear(&vf);
  return result;
}

}  // namespace

// The leading bytes choose the decoder, not a file name; bytes 4 to 7 of a RIFF header, its size
// field, are not looked at.
SoundPtr DecodeSound(const std::string& bytes, bool loop) {
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    return DecodeWav(bytes, loop);
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return DecodeOgg(bytes, loop);
  return nullptr;
}

// Null covers both a file that cannot be read and one that cannot be decoded.
SoundPtr LoadSound(const std::string& path, bool loop) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return nullptr;
  return DecodeSound(bytes, loop);
}
