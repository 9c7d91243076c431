// The play field on the real display, for the window tests of the world: a window with the demo
// data's pictures, the game's animation table and a new player, and the field drawn much as the
// level screen lays it out (a meadow, the characters in depth order, the particles when asked).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/animationlist.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "game/animations.h"
#include "game/character.h"
#include "platform/platform.h"
#include "platform/sdl_system.h"
#include "platform/sdl_video.h"
#include "profile/profile.h"
#include "tests/level_fixture.h"

class FieldDisplay : public testing::Test {
 protected:
  static constexpr uint32_t kMeadow = 0x6EAA50u;

  void SetUp() override {
    if (!std::filesystem::exists(std::string(DEMO_DATA_DIR) + "/files.xml"))
      GTEST_SKIP() << "the demo data set was not made";
    if (!video_->VideoAvailable()) GTEST_SKIP() << "SDL has no video device here";
  }

  // The window over whatever platform is installed (a replay driver's), with the demo pictures,
  // the animation table and a new player "Shepherd".
  void Open() {
    SetPlatform({.video = video_.get(), .system = &system_});
    ASSERT_TRUE(video_->OpenDisplay(800, 600, 0, false));
    ImageList::mImages.Clear();
    level_test::RegisterDemoImages();
    AnimationList::mAnimations.Clear();
    InitAnimations();
    Profile::NewProfile("Shepherd");
  }

  void DrawField(bool particles) {
    Video& v = *video_;
    v.Cls();
    v.SetColor(110, 170, 80);
    v.SetScale(1.0f, 1.0f);
    v.SetBlend(SOLIDBLEND);
    v.DrawRect(0, 188, 800, 412);
    CharacterList->Sort();
    for (const CharacterPtr& c : *CharacterList) c->Draw();
    if (particles) ParticleList::Draw();
  }

  static inline SdlSystem system_;
  static inline std::unique_ptr<SdlVideo> video_ = std::make_unique<SdlVideo>(&system_);
};
