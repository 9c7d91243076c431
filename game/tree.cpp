/*
 * Picks the tree's picture from its hit points whenever TakeBarks returns true. At 0 it shows the
 * stump, and a prize, if any, joins the field as a separate character.
 */
#include "game/tree.h"

#include "game/barkable.h"
#include "game/powerup.h"

std::shared_ptr<TreeCharacter> TreeCharacter::New() { return std::make_shared<TreeCharacter>(); }

void TreeCharacter::Update(float dt) {
  if (!barkable::TakeBarks(*this, bark_hit, dt)) return;
  switch (hp) {
    case 3: image = 64; break;
    case 2: image = 69; break;
    case 1: image = 72; break;
    case 0:
      image = kStumpImage;
      health_timer = 0.0f;
      if (disappear == 1) CharacterList->Remove(this);
      if (powerup != 0) DropPrize();
      break;
    default: break;
  }
}

void TreeCharacter::DropPrize() const {
  auto prize = PowerupCharacter::New();
  prize->powerup = powerup;
  prize->x = x;
  prize->y = y;
  prize->half_width = prize->half_height = 16;
  prize->landing_y = y + 48.0f;
  prize->image = PowerupCharacter::ImageOf(powerup);
  prize->layer = 2;
  // Kind 0 keeps the prize out of the steering of wolves and bandits, which skips such members.
  prize->kind = kinds::kNone;
  prize->mask = masks::kNone;
  if (message > 0) prize->message = message;
  CharacterList->Add(prize);
}

void TreeCharacter::Draw() {
  barkable::DrawPicture(*this, image);
  // Drawn after the picture so the bar lies on top, at the box's upper edge.
  if (health_timer > 0.0f) DrawHealthBar(y - static_cast<float>(half_height));
}
