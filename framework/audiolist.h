// The sound registry.
#pragma once

#include "framework/misc.h"

// Volume factors from 0 to 1 that multiply every music or sound-effect volume.
extern InterpolationPtr MusicVolume;
extern InterpolationPtr SoundVolume;
