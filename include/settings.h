// Program-wide settings, run state, paths, input state, key bindings, quest selection and the
// screen tint. One thread reads and writes them; there is no accessor layer.
#pragma once

#include <string>

#include "framework/misc.h"

// Screen settings
extern int ScreenWidth;   // 800
extern int ScreenHeight;  // 600
extern int Fullscreen;    // 0
extern int Renderer;      // 1: the "Alternate renderer" option
extern int Initialize;    // 1 asks the frame loop to set the display up again
extern int DisplayMouse;  // 1; nothing reads it

// Run state
extern int Active;          // 1 while the application is in the foreground
extern int Running;         // the frame loop runs while it is 1
extern int Paused;          // the level in play is paused
extern float RunningTime;   // the running clock in ticks
extern int NoProfile;       // 1 until a profile was made or loaded

// Paths, set once at start
extern std::string DataDir;
extern std::string LogFile;
extern std::string DebugFile;

// Quest selection
extern std::string CurrentQuest;
extern std::string CurrentQuestName;
extern int CurrentQuestMap;
extern int CurrentLevelMusic;

// Screen tint, 0 to 255 per channel, multiplying all drawing.
extern InterpolationPtr ScreenColorR;
extern InterpolationPtr ScreenColorG;
extern InterpolationPtr ScreenColorB;

// Play field (never written)
extern const int AdventureStartX;  // 0
extern const int AdventureStartY;  // 188
extern const int AdventureWidth;   // 800
extern const int AdventureHeight;  // 412

// Input state, mapped by the frame loop once per frame
extern int ControlType;  // 0 mouse, 1 keys or joystick
extern int MouseXPos;
extern int MouseYPos;
extern int MouseXPosBackup;
extern int MouseYPosBackup;
extern int ActionLeft;
extern int ActionRight;
extern int ActionUp;
extern int ActionDown;
extern int ActionKey;  // the action input is down and the latch allows it
extern int ActionOK;   // release latch, 1 at start

// Key capture for the Options dialog
extern int ActionKeyWaiting;  // 0 none, 1 left, 2 right, 3 up, 4 down, 5 action
extern int ActionKeyPressed;

// Key bindings (Windows virtual-key codes, stored in the profile)
constexpr int kDefaultKeyLeft = 37;
constexpr int kDefaultKeyRight = 39;
constexpr int kDefaultKeyUp = 38;
constexpr int kDefaultKeyDown = 40;
constexpr int kDefaultKeyOK = 32;
extern int ActionKeyLeft;
extern int ActionKeyRight;
extern int ActionKeyUp;
extern int ActionKeyDown;
extern int ActionKeyOK;

// Puts every global back to its default (the tint objects stay the same objects). For tests.
void ResetSettings();
