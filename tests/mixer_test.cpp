/*
 * Checks the way of a sound from file bytes to output: decoding WAV and Ogg Vorbis into 16-bit
 * samples, mixing channels into stereo float frames, and playing the mix through SDL. The Mixer
 * tests open no device. They build sounds in memory, start them on channels and pull frames out by
 * calling Render themselves, so a test decides exactly how far a sound has advanced and can
 * compare single frames. A channel must be allocated and cued before it can play, and it stays
 * silent until it is resumed. The SdlAudio tests hand the pulling over to the device and therefore
 * have to wait in real time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/mixer.h"
#include "platform/sdl_audio.h"
#include "sound_fixtures.h"

namespace {

using fixtures::Wav16;
using fixtures::WavBytes;

// Skips the decoder, so the mixer is tested on known samples. Stereo samples are interleaved, left
// first. The default rate of 44100 moves a default Mixer on by one sample per output frame, which
// the frame-by-frame expectations depend on.
SoundPtr MakeSound(std::vector<int16_t> samples, int channels = 1, int rate = 44100,
                   bool loop = false) {
  auto s = std::make_shared<Sound>();
  s->channels = channels;
  s->rate = rate;
  s->loop = loop;
  s->samples = std::move(samples);
  return s;
}

// Successive calls on one mixer continue where the last one stopped, so a test can look at a sound
// in pieces.
std::vector<float> Render(Mixer& m, int frames) {
  std::vector<float> out(2 * frames, 99.0f);  // Render must overwrite
  m.Render(out.data(), frames);
  return out;
}

// The settings come between Cue and Resume on purpose: they then hold from the first audible
// frame, while a volume change on a playing channel glides in over several frames.
Channel Start(Mixer& m, SoundPtr s, float volume = 1.0f, float pan = 0.0f, float rate = 1.0f) {
  const Channel c = m.AllocChannel();
  m.Cue(c, std::move(s));
  m.SetVolume(c, volume);
  m.SetPan(c, pan);
  m.SetRate(c, rate);
  m.Resume(c);
  return c;
}

// The left side of each frame, back in sample units (a mono sound at pan -1 plays there at gain 1).
std::vector<float> LeftSamples(const std::vector<float>& out) {
  std::vector<float> left;
  // The step of 2 skips the right side. Multiplying by 32768 undoes the mixer's scaling: 16384 is
  // mixed as 0.5 and comes back as 16384.
  for (std::size_t i = 0; i < out.size(); i += 2) left.push_back(out[i] * 32768.0f);
  return left;
}

// Frames beyond the end of want are not looked at. A failed ASSERT leaves only this helper, so the
// calling test goes on after it.
void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_GE(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.02f) << "frame " << i;
}

// ---- Decoding ---------------------------------------------------------------------------------

TEST(SoundDecode, WavSampleFormats) {
  struct Case {
    const char* name;
    std::string file;
    int channels;
    std::vector<int16_t> want;
  };
  // 8-bit WAV samples are unsigned with silence at 128: 255 becomes (255 - 128) * 256 = 32512 and
  // 0 becomes -128 * 256 = -32768.
  const std::string pcm8 = {char(128), char(255), char(0)};
  // 24-bit little endian: 0x123456 and -2 (0xFFFFFE).
  const std::string pcm24 = {0x56, 0x34, 0x12, char(0xFE), char(0xFF), char(0xFF)};
  std::string pcm_float;
  for (float f : {0.5f, -1.0f, 2.0f}) {
    uint32_t u;
    // The bit pattern is copied because a conversion would store the integer value instead: 0.5f
    // would become 0.
    std::memcpy(&u, &f, 4);
    fixtures::Put32(pcm_float, u);
  }
  // 24-bit samples keep their upper 16 bits, so 0x123456 gives 0x1234, and -2 gives -1 because the
  // shift rounds down. Floats are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, -1
  // gives -32767, and 2 is clamped to 32767.
  const Case cases[] = {
      {"16-bit mono", Wav16({0, 1000, -1000, 32767, -32768}), 1, {0, 1000, -1000, 32767, -32768}},
      {"16-bit stereo", Wav16({1, -1, 2, -2}, 2), 2, {1, -1, 2, -2}},
      {"8-bit unsigned", WavBytes(1, 1, 8000, 8, pcm8), 1, {0, 32512, -32768}},
      {"24-bit", WavBytes(1, 1, 8000, 24, pcm24), 1, {0x1234, -1}},
      {"float, clamped", WavBytes(3, 1, 8000, 32, pcm_float), 1, {16384, -32767, 32767}},
  };
  for (const Case& c : cases) {
    SoundPtr s = DecodeSound(c.file, true);
    ASSERT_TRUE(s) << c.name;
    EXPECT_EQ(s->channels, c.channels) << c.name;
    EXPECT_EQ(s->samples, c.want) << c.name;
    EXPECT_TRUE(s->loop) << c.name;
  }
}

TEST(SoundDecode, WavChunkLayout) {
  // A chunk of odd size before "data" is padded to an even size.
  std::string file = Wav16({7, 8, 9}, 1, 22050);
  // The stated size is 3 and does not include the padding byte. A reader that skipped just 3 bytes
  // would look for the next chunk one byte too early and miss "data".
  std::string list = "LIST";
  fixtures::Put32(list, 3);
  list += "abc";
  list += '\0';
  // Offset 36 is the start of the "data" chunk: 12 bytes of RIFF header and 24 bytes of format
  // chunk come before it.
  file.insert(36, list);
  SoundPtr s = DecodeSound(file, false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rate, 22050);
  EXPECT_EQ(s->samples, (std::vector<int16_t>{7, 8, 9}));
  EXPECT_FALSE(s->loop);

  // A cut-off data chunk keeps the whole frames that are there.
  std::string cut = Wav16({1, 2, 3, 4});
  // Four samples take 8 bytes; 5 remain, which is two whole samples and one odd byte that must be
  // dropped.
  cut.resize(cut.size() - 3);
  s = DecodeSound(cut, false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->samples, (std::vector<int16_t>{1, 2}));
}

TEST(SoundDecode, RefusesWhatIsNoSound) {
  // Each bad file below is meant to have one thing wrong with it. The 12 data bytes of the
  // three-channel file, for example, are two whole frames, so only the channel count can be the
  // reason for refusing it.
  const std::string good = Wav16({1, 2});
  std::string no_data = good.substr(0, 36);
  std::string three_channels = WavBytes(1, 3, 8000, 16, std::string(12, '\0'));
  std::string twelve_bits = WavBytes(1, 1, 8000, 12, std::string(4, '\0'));
  std::string adpcm = WavBytes(2, 1, 8000, 16, std::string(4, '\0'));
  std::string rate_zero = WavBytes(1, 1, 0, 16, std::string(4, '\0'));
  std::string no_format = "RIFF" + std::string(4, '\0') + "WAVEdata" + std::string(4, '\0');
  const std::string cases[] = {"",           "RIFF",        good.substr(0, 11), no_data,
                               three_channels, twelve_bits, adpcm,              rate_zero,
                               no_format,    "OggS garbage that is no vorbis stream",
                               "plain text, no sound at all"};
  // The size serves as the label of a failed case, since the bytes themselves may not be
  // printable.
  for (const std::string& bytes : cases) EXPECT_FALSE(DecodeSound(bytes, false)) << bytes.size();
}

TEST(SoundDecode, OggVorbisMonoAndStereo) {
  fixtures::TempDir dir;
  for (int channels : {1, 2}) {
    const int rate = channels == 1 ? 22050 : 44100;
    // Half a second: 11025 frames in mono and 22050 in stereo. A stereo frame holds two samples,
    // and Frames() counts it once.
    const std::size_t frames = static_cast<std::size_t>(rate) / 2;
    const std::string ogg = fixtures::OggBytes(fixtures::Sine(frames, channels, rate, 440, 0.5f),
                                               channels, rate);
    ASSERT_FALSE(ogg.empty());
    // Through a file named with "\" as the manifest may write it.
    const std::string path = dir.Write("tone.ogg", ogg);
    const std::string dos_path = path.substr(0, path.rfind('/')) + "\\tone.ogg";
    SoundPtr s = LoadSound(dos_path, true);
    ASSERT_TRUE(s) << channels;
    EXPECT_EQ(s->channels, channels);
    EXPECT_EQ(s->rate, rate);
    EXPECT_EQ(s->Frames(), frames);
    EXPECT_TRUE(s->loop);
    // Vorbis is lossy, so the loudness is compared and not the samples. A sine of amplitude 0.5
    // has an RMS of 0.5 / sqrt(2), about 0.354.
    double sum = 0;
    for (int16_t v : s->samples) sum += double(v) * v;
    const double rms = std::sqrt(sum / s->samples.size()) / 32768.0;
    EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.03);

    EXPECT_FALSE(DecodeSound(ogg.substr(0, 100), false)) << "cut inside the headers";
  }
  EXPECT_FALSE(LoadSound(dir.Path() + "/missing.ogg", false));
}

// ---- Mixing -----------------------------------------------------------------------------------

TEST(Mixer, VolumeAndPan) {
  // Mono pan turns into an angle of (pan + 1) * pi / 4, with the cosine as left gain and the sine
  // as right gain, so their squares add up to 1. Pan 0 gives 0.707 on both sides; pan 0.5 gives 3
  // * pi / 8, that is 0.383 left and 0.924 right.
  const float c = std::cos(std::numbers::pi_v<float> / 4);
  const float c38 = std::cos(3 * std::numbers::pi_v<float> / 8);
  const float s38 = std::sin(3 * std::numbers::pi_v<float> / 8);
  struct Case {
    int channels;
    float volume, pan, left, right;
  };
  // Mono 0.5 at constant power; stereo (0.5, -0.25) balanced.
  const Case cases[] = {
      {1, 1.0f, 0.0f, 0.5f * c, 0.5f * c},
      {1, 0.5f, -1.0f, 0.25f, 0.0f},
      {1, 1.0f, 1.0f, 0.0f, 0.5f},
      {1, 0.4f, 0.5f, 0.2f * c38, 0.2f * s38},
      {1, 2.0f, -3.0f, 0.5f, 0.0f},  // volume and pan clamped
      {1, -1.0f, 0.0f, 0.0f, 0.0f},
      {2, 1.0f, 0.0f, 0.5f, -0.25f},
      {2, 1.0f, 0.5f, 0.25f, -0.25f},
      {2, 1.0f, -0.5f, 0.5f, -0.125f},
      {2, 0.5f, -1.0f, 0.25f, 0.0f},
  };
  for (const Case& k : cases) {
    // A new mixer for each case, as channels left from the case before would be added to the
    // output.
    Mixer m;
    // A stereo sound only loses level on the side it is panned away from: at pan 0.5 the left 0.5
    // drops to 0.25, while the right stays at -0.25.
    const std::vector<int16_t> samples = k.channels == 1
                                             ? std::vector<int16_t>(8, 16384)
                                             : std::vector<int16_t>{16384, -8192, 16384, -8192};
    Start(m, MakeSound(samples, k.channels), k.volume, k.pan);
    const std::vector<float> out = Render(m, 2);
    for (int f = 0; f < 2; ++f) {
      EXPECT_NEAR(out[2 * f], k.left, 1e-6) << k.channels << " " << k.volume << " " << k.pan;
      EXPECT_NEAR(out[2 * f + 1], k.right, 1e-6) << k.channels << " " << k.volume << " " << k.pan;
    }
  }
}

TEST(Mixer, RateInterpolatesLinearly) {
  std::vector<int16_t> ramp;
  for (int i = 0; i < 10; ++i) ramp.push_back(static_cast<int16_t>(1000 * i));
  struct Case {
    int sound_rate;
    float rate;
    std::vector<float> want;
  };
  // Each output frame moves on by rate * sound rate / mixer rate. A 22050 sound at rate 1 moves by
  // 0.5, so frame 1 lies halfway between 0 and 1000. At rate 2 the sixth frame would read position
  // 10, past the ten samples, and is silent. Rate 0 stays on the first sample.
  const Case cases[] = {
      {44100, 1.0f, {0, 1000, 2000, 3000}},
      {44100, 0.5f, {0, 500, 1000, 1500, 2000}},
      {22050, 1.0f, {0, 500, 1000, 1500, 2000}},  // the sound's own rate counts
      {44100, 2.0f, {0, 2000, 4000, 6000, 8000, 0}},
      {44100, 0.25f, {0, 250, 500, 750, 1000}},
      {44100, 0.0f, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    Mixer m(44100);
    const Channel ch = Start(m, MakeSound(ramp, 1, k.sound_rate), 1.0f, -1.0f, k.rate);
    ExpectSamples(LeftSamples(Render(m, static_cast<int>(k.want.size()))), k.want);
    EXPECT_EQ(m.Playing(ch), k.rate != 2.0f) << k.rate;  // rate 2 ran past the end
  }
}

TEST(Mixer, LoopAndEnd) {
  const std::vector<int16_t> four = {1000, 2000, 3000, 4000};
  Mixer m;
  // The two sounds are panned hard to opposite sides, so one render shows each of them alone.
  const Channel once = Start(m, MakeSound(four), 1.0f, -1.0f);
  const Channel looped = Start(m, MakeSound(four, 1, 44100, true), 1.0f, 1.0f);
  const std::vector<float> out = Render(m, 10);
  std::vector<float> left, right;
  for (int f = 0; f < 10; ++f) {
    left.push_back(out[2 * f] * 32768.0f);
    right.push_back(out[2 * f + 1] * 32768.0f);
  }
  ExpectSamples(left, {1000, 2000, 3000, 4000, 0, 0, 0, 0, 0, 0});
  ExpectSamples(right, {1000, 2000, 3000, 4000, 1000, 2000, 3000, 4000, 1000, 2000});
  EXPECT_FALSE(m.Playing(once));
  EXPECT_TRUE(m.Playing(looped));

  // Between the last frame and the next: the first again when looping, silence when not.
  Mixer half;
  Start(half, MakeSound(four), 1.0f, -1.0f, 0.5f);
  Start(half, MakeSound(four, 1, 44100, true), 1.0f, 1.0f, 0.5f);
  const std::vector<float> seam = Render(half, 8);
  // At rate 0.5 frame 7 lies at position 3.5, halfway past the last sample. Without a loop it
  // blends 4000 with silence to 2000; with one it blends 4000 with the first 1000 to 2500.
  EXPECT_NEAR(seam[2 * 7] * 32768.0f, 2000, 0.02f);
  EXPECT_NEAR(seam[2 * 7 + 1] * 32768.0f, 2500, 0.02f);
}

TEST(Mixer, CuePauseResumeStop) {
  const std::vector<int16_t> four = {1000, 2000, 3000, 4000};
  Mixer m;
  const Channel ch = m.AllocChannel();
  EXPECT_FALSE(m.Playing(ch)) << "nothing cued yet";
  m.Cue(ch, MakeSound(four));
  m.SetPan(ch, -1.0f);
  EXPECT_TRUE(m.Playing(ch)) << "a cued sound counts while it waits";
  // Rendering a paused channel must not move its position either: the first sample is still to
  // come after Resume.
  ExpectSamples(LeftSamples(Render(m, 2)), {0, 0});  // cued paused
  m.Resume(ch);
  ExpectSamples(LeftSamples(Render(m, 2)), {1000, 2000});
  m.Pause(ch);
  ExpectSamples(LeftSamples(Render(m, 3)), {0, 0, 0});
  EXPECT_TRUE(m.Playing(ch));
  m.Resume(ch);
  // The three silent frames did not use up samples: 3000 follows the 2000 heard before the pause.
  ExpectSamples(LeftSamples(Render(m, 1)), {3000});
  // Cueing again ends what played and waits at the beginning.
  m.Cue(ch, MakeSound(four));
  Mixer::ChannelInfo info;
  ASSERT_TRUE(m.Info(ch, info));
  EXPECT_TRUE(info.paused);
  EXPECT_EQ(info.position, 0.0);
  m.Resume(ch);
  ExpectSamples(LeftSamples(Render(m, 1)), {1000});

  // Stop releases the channel: it is dead from then on.
  const int before = m.ChannelCount();
  m.Stop(ch);
  EXPECT_EQ(m.ChannelCount(), before - 1);
  EXPECT_FALSE(m.Playing(ch));
  // Calls with the dead handle are accepted but must not bring the channel back to life.
  m.Cue(ch, MakeSound(four));
  m.Resume(ch);
  EXPECT_FALSE(m.Playing(ch));
  ExpectSamples(LeftSamples(Render(m, 2)), {0, 0});
  const Channel fresh = m.AllocChannel();
  // The new channel gets another handle, so one kept from the stopped channel does not reach it.
  EXPECT_NE(fresh, ch);
}

TEST(Mixer, SettingsAreClampedAndUnknownChannelsIgnored) {
  Mixer m;
  const Channel ch = m.AllocChannel();
  struct Case {
    float volume, pan, rate;
    float want_volume, want_pan, want_rate;
  };
  // Volume is held to 0..1, pan to -1..1 and rate to 0..16. NaN needs its own treatment, because
  // it compares false with both limits and would pass an ordinary clamp; it becomes silence,
  // centre and normal speed.
  const Case cases[] = {{0.3f, 0.2f, 1.5f, 0.3f, 0.2f, 1.5f},
                        {1.7f, 4.0f, -2.0f, 1.0f, 1.0f, 0.0f},
                        {-0.5f, -4.0f, 100.0f, 0.0f, -1.0f, 16.0f},
                        {NAN, NAN, NAN, 0.0f, 0.0f, 1.0f}};
  for (const Case& k : cases) {
    m.SetVolume(ch, k.volume);
    m.SetPan(ch, k.pan);
    m.SetRate(ch, k.rate);
    Mixer::ChannelInfo info;
    ASSERT_TRUE(m.Info(ch, info));
    EXPECT_EQ(info.volume, k.want_volume);
    EXPECT_EQ(info.pan, k.want_pan);
    EXPECT_EQ(info.rate, k.want_rate);
  }
  // A handle that was never given, or given by another mixer, does nothing.
  Mixer other;
  // Both mixers have given out exactly one handle here. If each mixer counted its own from the
  // same start, this one would equal ch, and m would play the sound.
  const Channel foreign = other.AllocChannel();
  m.Cue(foreign, MakeSound({1, 2}));
  m.Resume(foreign);
  EXPECT_FALSE(m.Playing(foreign));
  EXPECT_FALSE(other.Playing(foreign));
  m.Cue(0, MakeSound({1, 2}));
  EXPECT_FALSE(m.Playing(0));
}

TEST(Mixer, VolumeChangesGlideWithoutClicks) {
  Mixer m;
  // The 200 samples outlast the 84 frames rendered, so the silence found at the end comes from the
  // volume and not from the end of the sound.
  const Channel ch = Start(m, MakeSound(std::vector<int16_t>(200, 16384)), 1.0f, -1.0f);
  ExpectSamples(LeftSamples(Render(m, 4)), {16384, 16384, 16384, 16384});
  m.SetVolume(ch, 0.0f);
  const std::vector<float> left = LeftSamples(Render(m, 80));
  float last = 16384.0f;
  for (std::size_t f = 0; f < left.size(); ++f) {
    // The glide takes 64 frames, so full level falls by 16384 / 64 = 256 a frame; the extra 1
    // allows for rounding. The first frame after the change has already moved one step, which puts
    // frame 63 at exactly 0.
    EXPECT_LE(last - left[f], 16384.0f / 64 + 1) << f;
    EXPECT_LE(left[f], last) << f;
    last = left[f];
  }
  EXPECT_EQ(left[63], 0.0f);
  EXPECT_EQ(left[79], 0.0f);
}

TEST(Mixer, LoudMixesAreLimitedSmoothly) {
  // Unchanged below the knee; above it rising, continuous and below 1.
  EXPECT_EQ(Mixer::SoftClip(0.5f), 0.5f);
  EXPECT_EQ(Mixer::SoftClip(-0.8f), -0.8f);
  EXPECT_NEAR(Mixer::SoftClip(0.8001f), 0.8001f, 1e-5);
  float last = 0.8f;
  for (float x = 0.81f; x < 8.0f; x += 0.01f) {
    const float y = Mixer::SoftClip(x);
    // Strict growth is asked for only up to 1.5. Higher up the curve comes so close to 1 that
    // neighbouring floats may be equal, and only falling would be wrong.
    if (x < 1.5f) {
      EXPECT_GT(y, last) << x;
    }
    EXPECT_GE(y, last) << x;
    EXPECT_LE(y, 1.0f);
    EXPECT_EQ(Mixer::SoftClip(-x), -y);
    last = y;
  }
  Mixer m;
  // Eight full-scale sounds at centre add up to about 8 * 0.707 = 5.66 on each side, far above the
  // knee.
  for (int i = 0; i < 8; ++i) Start(m, MakeSound(std::vector<int16_t>(16, 32767)), 1.0f, 0.0f);
  for (float v : Render(m, 16)) {
    EXPECT_LE(v, 1.0f);
    EXPECT_GT(v, 0.99f);
  }
}

TEST(Mixer, MainThreadAndAudioThreadTogether) {
  Mixer m;
  // One looping sound is shared by all channels. As it never ends by itself, a channel disappears
  // only through Stop or FreeChannel, which take turns below.
  SoundPtr s = MakeSound(std::vector<int16_t>(4096, 1000), 1, 44100, true);
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<float> out(2 * 256);
    while (!stop) m.Render(out.data(), 256);
  });
  for (int i = 0; i < 2000; ++i) {
    const Channel ch = Start(m, s, 0.5f, (i % 3) - 1.0f, 1.0f + (i % 5) * 0.1f);
    m.SetVolume(ch, 0.2f);
    if (i % 2) m.Stop(ch);
    else m.FreeChannel(ch);
  }
  // The flag must be set before join, or the render loop would never finish. The channel count is
  // read after it, when no other thread uses the mixer.
  stop = true;
  audio.join();
  EXPECT_EQ(m.ChannelCount(), 0);
}

// ---- The SDL device ---------------------------------------------------------------------------

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // The name is kept only as a pointer and must outlive the object, as a literal does.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // had_ tells a variable that was unset from one that was set but empty, so that each is put
    // back as it was.
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// Polls because the device's own thread moves the sound on. The deadline of 3 seconds turns a
// device that never consumes the mix into a failed test and not a hang.
bool WaitUntilEnded(Mixer& m, Channel ch) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (m.Playing(ch) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return !m.Playing(ch);
}

TEST(SdlAudio, WithoutAnyDeviceTheDummyDriverPlays) {
  // A driver that does not exist stands for a machine without a sound card.
  ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
  // Declared after the environment variable, so the audio object is destroyed first, while the
  // driver name is still set.
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  EXPECT_TRUE(audio.DeviceOpen());
  EXPECT_EQ(audio.DriverName(), "dummy");
  // The dummy device consumes the mix at the real pace, so a short sound ends.
  const Channel ch = Start(audio, MakeSound(std::vector<int16_t>(2205, 1000)));  // 50 ms
  EXPECT_TRUE(audio.Playing(ch));
  EXPECT_TRUE(WaitUntilEnded(audio, ch));
  audio.Close();
  EXPECT_FALSE(audio.DeviceOpen());
  // Reopening after a close works too.
  ASSERT_TRUE(audio.Open());
  EXPECT_TRUE(audio.DeviceOpen());
}

TEST(SdlAudio, TellsWhyTheGameIsSilent) {
  const struct {
    const char* driver;
    std::string reason_start;
    bool sdl_words;  // SDL's own reason follows in brackets
  } cases[] = {
      {"no-such-driver", "no sound device could be opened (", true},  // a machine without a sound card
      {"dummy", "", false},  // silence asked for by name is no news
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    ScopedEnv env("SDL_AUDIODRIVER", c.driver);
    SdlAudio audio;
    EXPECT_EQ(audio.SilenceReason(), "");
    ASSERT_TRUE(audio.Open());
    const std::string reason = audio.SilenceReason();
    // rfind with position 0 can match only at the very start, which makes it a prefix test. An
    // empty prefix matches any text, so the silent case is compared in full below.
    EXPECT_EQ(reason.rfind(c.reason_start, 0), 0u) << reason;
    if (c.sdl_words) {
      // The prefix ends with the opening bracket. More than one further character means that
      // something stands before the closing one.
      EXPECT_GT(reason.size(), c.reason_start.size() + 1) << reason;
      EXPECT_TRUE(reason.ends_with(")")) << reason;
    } else {
      EXPECT_EQ(reason, c.reason_start);
    }
    audio.Close();
    EXPECT_EQ(audio.SilenceReason(), "");
  }
}

}  // namespace
