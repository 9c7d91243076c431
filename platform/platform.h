// The platform the game runs on: the real one (SDL2 + OpenGL) or the headless one used by tests.
// Only platform/ includes SDL or GL headers; the game reaches the platform through this header
// and the service headers beside it.
#pragma once

class Clock;
class Video;
class Audio;
class Input;
class System;

// The services of one platform. The program's run takes one of these.
struct Platform {
  Clock* clock = nullptr;
  Video* video = nullptr;  // window, GL context, drawing, images, fonts
  Audio* audio = nullptr;  // channels on our own mixer
  Input* input = nullptr;  // keys, mouse, joystick, application state
  System* system = nullptr;  // message box, window title
};

// Installs the platform the game calls (also installs its clock). Null services stay as they were.
void SetPlatform(const Platform& platform);
// Installs exactly these services, null ones included (a run puts back the platform it found).
void ReplacePlatform(const Platform& platform);
const Platform& GetPlatform();
