// Trigonometry in degrees for the world: 0 points right, 90 points down (screen y grows
// downwards). The trigonometric functions compute in double; callers cast the result where they
// store it (a Float field takes a float, Int() of a heading truncates toward zero). Distance works
// in single precision, on the Float positions it measures.
#pragma once

#include <cmath>

#include "include/truncate.h"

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

// The direction from (fx, fy) toward (tx, ty) in whole degrees, truncated toward zero: -180 to
// 180. The differences are taken in single precision.
inline int Toward(float fx, float fy, float tx, float ty) { return Int(ATan2(ty - fy, tx - fx)); }
// The same brought into 0 to 359.
inline int Heading(float fx, float fy, float tx, float ty) {
  return Normalize(Toward(fx, fy, tx, ty));
}

// The straight-line distance between two points.
inline float Distance(float ax, float ay, float bx, float by) {
  const float dx = ax - bx;
  const float dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

// A heading faces left strictly between 90 and 270: straight down and straight up face right.
// This is how the character base mirrors a picture and how the kinds tell a turn to the other
// side.
inline bool FacesLeft(int angle) { return angle > 90 && angle < 270; }
// A heading faces right below 90 or above 270: straight down and straight up face neither. The
// pictures drawn apart from the character base (a carried or jumping sheep, the eagle) are
// mirrored unless they face right.
inline bool FacesRight(int angle) { return angle < 90 || angle > 270; }

}  // namespace degrees
