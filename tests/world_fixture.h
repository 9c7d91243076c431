// The shared fixture of the world tests: a fresh CharacterList, empty registries, the headless
// video, and helpers that place characters the way the level loader builds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/animationlist.h"
#include "framework/audiolist.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "game/character.h"
#include "game/dog.h"
#include "game/sheep.h"
#include "game/world.h"
#include "include/kinds.h"
#include "platform/headless_input.h"
#include "platform/random.h"
#include "profile/profile.h"
#include "tests/graphics_support.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = &test_support::TestPlatform::Fresh();
    // The dog reads the mouse: a fresh input with nothing pressed, the pointer at (0, 0).
    input_ = HeadlessInput();
    SetPlatform({.input = &input_});
    ClearRegistries();
    CharacterList = std::make_shared<CharacterListType>();
    Profile::current_score = 0;
    SeedRnd(1337);
  }
  void TearDown() override {
    world::SetRandomSource(nullptr);
    CharacterList.reset();
    ClearRegistries();
  }
  static void ClearRegistries() {
    ParticleList::Clear();
    AnimationList::mAnimations.Clear();
    ImageList::mImages.Clear();
    AudioList::mSounds.Clear();
  }

  HeadlessVideo& Video() { return platform_->video; }

  template <class T>
  std::shared_ptr<T> Place(std::shared_ptr<T> c, float x, float y, int hw, int hh) {
    c->x = x;
    c->y = y;
    c->half_width = hw;
    c->half_height = hh;
    CharacterList->Add(c);
    return c;
  }
  CharacterPtr Obstacle(float x, float y, int hw = 10, int hh = 10) {
    return Place(Character::New(), x, y, hw, hh);
  }
  std::shared_ptr<SheepCharacter> Sheep(float x, float y, int breed = 100, int hw = 10,
                                        int hh = 10) {
    auto s = Place(SheepCharacter::New(), x, y, hw, hh);
    s->kind = kinds::kSheep;
    s->mask = masks::kSheep;
    s->breed = s->type_id = breed;
    return s;
  }
  std::shared_ptr<DogCharacter> Dog(float x, float y, int hw = 10, int hh = 10) {
    auto d = Place(DogCharacter::New(), x, y, hw, hh);
    d->kind = kinds::kDog;
    d->mask = masks::kDog;
    d->type_id = 300;
    return d;
  }
  // A character of any kind bit that only stands there (a wolf or bandit seen by a sheep).
  CharacterPtr Other(int kind, float x, float y) {
    auto c = Place(Character::New(), x, y, 10, 10);
    c->kind = kind;
    return c;
  }

  // Registers an animation of one frame per (image, duration) pair for each breed's id n.
  static void SheepAnimation(int n, int frames, int duration, int cyclic = 0) {
    for (int breed : {100, 500, 800}) {
      const int id = n - 100 + breed;
      for (int i = 0; i < frames; ++i) AnimationList::AddFrame(id, id, duration);
      AnimationList::SetCyclic(id, cyclic);
    }
  }
  // Registers a plain image of w x h under id (one frame, fully opaque).
  static void RegisterImage(int id, int w = 16, int h = 10) {
    auto c = std::make_shared<ImageContainer>();
    c->first_id = id;
    c->frame_count = 1;
    c->image = Image::Create({test_support::Filled(w, h, 0xFFFFFFFFu)}, 0);
    ImageList::mImages.Add(c);
  }

  test_support::TestPlatform* platform_ = nullptr;
  static inline HeadlessInput input_;  // static: the platform keeps a pointer to it
};
