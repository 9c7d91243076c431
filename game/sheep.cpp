#include "game/sheep.h"

#include <cstdint>
#include <vector>

#include "framework/audiolist.h"
#include "framework/imagelist.h"
#include "game/barkable.h"
#include "game/dog.h"
#include "game/score_text.h"
#include "game/world.h"
#include "include/degrees.h"
#include "include/settings.h"
#include "platform/video.h"
#include "profile/profile.h"

namespace {

constexpr int kScaredSound = 2;
constexpr int kBonusSound = 11;
constexpr int kAvoidRange = 48;
constexpr float kLookAhead = 32.0f;
constexpr int kObstacleRing = 64;
constexpr int kSheepRing = 32;

// The rows in FindBreed are filled by position, so the field order matters. walk_max is a speed
// cap, while walk_max_ticks bounds a duration.
struct Breed {
  float walk_acceleration, walk_max;
  float run_acceleration, run_max;
  float avoid_acceleration, avoid_max;
  int walk_min, walk_max_ticks;  // walk duration, Rand(min, max)
  int idle_max;                  // idle roll, Rand(0, max)
};

const Breed* FindBreed(int breed) {
  static constexpr Breed kCommon{0.2f, 3.0f, 0.9f, 15.0f, 0.7f, 9.0f, 150, 300, 10};
  static constexpr Breed kFast{0.2f, 5.0f, 1.0f, 15.4f, 0.8f, 10.0f, 100, 180, 12};
  static constexpr Breed kSlow{0.15f, 1.5f, 0.8f, 12.0f, 0.6f, 7.0f, 100, 300, 9};
  switch (breed) {
    case 100: return &kCommon;
    case 500: return &kFast;
    case 800: return &kSlow;
    default: return nullptr;
  }
}

// The direction away from a threat at (px, py), with a spread of Rand(-20, 20): 0 to 359.
int AwayFrom(const Character& self, int px, int py) {
  return degrees::Normalize(
      degrees::Toward(static_cast<float>(px), static_cast<float>(py), self.x, self.y) +
      world::Rand(-20, 20));
}

// The members a sheep reacts to, in list order: the dogs (kind 8) and the wolves and bandits
// (kinds 16 and 32). Every sheep of a frame would find the same ones, so they are found once and
// found again only when CharacterList has changed since (a member added or removed, or the order
// changed by the depth sort), which its version stamp tells. A sheep's update changes nothing of
// the list before it reads them, and the kinds of dogs, wolves and bandits never change, so each
// sheep reacts to exactly what a walk of its own would find; it reads their fields live.
struct Watcher {
  const Character* member;
  const DogCharacter* dog;  // the member as a dog, when it is one
};
struct Watchers {
  std::uint64_t version = 0;  // no list has this stamp
  std::vector<Watcher> dogs;
  std::vector<Watcher> threats;
};

// The result is one shared static holding plain pointers that own nothing. They are good only
// while the list is unchanged, so fetch it anew in each update instead of keeping it.
const Watchers& FindWatchers() {
  static Watchers found;
  if (found.version == CharacterList->Version()) return found;
  found.version = CharacterList->Version();
  found.dogs.clear();
  found.threats.clear();
  for (const CharacterPtr& m : *CharacterList) {
    if (m->kind == kinds::kDog) {
      // The cast gives null for a member of dog kind that is no DogCharacter; Update then treats
      // it as a dog that is not barking.
      found.dogs.push_back({m.get(), dynamic_cast<const DogCharacter*>(m.get())});
    } else if (m->kind == kinds::kWolf || m->kind == kinds::kBandit) {
      found.threats.push_back({m.get(), nullptr});
    }
  }
  return found;
}

void SetTint(Video& video) {
  video.SetColor(static_cast<int>(ScreenColorR->Get()), static_cast<int>(ScreenColorG->Get()),
                 static_cast<int>(ScreenColorB->Get()));
}

}  // namespace

std::shared_ptr<SheepCharacter> SheepCharacter::New() {
  return std::make_shared<SheepCharacter>();
}

// For breed 500, the run animation 107 becomes 107 - 100 + 500 = 507.
int SheepCharacter::ConvertAnimation(int id) const { return id - 100 + breed; }

void SheepCharacter::SetAnimation(int id) {
  animation = AnimationList::GetAnimation(ConvertAnimation(id));
}

// States timed by their animation get a timer of 0 when it is missing, so they end at the next
// update that reaches the timer instead of hanging.
int SheepCharacter::AnimationDuration() const { return animation ? animation->total_duration : 0; }

void SheepCharacter::WalkAcceleration() {
  if (const Breed* b = FindBreed(breed)) SetAcceleration(b->walk_acceleration, b->walk_max, 0.0f);
}

void SheepCharacter::RunAcceleration() {
  if (const Breed* b = FindBreed(breed)) SetAcceleration(b->run_acceleration, b->run_max, 0.0f);
}

void SheepCharacter::AvoidAcceleration() {
  if (const Breed* b = FindBreed(breed)) SetAcceleration(b->avoid_acceleration, b->avoid_max, 0.0f);
}

void SheepCharacter::WalkDelay() {
  if (const Breed* b = FindBreed(breed))
    timer = static_cast<float>(world::Rand(b->walk_min, b->walk_max_ticks));
}

void SheepCharacter::Stop() { SetAcceleration(-0.5f, max_speed, 0.0f); }

void SheepCharacter::UpdateLoop(int px, int py, float& vx, float& vy, int range) {
  const float d = degrees::Distance(vx, vy, static_cast<float>(px), static_cast<float>(py));
  if (!(d > 0.0f && d < static_cast<float>(range))) return;
  const int a = degrees::Heading(static_cast<float>(px), static_cast<float>(py), vx, vy);
  const float push = static_cast<float>(range) - d;
  vx = static_cast<float>(vx + degrees::Cos(a) * push);
  vy = static_cast<float>(vy + degrees::Sin(a) * push);
}

void SheepCharacter::UpdateVectors(float /*dt*/) {
  float px = static_cast<float>(x + degrees::Cos(heading) * kLookAhead);
  float py = static_cast<float>(y + degrees::Sin(heading) * kLookAhead);
  for (const CharacterPtr& m : *CharacterList) {
    if (m.get() == this) continue;
    if (m->kind == kinds::kObstacle) {
      UpdateLoop(Int(m->x), Int(m->y), px, py, kObstacleRing);
    } else if (m->kind == kinds::kSheep) {
      UpdateLoop(Int(m->x), Int(m->y), px, py, kSheepRing);
    }
  }
  angle = degrees::Heading(x, y, px, py);
}

void SheepCharacter::UpdateAngle(float dt) {
  if (speed == 0.0f) return;
  UpdateVectors(dt);
}

void SheepCharacter::RunAway(int px, int py, int range) {
  if (!barkable::Reaches(static_cast<float>(px), static_cast<float>(py), range, *this)) return;
  state = kRunning;
  SetAnimation(kAnimRun);
  const int a = AwayFrom(*this, px, py);
  timer = static_cast<float>(world::Rand(70, 100));
  SetAngle(a, speed > 1.0f ? speed : 1.0f);
  heading = a;
  RunAcceleration();
}

void SheepCharacter::Avoid(int px, int py) {
  if (degrees::Distance(static_cast<float>(px), static_cast<float>(py), x, y) >=
      static_cast<float>(kAvoidRange))
    return;
  state = kAvoiding;
  SetAnimation(kAnimRun);
  const int a = AwayFrom(*this, px, py);
  SetAngle(a, speed > 1.0f ? speed : 1.0f);
  heading = a;
  timer = 20.0f;
  AvoidAcceleration();
}

void SheepCharacter::Roll() {
  const Breed* b = FindBreed(breed);
  const int r = world::Rand(0, b ? b->idle_max : 10);
  switch (r) {
    case 0:
      state = kIdling2;
      SetAnimation(kAnimIdle2);
      timer = static_cast<float>(AnimationDuration());
      Stop();
      return;
    case 1:
      state = kStanding;
      SetAnimation(kAnimStand);
      timer = static_cast<float>(world::Rand(70, 130));
      Stop();
      return;
    case 2:
      state = kIdling1;
      SetAnimation(kAnimIdle1);
      timer = static_cast<float>(AnimationDuration());
      Stop();
      return;
    case 3:
      state = kIdling3;
      SetAnimation(kAnimIdle3);
      timer = static_cast<float>(AnimationDuration());
      Stop();
      return;
    default:
      break;
  }
  const int a = world::Rand(0, 359);
  if (degrees::FacesLeft(a) != FacesLeft()) {
    state = kTurning;
    SetAnimation(world::Rand(0, 100) > 30 ? kAnimTurnA : kAnimTurnB);
    timer = static_cast<float>(AnimationDuration());
    Stop();
    SetAngle(a, speed);
    heading = a;
  } else {
    state = kWalking;
    SetAnimation(kAnimWalk);
    WalkDelay();
    SetAngle(a, speed);
    heading = a;
    WalkAcceleration();
  }
}

void SheepCharacter::Update(float dt) {
  const float old_x = x;
  const float old_y = y;
  const int was_in_goal = in_goal;
  const int was_surplus = surplus;

  Character::Update(dt);

  // A sheep counted in a goal that holds no more than it needs cannot walk out of it.
  if (was_in_goal == 1 && was_surplus == 0) {
    bool inside = false;
    if (goal_areas) {
      for (const std::shared_ptr<Area>& a : *goal_areas) {
        // The far edges in 64 bits: a level file's area may end beyond the Int range.
        if (static_cast<float>(a->x) <= x && x < static_cast<float>(int64_t{a->x} + a->width) &&
            static_cast<float>(a->y) <= y && y < static_cast<float>(int64_t{a->y} + a->height)) {
          inside = true;
          break;
        }
      }
    }
    if (!inside) {
      x = old_x;
      y = old_y;
    }
  }

  if (state >= kJumping) {
    if (state == kRunning) {
      timer -= dt;
      if (timer > 0.0f) {
        UpdateAngle(dt);
      } else {
        state = kStanding;
        SetAnimation(kAnimStand);
        timer = 40.0f;
        SetAcceleration(-1.0f, max_speed, 0.0f);
      }
    } else if (state == kJumping) {
      x += jump_speed * dt;
      // A jump without length (its animation is missing) stays on the ground line.
      const double arc =
          jump_length > 0 ? degrees::Sin(timer / static_cast<float>(jump_length) * 180.0f) : 0.0;
      y = static_cast<float>(jump_base_y - arc * 48.0);
      timer -= dt;
      if (timer <= 0.0f) {
        layer = 0;
        state = kStanding;
        SetAnimation(kAnimStand);
        timer = 40.0f;
        SetAcceleration(-1.0f, max_speed, 0.0f);
      }
    }
    return;
  }

  if (state == kWalking || state == kAvoiding) UpdateAngle(dt);

  // Pushed back from the field's edge when the base refused a move there.
  if (bumped == 1) {
    bool moved = false;
    if (x < static_cast<float>(AdventureStartX + 6 * half_width)) {
      x += 0.5f * dt;
      angle = heading = 0;
      moved = true;
    } else if (x > static_cast<float>(AdventureStartX + AdventureWidth - 6 * half_width)) {
      x -= 0.5f * dt;
      angle = heading = 180;
      moved = true;
    }
    if (y < static_cast<float>(AdventureStartY + 6 * half_height)) {
      y += 0.5f * dt;
      moved = true;
    } else if (y > static_cast<float>(AdventureStartY + AdventureHeight - 6 * half_height)) {
      y -= 0.5f * dt;
      moved = true;
    }
    if (moved) {
      bumped = 0;
      if (state != kWalking) {
        state = kWalking;
        SetAnimation(kAnimWalk);
        timer = 0.0f;
      }
      return;
    }
  }

  // The dog: a bark in range scatters the sheep, a quiet dog close by is sidestepped.
  const Watchers& watchers = FindWatchers();
  for (const Watcher& m : watchers.dogs) {
    if (m.dog && m.dog->Barking()) {
      const int previous = state;
      RunAway(Int(m.member->x), Int(m.member->y), m.dog->bark_range);
      if (state == kRunning) {
        if (AudioList::IsPlaying(kScaredSound) == 0) AudioList::Play(kScaredSound, 0.0f, 1.0f);
        const int points = previous == kAttacked ? 500 : 10;
        world::AddPointsText(x, y, points);
        Profile::AddCurrentScore(points);
        if (previous == kAttacked) {
          world::AddBonusText(x, y);
          AudioList::Play(kBonusSound, 0.0f, 1.0f);
        }
        return;
      }
    } else if (state != kAvoiding) {
      Avoid(Int(m.member->x), Int(m.member->y));
    }
  }

  // Wolves and bandits are each tried, also after one of them made the sheep avoid.
  if (state != kAvoiding) {
    for (const Watcher& m : watchers.threats) Avoid(Int(m.member->x), Int(m.member->y));
  }

  if (bumped == 1 && state != kAvoiding) {
    bumped = 0;
    Stop();
    timer = 0.0f;
  }

  if (timer > 0.0f) {
    timer -= dt;
    if (timer > 0.0f) return;
  }

  if (state == kTurning) {
    state = kWalking;
    SetAnimation(kAnimWalk);
    WalkDelay();
    WalkAcceleration();
    return;
  }

  Roll();
}

void SheepCharacter::Draw() {
  switch (state) {
    case kHidden:
      return;
    case kCarried: {
      const int frame = animation ? animation->GetFrame() : 0;
      if (frame <= 0) return;
      Video& video = Gfx();
      video.SetBlend(ALPHABLEND);
      SetTint(video);
      video.SetAlpha(1.0f);
      video.SetScale(degrees::FacesRight(angle) ? 1.0f : -1.0f, 1.0f);
      ImageList::DrawSimple(frame, Int(x), Int(y));
      return;
    }
    case kWalking:
    case kAvoiding:
    case kRunning: {
      // It faces where it wants to go.
      const int moving = angle;
      angle = heading;
      Character::Draw();
      angle = moving;
      return;
    }
    case kJumping: {
      const int frame = animation ? animation->GetFrame() : 0;
      if (frame <= 0) return;
      const float facing = degrees::FacesRight(angle) ? 1.0f : -1.0f;
      Video& video = Gfx();
      if (const ImageContainerPtr c = ImageList::GetImageContainer(frame)) {
        video.SetColor(0, 0, 0);
        video.SetBlend(ALPHABLEND);
        video.SetAlpha(0.7f);
        video.SetScale(facing, 0.3f);
        video.DrawImage(*c->image, x, jump_base_y + 0.38f * static_cast<float>(c->image->height),
                        frame - c->first_id);
      }
      video.SetBlend(ALPHABLEND);
      SetTint(video);
      video.SetAlpha(1.0f);
      video.SetScale(facing, 1.0f);
      ImageList::DrawSimple(frame, Int(x), Int(y));
      return;
    }
    default:
      Character::Draw();
  }
}
