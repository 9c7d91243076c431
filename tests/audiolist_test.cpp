/*
 * Checks the sound registry against a real mixer, without any audio device. AddSound loads a file
 * and gives it a mixer channel under an id; the other calls find the entry by that id and act on
 * its channel. The tests advance playback by rendering frames and then read the channel's
 * position, volume and pan, or the rendered level. The registry, the platform and the two global
 * volumes are shared state, which the fixture sets before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audiolist.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "sound_fixtures.h"

namespace {

class AudioListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioList::mSounds.Clear();
    Platform p;
    p.audio = &mixer;
    SetPlatform(p);
    // These are globals that the volume test changes, so they are put back to 1 here; otherwise
    // its values would scale the volumes expected by later tests.
    MusicVolume->value = MusicVolume->target = 1.0f;
    SoundVolume->value = SoundVolume->target = 1.0f;
    // 100 frames of a constant sample, so the rendered level shows the channel volume.
    short_wav = dir.Write("short.wav", fixtures::Wav16(std::vector<int16_t>(100, 16384)));
    // Differs from the short file in length, 300 frames against 100, so a test can tell which of
    // the two an entry holds.
    other_wav = dir.Write("other.wav", fixtures::Wav16(std::vector<int16_t>(300, 8192)));
  }
  // Runs before the fixture's members are destroyed, so the entries release their channels while
  // the mixer still exists.
  void TearDown() override { AudioList::mSounds.Clear(); }

  Mixer::ChannelInfo Info(int id) {
    Mixer::ChannelInfo info;
    auto c = AudioList::GetAudioContainer(id);
    // The failure is not fatal: for an unknown id the test is marked as failed and a default info
    // is returned, without touching the null container.
    EXPECT_TRUE(c && mixer.Info(c->channel, info)) << id;
    return info;
  }
  void Render(int frames) {
    // Two floats per frame, left and right.
    std::vector<float> out(2 * frames);
    mixer.Render(out.data(), frames);
  }
  // Renders a real frame, so a sound that is playing moves on by one each time this is called.
  float RenderedLeft() {
    float out[2];
    mixer.Render(out, 1);
    return out[0];
  }

  Mixer mixer;
  fixtures::TempDir dir;
  std::string short_wav, other_wav;
};

TEST_F(AudioListTest, RegistersOncePerIdWithoutPlaying) {
  EXPECT_EQ(AudioList::AddSound(short_wav, 20, 0, 0.8f), 1);
  EXPECT_EQ(AudioList::AddSound(other_wav, 20, 1, 0.3f), 0) << "the id is taken";
  EXPECT_EQ(AudioList::AddSound(dir.Path() + "/missing.ogg", 21, 0, 1.0f), 0);
  EXPECT_EQ(AudioList::AddSound(dir.Write("text.ogg", "not a sound"), 22, 0, 1.0f), 0);
  // Neither a missing file, nor one that is not a sound, nor a taken id leaves an entry behind.
  ASSERT_EQ(AudioList::mSounds.Count(), 1u);

  auto c = AudioList::GetAudioContainer(20);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->base_volume, 0.8f);
  EXPECT_EQ(c->sound->Frames(), 100u) << "the first registration stays";
  EXPECT_FALSE(c->sound->loop);
  EXPECT_NE(c->channel, 0);
  EXPECT_EQ(c->music, 0);
  EXPECT_EQ(c->paused, 0);
  EXPECT_EQ(AudioList::IsPlaying(20), 0) << "registering plays nothing";
  EXPECT_FALSE(AudioList::GetAudioContainer(21));
}

TEST_F(AudioListTest, UnknownIdsDoNothing) {
  ASSERT_EQ(AudioList::AddSound(short_wav, 20, 0, 1.0f), 1);
  AudioList::Play(99, 0, 1);
  AudioList::PlayMusic(99, 0, 1);
  AudioList::Update(99, 1, 0);
  AudioList::Pause(99);
  AudioList::Resume(99);
  AudioList::Stop(99);
  EXPECT_EQ(AudioList::IsPlaying(99), 0);
  EXPECT_EQ(AudioList::IsPlaying(20), 0);
  EXPECT_EQ(mixer.ChannelCount(), 1);
}

TEST_F(AudioListTest, PlayRestartsFromTheBeginning) {
  ASSERT_EQ(AudioList::AddSound(short_wav, 20, 0, 1.0f), 1);
  AudioList::Play(20, 0, 1);
  EXPECT_EQ(AudioList::IsPlaying(20), 1);
  Render(60);
  EXPECT_EQ(Info(20).position, 60.0);
  // Again while it sounds: cut off and started over on the same channel, never twice at once.
  const Channel channel = AudioList::GetAudioContainer(20)->channel;
  AudioList::Play(20, 0, 1);
  EXPECT_EQ(Info(20).position, 0.0);
  EXPECT_EQ(AudioList::GetAudioContainer(20)->channel, channel);
  // One frame short of the 100, so the sound still plays; the single frame after it reaches the
  // end.
  Render(99);
  EXPECT_EQ(AudioList::IsPlaying(20), 1);
  Render(1);
  EXPECT_EQ(AudioList::IsPlaying(20), 0) << "played to its end";

  // Music too, and a looping sound keeps playing past its end.
  ASSERT_EQ(AudioList::AddSound(other_wav, 64, 1, 1.0f), 1);
  AudioList::PlayMusic(64, 0, 1);
  // More than three times the 300 frames of the file, so it goes on only because it was registered
  // with the loop argument 1.
  Render(1000);
  EXPECT_EQ(AudioList::IsPlaying(64), 1);
  AudioList::PlayMusic(64, 0, 1);
  EXPECT_EQ(Info(64).position, 0.0);
}

TEST_F(AudioListTest, VolumeProductsAndArgumentOrder) {
  ASSERT_EQ(AudioList::AddSound(short_wav, 20, 0, 0.8f), 1);
  // The two globals differ, so each volume below shows which one was used. The channel's volume is
  // argument * base volume * global: here 1 * 0.8 * 0.5 = 0.4.
  SoundVolume->value = 0.5f;
  MusicVolume->value = 0.25f;

  AudioList::Play(20, 0, 1);
  EXPECT_EQ(Info(20).volume, 0.4f);
  EXPECT_EQ(AudioList::GetAudioContainer(20)->music, 0);

  // Play takes the pan first, Update the volume first.
  AudioList::Play(20, 0.75f, 0.5f);
  EXPECT_EQ(Info(20).volume, 0.5f * 0.8f * 0.5f);
  EXPECT_EQ(Info(20).pan, 0.75f);
  AudioList::Update(20, 0.3f, -0.5f);
  EXPECT_EQ(Info(20).volume, 0.3f * 0.8f * 0.5f) << "an effect keeps SoundVolume";
  EXPECT_EQ(Info(20).pan, -0.5f);

  // Starting the same sound as music switches its global: 0.5 * 0.8 * 0.25 = 0.1. The container's
  // music flag then makes later Update calls use MusicVolume as well.
  AudioList::PlayMusic(20, -0.25f, 0.5f);
  EXPECT_EQ(AudioList::GetAudioContainer(20)->music, 1);
  EXPECT_EQ(Info(20).volume, 0.5f * 0.8f * 0.25f);
  EXPECT_EQ(Info(20).pan, -0.25f);
  MusicVolume->value = 0.75f;
  AudioList::Update(20, 1.0f, 0.0f);
  EXPECT_EQ(Info(20).volume, 1.0f * 0.8f * 0.75f) << "music follows MusicVolume";
  EXPECT_TRUE(Info(20).playing) << "Update leaves the play state";

  // What the mixer makes of it: the sample 0.5 at volume 0.6, centred at constant power.
  EXPECT_NEAR(RenderedLeft(), 0.5f * 0.6f * 0.70710678f, 1e-6);

  // UpdateAll reaches every registered sound.
  ASSERT_EQ(AudioList::AddSound(other_wav, 21, 0, 0.5f), 1);
  // The volume comes first, as in Update. Each entry keeps its own global: 20 was last started as
  // music and gets 0.5 * 0.8 * 0.75 = 0.3, while 21 gets 0.5 * 0.5 * 0.5 = 0.125.
  AudioList::UpdateAll(0.5f, 1.0f);
  EXPECT_EQ(Info(20).volume, 0.5f * 0.8f * 0.75f);
  EXPECT_EQ(Info(21).volume, 0.5f * 0.5f * 0.5f) << "never started: SoundVolume";
  EXPECT_EQ(Info(21).pan, 1.0f);
}

TEST_F(AudioListTest, PauseAndResume) {
  ASSERT_EQ(AudioList::AddSound(short_wav, 20, 0, 1.0f), 1);
  auto c = AudioList::GetAudioContainer(20);
  AudioList::Resume(20);
  EXPECT_EQ(AudioList::IsPlaying(20), 0) << "Resume without Pause does nothing";
  AudioList::Pause(20);
  EXPECT_EQ(c->paused, 0) << "nothing to pause before it played";

  AudioList::Play(20, 0, 1);
  Render(30);
  AudioList::Pause(20);
  EXPECT_EQ(c->paused, 1);
  EXPECT_EQ(AudioList::IsPlaying(20), 1) << "a paused sound still counts as playing";
  // This renders a frame, yet the position stays at 30: a paused channel is silent and does not
  // advance.
  EXPECT_EQ(RenderedLeft(), 0.0f);
  EXPECT_EQ(Info(20).position, 30.0);
  AudioList::Resume(20);
  EXPECT_EQ(c->paused, 0);
  Render(10);
  EXPECT_EQ(Info(20).position, 40.0) << "it goes on where it stopped";

  // A sound that has ended is not paused, so the Resume after it does nothing.
  Render(100);
  ASSERT_EQ(AudioList::IsPlaying(20), 0);
  AudioList::Pause(20);
  EXPECT_EQ(c->paused, 0);
  AudioList::Resume(20);
  EXPECT_EQ(AudioList::IsPlaying(20), 0);
}

TEST_F(AudioListTest, StopThenPlay) {
  ASSERT_EQ(AudioList::AddSound(short_wav, 20, 1, 1.0f), 1);
  auto c = AudioList::GetAudioContainer(20);
  AudioList::PlayMusic(20, 0, 1);
  AudioList::Pause(20);
  // Stop replaces the channel, so a channel number kept from before it no longer refers to this
  // sound; it has to be read from the container again.
  const Channel old = c->channel;
  AudioList::Stop(20);
  EXPECT_NE(c->channel, old) << "a fresh channel";
  EXPECT_NE(c->channel, 0);
  EXPECT_EQ(mixer.ChannelCount(), 1) << "the old channel is released";
  EXPECT_EQ(c->paused, 0);
  EXPECT_EQ(c->music, 1) << "Stop keeps the music flag";
  EXPECT_EQ(AudioList::IsPlaying(20), 0);
  AudioList::Resume(20);
  EXPECT_EQ(AudioList::IsPlaying(20), 0) << "Resume after Stop does nothing";
  AudioList::Play(20, 0, 1);
  EXPECT_EQ(AudioList::IsPlaying(20), 1);
  EXPECT_GT(RenderedLeft(), 0.0f);
}

TEST_F(AudioListTest, PlayResetsTheRate) {
  ASSERT_EQ(AudioList::AddSound(short_wav, 9, 0, 1.0f), 1);
  AudioList::Play(9, 0, 1);
  auto c = AudioList::GetAudioContainer(9);
  // At rate 2 the 10 rendered frames advance the position by 20. Since Play sets the rate back to
  // 1, a rate set before starting the sound would be lost.
  mixer.SetRate(c->channel, 2.0f);  // as the running sound's rate is set after starting it
  Render(10);
  EXPECT_EQ(Info(9).position, 20.0);
  AudioList::Play(9, 0, 1);
  EXPECT_EQ(Info(9).rate, 1.0f);
}

TEST_F(AudioListTest, EntriesOfAMixerThatIsGoneDoNothing) {
  // A registry entry whose mixer is gone does nothing and releases nothing when it goes.
  {
    // Lives only in this block, so the entry registered here outlives the mixer that its channel
    // belongs to.
    Mixer gone;
    Platform p;
    p.audio = &gone;
    SetPlatform(p);
    ASSERT_EQ(AudioList::AddSound(short_wav, 30, 0, 1.0f), 1);
  }
  AudioList::Play(30, 0, 1);
  EXPECT_EQ(AudioList::IsPlaying(30), 0);
  // Cleared inside the test, so that destroying the entry after its mixer is part of what is
  // checked.
  AudioList::mSounds.Clear();
}

}  // namespace
