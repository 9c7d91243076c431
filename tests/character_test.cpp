#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audiolist.h"
#include "include/degrees.h"
#include "platform/mixer.h"
#include "tests/fake_random.h"
#include "tests/sound_fixtures.h"
#include "tests/world_fixture.h"

namespace {

using CharacterTest = WorldTest;

// Field edges: the margin is the half size, six times it for a sheep; a position exactly on the
// margin line is allowed, a blocked axis does not move, and bit 1 of the mask turns the edges on.
TEST_F(CharacterTest, FieldMarginsBlockPerAxis) {
  struct Case {
    const char* what;
    int kind, mask;
    float x, y;
    int angle;
    float speed;  // dt 1: the step is speed / 10
    float want_x, want_y;
    int bumped;
  };
  const Case cases[] = {
      {"dog reaches 790", kinds::kDog, masks::kDog, 780, 400, 0, 100, 790, 400, 0},
      {"dog stops short of 790.5", kinds::kDog, masks::kDog, 780, 400, 0, 105, 780, 400, 1},
      {"sheep reaches 740", kinds::kSheep, masks::kSheep, 730, 400, 0, 100, 740, 400, 0},
      {"sheep stops short of 740.5", kinds::kSheep, masks::kSheep, 730, 400, 0, 105, 730, 400, 1},
      {"dog reaches the top margin", kinds::kDog, masks::kDog, 400, 208, 270, 100, 400, 198, 0},
      {"dog left edge", kinds::kDog, masks::kDog, 15, 400, 180, 60, 15, 400, 1},
      {"no field bit, no edge", kinds::kNone, 0, 780, 400, 0, 300, 810, 400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    auto m = Place(Character::New(), c.x, c.y, 10, 10);
    m->kind = c.kind;
    m->mask = c.mask;
    m->SetAngle(c.angle, c.speed);
    m->Update(1.0f);
    EXPECT_EQ(m->x, c.want_x);
    EXPECT_EQ(m->y, c.want_y);
    EXPECT_EQ(m->bumped, c.bumped);
    EXPECT_EQ(m->speed, c.speed) << "one axis still moved, or could";
  }
}

// Collisions with one obstacle whose box is (90, 290, 20, 20), the mover a dog-sized box of
// 20 x 20 stepping 2 px: the probes block an axis only when the move on it brings the centres
// closer, and only the probe of that axis (2 px larger on its right or bottom side) decides.
TEST_F(CharacterTest, CollisionProbesBlockTheAxisThatCloses) {
  struct Case {
    const char* what;
    float x, y;
    int angle;
    int mover_mask;
    bool x_moves, y_moves;
    int bumped;
  };
  const Case cases[] = {
      {"left of it: slides along y", 79, 300, 45, masks::kDog, false, true, 1},
      {"below it: slides along x", 100, 321, 225, masks::kDog, true, false, 1},
      {"overlapping, moving in: both blocked", 85, 285, 45, masks::kDog, false, false, 1},
      {"overlapping, moving out: free", 85, 285, 225, masks::kDog, true, true, 0},
      {"corner: neither probe overlaps", 79, 279, 45, masks::kDog, true, true, 0},
      {"same position: never blocked", 100, 300, 45, masks::kDog, true, true, 0},
      {"obstacles not in the mask", 85, 285, 45, masks::kEagle, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    Obstacle(100, 300);
    auto m = Dog(c.x, c.y);
    m->mask = c.mover_mask;
    m->SetAngle(c.angle, 20.0f);
    m->Character::Update(1.0f);  // the movement step alone, without the dog's steering
    const float nx = static_cast<float>(c.x + 2.0f * degrees::Cos(c.angle));
    const float ny = static_cast<float>(c.y + 2.0f * degrees::Sin(c.angle));
    EXPECT_EQ(m->x, c.x_moves ? nx : c.x);
    EXPECT_EQ(m->y, c.y_moves ? ny : c.y);
    EXPECT_EQ(m->bumped, c.bumped);
    EXPECT_EQ(m->speed, c.x_moves || c.y_moves ? 20.0f : 0.0f);
  }
}

// A sheep spawned half on top of another can walk away from it but not toward it; the dog is
// not blocked by sheep at all.
TEST_F(CharacterTest, OverlappingSheepPartButDoNotClose) {
  auto still = Sheep(400, 400);
  auto mover = Sheep(394, 394);
  mover->SetAngle(45, 20.0f);
  mover->Update(1.0f);
  EXPECT_EQ(mover->x, 394.0f);
  EXPECT_EQ(mover->y, 394.0f);
  EXPECT_EQ(mover->speed, 0.0f);

  mover->SetAngle(225, 20.0f);
  mover->Update(1.0f);
  EXPECT_LT(mover->x, 394.0f);
  EXPECT_LT(mover->y, 394.0f);

  auto dog = Dog(394, 400);
  dog->SetAngle(0, 20.0f);
  dog->Update(1.0f);
  EXPECT_EQ(dog->x, 396.0f) << "sheep never block the dog";
  EXPECT_EQ(still->x, 400.0f);
}

// The acceleration applies whatever the speed; the cap only while accelerating; the floor at 0.
TEST_F(CharacterTest, AccelerationFloorAndCap) {
  struct Case {
    const char* what;
    float speed, acceleration, max_speed, dt;
    float want_speed;
    bool moves;
  };
  const Case cases[] = {
      {"standing still speeds up without moving", 0, 0.5f, 0, 1, 0.5f, false},
      {"braking stops at exactly 0", 1.0f, -0.3f, 0, 4, 0.0f, true},
      {"no cap without max_speed", 5.0f, 2.0f, 0, 3, 11.0f, true},
      {"capped while accelerating", 5.0f, 2.0f, 6.0f, 3, 6.0f, true},
      {"above the cap without acceleration: kept", 20.0f, 0, 6.0f, 1, 20.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRandom random;
    CharacterList->Clear();
    auto m = Place(Character::New(), 400, 400, 5, 5);
    m->mask = 0;
    m->speed = c.speed;
    m->SetAcceleration(c.acceleration, c.max_speed, 0);
    m->Update(c.dt);
    EXPECT_EQ(m->speed, c.want_speed);
    EXPECT_EQ(m->x != 400.0f, c.moves);
    if (c.speed <= 8.0f) {
      EXPECT_TRUE(random.Calls().empty());
    }
  }
}

// Above speed 8 every update draws once for the dust; a puff takes two more draws (its size,
// then its side) and starts the running sound 9 at a rate of speed / 8 kept within 1 to 2.
TEST_F(CharacterTest, DustAndRunningSoundAboveSpeedEight) {
  Mixer mixer;
  SetPlatform({.audio = &mixer});
  fixtures::TempDir dir;
  ASSERT_EQ(AudioList::AddSound(dir.Write("run.wav", fixtures::Wav16(std::vector<int16_t>(4000, 100))),
                                9, 0, 1.0f),
            1);
  FakeRandom random;
  auto m = Place(Character::New(), 400, 400, 7, 6);
  m->mask = 0;

  m->SetAngle(0, 8.0f);
  m->Update(1.0f);
  EXPECT_TRUE(random.Calls().empty()) << "speed 8 raises no dust";

  m->SetAngle(0, 9.0f);
  random.Queue({50});  // at most 50: no puff
  m->Update(1.0f);
  EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Rnd(0,100)"}));
  EXPECT_EQ(ParticleList::mParticles.Count(), 0u);
  EXPECT_EQ(AudioList::IsPlaying(9), 0);

  random.ClearCalls();
  m->SetAngle(0, 12.0f);
  const float x_before = m->x;
  random.Queue({50.5, 1, 51});  // a puff of size 1 on the right
  m->Update(1.0f);
  EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Rnd(0,100)", "Rand(0,1)", "Rnd(0,100)"}));
  ASSERT_EQ(ParticleList::mParticles.Count(), 1u);
  const Particle& puff = *ParticleList::mParticles.First();
  EXPECT_EQ(puff.x, x_before + 3.0f) << "half of half_width 7, truncated";
  EXPECT_EQ(puff.y, 406.0f);
  EXPECT_EQ(puff.scale_peak, 1.0f);
  EXPECT_EQ(puff.scale_base, 0.5f);
  EXPECT_EQ(puff.alpha_mode, 2);
  EXPECT_EQ(puff.alpha_peak, 0.1f);
  EXPECT_EQ(puff.scale_mode, 1);
  EXPECT_EQ(puff.lifetime, 50);
  EXPECT_EQ(puff.image, 1000);
  EXPECT_EQ(puff.speed, 0.0f);
  EXPECT_EQ(puff.forced, 0);
  EXPECT_EQ(AudioList::IsPlaying(9), 1);
  Mixer::ChannelInfo info;
  ASSERT_TRUE(mixer.Info(AudioList::GetAudioContainer(9)->channel, info));
  EXPECT_EQ(info.rate, 1.5f);

  // While it plays it is not started again, so the rate stays what it was at the start.
  m->SetAngle(0, 24.0f);
  random.Queue({70, 0, 10});
  m->Update(1.0f);
  ASSERT_TRUE(mixer.Info(AudioList::GetAudioContainer(9)->channel, info));
  EXPECT_EQ(info.rate, 1.5f);
  EXPECT_EQ(ParticleList::mParticles.Last()->x, m->x - 2.4f - 3.0f);
  AudioList::mSounds.Clear();
}

// The draw order: layer 1 first and layer 2 last, each in list order; layer 0 by y, equal y
// keeping list order. The list's own sort exchanges neighbours only on Compare > 0.
TEST_F(CharacterTest, DepthOrder) {
  struct Entry {
    int layer;
    float y;
  };
  const Entry entries[] = {{0, 300}, {2, 100}, {0, 250}, {1, 500}, {0, 300}, {1, 200}, {2, 50},
                           {0, 250}};
  std::vector<CharacterPtr> made;
  for (const Entry& e : entries) {
    made.push_back(Obstacle(100, e.y));
    made.back()->layer = e.layer;
  }
  CharacterList->Sort();
  std::vector<int> order;
  for (const CharacterPtr& c : *CharacterList)
    for (std::size_t i = 0; i < made.size(); ++i)
      if (made[i] == c) order.push_back(static_cast<int>(i));
  EXPECT_EQ(order, (std::vector<int>{3, 5, 2, 7, 0, 4, 1, 6}));

  EXPECT_EQ(made[0]->Compare(*made[0]), 0);
  EXPECT_EQ(made[0]->Compare(*made[4]), -1) << "equals compare -1 both ways";
  EXPECT_EQ(made[4]->Compare(*made[0]), -1);
  EXPECT_EQ(made[1]->Compare(*made[6]), -1) << "two layer-2 members keep their list order";
  EXPECT_EQ(made[3]->Compare(*made[5]), -1) << "a layer-1 member before another layer-1 one";
}

// The sprite is mirrored strictly between 90 and 270; frames 700 to 799 get the low shadow; a
// frame of 0 (a one-shot animation run out) draws no sprite but still the health bar.
TEST_F(CharacterTest, DrawMirrorsShadowsAndHealthBar) {
  RegisterImage(5, 16, 10);
  RegisterImage(705, 16, 10);
  AnimationList::AddFrame(1, 5, 10);
  AnimationList::AddFrame(2, 705, 10);

  struct Case {
    int angle;
    float scale_x;
  };
  for (const Case& c : {Case{89, 1}, Case{90, 1}, Case{91, -1}, Case{269, -1}, Case{270, 1}}) {
    SCOPED_TRACE(c.angle);
    Video().ClearCalls();
    auto m = Character::New();
    m->x = 100.7f;
    m->y = 200.2f;
    m->angle = c.angle;
    m->animation = AnimationList::GetAnimation(1);
    m->Draw();
    ASSERT_EQ(Video().Calls().size(), 2u);
    const auto& shadow = Video().Calls()[0];
    const auto& sprite = Video().Calls()[1];
    EXPECT_EQ(sprite.x, 100.0f);
    EXPECT_EQ(sprite.y, 200.0f);
    EXPECT_EQ(sprite.state.scale_x, c.scale_x);
    EXPECT_EQ(shadow.state.scale_x, c.scale_x);
    EXPECT_FLOAT_EQ(shadow.y, 200.0f + 3.8f);
  }

  auto m = Character::New();
  m->x = 100;
  m->y = 200;
  m->half_height = 9;
  m->animation = AnimationList::GetAnimation(2);
  m->hp = 3;
  m->max_hp = 7;
  m->health_timer = 5;
  Video().ClearCalls();
  m->Draw();
  ASSERT_EQ(Video().Calls().size(), 4u);
  EXPECT_FLOAT_EQ(Video().Calls()[0].y, 203.0f) << "low shadow for 700 to 799";
  const auto& frame = Video().Calls()[2];
  const auto& bar = Video().Calls()[3];
  EXPECT_EQ(frame.kind, HeadlessVideo::DRAW_RECT);
  EXPECT_EQ(frame.x, 84.0f);
  EXPECT_EQ(frame.y, 182.0f);
  EXPECT_EQ(frame.w, 32.0f);
  EXPECT_EQ(frame.h, 8.0f);
  EXPECT_EQ(frame.state.red, 0);
  EXPECT_EQ(frame.state.blend, SOLIDBLEND);
  EXPECT_EQ(frame.state.scale_x, 1.0f);
  EXPECT_EQ(bar.x, 86.0f);
  EXPECT_EQ(bar.y, 183.0f);
  EXPECT_EQ(bar.w, 12.0f) << "3 * 28 / 7";
  EXPECT_EQ(bar.h, 6.0f);
  EXPECT_EQ(bar.state.red, 255);

  // Run out: no sprite, the bar stays; hp 0 leaves only the black frame.
  m->animation->Update(20);
  m->hp = 0;
  Video().ClearCalls();
  m->Draw();
  ASSERT_EQ(Video().Calls().size(), 2u);
  EXPECT_EQ(Video().Calls()[1].w, 0.0f);

  m->animation = nullptr;
  Video().ClearCalls();
  m->Draw();
  EXPECT_TRUE(Video().Calls().empty()) << "without animation not even the bar";
}

// The health bar runs down only for characters with hit points, and not below 0.
TEST_F(CharacterTest, HealthTimerCountsDownOnlyWithHitPoints) {
  auto a = Place(Character::New(), 100, 300, 5, 5);
  auto b = Place(Character::New(), 200, 300, 5, 5);
  a->max_hp = 3;
  a->health_timer = 1.5f;
  b->health_timer = 1.5f;
  a->Update(1.0f);
  b->Update(1.0f);
  EXPECT_EQ(a->health_timer, 0.5f);
  EXPECT_EQ(b->health_timer, 1.5f);
  a->Update(1.0f);
  EXPECT_EQ(a->health_timer, 0.0f);
}

}  // namespace
