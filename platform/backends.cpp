#include "platform/backends.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_audio.h"
#include "platform/headless_input.h"
#include "platform/headless_system.h"
#include "platform/headless_video.h"
#include "platform/mixer.h"
#include "platform/script.h"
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
  explicit SdlBackend(std::unique_ptr<ScriptRecorder> recorder = nullptr)
      : recorder_(std::move(recorder)), video_(&system_, &input_) {
    audio_.Open();  // without any device the channels still work, silently
    input_.SetRecorder(recorder_.get());  // first, so that a joystick found at the start is recorded
    input_.Init();
  }
  ~SdlBackend() override { input_.SetRecorder(nullptr); }
  Platform Services() override { return {&clock_, &video_, &audio_, &input_, &system_}; }
  int Finish(int status) override {
    const bool recorded = !recorder_ || recorder_->Close();
    return status == 0 && !recorded ? kRunOutputFailed : status;
  }

 private:
  std::unique_ptr<ScriptRecorder> recorder_;  // first, so that it outlives the input it hears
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
  HeadlessBackend() : clock_({}), video_({}, "") { input_.Terminate(kHeadlessRunMs); }
  HeadlessBackend(const Script& script, const std::string& shot_folder)
      : clock_(script.frames), video_(script.shots, shot_folder) {
    ApplyScript(script, input_);
  }
  Platform Services() override { return {&clock_, &video_, &audio_, &input_, &system_}; }
  int Finish(int status) override { return status == 0 && video_.Failed() > 0 ? kRunOutputFailed : status; }

 private:
  ReplayClock clock_;  // a plain virtual clock unless the script recorded its frames
  ConsoleSystem system_;
  HeadlessInput input_;
  HeadlessAudio audio_;  // its sounds end on clock_, which the platform installs
  ShotVideo video_;
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

std::unique_ptr<Backend> MakeScriptedBackend(const Script& script, const std::string& shot_folder) {
  return std::make_unique<HeadlessBackend>(script, shot_folder);
}

std::unique_ptr<Backend> MakeBackendFromEnvironment(std::string& error, const std::string& protected_folder) {
  if (Environment("FLEECEWOLD_HEADLESS") == "1") {
    const std::string script_path = Environment("FLEECEWOLD_SCRIPT");
    if (script_path.empty()) return MakeHeadlessBackend();
    Script script;
    if (!LoadScript(script_path, script, error)) return nullptr;
    return MakeScriptedBackend(script, Environment("FLEECEWOLD_SHOTS"));
  }
  const std::string record_path = Environment("FLEECEWOLD_RECORD");
  if (record_path.empty()) return MakeSdlBackend();
  if (!protected_folder.empty() && IsInsideFolder(record_path, protected_folder)) {
    error = record_path + ": is inside the game's data folder '" + protected_folder + "', not written";
    return nullptr;
  }
  auto recorder = ScriptRecorder::Open(record_path, error);
  if (!recorder) return nullptr;
  return std::make_unique<SdlBackend>(std::move(recorder));
}
