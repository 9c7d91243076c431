/*
 * Defines the program's shared globals and the function that restores them. Each starting value
 * stands twice, in its definition and in ResetSettings, so a changed default or a new global needs
 * both places. The play field's constants have no part in the reset.
 */
#include "include/settings.h"

int ScreenWidth = 800;
int ScreenHeight = 600;
int Fullscreen = 0;
int Renderer = 1;
int Initialize = 0;
int DisplayMouse = 1;

int Active = 1;
int Running = 1;
int Paused = 0;
float RunningTime = 0.0f;
int NoProfile = 1;

std::string DataDir;
std::string LogFile;
std::string DebugFile;

std::string CurrentQuest;
std::string CurrentQuestName;
int CurrentQuestMap = 0;
int CurrentLevelMusic = 0;

// Built during static initialization, before main runs.
InterpolationPtr ScreenColorR = Interpolation::Create(255);
InterpolationPtr ScreenColorG = Interpolation::Create(255);
InterpolationPtr ScreenColorB = Interpolation::Create(255);

// A namespace-scope const is private to its file by default; the header's extern declarations make
// these four visible elsewhere. The field's bottom is 188 + 412 = 600, the default ScreenHeight.
const int AdventureStartX = 0;
const int AdventureStartY = 188;
const int AdventureWidth = 800;
const int AdventureHeight = 412;

int ControlType = 0;
int MouseXPos = 0;
int MouseYPos = 0;
int MouseXPosBackup = 0;
int MouseYPosBackup = 0;
int ActionLeft = 0;
int ActionRight = 0;
int ActionUp = 0;
int ActionDown = 0;
int ActionKey = 0;
int ActionOK = 1;

int ActionKeyWaiting = 0;
int ActionKeyPressed = 0;

int ActionKeyLeft = kDefaultKeyLeft;
int ActionKeyRight = kDefaultKeyRight;
int ActionKeyUp = kDefaultKeyUp;
int ActionKeyDown = kDefaultKeyDown;
int ActionKeyOK = kDefaultKeyOK;

void ResetSettings() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Fullscreen = 0;
  Renderer = 1;
  Initialize = 0;
  DisplayMouse = 1;
  Active = 1;
  Running = 1;
  Paused = 0;
  RunningTime = 0.0f;
  NoProfile = 1;
  DataDir.clear();
  LogFile.clear();
  DebugFile.clear();
  CurrentQuest.clear();
  CurrentQuestName.clear();
  CurrentQuestMap = 0;
  CurrentLevelMusic = 0;
  // The list copies the pointers, but the assignment writes through them, so code that holds a
  // tint object sees it return to 255. None of the three may be null here.
  for (auto& c : {ScreenColorR, ScreenColorG, ScreenColorB}) *c = *Interpolation::Create(255);
  ControlType = 0;
  MouseXPos = MouseYPos = MouseXPosBackup = MouseYPosBackup = 0;
  ActionLeft = ActionRight = ActionUp = ActionDown = 0;
  ActionKey = 0;
  ActionOK = 1;
  ActionKeyWaiting = ActionKeyPressed = 0;
  ActionKeyLeft = kDefaultKeyLeft;
  ActionKeyRight = kDefaultKeyRight;
  ActionKeyUp = kDefaultKeyUp;
  ActionKeyDown = kDefaultKeyDown;
  ActionKeyOK = kDefaultKeyOK;
}
