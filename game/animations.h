// The game's table of frame animations.
#pragma once

// Registers every animation of the game with AnimationList. Called once, by the loading
// screen, after the images are loaded; a second call would append every frame again.
void InitAnimations();
