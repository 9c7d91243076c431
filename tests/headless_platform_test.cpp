// The headless backend's own services: its mixer plays on the virtual clock, so that a sound
// ends when its length has played, as on the sound device; its video keeps the draw calls of
// the last frame only, unless a test asks for all of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/audiolist.h"
#include "platform/backends.h"
#include "platform/clock.h"
#include "platform/headless_video.h"
#include "platform/platform.h"
#include "tests/sound_fixtures.h"

namespace {

class HeadlessAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioList::mSounds.Clear();
    previous_ = GetPlatform();
    backend_ = MakeHeadlessBackend();
    SetPlatform(backend_->Services());
    clock_ = dynamic_cast<VirtualClock*>(&GetClock());
    ASSERT_TRUE(clock_);
    clock_->Set(1000);
    SoundVolume->value = SoundVolume->target = 1.0f;
  }
  void TearDown() override {
    AudioList::mSounds.Clear();
    ReplacePlatform(previous_);
  }

  // Registers `frames` frames of a mono WAV at `rate` Hz under `id`.
  void Register(int id, int frames, int rate, bool loop) {
    const std::string path = dir.Write("s" + std::to_string(id) + ".wav",
                                       fixtures::Wav16(std::vector<int16_t>(frames, 1000), 1, rate));
    ASSERT_EQ(AudioList::AddSound(path, id, loop ? 1 : 0, 1.0f), 1);
  }
  // Milliseconds of the clock, one at a time, until the sound stops playing; -1 when it still
  // plays after `limit`.
  int64_t MsUntilItEnds(int id, int64_t limit) {
    const int64_t start = clock_->Millisecs();
    while (AudioList::IsPlaying(id) == 1) {
      if (clock_->Millisecs() - start >= limit) return -1;
      clock_->Advance(1);
    }
    return clock_->Millisecs() - start;
  }

  fixtures::TempDir dir;
  Platform previous_;
  std::unique_ptr<Backend> backend_;
  VirtualClock* clock_ = nullptr;
};

TEST_F(HeadlessAudioTest, ASoundEndsWhenItsLengthHasPlayedAtItsRate) {
  struct Case {
    const char* what;
    int frames, sound_rate;
    bool loop;
    float rate;     // 0: left at 1 by Play
    int64_t ends;   // ms after the start; -1 never
  };
  const Case cases[] = {
      {"100 ms at its own rate", 4410, 44100, false, 0, 100},
      {"twice as fast", 4410, 44100, false, 2.0f, 50},
      {"half as fast", 4410, 44100, false, 0.5f, 200},
      {"recorded at 22050 Hz", 2205, 22050, false, 0, 100},
      {"a looping sound plays on", 4410, 44100, true, 0, -1},
  };
  int id = 10;
  for (const Case& c : cases) {
    Register(++id, c.frames, c.sound_rate, c.loop);
    AudioList::Play(id, 0.0f, 1.0f);
    if (c.rate != 0) AudioList::SetRate(id, c.rate);
    EXPECT_EQ(MsUntilItEnds(id, 10000), c.ends) << c.what;
  }
}

TEST_F(HeadlessAudioTest, APausedSoundWaitsAndAJumpOfTheClockCountsAtOnce) {
  Register(1, 4410, 44100, false);
  AudioList::Play(1, 0.0f, 1.0f);
  clock_->Advance(60);
  AudioList::Pause(1);
  clock_->Advance(5000);
  EXPECT_EQ(AudioList::IsPlaying(1), 1) << "paused at 60 ms, so still playing";
  AudioList::Resume(1);
  EXPECT_EQ(MsUntilItEnds(1, 1000), 40);

  // Frames that come seldom (a blocking key wait moves the clock by seconds) end it all the same.
  AudioList::Play(1, 0.0f, 1.0f);
  clock_->Advance(99);
  EXPECT_EQ(AudioList::IsPlaying(1), 1);
  clock_->Advance(3000);
  EXPECT_EQ(AudioList::IsPlaying(1), 0);
  // Played again, it starts from its beginning.
  AudioList::Play(1, 0.0f, 1.0f);
  EXPECT_EQ(MsUntilItEnds(1, 1000), 100);
}

TEST(HeadlessVideo, KeepsTheLastFramesCallsUnlessAskedForAll) {
  struct Case {
    const char* what;
    bool keep_all;
    std::vector<std::size_t> after_flip;  // calls recorded after each of 3 frames is presented
  };
  const Case cases[] = {
      {"by default the frame just presented", false, {3, 1, 2}},
      {"all calls when asked", true, {3, 4, 6}},
  };
  for (const Case& c : cases) {
    HeadlessVideo video;
    ASSERT_TRUE(video.OpenDisplay(800, 600, 32, false));
    video.SetKeepAllCalls(c.keep_all);
    const int per_frame[] = {3, 1, 2};
    for (int f = 0; f < 3; ++f) {
      for (int i = 0; i < per_frame[f]; ++i) video.DrawRect(static_cast<float>(f), 0, 1, 1);
      if (!c.keep_all) {
        ASSERT_EQ(video.Calls().size(), static_cast<std::size_t>(per_frame[f])) << c.what;
      }
      video.Flip(0);
      ASSERT_EQ(video.Calls().size(), c.after_flip[f]) << c.what << ", frame " << f;
      EXPECT_EQ(video.Calls().back().x, static_cast<float>(f)) << c.what;
    }
    video.ClearCalls();
    EXPECT_TRUE(video.Calls().empty()) << c.what;
  }
}

}  // namespace
