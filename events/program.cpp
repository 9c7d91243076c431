#include "events/program.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "events/input_mapping.h"
#include "events/loading.h"
#include "framework/event.h"
#include "framework/fatal.h"
#include "framework/fileloader.h"
#include "framework/messagelist.h"
#include "framework/misc.h"
#include "framework/screen.h"
#include "include/settings.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/video.h"
#include "profile/optionsfile.h"
#include "profile/profile.h"

int64_t FrameClock = 0;

namespace {
constexpr int kFrameMs = 10;  // one tick

// The exit status of the run in progress; set by the first fatal end.
int run_status = kExitOK;

// Runs one step of the run; a fatal end inside it is the run's end: its status is kept and the
// loop stops. True when the step came to its end.
template <class Step>
bool Guarded(Step step) {
  try {
    step();
    return true;
  } catch (const FatalExit& exit) {
    if (run_status == kExitOK) run_status = exit.status;
    Running = 0;
    return false;
  }
}

// Without "files.xml" in the working directory, the game's data beside the executable becomes
// the working directory: the executable's own folder, or the folder "game" in it (the build's).
void FindGameData(const std::string& program_folder) {
  if (FileType("files.xml") == FILE_NORMAL || program_folder.empty()) return;
  for (const std::string& folder : {program_folder, program_folder + "/game"}) {
    if (FileType(folder + "/files.xml") != FILE_NORMAL) continue;
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (error) continue;
    Logging::LogMessage("# No 'files.xml' in the working directory, using '" + folder + "'",
                        LogFile);
    return;
  }
}

// Start-up; 0 after a fatal failure.
int StartUp(const std::vector<std::string>& args, const std::string& program_folder) {
  if (System* system = GetPlatform().system) system->SetWindowTitle("Fleecewold");

  DataDir = GetUserDataFolder() + "/Fleecewold";
  CreateDir(DataDir);  // one level; a failure shows later, when nothing can be written
  LogFile = DataDir + "/Fleecewold.log";
  DebugFile = DataDir + "/Results.log";
  Logging::ResetLog(LogFile);
  Logging::ResetLog(DebugFile);
  Logging::LogMessage("# Fleecewold started " + CurrentDate() + " " + CurrentTime(), LogFile);
  const std::string note = UserDataFolderNote();
  if (!note.empty()) Logging::LogMessage(note, LogFile);
  FindGameData(program_folder);
  if (const Audio* audio = GetPlatform().audio) {
    const std::string silence = audio->SilenceReason();
    if (!silence.empty()) Logging::LogMessage("# Sound is off: " + silence, LogFile);
  }

  if (!FileLoader::LoadXML("files.xml")) {
    FatalInvalidFile("files.xml");
    return 0;
  }
  if (!MessageList::Load("Data/messages.xml")) {
    FatalInvalidFile("Data/messages.xml");
    return 0;
  }
  if (!LoadOptions(OptionsPath()) && FileType(OptionsPath()) != FILE_NONE)
    Logging::LogMessage("# Options file not valid. Creating new settings.", LogFile);
  // After the options file, so that it wins over the file's full-screen setting.
  if (!args.empty() && args[0] == "-w") Fullscreen = 0;

  if (!SetupDisplay()) return 0;
  LoadingEvent::Create();
  return 1;
}

}  // namespace

void ShutDown() {
  if (EventPtr screen = CurrentEvent) screen->Ending();
  Profile::Save();
  SaveOptions(OptionsPath());
}

ProgramScope::ProgramScope(const Platform& platform) : previous_platform_(GetPlatform()) {
  ReplacePlatform(platform);
  run_status = kExitOK;
}

ProgramScope::~ProgramScope() { ReplacePlatform(previous_platform_); }

int ProgramScope::Status() const { return run_status; }

std::string ModeText(const ModeInfo& mode) {
  std::string text = "(" + IntToText(mode.width) + "x" + IntToText(mode.height);
  if (mode.fullscreen) {
    text += "x" + IntToText(mode.depth) + " Fullscreen";
  } else {
    text += " Windowed";
  }
  return text + ")";
}

int SetupDisplay() {
  Logging::LogMessage("# Setting up screen", LogFile);
  const ModeInfo mode = SetupScreen(ScreenWidth, ScreenHeight, Fullscreen);
  if (mode.status != 1) {
    // What is missing, when the platform can tell: one line on standard error and in the log.
    const std::string missing = GetPlatform().video ? Gfx().UnavailableReason() : std::string();
    if (!missing.empty()) {
      std::fprintf(stderr, "Fleecewold: %s\n", missing.c_str());
      std::fflush(stderr);
      Logging::LogMessage(" - " + missing, LogFile);
    }
    FatalError("Error: Failed to select a graphics driver!", " - Failed to select a graphics driver!");
    return 0;
  }
  ScreenWidth = mode.width;
  ScreenHeight = mode.height;
  Fullscreen = mode.fullscreen;
  Logging::LogMessage(" - Using OpenGL driver " + ModeText(mode), LogFile);
  return 1;
}

// One pass of the frame loop; FramePass guards it.
static void RunPass() {
  Input& input = Keys();
  input.Poll();
  if (input.TerminateRequested()) Running = 0;  // the pass goes on; the loop ends after it

  if (input.Suspended() && Active == 1) {
    if (EventPtr screen = CurrentEvent) screen->Pause();
    Active = 0;
  } else if (!input.Suspended() && Active == 0) {
    if (EventPtr screen = CurrentEvent) screen->Resume();
    Active = 1;
    if (!IsGraphicsValid()) Initialize = 1;
  }

  if (Initialize != 0) {
    Initialize = 0;
    if (!SetupDisplay()) return;
    FrameClock = Millisecs();  // the set-up's time does not count into dt
  }

  const int64_t now = Millisecs();
  if (now < FrameClock) FrameClock = now;  // the clock went back
  if (now < FrameClock + kFrameMs) {
    Delay(1);
    return;
  }

  const float dt = static_cast<float>(now - FrameClock) / static_cast<float>(kFrameMs);
  FrameClock = now;
  input.FrameTime(now);  // a recording of the session notes every frame's clock reading
  if (Active != 0) AddTime(dt);
  ServeKeyCapture();  // blocks: the time of the wait counts into the next frame's dt
  MapInput(dt);
  ScreenColorR->Update(dt);
  ScreenColorG->Update(dt);
  ScreenColorB->Update(dt);
  if (EventPtr screen = CurrentEvent) screen->Update(dt);
  // The screen that is current after the update, which may have made another one current.
  if (EventPtr screen = CurrentEvent) screen->Draw();
  Gfx().Flip(0);
}

void FramePass() { Guarded(RunPass); }

int RunProgram(const Platform& platform, const std::vector<std::string>& args,
               const std::string& program_folder) {
  ProgramScope scope(platform);
  int started = 0;
  if (Guarded([&] { started = StartUp(args, program_folder); }) && started) {
    FrameClock = Millisecs();
    Keys().FrameTime(FrameClock);
    while (Running == 1 && scope.Status() == kExitOK) FramePass();
    if (scope.Status() == kExitOK) Guarded(ShutDown);
  }
  // The screen goes while its platform is still installed, then the display.
  CurrentEvent = nullptr;
  if (GetPlatform().video) Gfx().CloseDisplay();
  return scope.Status();
}
