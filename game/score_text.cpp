/*
 * Builds the two floating texts as particles and hands them to the particle list. Angle 270 points
 * up the screen, and the small negative acceleration slows the rise.
 */
#include "game/score_text.h"

#include <memory>

#include "framework/particlelist.h"
#include "include/fonts.h"

namespace world {

void AddPointsText(float x, float y, int points) {
  auto t = std::make_shared<TextParticle>();
  t->text = std::to_string(points);
  t->font = AdventurePointsFont;
  t->x = x;
  t->y = y - 8.0f;
  t->angle = 270.0f;
  t->speed = 3.5f;
  t->acceleration = -0.003f;
  t->alpha_mode = 2;
  t->alpha_peak = 1.0f;
  t->scale_mode = 0;
  t->scale_peak = 1.0f;
  t->lifetime = 150;
  t->forced = 1;
  // The list takes over the pointer here, so t is empty afterwards and must not be used.
  ParticleList::AddParticle(std::move(t));
}

void AddBonusText(float x, float y, const std::string& text) {
  auto t = std::make_shared<TextParticle>();
  t->text = text;
  t->font = AdventureInfoFont;
  t->x = x;
  t->y = y;
  t->angle = 270.0f;
  t->speed = 2.0f;
  t->acceleration = -0.004f;
  t->alpha_mode = 2;
  t->alpha_peak = 1.0f;
  t->scale_mode = 3;
  t->scale_peak = 3.0f;
  t->lifetime = 200;
  t->forced = 1;
  ParticleList::AddParticle(std::move(t));
}

}  // namespace world
