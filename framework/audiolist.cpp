#include "framework/audiolist.h"

InterpolationPtr MusicVolume = Interpolation::Create(1.0f);
InterpolationPtr SoundVolume = Interpolation::Create(1.0f);
