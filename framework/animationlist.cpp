/*
 * Builds frame animations by id and works out which image a playing copy shows. AddFrame assembles
 * an original one frame at a time; GetAnimation finds it by linear search and returns a copy,
 * whose holder calls Update to advance it and GetFrame or Finished to read it. Play changes only
 * time, from which the frame is worked out anew on each call.
 */
#include "framework/animationlist.h"

#include <cmath>

List<Animation> AnimationList::mAnimations;

std::shared_ptr<Frame> Frame::Copy() const {
  auto frame = std::make_shared<Frame>();
  frame->image = image;
  frame->duration = duration;
  return frame;
}

int Animation::Finished() const {
  if (frames.Empty()) return 1;
  return time >= static_cast<float>(total_duration) ? 1 : 0;
}

// Takes each completed duration off the time. With durations 10 and 5, time 12 leaves 2 and gives
// the second image; time 15 uses up both and gives 0.
int Animation::GetFrame() const {
  float rest = time;
  for (const auto& frame : frames) {
    if (static_cast<float>(frame->duration) <= rest) {
      rest -= static_cast<float>(frame->duration);
    } else {
      return frame->image;
    }
  }
  return 0;
}

std::shared_ptr<Animation> Animation::Copy() const {
  auto copy = std::make_shared<Animation>();
  copy->id = id;
  copy->total_duration = total_duration;
  copy->cyclic = cyclic;
  copy->time = time;
  for (const auto& frame : frames) copy->frames.Add(frame);
  return copy;
}

void Animation::Update(float dt) {
  time += dt;
  // A loop of total 0 (or less) cannot wrap: subtracting it would never end.
  if (cyclic == 0 || total_duration <= 0) return;
  const float total = static_cast<float>(total_duration);
  // With a total of 10, time 25 becomes 15, then 5.
  while (time >= total) {
    const float wrapped = time - total;
    // Without this exit the loop would spin forever on an unchanged time.
    if (wrapped == time) {  // too large for the subtraction to register
      time = std::fmod(time, total);
      break;
    }
    time = wrapped;
  }
}

namespace {

AnimationPtr Find(int id) {
  for (const auto& a : AnimationList::mAnimations)
    if (a->id == id) return a;
  return nullptr;
}

}  // namespace

void AnimationList::AddFrame(int id, int image, int duration) {
  auto frame = std::make_shared<Frame>();
  frame->image = image;
  frame->duration = duration;
  AnimationPtr animation = Find(id);
  if (!animation) {
    animation = std::make_shared<Animation>();
    animation->id = id;
    mAnimations.Add(animation);
  }
  // The list and the total must grow together, since Finished and Update go by the total but
  // GetFrame by the frames.
  animation->frames.Add(frame);
  animation->total_duration += duration;
}

void AnimationList::SetCyclic(int id, int cyclic) {
  if (const AnimationPtr animation = Find(id)) animation->cyclic = cyclic;
}

AnimationPtr AnimationList::GetAnimation(int id) {
  const AnimationPtr animation = Find(id);
  return animation ? animation->Copy() : nullptr;
}
