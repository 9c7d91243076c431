// The loading screen, the first screen of every run: the title picture dimmed with the loading
// picture over it while the manifest's entries are registered, one per frame; then the animation
// table is built and the title screen follows.
#pragma once

#include <memory>

#include "framework/event.h"
#include "framework/misc.h"

struct FileEntry;

// The two pictures the loading screen registers itself (not in the manifest).
constexpr int kTitlePictureId = 4000;    // "Data\Title1.png", also the title screen's background
constexpr int kLoadingPictureId = 5000;  // "Data\Loading.png"

class LoadingEvent : public Event {
 public:
  int state = 0;      // 0 waiting, 1 loading, 2 finishing
  float timer = 0.0f;  // ticks spent in states 0 and 2
  InterpolationPtr overlay_alpha;     // alpha of the loading picture, 0 to 1
  InterpolationPtr title_brightness;  // brightness of the title picture, 0 to 1

  void Update(float dt) override;
  void Draw() override;

  // Builds the screen, starts its fades (the whole screen from black), registers the two
  // pictures and makes it the current screen. A picture that cannot be registered shows its box,
  // logs its line and clears Running, so the program goes straight to its normal shutdown; the
  // screen is made current all the same.
  static std::shared_ptr<LoadingEvent> Create();
  // Registers one manifest entry in the registry of its kind: 1, or 0 when the registry refused
  // it (its id is taken, or its file cannot be loaded).
  int Load(const FileEntry& entry);
};
