// The options file (an XML file named "Fleecewold.ini" in the data folder): the last player, the
// two volumes and the display options, carried from one run to the next. And the running clock.
#pragma once

#include <string>

// The options file's place: "Fleecewold.ini" in the data folder DataDir.
std::string OptionsPath();

// Reads the options file and applies each element as it is met. 1 when every element was
// understood; 0 when nothing is at path, it does not parse, or an element of another name
// stops the reading (what came before it stays applied). A profile that cannot be loaded is
// logged and skipped.
int LoadOptions(const std::string& path);
// Writes the options file without ever destroying the previous one. 1 when written; a file that
// cannot be written ends the program.
int SaveOptions(const std::string& path);
// Advances the running clock RunningTime by dt ticks.
void AddTime(float dt);

// A volume as the options file writes it: widened to double and printed with 17 significant
// digits by the %g rule, always with a decimal point and trailing zeros, whatever the locale.
std::string FormatVolume(float volume);
