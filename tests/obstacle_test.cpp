// Trees and fences under the dog's barks, and the prizes that trees drop: one hit per bark, the
// pictures by hit points, the fall, the prize's flight and its collection into the profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/messagelist.h"
#include "game/fence.h"
#include "game/powerup.h"
#include "game/scenery.h"
#include "game/tree.h"
#include "include/settings.h"
#include "platform/mixer.h"
#include "tests/fake_random.h"
#include "tests/first_member.h"
#include "tests/sound_fixtures.h"
#include "tests/world_fixture.h"

namespace {

class ObstacleTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Profile::NewProfile("Tester");
    dog = Dog(100, 300, 10, 8);
    dog->bark_range = 100;
  }

  template <class T>
  std::shared_ptr<T> Obstacle(std::shared_ptr<T> o, int hp, int image) {
    o->hp = o->max_hp = hp;
    o->image = image;
    o->mask = masks::kSolid;
    return Place(o, 180, 300, 20, 12);
  }
  // One bark of a few updates within range, then an update without it.
  template <class T>
  void BarkAt(T& o) {
    dog->bark_timer = 10;
    for (int i = 0; i < 3; ++i) o.Update(1.0f);
    dog->bark_timer = 0;
    o.Update(1.0f);
  }
  std::shared_ptr<PowerupCharacter> Prize() const { return scene::FirstMember<PowerupCharacter>(); }
  int Particles(int image) const {
    int n = 0;
    for (const ParticlePtr& p : ParticleList::mParticles) n += p->image == image;
    return n;
  }

  std::shared_ptr<DogCharacter> dog;
};

// Seven barks: the fence's seven pictures, its health bar and splinters, and its removal.
TEST_F(ObstacleTest, FenceShowsItsDamageAndFallsAtTheSeventhBark) {
  auto fence = Obstacle(FenceCharacter::New(), 7, 71);
  fence->Update(1.0f);
  EXPECT_EQ(fence->image, 70) << "the picture follows the hit points from the first update";
  const int pictures[] = {71, 71, 74, 74, 75, 75};
  for (int picture : pictures) {
    ParticleList::Clear();
    BarkAt(*fence);
    EXPECT_EQ(fence->image, picture) << fence->hp;
    EXPECT_EQ(fence->health_timer, 197.0f) << "200 at the hit, then three updates";
    EXPECT_EQ(Particles(1000), 17);
    EXPECT_EQ(Particles(1002), 17);
  }
  ASSERT_TRUE(CharacterList->Contains(fence.get()));
  BarkAt(*fence);
  EXPECT_FALSE(CharacterList->Contains(fence.get()));
  EXPECT_EQ(fence->hp, 0);
  EXPECT_EQ(fence->health_timer, 0.0f);
}

// Who hits: a barking dog strictly inside its range, once per bark; the latch needs an update
// without a bark in range; the draws of one hit.
TEST_F(ObstacleTest, OneHitPerBarkWithinRange) {
  auto fence = Obstacle(FenceCharacter::New(), 7, 71);
  struct Case {
    float dog_x;
    float bark;
    int hp;
  };
  const Case cases[] = {{80, 10, 7}, {80.01f, 10, 6}, {180, 0, 7}, {-100, 10, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dog_x);
    fence->hp = 7;
    fence->bark_hit = 0;
    dog->x = c.dog_x;
    dog->bark_timer = c.bark;
    fence->Update(1.0f);
    EXPECT_EQ(fence->hp, c.hp);
  }
  // Leaving the range and coming back within one bark hits again; staying does not.
  dog->x = 150;
  dog->bark_timer = 30;
  fence->hp = 7;
  fence->bark_hit = 0;
  for (float x : {150.0f, 160.0f, 20.0f, 150.0f, 150.0f}) {
    dog->x = x;
    fence->Update(1.0f);
  }
  EXPECT_EQ(fence->hp, 5);

  FakeRandom random;
  fence->bark_hit = 0;
  fence->Update(1.0f);
  ASSERT_EQ(random.Calls().size(), 68u);
  EXPECT_EQ(random.Calls()[0], "Rand(0,1)");
  EXPECT_EQ(random.Calls()[1], "Rnd(0,359)");
}

// The four trees: three hits show 64, 69, 72 and the stump 73; removed or a stump, a prize
// dropped or not; a stump is never hit again.
TEST_F(ObstacleTest, TreeFallsAndDropsItsPrize) {
  struct Case {
    int powerup, disappear;
  };
  const Case cases[] = {{128, 1}, {129, 0}, {0, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.powerup) + " " + std::to_string(c.disappear));
    CharacterList->Clear();
    CharacterList->Add(dog);
    auto tree = Obstacle(TreeCharacter::New(), 3, 69);
    tree->powerup = c.powerup;
    tree->disappear = c.disappear;
    tree->message = 7;
    tree->Update(1.0f);
    EXPECT_EQ(tree->image, 64);
    for (int picture : {69, 72}) {
      BarkAt(*tree);
      EXPECT_EQ(tree->image, picture);
    }
    EXPECT_FALSE(Prize());
    BarkAt(*tree);
    EXPECT_EQ(tree->image, TreeCharacter::kStumpImage);
    EXPECT_EQ(tree->health_timer, 0.0f);
    EXPECT_EQ(CharacterList->Contains(tree.get()), c.disappear == 0);
    auto prize = Prize();
    ASSERT_EQ(prize != nullptr, c.powerup != 0);
    if (prize) {
      EXPECT_EQ(prize->powerup, c.powerup);
      EXPECT_EQ(prize->x, 180.0f);
      EXPECT_EQ(prize->y, 300.0f);
      EXPECT_EQ(prize->landing_y, 348.0f);
      EXPECT_EQ(prize->half_width, 16);
      EXPECT_EQ(prize->half_height, 16);
      EXPECT_EQ(prize->layer, 2);
      EXPECT_EQ(prize->kind, 0);
      EXPECT_EQ(prize->mask, 0);
      EXPECT_EQ(prize->message, 7);
      EXPECT_EQ(prize->image, c.powerup == 128 ? 3014 : 3015);
      CharacterList->Remove(prize.get());
    }
    BarkAt(*tree);
    EXPECT_FALSE(Prize()) << "the prize drops once";
    EXPECT_EQ(tree->hp, 0);
  }
}

// Drawing: the picture in the screen tint without mirroring, then the health bar while it shows,
// its top at y - half_height for a tree and y - 2 * half_height for a fence.
TEST_F(ObstacleTest, PictureAndHealthBar) {
  RegisterImage(69, 40, 60);
  RegisterImage(71, 60, 20);
  ScreenColorR->value = 200;
  ScreenColorG->value = 150;
  ScreenColorB->value = 100.7f;
  auto tree = Obstacle(TreeCharacter::New(), 3, 69);
  auto fence = Obstacle(FenceCharacter::New(), 7, 71);
  tree->hp = 2;
  struct Case {
    Character* c;
    float bar_top;
    float bar_length;
  };
  const Case cases[] = {{tree.get(), 300.0f - 12.0f, 18.0f}, {fence.get(), 300.0f - 24.0f, 28.0f}};
  for (const Case& c : cases) {
    for (float timer : {0.0f, 5.0f}) {
      SCOPED_TRACE(timer);
      c.c->health_timer = timer;
      Video().ClearCalls();
      c.c->Draw();
      const auto& calls = Video().Calls();
      ASSERT_EQ(calls.size(), timer > 0 ? 3u : 1u);
      EXPECT_EQ(calls[0].kind, HeadlessVideo::DRAW_IMAGE);
      EXPECT_EQ(calls[0].state.red, 200);
      EXPECT_EQ(calls[0].state.blue, 100);
      EXPECT_GT(calls[0].state.scale_x, 0.0f) << "never mirrored";
      if (timer > 0) {
        EXPECT_EQ(calls[1].y, c.bar_top);
        EXPECT_EQ(calls[2].w, c.bar_length) << "hp * 28 / max_hp";
      }
    }
  }
  ScreenColorR->value = ScreenColorG->value = ScreenColorB->value = 255;
}

// Pictures and texts by the profile's type; an id without a type shows neither.
TEST_F(ObstacleTest, PrizePicturesAndTextsByType) {
  struct Case {
    int powerup, image;
    const char* text;
  };
  const Case cases[] = {{1, 3012, "Range upgrade"}, {2, 3013, "Speed upgrade"},
                        {128, 3014, "1000 Bonus"},  {129, 3015, "500 Bonus"},
                        {70, 3016, "Path unlocked"}, {15, 0, ""}, {40, 0, ""}, {0, 0, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(PowerupCharacter::ImageOf(c.powerup), c.image) << c.powerup;
    EXPECT_STREQ(PowerupCharacter::TextOf(c.powerup), c.text) << c.powerup;
  }
}

class PrizeTest : public ObstacleTest {
 protected:
  void SetUp() override {
    ObstacleTest::SetUp();
    Platform p;
    p.audio = &mixer;
    SetPlatform(p);
    const std::string wav = dir.Write("prize.wav", fixtures::Wav16(std::vector<int16_t>(441, 100)));
    ASSERT_EQ(AudioList::AddSound(wav, PowerupCharacter::kCollectSound, 0, 1.0f), 1);
    MessageList::message_list = std::make_shared<MessageContainerList>();
    MessageList::removed_messages_list = std::make_shared<MessageContainerList>();
    auto m = std::make_shared<MessageContainer>();
    m->id = 7;
    m->title = "A note";
    MessageList::message_list->Add(m);
    dog->x = 600;  // away from the prize
    prize = PowerupCharacter::New();
    prize->powerup = 3;
    prize->image = 3014;
    prize->landing_y = 348;
    prize->half_width = prize->half_height = 16;
    prize->layer = 2;
    prize->kind = prize->mask = 0;
    Place(prize, 180, 300, 16, 16);
  }
  void TearDown() override {
    MessageList::message = nullptr;
    MessageList::status = 0;
    MessageList::message_list = std::make_shared<MessageContainerList>();
    MessageList::removed_messages_list = std::make_shared<MessageContainerList>();
    ReplacePlatform({.clock = GetPlatform().clock, .video = GetPlatform().video});
    ObstacleTest::TearDown();
  }
  TextParticle* Text() const {
    for (const ParticlePtr& p : ParticleList::mParticles)
      if (auto* t = dynamic_cast<TextParticle*>(p.get())) return t;
    return nullptr;
  }

  Mixer mixer;
  fixtures::TempDir dir;
  std::shared_ptr<PowerupCharacter> prize;
};

// The pop-up: 48 updates up at 24 braking by 0.5, then down to land exactly at landing_y,
// sparkling every 1.5 ticks all along.
TEST_F(PrizeTest, PopsUpLandsAndSparkles) {
  int updates = 0;
  float top = prize->y;
  while (prize->angle != 90 && updates < 200) {
    prize->Update(1.0f);
    top = std::min(top, prize->y);
    ++updates;
  }
  EXPECT_EQ(updates, 48);
  EXPECT_NEAR(top, 300.0f - 58.8f, 0.001f);
  while (prize->in_flight && updates < 400) {
    prize->Update(1.0f);
    ++updates;
  }
  EXPECT_EQ(prize->y, 348.0f);
  EXPECT_EQ(prize->in_flight, 0);
  ParticleList::Clear();
  for (int i = 0; i < 30; ++i) prize->Update(1.0f);
  EXPECT_EQ(prize->y, 348.0f) << "a landed prize stays";
  EXPECT_EQ(ParticleList::mParticles.Count(), 20u) << "one sparkle every 1.5 ticks";
  EXPECT_EQ(Profile::powerup_status[2], 0);
}

// The dog's touch: the text at the prize's centre, the profile, sound 8, the prize gone and the
// tree's message open; the text shows even with the particle list full.
TEST_F(PrizeTest, DogCollectsItIntoTheProfile) {
  for (int k = 0; k < 224; ++k) {
    auto p = std::make_shared<Particle>();
    p->lifetime = 1000;
    ParticleList::AddParticle(p);
  }
  prize->message = 7;
  // Just outside and just inside the touch box, with the dog's truncated centre.
  dog->x = 180.0f - 10.0f;
  dog->y = 300.0f - 32.0f;
  prize->Update(1.0f);
  ASSERT_TRUE(CharacterList->Contains(prize.get()));
  EXPECT_EQ(prize->launched, 1);
  prize->y = 300;
  dog->x = 180.0f + 32.9f;
  dog->y = 300.0f + 32.9f;
  prize->Update(1.0f);
  EXPECT_FALSE(CharacterList->Contains(prize.get()));
  TextParticle* text = Text();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "Range upgrade");
  EXPECT_EQ(text->x, 180.0f);
  EXPECT_EQ(text->scale_peak, 3.0f);
  EXPECT_EQ(text->angle, 270.0f);
  EXPECT_EQ(text->forced, 1);
  EXPECT_EQ(Profile::powerup_status[2], 1);
  EXPECT_EQ(Profile::dog_range, 2) << "power-up 3 is a range upgrade";
  EXPECT_EQ(AudioList::IsPlaying(PowerupCharacter::kCollectSound), 1);
  ASSERT_TRUE(MessageList::message);
  EXPECT_EQ(MessageList::message->id, 7);
}

// A prize id without a type (15 to 63): no picture, no text, no upgrade, the flag where there
// is one; a prize without a message opens none.
TEST_F(PrizeTest, PrizeWithoutATypeIsCollectedQuietly) {
  for (int id : {15, 40}) {
    SCOPED_TRACE(id);
    ParticleList::Clear();
    if (!CharacterList->Contains(prize.get())) CharacterList->Add(prize);
    prize->powerup = id;
    prize->x = dog->x;
    prize->y = dog->y;
    prize->Update(1.0f);
    EXPECT_FALSE(CharacterList->Contains(prize.get()));
    EXPECT_FALSE(Text());
    EXPECT_FALSE(MessageList::message);
  }
  EXPECT_EQ(Profile::powerup_status[14], 1);
  EXPECT_EQ(Profile::dog_range, 1);
  EXPECT_EQ(Profile::dog_speed, 1);
}

}  // namespace
