/*
 * Finds a barking dog in range and turns its bark into a lost hit point. DogBarkingAt walks
 * CharacterList with BarkingDog and Reaches; TakeBarks adds a latch kept by the caller, so a bark
 * that lasts many updates costs one point. DrawPicture stands apart and only draws.
 */
#include "game/barkable.h"

#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "game/dog.h"
#include "game/world.h"
#include "include/degrees.h"
#include "include/settings.h"
#include "platform/video.h"

namespace barkable {

namespace {

constexpr int kSplinters = 17;  // of each of the two sparkle images

// Speck draws the size first and the direction is drawn second; swapping the two would change how
// a level replays.
void Splinters(const Character& self, int image, int lifetime, float speed) {
  for (int i = 0; i < kSplinters; ++i) {
    auto p = Speck(self.x, self.y, 0.3f, lifetime, image);
    p->angle = static_cast<float>(world::Rnd(0, 359));
    p->acceleration = -0.001f;
    p->speed = speed;
    ParticleList::AddParticle(std::move(p));
  }
}

}  // namespace

const DogCharacter* BarkingDog(const Character& member) {
  if (member.kind != kinds::kDog) return nullptr;
  const auto* dog = dynamic_cast<const DogCharacter*>(&member);
  return dog && dog->Barking() ? dog : nullptr;
}

bool Reaches(float px, float py, int range, const Character& self) {
  return degrees::Distance(px, py, self.x, self.y) < static_cast<float>(range);
}

const DogCharacter* DogBarkingAt(const Character& self) {
  for (const CharacterPtr& c : *CharacterList) {
    const DogCharacter* dog = BarkingDog(*c);
    if (dog && Reaches(dog->x, dog->y, dog->bark_range, self)) return dog;
  }
  return nullptr;
}

void LoseHitPoint(Character& self) {
  self.hp -= 1;
  self.health_timer = 200.0f;
}

bool TakeBarks(Character& self, int& bark_hit, float dt) {
  // The countdown runs before the hit, so a new hit's bar starts at the full 200 ticks.
  if (self.max_hp > 0 && self.health_timer > 0.0f) {
    self.health_timer -= dt;
    if (self.health_timer < 0.0f) self.health_timer = 0.0f;
  }
  // The hit that takes hp from 1 to 0 still returns true; false comes from the next update on.
  if (self.hp == 0) return false;
  if (!DogBarkingAt(self)) {
    bark_hit = 0;
  } else if (bark_hit == 0) {
    LoseHitPoint(self);
    bark_hit = 1;
    Splinters(self, 1000, 60, 14.0f);
    Splinters(self, 1002, 80, 12.0f);
  }
  return true;
}

void DrawPicture(const Character& self, int image) {
  Video& v = Gfx();
  v.SetColor(Int(ScreenColorR->Get()), Int(ScreenColorG->Get()), Int(ScreenColorB->Get()));
  v.SetScale(1.0f, 1.0f);
  v.SetBlend(ALPHABLEND);
  v.SetAlpha(1.0f);
  ImageList::DrawSimple(image, Int(self.x), Int(self.y));
}

}  // namespace barkable
