// The ids under which the manifest registers the game's seven fonts.
#pragma once

constexpr int GUITextFont = 1;          // button texts
constexpr int AdventureInfoFont = 2;    // window texts, small-window titles, Options labels
constexpr int AdventurePointsFont = 3;  // floating score texts
constexpr int TitleFont = 4;            // window titles, the Options title, title headings
constexpr int OptionsInfoFont = 5;      // small-window texts, the Options gamepad hint
constexpr int TextButtonFont = 6;       // text-button texts
constexpr int BigFont = 7;              // the title screen's large text
