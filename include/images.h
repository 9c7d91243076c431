// The pictures the level loader names: the cells whose opaque boxes give the characters and the
// fixed things their collision boxes, and the first looks of the things it places.
#pragma once

namespace images {
// Standing cells of the characters' strips.
constexpr int kDogStand = 325;     // also the bark frame and the quest map's dog
constexpr int kWolfStand = 204;
constexpr int kBanditStand = 704;
// A sheep's standing cell is the first cell of its breed's strip, whose id is the breed.

// Trees and fences: the whole look gives the box whatever look is shown.
constexpr int kTreeWhole = 64;     // also the look of a tree that cannot fall
constexpr int kTreeShaken = 69;    // a falling tree's look until its first update
constexpr int kFenceWhole = 70;
constexpr int kFenceCracked = 71;  // a fence's look until its first update

// Scenery with boxes of their own.
constexpr int kBoulder = 65;
constexpr int kBush = 66;
constexpr int kLog = 67;
constexpr int kHayCart = 68;

constexpr int kHurdle = 76;
constexpr int kSwamp = 6000;
constexpr int kGrass = 6001;
}  // namespace images
