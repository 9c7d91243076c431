// The fatal end that keeps the player's progress, for what goes wrong once a player may have
// played: a quest list, quest or level file that cannot be used, so that a broken data file
// costs nothing that was played.
#pragma once

#include <string>

// Saves the profile and then the options (not when the profile could not be written), then
// FatalError(box_text, log_line). A save that fails shows and logs its own error first; the
// fatal end asked for follows all the same, and a call made while it saves goes straight to
// FatalError. Never returns inside the program's run.
void FatalErrorAfterSave(const std::string& box_text, const std::string& log_line);
