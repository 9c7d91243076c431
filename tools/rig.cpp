/*
 * Rotates model points about the vertical into screen positions and depths, and paints queued
 * callbacks by depth. Scene::Add only stores a callback, so whatever it captures by reference must
 * live until Scene::Draw.
 */
#include "tools/rig.h"

#include <algorithm>
#include <cmath>

namespace demo {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double f) { return {a.x * f, a.y * f, a.z * f}; }

View::View(double facing, double ground_y, double tilt)
    : facing_(facing),
      c_(std::cos(facing * M_PI / 180)),
      s_(std::sin(facing * M_PI / 180)),
      ground_y_(ground_y),
      tilt_(tilt) {}

Pt View::Project(Vec3 p) const {
  const double sx = p.x * c_ - p.z * s_;
  // Screen y grows downward, so height is subtracted. At facing 90 with tilt 0.25, the point (10,
  // 0, 0) has depth 10 and lands at x 0, 2.5 below ground_y.
  return {sx, ground_y_ - p.y + Depth(p) * tilt_};
}

double View::Depth(Vec3 p) const { return p.x * s_ + p.z * c_; }

double View::AlongX() const { return std::fabs(c_); }
double View::AlongZ() const { return std::fabs(s_); }

Vec3 Direction(double yaw_deg, double pitch_deg) {
  const double y = yaw_deg * M_PI / 180, p = pitch_deg * M_PI / 180;
  return {std::cos(y) * std::cos(p), std::sin(p), std::sin(y) * std::cos(p)};
}

void Scene::Add(double depth, std::function<void(cairo_t*)> draw) {
  parts_.push_back({depth, static_cast<int>(parts_.size()), std::move(draw)});
}

void Scene::Draw(cairo_t* cr) {
  std::stable_sort(parts_.begin(), parts_.end(),
                   [](const Part& a, const Part& b) { return a.depth < b.depth; });
  for (Part& p : parts_) {
    // Keeps one part's colour, transform and clip from the next; cairo does not save the current
    // path, so a leftover path would carry over.
    cairo_save(cr);
    p.draw(cr);
    cairo_restore(cr);
  }
  parts_.clear();
}

}  // namespace demo
