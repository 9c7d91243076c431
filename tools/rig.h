// A tiny three-quarter view for the character art: body parts are placed as points of the
// animal's own space and drawn back to front, so that one description of an animal gives its
// side view, its front and back views and every step of a turn between them.
//
// Model space: X forward (where the head points), Y up, Z sideways toward the viewer when the
// animal faces right. The cell's origin is the point on the ground under the body's centre.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

namespace demo {

struct Pt {
  double x = 0, y = 0;
};

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, double f);

class View {
 public:
  // facing: degrees about the vertical, 0 facing right, 90 toward the viewer, 180 left, 270
  // away. ground_y: the screen y of the ground point under the body (relative to the cell's
  // centre). tilt: how far a point nearer the viewer sits lower on the screen.
  View(double facing, double ground_y, double tilt = 0.25);
  Pt Project(Vec3 p) const;
  // Larger is nearer the viewer.
  double Depth(Vec3 p) const;
  // Screen width factor of a length along X (|cos facing|) and along Z (|sin facing|).
  double AlongX() const;
  double AlongZ() const;
  double facing() const { return facing_; }

 private:
  double facing_, c_, s_, ground_y_, tilt_;
};

// A direction in the horizontal plane at `yaw` degrees from X, raised by `pitch` degrees
// (positive up).
Vec3 Direction(double yaw_deg, double pitch_deg);

// Parts collected with their depth and drawn from the farthest to the nearest; parts of equal
// depth keep the order in which they were added.
class Scene {
 public:
  void Add(double depth, std::function<void(cairo_t*)> draw);
  void Draw(cairo_t* cr);

 private:
  struct Part {
    double depth;
    int order;
    std::function<void(cairo_t*)> draw;
  };
  std::vector<Part> parts_;
};

}  // namespace demo
