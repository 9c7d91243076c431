// The world fixture with what the predators need: the game's animation table, their sounds on a
// mixer (a test asks AudioList::IsPlaying), and helpers that place a wolf, the eagle and the
// bandit as the level loader builds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/audiolist.h"
#include "game/animations.h"
#include "game/bandit.h"
#include "game/eagle.h"
#include "game/wolf.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "tests/sound_fixtures.h"
#include "tests/world_fixture.h"

class PredatorTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    saved_ = GetPlatform();
    SetPlatform({.audio = &mixer_});
    InitAnimations();
    // Carrying, bonus, the eagle's catch, howl, hit, the bandit's strike and grab: a second each.
    for (int id : {10, 11, 13, 14, 19, 26, 27}) {
      const std::string path =
          dir_.Write(std::to_string(id) + ".wav", fixtures::Wav16(std::vector<int16_t>(44100, 100)));
      ASSERT_EQ(AudioList::AddSound(path, id, 0, 1.0f), 1);
    }
  }
  void TearDown() override {
    AudioList::mSounds.Clear();
    WorldTest::TearDown();
    ReplacePlatform(saved_);
  }

  static bool Playing(int id) { return AudioList::IsPlaying(id) == 1; }
  static void StopSounds() {
    for (int id : {10, 11, 13, 14, 19, 26, 27}) AudioList::Stop(id);
  }

  std::shared_ptr<WolfCharacter> Wolf(float x, float y) {
    auto w = Place(WolfCharacter::New(), x, y, 13, 7);
    w->kind = kinds::kWolf;
    w->mask = masks::kWolf;
    w->hp = w->max_hp = 5;
    w->type_id = type_ids::kWolf;
    return w;
  }
  std::shared_ptr<EagleCharacter> Eagle(float x, float y) {
    auto e = Place(EagleCharacter::New(), x, y, 24, 24);
    e->kind = kinds::kNone;
    e->mask = masks::kEagle;
    e->layer = 2;
    e->type_id = type_ids::kEagle;
    return e;
  }
  std::shared_ptr<BanditCharacter> Bandit(float x, float y) {
    auto b = Place(BanditCharacter::New(), x, y, 20, 10);
    b->kind = kinds::kBandit;
    b->mask = masks::kBandit;
    b->hp = b->max_hp = 5;
    b->type_id = type_ids::kBandit;
    return b;
  }
  // A dog that barks for `ticks` with the given reach.
  std::shared_ptr<DogCharacter> Barking(float x, float y, int range, float ticks = 20.0f) {
    auto d = Dog(x, y);
    d->bark_range = range;
    d->bark_timer = ticks;
    return d;
  }

  // Frames of the level screen's update pass: every member in list order, dt each.
  static void Frames(int n, float dt = 1.0f) {
    for (int i = 0; i < n; ++i)
      for (const CharacterPtr& c : *CharacterList) c->Update(dt);
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const ParticlePtr& p : ParticleList::mParticles)
      if (auto* t = dynamic_cast<TextParticle*>(p.get())) texts.push_back(t->text);
    return texts;
  }
  static int AnimationId(const Character& c) { return c.animation ? c.animation->id : 0; }

 private:
  Platform saved_;
  Mixer mixer_;
  fixtures::TempDir dir_;
};
