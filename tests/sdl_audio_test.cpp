// The SDL sound device on a machine that may have no sound card: the sound library's own
// complaints stay off standard error.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl_audio.h"
#include "tests/scoped_env.h"

namespace {

TEST(SdlAudioDevice, TheSoundLibraryPrintsNothingWhileTheDeviceIsSought) {
  // ALSA by name: without a card it fails (and would print its errors), with one it plays.
  test_support::ScopedEnv alsa("SDL_AUDIODRIVER", "alsa");
  SdlAudio audio;
  testing::internal::CaptureStderr();
  const bool opened = audio.Open();
  audio.Close();
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(opened);  // ALSA's device, or the dummy driver in its place
  EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
}

}  // namespace
