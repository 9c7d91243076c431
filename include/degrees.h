// Trigonometry in degrees for the world: 0 points right, 90 points down (screen y grows
// downwards). Every function computes in double; callers cast the result where they store it
// (a Float field takes a float, Int() of a heading truncates toward zero).
#pragma once

#include <cmath>

namespace degrees {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;

inline double Sin(double angle) { return std::sin(angle * kRadiansPerDegree); }
inline double Cos(double angle) { return std::cos(angle * kRadiansPerDegree); }
// The direction of (dx, dy) in degrees, from -180 to 180.
inline double ATan2(double dy, double dx) { return std::atan2(dy, dx) / kRadiansPerDegree; }

// An Int angle brought into 0 to 359 by whole turns.
inline int Normalize(int angle) {
  while (angle < 0) angle += 360;
  while (angle > 359) angle -= 360;
  return angle;
}

}  // namespace degrees
