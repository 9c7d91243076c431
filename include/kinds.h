// The numbers the world's objects are told apart by: the kind bit every character carries, the
// collision masks the level loader gives each kind, and the character ids of the level files.
#pragma once

// One bit per kind of character (Character::kind).
namespace kinds {
constexpr int kNone = 0;       // nothing collides with it: the eagle, ground patches, prizes
constexpr int kObstacle = 2;   // tree, fence, bar, scenery
constexpr int kSheep = 4;      // a free sheep
constexpr int kDog = 8;
constexpr int kWolf = 16;
constexpr int kBandit = 32;
constexpr int kCarried = 256;  // a sheep being carried off; no mask holds this bit
}  // namespace kinds

// Collision masks (Character::mask): the kind bits that block a character, and bit 1, which
// keeps it inside the play field.
namespace masks {
constexpr int kField = 1;
constexpr int kDog = 251;     // obstacles, dogs, wolves, bandits; not sheep
constexpr int kSheep = 199;   // obstacles and sheep; not the dog, wolves or bandits
constexpr int kWolf = 255;
constexpr int kBandit = 251;
constexpr int kEagle = 1;     // only the field edges
constexpr int kSolid = 255;   // trees, fences, bars, scenery (they do not move)
constexpr int kNone = 0;      // swamp, grass, prizes
}  // namespace masks

// Character ids of the level files (Character::type_id). A sheep's id is also its breed.
namespace type_ids {
constexpr int kSheep = 100;
constexpr int kSheepFast = 500;
constexpr int kSheepSlow = 800;
constexpr int kWolf = 200;
constexpr int kDog = 300;
constexpr int kEagle = 400;
constexpr int kBandit = 700;
constexpr int kTree = 69;
constexpr int kFence = 71;
constexpr int kBar = 76;
constexpr int kSwamp = 6000;
constexpr int kGrass = 6001;
}  // namespace type_ids
