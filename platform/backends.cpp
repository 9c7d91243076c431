#include "platform/backends.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/headless_audio.h"
#include "platform/headless_input.h"
#include "platform/headless_system.h"
#include "platform/headless_video.h"
#include "platform/mixer.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_input.h"
#include "platform/sdl_system.h"
#include "platform/sdl_video.h"

namespace {

// The SDL display that keeps the input's mouse mapping on the canvas: after every set-up and
// every presented frame (a full-screen window may still be settling into the desktop's size).
// After a set-up, and whenever the canvas moved in its window, the mouse is taken from where the
// pointer is: no motion event comes for a pointer that stood still.
class MappedSdlVideo : public SdlVideo {
 public:
  MappedSdlVideo(const System* system, SdlInput* input) : SdlVideo(system), input_(input) {}

  bool OpenDisplay(int width, int height, int depth, bool fullscreen) override {
    const bool open = SdlVideo::OpenDisplay(width, height, depth, fullscreen);
    UpdateMapping();
    if (open) input_->DisplayOpened();
    return open;
  }
  void Flip(int sync) override {
    SdlVideo::Flip(sync);
    if (UpdateMapping()) input_->SyncPointer();
  }

 private:
  // True when the mapping changed.
  bool UpdateMapping() {
    const CanvasPlacement p = Placement();
    if (p.x == mapped_.x && p.y == mapped_.y && p.width == mapped_.width &&
        p.canvas_w == mapped_.canvas_w)
      return false;
    mapped_ = p;
    const float scale = p.canvas_w > 0 ? static_cast<float>(p.width) / p.canvas_w : 1.0f;
    input_->SetScreenMapping(static_cast<float>(p.x), static_cast<float>(p.y), scale);
    return true;
  }

  SdlInput* input_;
  CanvasPlacement mapped_;
};

class SdlBackend : public Backend {
 public:
  SdlBackend() : video_(&system_, &input_) {
    audio_.Open();  // without any device the channels still work, silently
    input_.Init();
  }
  Platform Services() override { return {&clock_, &video_, &audio_, &input_, &system_}; }

 private:
  RealClock clock_;
  SdlSystem system_;
  SdlInput input_;
  SdlAudio audio_;
  MappedSdlVideo video_;  // last, so that the window goes first
};

// Records the boxes as the headless system does and shows their text on standard error.
class ConsoleSystem : public HeadlessSystem {
 public:
  void MessageBox(const std::string& text) override {
    HeadlessSystem::MessageBox(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
  }
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() { input_.Terminate(kHeadlessRunMs); }
  Platform Services() override { return {&clock_, &video_, &audio_, &input_, &system_}; }

 private:
  VirtualClock clock_;
  ConsoleSystem system_;
  HeadlessInput input_;
  HeadlessAudio audio_;  // its sounds end on clock_, which the platform installs
  HeadlessVideo video_;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

std::unique_ptr<Backend> MakeBackendFromEnvironment() {
  const char* headless = std::getenv("FLEECEWOLD_HEADLESS");
  if (headless && std::strcmp(headless, "1") == 0) return MakeHeadlessBackend();
  return MakeSdlBackend();
}
