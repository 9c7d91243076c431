// The dog: steering by keys, mouse and joystick through the frame loop's mapped input, the idle
// rolls, the bark with its rings and sound, and the bandit's knock-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/input_mapping.h"
#include "game/animations.h"
#include "include/settings.h"
#include "platform/headless_input.h"
#include "platform/mixer.h"
#include "tests/fake_random.h"
#include "tests/sound_fixtures.h"
#include "tests/world_fixture.h"

namespace {

class DogTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Platform p;
    p.input = &input;
    p.audio = &mixer;
    SetPlatform(p);
    InitAnimations();
    SoundVolume->value = SoundVolume->target = 1.0f;
    const std::string wav = dir.Write("bark.wav", fixtures::Wav16(std::vector<int16_t>(4410, 1000)));
    for (int id : {20, 21, 22}) ASSERT_EQ(AudioList::AddSound(wav, id, 0, 1.0f), 1);
    ActionKey = ActionLeft = ActionRight = ActionUp = ActionDown = 0;
    ActionOK = 1;
    ControlType = 1;
    MouseXPosBackup = MouseYPosBackup = 0;
    dog = Dog(400, 400);
    dog->Update(0);  // the level start
  }
  void TearDown() override {
    ReplacePlatform({.clock = GetPlatform().clock, .video = GetPlatform().video});
    ActionKey = ActionLeft = ActionRight = ActionUp = ActionDown = 0;
    ControlType = 0;
    WorldTest::TearDown();
  }

  // One frame as the frame loop runs it: the input mapped, then the dog updated.
  void Frame(float dt = 1.0f) {
    input.Poll();
    MapInput(dt);
    dog->Update(dt);
  }
  void HoldKeys(std::initializer_list<int> codes) {
    for (int code : {ActionKeyLeft, ActionKeyRight, ActionKeyUp, ActionKeyDown}) input.ReleaseKey(code);
    for (int code : codes) input.PressKey(code);
  }
  int Rings() const {
    int n = 0;
    for (const ParticlePtr& p : ParticleList::mParticles) n += p->image == DogCharacter::kRingImage;
    return n;
  }
  int Playing() const {
    int n = 0;
    for (int id : {20, 21, 22}) n += AudioList::IsPlaying(id);
    return n;
  }

  HeadlessInput input;
  Mixer mixer;
  fixtures::TempDir dir;
  std::shared_ptr<DogCharacter> dog;
};

// The first update picks an idle animation with its timer; the order of the two draws.
TEST_F(DogTest, LevelStartRollsAnIdleAnimation) {
  struct Case {
    int roll, second;
    int state, anim;
    float timer;
    std::vector<std::string> draws;
  };
  const Case cases[] = {
      {0, 0, DogCharacter::kStateIdle, 304, 180, {"Rand(0,4)"}},
      {3, 77, DogCharacter::kStateStanding, 300, 77, {"Rand(0,4)", "Rand(50,100)"}},
  };
  ControlType = 2;  // steers nothing, which would set the state to standing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    FakeRandom random;
    random.Queue({static_cast<double>(c.roll), static_cast<double>(c.second)});
    auto d = Dog(200, 300);
    d->Update(0);
    EXPECT_EQ(random.Calls(), c.draws);
    EXPECT_EQ(d->state, c.state);
    ASSERT_TRUE(d->animation);
    EXPECT_EQ(d->animation->id, c.anim);
    EXPECT_EQ(d->state_timer, c.timer);
  }
}

// Keys through the input mapping: the eight directions, three keys held, and the cancelling
// pairs that stop the dog.
TEST_F(DogTest, KeysGiveEightDirectionsAndOppositesCancel) {
  const int L = ActionKeyLeft, R = ActionKeyRight, U = ActionKeyUp, D = ActionKeyDown;
  struct Case {
    std::initializer_list<int> keys;
    int angle;  // -1: no direction, the dog brakes
  };
  const Case cases[] = {
      {{R}, 0},         {{R, D}, 45},     {{D}, 90},        {{L, D}, 135},   {{L}, 180},
      {{L, U}, 225},    {{U}, 270},       {{R, U}, 315},    {{L, R, U}, 225}, {{L, R, D}, 45},
      {{U, D, L}, 135}, {{U, D, R}, 45},  {{L, R}, -1},     {{U, D}, -1},    {{L, R, U, D}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    dog->SetAngle(0, 10.0f);
    dog->SetAcceleration(0.5f, 20.0f);
    dog->state = DogCharacter::kStateRunning;
    HoldKeys(c.keys);
    Frame();
    if (c.angle < 0) {
      EXPECT_EQ(dog->state, DogCharacter::kStateStanding);
      EXPECT_EQ(dog->acceleration, -2.0f);
      EXPECT_EQ(dog->angle, 0);
    } else {
      EXPECT_EQ(dog->angle, c.angle);
      EXPECT_EQ(dog->state, DogCharacter::kStateRunning);
      EXPECT_EQ(dog->acceleration, 0.5f) << "a positive acceleration stays";
    }
  }
  // From a stand the run starts at 0.1 with the dog's own acceleration and cap.
  HoldKeys({});
  for (int i = 0; i < 100; ++i) Frame();
  ASSERT_EQ(dog->speed, 0.0f);
  HoldKeys({R});
  Frame();
  EXPECT_EQ(dog->speed, 0.1f);
  EXPECT_EQ(dog->acceleration, dog->run_acceleration);
  EXPECT_EQ(dog->max_speed, dog->run_speed);
}

// Under the mouse the dog runs toward the pointer and stands within 32 px of it.
TEST_F(DogTest, MouseSteersOutsideTheDeadZone) {
  ControlType = 0;
  struct Case {
    int mx, my;
    int angle;  // -1: brakes
  };
  const Case cases[] = {
      {431, 400, -1}, {400, 369, -1}, {422, 422, -1}, {432, 400, 0}, {400, 368, 270},
      {300, 460, 149}, {500, 330, 326},  // -34.99 degrees truncates toward zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mx) + "," + std::to_string(c.my));
    dog->x = dog->y = 400;
    dog->SetAngle(90, 0.0f);
    dog->SetAcceleration(0.5f, 20.0f);
    dog->state = DogCharacter::kStateRunning;
    input.SetMousePosition(c.mx, c.my);
    dog->MouseControl();
    if (c.angle < 0) {
      EXPECT_EQ(dog->acceleration, -2.0f);
      EXPECT_EQ(dog->state, DogCharacter::kStateStanding);
    } else {
      EXPECT_EQ(dog->angle, c.angle);
      EXPECT_EQ(dog->speed, 0.1f);
    }
  }
}

// The joystick's stick and hat steer through the same mapped directions as the keys.
TEST_F(DogTest, JoystickSteersThroughTheMappedDirections) {
  struct Case {
    float jx, jy;
    int hat;
    int angle;
  };
  const Case cases[] = {
      {-0.8f, 0.5f, 0, 135}, {0.0f, -1.0f, 0, 270}, {0.2f, 0.0f, 0, 0},
      {0.0f, 0.0f, Input::kHatDown | Input::kHatRight, 45},
  };
  ControlType = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    input.SetJoyAxis(0, c.jx);
    input.SetJoyAxis(1, c.jy);
    input.SetJoyHat(c.hat);
    Frame();
    EXPECT_EQ(ControlType, 1);
    EXPECT_EQ(dog->angle, c.angle);
  }
  // The stick at rest is no direction.
  input.ReleaseJoystick();
  Frame();
  EXPECT_EQ(dog->acceleration, -2.0f);
}

// One bark per press: the rings, a sound panned by x, the brake, the 44 ticks; holding the
// input barks no more, and the next bark needs it up and the bark over.
TEST_F(DogTest, OneBarkPerPressWithRingsAndPannedSound) {
  dog->x = 600;
  dog->bark_range = 125;
  HoldKeys({ActionKeyRight});
  input.PressKey(ActionKeyOK);
  Frame();
  EXPECT_EQ(dog->state, DogCharacter::kStateBarking);
  EXPECT_EQ(dog->animation->id, 305);
  EXPECT_EQ(dog->bark_timer, 43.0f) << "44 ticks, one counted down in the frame it starts";
  EXPECT_EQ(dog->acceleration, -2.0f);
  EXPECT_EQ(dog->bark_armed, 0);
  ASSERT_EQ(Rings(), 3);
  const float delays[] = {25, 10, 0}, lifetimes[] = {60, 55, 50}, alphas[] = {0.05f, 0.07f, 0.1f};
  int i = 0;
  for (const ParticlePtr& p : ParticleList::mParticles) {
    EXPECT_EQ(p->x, 600.0f);
    EXPECT_EQ(p->scale_peak, 125.0f / 112.0f) << "the Float of the range over 112";
    EXPECT_EQ(p->scale_mode, 3);
    EXPECT_EQ(p->alpha_mode, 1);
    EXPECT_EQ(p->alpha_peak, alphas[i]);
    EXPECT_EQ(p->lifetime, lifetimes[i]);
    EXPECT_EQ(p->delay, delays[i]);
    EXPECT_EQ(p->forced, 1);
    ++i;
  }
  ASSERT_EQ(Playing(), 1);
  for (int id : {20, 21, 22}) {
    if (!AudioList::IsPlaying(id)) continue;
    Mixer::ChannelInfo info;
    ASSERT_TRUE(mixer.Info(AudioList::GetAudioContainer(id)->channel, info));
    EXPECT_EQ(info.pan, 0.25f) << "(600 - 400) / 800";
  }

  // The bark runs out while the key stays down; steering comes back, no second bark.
  int frames = 1;
  while (dog->bark_timer > 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 44);
  ParticleList::Clear();
  for (int k = 0; k < 60; ++k) Frame();
  EXPECT_EQ(Rings(), 0) << "a held input barks once";
  EXPECT_EQ(dog->state, DogCharacter::kStateRunning);
  // Up for one frame, then down again: the next bark.
  input.ReleaseKey(ActionKeyOK);
  Frame();
  input.PressKey(ActionKeyOK);
  Frame();
  EXPECT_EQ(Rings(), 3);
}

// A bark while a bark sound still plays: no new sound, no draw, but the rings, even with the
// particle list full.
TEST_F(DogTest, BarkWhileABarkSoundPlays) {
  AudioList::Play(21, 0.0f, 1.0f);
  for (int k = 0; k < 224; ++k) {
    auto p = std::make_shared<Particle>();
    p->lifetime = 1000;
    ParticleList::AddParticle(p);
  }
  FakeRandom random;
  dog->state_timer = 50;
  dog->bark_armed = 1;
  ActionKey = 1;
  dog->Update(1.0f);
  EXPECT_EQ(dog->state, DogCharacter::kStateBarking);
  EXPECT_TRUE(random.Calls().empty()) << random.Calls().front();
  EXPECT_EQ(Playing(), 1);
  EXPECT_EQ(AudioList::IsPlaying(21), 1);
  EXPECT_EQ(Rings(), 3);
  ActionKey = 0;
}

// The knock-back: 60 ticks without steering or barking, a bark in progress frozen, then the
// player steers again with the bandit's acceleration kept until the first brake.
TEST_F(DogTest, KnockBackFreezesSteeringAndBark) {
  dog->bark_timer = 10;
  dog->bark_armed = 0;  // the bark in progress took it
  dog->state = DogCharacter::kStateKnockedBack;
  dog->state_timer = 60;
  dog->SetAngle(180, 16);
  dog->SetAcceleration(1, 16);
  dog->animation = AnimationList::GetAnimation(301);
  HoldKeys({ActionKeyDown});
  input.PressKey(ActionKeyOK);
  for (int k = 0; k < 59; ++k) {
    Frame();
    ASSERT_EQ(dog->angle, 180) << k;
    ASSERT_EQ(dog->bark_timer, 10.0f) << k;
    ASSERT_EQ(Rings(), 0);
  }
  Frame();  // the 60th tick: the roll, then the bark's countdown goes on
  EXPECT_NE(dog->state, DogCharacter::kStateKnockedBack);
  EXPECT_EQ(dog->bark_timer, 9.0f);
  for (int k = 0; k < 10; ++k) Frame();
  EXPECT_EQ(dog->angle, 90) << "steering again once the old bark ran out";
  EXPECT_EQ(Rings(), 0) << "the held input from before needs a release";
}

// A standing dog that starts toward its other side turns first; a running one just reverses.
TEST_F(DogTest, TurnAnimationOnlyFromAStand) {
  struct Case {
    int state;
    int roll;
    int expect_state, expect_anim;
  };
  const Case cases[] = {
      {DogCharacter::kStateStanding, 31, DogCharacter::kStateTurning, 302},
      {DogCharacter::kStateIdle, 30, DogCharacter::kStateTurning, 303},
      {DogCharacter::kStateRunning, 0, DogCharacter::kStateRunning, 301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    dog->SetAngle(0, 0.0f);
    dog->state = c.state;
    dog->state_timer = 30;
    dog->animation = AnimationList::GetAnimation(c.state == DogCharacter::kStateRunning ? 301 : 300);
    FakeRandom random;
    random.Queue({static_cast<double>(c.roll)});
    ActionLeft = 1;
    dog->KeyboardControl();
    ActionLeft = 0;
    EXPECT_EQ(dog->state, c.expect_state);
    EXPECT_EQ(dog->animation->id, c.expect_anim);
    EXPECT_EQ(dog->angle, 180);
    if (c.expect_state == DogCharacter::kStateTurning) {
      EXPECT_EQ(dog->state_timer, 40.0f);
      EXPECT_EQ(random.Calls(), std::vector<std::string>{"Rand(0,100)"});
    }
  }
}

}  // namespace
