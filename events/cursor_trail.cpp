/*
 * Turns elapsed ticks into particles, so the number of sparkles follows time and not the frame
 * rate.
 */
#include "events/cursor_trail.h"

#include <memory>

#include "framework/particlelist.h"
#include "include/settings.h"
#include "platform/random.h"

void UpdateCursorTrail(float& timer, float dt) {
  timer = timer + dt;
  // With 1.5 held and dt = 5 the timer is 6.5: three sparkles are emitted and 0.5 stays.
  while (timer > 2.0f) {
    timer = timer - 2.0f;
    auto p = std::make_shared<Particle>();
    p->alpha_mode = 2;
    p->alpha_base = 0.0f;  // falling: from 0.5 at birth down to 0
    p->alpha_peak = 0.5f;
    p->scale_mode = 2;
    p->scale_base = 0.2f;  // from 1.0 at birth down to 0.2
    p->scale_peak = 1.0f;
    p->lifetime = 250;
    p->delay = 0;
    p->speed = 3.5f;
    p->acceleration = -0.003f;
    p->max_speed = 0.0f;
    p->image = kCursorTrailImage;
    p->forced = 0;
    // Between 11 pixels left of the pointer and 12 right.
    p->x = static_cast<float>(MouseXPos + 12 - Rand(0, 23));
    p->y = static_cast<float>(MouseYPos + Rand(0, 15));
    p->angle = static_cast<float>(98 - Rand(0, 15));
    ParticleList::AddParticle(p);
  }
}
