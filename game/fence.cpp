/*
 * Picks the picture from the hit points left once barkable::TakeBarks returns true, and takes the
 * fence off CharacterList at 0; Draw shows that picture and, while its timer runs, the health bar.
 */
#include "game/fence.h"

#include "game/barkable.h"

std::shared_ptr<FenceCharacter> FenceCharacter::New() { return std::make_shared<FenceCharacter>(); }

void FenceCharacter::Update(float dt) {
  if (!barkable::TakeBarks(*this, bark_hit, dt)) return;
  switch (hp) {
    case 7: image = 70; break;
    case 6:
    case 5: image = 71; break;
    case 4:
    case 3: image = 74; break;
    case 2:
    case 1: image = 75; break;
    case 0:
      health_timer = 0.0f;
      CharacterList->Remove(this);
      break;
    default: break;
  }
}

void FenceCharacter::Draw() {
  barkable::DrawPicture(*this, image);
  if (health_timer > 0.0f) DrawHealthBar(y - static_cast<float>(2 * half_height));
}
