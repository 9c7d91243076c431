#include "platform/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

namespace {
constexpr int kOutputRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms

// ALSA's error handler type (alsa/error.h); ALSA is looked up at run time, as SDL itself does, so
// the game needs it neither to build nor to run.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// While it lives, ALSA keeps its own error lines to itself. On a machine without a sound card
// SDL's probe makes ALSA print eight of them on standard error; the game's log already says in
// one line why the sound is off. ALSA's own handler is back afterwards, for what a working
// device may have to report later.
class QuietAlsa {
 public:
  QuietAlsa() {
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    set_ = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (set_) set_(SilentAlsaError);
  }
  ~QuietAlsa() {
    if (set_) set_(nullptr);  // ALSA's default handler
    if (library_) dlclose(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  void* library_ = nullptr;
  AlsaSetErrorHandler set_ = nullptr;
};
}  // namespace

SdlAudio::SdlAudio() : Mixer(kOutputRate) {}

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Callback(void* self, uint8_t* stream, int length) {
  const int frames = length / static_cast<int>(2 * sizeof(float));
  static_cast<SdlAudio*>(self)->Render(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudio::OpenDevice() {
  const QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our format to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlAudio::Open() {
  Close();
  // A driver asked for by name (SDL_AUDIODRIVER, the dummy one included) is the user's choice.
  if (OpenDevice()) return true;
  const std::string why = SDL_GetError();
  // No device: the dummy driver, chosen over any SDL_AUDIODRIVER setting for this attempt.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool ok = OpenDevice();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  silence_ = "no sound device could be opened (" + (why.empty() ? std::string("no reason given") : why) + ")";
  if (!ok) silence_ += ", not even SDL's dummy driver";
  return ok;
}

void SdlAudio::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  driver_.clear();
  silence_.clear();
}
