/*
 * Stores the title and message texts in memory, so nothing appears on screen.
 */
#include "platform/headless_system.h"

void HeadlessSystem::SetWindowTitle(const std::string& title) { title_ = title; }

std::string HeadlessSystem::WindowTitle() const { return title_; }

void HeadlessSystem::MessageBox(const std::string& text) { messages.push_back(text); }
