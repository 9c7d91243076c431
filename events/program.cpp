#include "events/program.h"

#include "events/input_mapping.h"
#include "events/loading.h"
#include "framework/event.h"
#include "framework/fatal.h"
#include "framework/fileloader.h"
#include "framework/messagelist.h"
#include "framework/misc.h"
#include "framework/screen.h"
#include "include/settings.h"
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

std::string OptionsPath() { return DataDir + "/Fleecewold.ini"; }

// Start-up; 0 after a fatal failure.
int StartUp(const std::vector<std::string>& args) {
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

  if (!FileLoader::LoadXML("files.xml")) {
    FatalError("Error: 'files.xml' invalid!", "# File 'files.xml' not valid!");
    return 0;
  }
  if (!MessageList::Load("Data/messages.xml")) {
    FatalError("Error: 'Data/messages.xml' invalid!", "# File 'Data/messages.xml' not valid!");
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

// Shutdown after an orderly end of the loop. A profile that cannot be written is fatal and the
// options file is then left as it was.
void ShutDown() {
  Profile::Save();
  if (run_status != kExitOK) return;
  SaveOptions(OptionsPath());
}
}  // namespace

ProgramScope::ProgramScope(const Platform& platform) : previous_platform_(GetPlatform()) {
  ReplacePlatform(platform);
  run_status = kExitOK;
  previous_hook_ = SetExitHook([](int status) {
    if (run_status == kExitOK) run_status = status;
    Running = 0;
  });
}

ProgramScope::~ProgramScope() {
  SetExitHook(std::move(previous_hook_));
  ReplacePlatform(previous_platform_);
}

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
    FatalError("Error: Failed to select a graphics driver!", " - Failed to select a graphics driver!");
    return 0;
  }
  ScreenWidth = mode.width;
  ScreenHeight = mode.height;
  Fullscreen = mode.fullscreen;
  Logging::LogMessage(" - Using OpenGL driver " + ModeText(mode), LogFile);
  return 1;
}

void FramePass() {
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
  if (ActionKeyWaiting != 0) {
    // Blocks: the time of the wait counts into the next frame's dt.
    ActionKeyPressed = input.WaitKey();
    ActionKeyWaiting = 0;
  }
  MapInput(dt);
  ScreenColorR->Update(dt);
  ScreenColorG->Update(dt);
  ScreenColorB->Update(dt);
  if (EventPtr screen = CurrentEvent) screen->Update(dt);
  if (run_status != kExitOK) return;  // a fatal end inside the screen's update
  // The screen that is current after the update, which may have made another one current.
  if (EventPtr screen = CurrentEvent) screen->Draw();
  Gfx().Flip(0);
}

int RunProgram(const Platform& platform, const std::vector<std::string>& args) {
  ProgramScope scope(platform);
  if (StartUp(args)) {
    FrameClock = Millisecs();
    Keys().FrameTime(FrameClock);
    while (Running == 1 && scope.Status() == kExitOK) FramePass();
    if (scope.Status() == kExitOK) ShutDown();
  }
  // The screen goes while its platform is still installed, then the display.
  CurrentEvent = nullptr;
  if (GetPlatform().video) Gfx().CloseDisplay();
  return scope.Status();
}
