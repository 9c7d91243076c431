// Frame animations by integer id. The registry holds the originals, built once by the
// animation table; players take private copies with GetAnimation, advance them by dt each
// frame and draw the image id GetFrame names. Copies share the (never changing) frames.
#pragma once

#include <memory>

#include "platform/list.h"

class Frame {
 public:
  int image = 0;     // image id shown
  int duration = 0;  // ticks of 10 ms

  virtual ~Frame() = default;
  virtual std::shared_ptr<Frame> Copy() const;
};
using FramePtr = std::shared_ptr<Frame>;

class Animation {
 public:
  int id = 0;
  int total_duration = 0;  // ticks, the sum of the frames' durations; read it, never write it
  int cyclic = 0;          // non-zero loops
  float time = 0.0f;       // play position in ticks
  List<Frame> frames;

  virtual ~Animation() = default;
  // 1 when there are no frames or time >= total_duration, else 0.
  virtual int Finished() const;
  // The image id at the current time (a frame's end belongs to the next frame); 0 past the
  // last frame.
  virtual int GetFrame() const;
  // Own id, flags, total and time; the same Frame objects in a list of its own.
  virtual std::shared_ptr<Animation> Copy() const;
  // time += dt; a looping animation with a positive total then wraps into [0, total).
  virtual void Update(float dt);
};
using AnimationPtr = std::shared_ptr<Animation>;

class AnimationList {
 public:
  // In registration order; only grows. The originals here are never played.
  static List<Animation> mAnimations;

  // Appends a frame to animation id, creating the animation (not cyclic) when it is new.
  static void AddFrame(int id, int image, int duration);
  // Sets the cyclic flag of a registered animation; an unknown id changes nothing.
  static void SetCyclic(int id, int cyclic);
  // A private copy starting at time 0, or null for an unknown id.
  static AnimationPtr GetAnimation(int id);
};
