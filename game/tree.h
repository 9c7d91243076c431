// A tree that barking knocks down (level id 69 with a prize or with "disappear"; a tree that
// cannot fall is scenery showing image 64). Every bark that reaches it costs one of its three
// hit points, throws splinters, shows its health bar and changes its picture. At 0 it falls: it
// leaves the field when `disappear` is set, else stays as a stump that still blocks, and drops
// its prize when it carries one.
#pragma once

#include <memory>

#include "game/character.h"

class TreeCharacter : public Character {
 public:
  int powerup = 0;    // power-up id of the prize it drops when it falls; 0 none
  int bark_hit = 0;   // 1 after a bark has hit, until an update finds no bark in range
  int image = 0;      // image id drawn; the loader sets 69
  int disappear = 0;  // 1: removed from the field when it falls
  int message = 0;    // message id handed to the prize; 0 none

  static constexpr int kStumpImage = 73;

  static std::shared_ptr<TreeCharacter> New();

  // Bark hits, the picture by hit points and the fall with the prize. No movement, animation
  // or dust.
  void Update(float dt) override;
  // The picture, then the health bar (nearer the centre than a fence's) while it shows.
  void Draw() override;

 private:
  void DropPrize() const;
};
using TreeCharacterPtr = std::shared_ptr<TreeCharacter>;
