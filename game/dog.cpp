/*
 * Moves the dog with the base step, then handles knock-back, state timer, bark and steering in
 * that order; a running knock-back or bark ends the update before the steering. Both steering
 * methods end in Brake or RunStep. SetAnimation ties a state's length to its animation, and Bark
 * copies that length into bark_timer, which makes the dog count as barking.
 */
#include "game/dog.h"

#include "framework/audiolist.h"
#include "framework/particlelist.h"
#include "game/world.h"
#include "include/degrees.h"
#include "include/settings.h"
#include "platform/input.h"

std::shared_ptr<DogCharacter> DogCharacter::New() { return std::make_shared<DogCharacter>(); }

void DogCharacter::SetAnimation(int id) {
  animation = AnimationList::GetAnimation(id);
  state_timer = animation ? static_cast<float>(animation->total_duration) : 0.0f;
}

void DogCharacter::Update(float dt) {
  Character::Update(dt);

  if (state == kStateKnockedBack) {
    state_timer -= dt;
    if (state_timer > 0.0f) return;
  }

  if (animation && animation->Finished()) state_timer = 0.0f;

  // Running keeps its timer at 0 and is left out, or the dog would drop back to standing at every
  // update. A knock-back that has just run out gets its new state here.
  if (state_timer <= 0.0f && state != kStateRunning) {
    if (world::Rand(0, 4) == 0) {
      state = kStateIdle;
      SetAnimation(kAnimIdle);
    } else {
      state = kStateStanding;
      animation = AnimationList::GetAnimation(kAnimStand);
      state_timer = static_cast<float>(world::Rand(50, 100));
    }
  } else if (state_timer > 0.0f) {
    state_timer -= dt;
  }

  if (ActionKey == 0) bark_armed = 1;
  // The input must be seen up between two barks, so holding it down barks once. The test for
  // exactly 0 relies on the reset below, which clears an overshoot under 0.
  if (bark_timer == 0.0f && ActionKey != 0 && bark_armed != 0) Bark();

  if (bark_timer > 0.0f) {
    bark_timer -= dt;
    if (bark_timer >= 0.0f) {
      Brake();
      return;
    }
    bark_timer = 0.0f;
  }

  if (ControlType == 0) {
    MouseControl();
  } else if (ControlType == 1) {
    KeyboardControl();
  }
}

void DogCharacter::Brake() { SetAcceleration(-2.0f, max_speed, 0.0f); }

void DogCharacter::KeyboardControl() {
  const bool left = ActionLeft != 0, right = ActionRight != 0;
  const bool up = ActionUp != 0, down = ActionDown != 0;
  if (left == right && up == down) {
    Brake();
    // Picture and timer stay as they are; after a run the timer is 0, so the next update picks a
    // stand or idle animation.
    state = kStateStanding;
    return;
  }
  int d = 315;  // right and up
  if (right && !up && !down) {
    d = 0;
  } else if (right && down) {
    d = 45;
  } else if (!right && !left && down) {
    d = 90;
  } else if (left && down) {
    d = 135;
  } else if (left && !up && !down) {
    d = 180;
  } else if (left && up) {
    d = 225;
  } else if (!right && !left && up) {
    d = 270;
  }
  RunStep(d);
}

void DogCharacter::MouseControl() {
  const Input& in = Keys();
  const float mx = static_cast<float>(in.MouseX());
  const float my = static_cast<float>(in.MouseY());
  if (degrees::Distance(mx, my, x, y) < static_cast<float>(kMouseDeadZone)) {
    Brake();
    state = kStateStanding;
    return;
  }
  RunStep(degrees::Heading(x, y, mx, my));
}

void DogCharacter::RunStep(int d) {
  if (state < kStateBarking && state != kStateRunning && state != kStateTurning) {
    // The new heading is set below in the same call, so once the turn's timer runs out both sides
    // agree and the dog runs. Going from 0 to 180 turns; from 0 to 90 does not, as 90 does not
    // face left.
    if (degrees::FacesLeft(d) != FacesLeft()) {
      state = kStateTurning;
      SetAnimation(world::Rand(0, 100) > 30 ? kAnimTurn : kAnimTurn + 1);
    } else {
      state = kStateRunning;
      animation = AnimationList::GetAnimation(kAnimRun);
      state_timer = 0.0f;
    }
  }
  SetAngle(d, speed == 0.0f ? 0.1f : speed);
  if (acceleration <= 0.0f) SetAcceleration(run_acceleration, run_speed, 0.0f);
}

void DogCharacter::Bark() {
  state = kStateBarking;
  SetAnimation(kAnimBark);

  bool sounding = false;
  for (int id = kBarkSound; id < kBarkSound + 3 && !sounding; ++id)
    sounding = AudioList::IsPlaying(id) != 0;
  if (!sounding) {
    const int id = Int(world::Rnd(20, 23));
    const float pan = (x - static_cast<float>(ScreenWidth / 2)) / static_cast<float>(ScreenWidth);
    AudioList::Play(id, pan, 1.0f);
  }

  // Without an animation this is 0, and the bark reaches nobody.
  bark_timer = state_timer;
  bark_armed = 0;

  struct Ring {
    float alpha_end;
    int lifetime, delay;
  };
  static constexpr Ring kRings[] = {{0.05f, 60, 25}, {0.07f, 55, 10}, {0.1f, 50, 0}};
  for (const Ring& r : kRings) {
    auto ring = std::make_shared<Particle>();
    ring->x = x;
    ring->y = y;
    ring->image = kRingImage;
    ring->forced = 1;
    ring->alpha_mode = 1;
    ring->alpha_peak = r.alpha_end;
    ring->scale_mode = 3;
    // The rings scale with the bark's reach: 100 px gives about 0.89.
    ring->scale_peak = static_cast<float>(bark_range) / 112.0f;
    ring->lifetime = r.lifetime;
    ring->delay = r.delay;
    ParticleList::AddParticle(std::move(ring));
  }
}
