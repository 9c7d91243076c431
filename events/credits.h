// The end of the game: a text of thanks and credits scrolls up over the meadow while sheep walk
// across it to music of its own. It fades to black when the last line has left the top of the
// screen, or at once on Escape or the action input, and leads back to the title.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/event.h"
#include "framework/misc.h"
#include "game/character.h"

class Credits : public Event {
 public:
  static constexpr int kMusic = 70;
  static constexpr int kSheepCount = 32;
  static constexpr int kLineCount = 34;
  // The text, the same for every visit; an empty line still takes a line's height.
  static const std::array<const char*, kLineCount> kLines;

  float time = 0.0f;  // ticks since the screen was made
  int leaving = 0;    // 1 once the fade-out has begun
  InterpolationPtr volume;
  std::array<std::shared_ptr<Character>, kSheepCount> sheep;

  void Update(float dt) override;
  void Draw() override;
  void Pause() override;
  void Resume() override;

  static std::shared_ptr<Credits> Create();
  // A new sheep of a random breed, speed and height in slot i, just off the left edge.
  void NewSheep(int i);

 private:
  void StartLeaving();
};
