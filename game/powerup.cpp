/*
 * Runs a prize from launch to pickup. Every update first looks for a touching dog and ends there
 * if one collects it. Otherwise the first update starts the pop-up, and that and later ones emit
 * sparkles by gathered time and move the prize until it reaches landing_y.
 */
#include "game/powerup.h"

#include "framework/audiolist.h"
#include "framework/messagelist.h"
#include "framework/particlelist.h"
#include "game/barkable.h"
#include "game/score_text.h"
#include "game/world.h"
#include "profile/profile.h"

namespace {

constexpr const char* kTexts[] = {"Range upgrade", "Speed upgrade", "1000 Bonus", "500 Bonus",
                                  "Path unlocked"};
constexpr int kTypes = 5;

// Guards both lookups: type 1 reads kTexts[0], type 5 reads kTexts[4], and 0 or 6 is rejected.
// kTypes has to match the number of texts.
bool Typed(int type) { return type >= 1 && type <= kTypes; }

}  // namespace

std::shared_ptr<PowerupCharacter> PowerupCharacter::New() {
  return std::make_shared<PowerupCharacter>();
}

int PowerupCharacter::ImageOf(int powerup) {
  const int type = Profile::GetPowerupType(powerup);
  return Typed(type) ? 3011 + type : 0;
}

const char* PowerupCharacter::TextOf(int powerup) {
  const int type = Profile::GetPowerupType(powerup);
  return Typed(type) ? kTexts[type - 1] : "";
}

bool PowerupCharacter::Collect() {
  const CharacterPtr* dog = nullptr;
  for (const CharacterPtr& c : *CharacterList) {
    if (c->kind != kinds::kDog) continue;
    // The prize's half sizes grow by 16 for this test, so a half width of 16 counts as 32 and the
    // dog collects it slightly before the pictures meet.
    if (Overlap(Int(x), Int(y), half_width + 16, half_height + 16, Int(c->x), Int(c->y),
                c->half_width, c->half_height) != 0) {
      dog = &c;
      break;
    }
  }
  if (!dog) return false;

  const std::string text = TextOf(powerup);
  if (!text.empty()) world::AddBonusText(x, y, text);
  Profile::AddPowerup(powerup);
  AudioList::Play(kCollectSound, 0.0f, 1.0f);
  CharacterList->Remove(this);
  if (message > 0) MessageList::SetMessage(message);
  return true;
}

void PowerupCharacter::Sparkle() {
  auto p = Speck(x, y, 0.3f, 200, 1000);
  p->angle = static_cast<float>(world::Rnd(220, 320));
  p->speed = 2.0f;
  p->acceleration = -0.001f;
  p->image = world::Rnd(0, 100) <= 50 ? 1002 : 1000;
  ParticleList::AddParticle(std::move(p));
}

void PowerupCharacter::Update(float dt) {
  if (Collect()) return;
  if (launched == 0) {
    launched = 1;
    in_flight = 1;
    sparkle_timer = 0.0f;
    SetAngle(270, 24.0f);
    SetAcceleration(-0.5f, 24.0f, 0.0f);
  }
  sparkle_timer += dt;
  // A long tick yields several sparkles: from 4.0 the timer goes to 2.5 and then 1.0, giving two
  // and keeping the rest.
  while (sparkle_timer > 1.5f) {
    sparkle_timer -= 1.5f;
    Sparkle();
  }
  if (in_flight == 0) return;
  Character::Update(dt);
  // Top of the rise. The angle test makes the turn happen once, since speed is also 0 just after
  // it.
  if (speed == 0.0f && angle == 270) {
    SetAngle(90, 0.0f);
    SetAcceleration(0.5f, 24.0f, 0.0f);
  }
  if (y >= landing_y) {
    in_flight = 0;
    y = landing_y;
  }
}

void PowerupCharacter::Draw() { barkable::DrawPicture(*this, image); }
