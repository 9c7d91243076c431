// Int of a Float: truncates toward zero. A value beyond the Int range (a position or a share read
// from a hostile file) is held at the range's end, and NaN gives 0, instead of being undefined.
#pragma once

#include <climits>
#include <cmath>

inline int Int(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}
inline int Int(float v) { return Int(static_cast<double>(v)); }
