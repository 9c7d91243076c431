#include "platform/video.h"

// Text size in the current font. No font can be made current yet, so there is nothing to
// measure and every text is 0 by 0.
int Video::TextWidth(const std::string&) const { return 0; }

int Video::TextHeight(const std::string&) const { return 0; }
