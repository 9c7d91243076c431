#include "events/adventure.h"

#include "events/quest.h"

std::shared_ptr<Adventure> Adventure::Create(const std::string& /*level_file*/) {
  auto screen = std::make_shared<Adventure>();
  CurrentEvent = screen;
  return screen;
}

void Adventure::Update(float /*dt*/) { Quest::Create(); }
