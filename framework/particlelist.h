// Short-lived visual effects (sparkles, dust, splinters, bark rings) and floating texts. Whoever
// wants one fills a Particle or TextParticle field by field and hands it to
// ParticleList::AddParticle; the current screen updates and draws the list once per frame. Each
// particle follows a straight path and two curves over its life, one for alpha and one for
// scale; nothing else acts on it once it was added.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/list.h"

class Particle {
 public:
  float x = 0.0f;  // centre of the image drawn, screen pixels
  float y = 0.0f;
  float angle = 0.0f;         // direction of motion in degrees, 0 right, 90 down
  float speed = 0.0f;         // moves speed * dt / 10 pixels per update
  float max_speed = 0.0f;     // cap applied with the acceleration; 0 no cap
  float acceleration = 0.0f;  // added to speed as acceleration * dt; 0 none
  // The two values of each curve. Where an effect is described by a start and an end value,
  // start is the base and end is the peak: alpha_start is alpha_base, alpha_end is alpha_peak,
  // scale_start is scale_base, scale_end is scale_peak. Mind the falling mode 2, which begins at
  // the peak: a dust puff (alpha mode 2, end 0.1) shows 0.1 at birth and fades to its start 0.
  int alpha_mode = 0;         // 0 constant, 1 up and back down, 2 falling (see Curve)
  float alpha_base = 0.0f;    // alpha_start
  float alpha_peak = 0.0f;    // alpha_end
  int scale_mode = 0;         // as alpha_mode, and 3 rising
  float scale_base = 0.0f;    // scale_start
  float scale_peak = 0.0f;    // scale_end
  int delay = 0;     // ticks after being added during which it is not drawn
  int lifetime = 0;  // ticks for which it is drawn after the delay
  float age = 0.0f;  // ticks since it was added; only Update advances it
  int image = 0;     // image id
  int forced = 0;    // non-zero: accepted even when the list is full

  virtual ~Particle() = default;
  // Advances the particle; 1 while it lives, 0 once its life is over.
  virtual int Update(float dt);
  // White, additive, at the curves' alpha and scale, centred at (Int(x), Int(y)); nothing
  // during the delay. The render state is left as set.
  virtual void Draw();

  // The curve of a mode between base b and peak p at the current age: 0 p; 1 b rising to p at
  // mid-life and back; 2 p falling to b, fastest at first; 3 b rising to p, fastest at first.
  // Any other mode gives p, as mode 0.
  float Curve(int mode, float base, float peak) const;
  float CurrentAlpha() const;  // mode 3 is not an alpha curve and gives the peak
  float CurrentScale() const;
};
using ParticlePtr = std::shared_ptr<Particle>;

class TextParticle : public Particle {
 public:
  int font = 0;      // font id
  std::string text;  // caption; its image is not used

  // The text centred on (x, y) at the scale of the curve: a black one-pixel shadow below and
  // to the right, then the text in white, additive. Nothing without a registered font or text.
  void Draw() override;
};
using TextParticlePtr = std::shared_ptr<TextParticle>;

class ParticleList {
 public:
  ParticleList() = delete;

  // Above this many particles only forced ones are accepted.
  static constexpr std::size_t kMaxParticles = 224;

  // The live particles, oldest first; the list owns them.
  static List<Particle> mParticles;

  // Appends p while fewer than kMaxParticles live, or whatever the count when p is forced;
  // otherwise p is dropped. Forced particles count too.
  static void AddParticle(ParticlePtr p);
  // Updates every particle in list order and removes each one whose Update gives 0 at once.
  static void Update(float dt);
  // Draws every particle in list order, so later ones cover earlier ones.
  static void Draw();
  static void Clear();
};
