/*
 * Forwards text measuring to the font in the shared state, null-checked before each call.
 */
#include "platform/video.h"

#include "platform/font.h"

int Video::TextWidth(const std::string& text) const {
  return state_.font ? state_.font->TextWidth(text) : 0;
}

int Video::TextHeight(const std::string& text) const {
  return state_.font ? state_.font->TextHeight(text) : 0;
}
