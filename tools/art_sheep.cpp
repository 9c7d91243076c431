// The three sheep breeds: sheets of 10 (or 12) columns whose cell (row r, column c) answers
// breed + r * columns + c, laid out as the game's sheep animations expect: walking in row 0,
// grazing in rows 0 and 1, the two turns in rows 2 and 3, fright and dangling in row 5, the idle
// moods in rows 6 and 7 and the jump in rows 8 and 9. Every sheep faces right with its feet at
// the bottom of the cell.
#include <cmath>
#include <functional>

#include "tools/demo_data.h"
#include "tools/rig.h"

namespace demo {

namespace {

constexpr int kCell = 64;
// Screen y of the ground under a sheep, from the cell's centre.
constexpr double kGround = 25;

struct Breed {
  int id;
  int columns;
  const char* file;
  const char* label;
  Rgb fleece, fleece_line, face, face_line, leg, ear_inner;
  double length, height, width;  // half sizes of the fleece
  double body_y;                 // height of the fleece's centre above the ground
  double puff;                   // radius of the curls on the fleece's edge
  double head;                   // radius of the skull
};

const Breed kBreeds[] = {
    // The common sheep: white fleece and a dark face.
    {100, 10, "Data/Sprites/sheep_common.png", "common sheep", Hex(0xF8F6EF), Hex(0x7C7468),
     Hex(0x4A433E), Hex(0x2A2522), Hex(0x4A433E), Hex(0x8E6F66), 15.5, 10, 11, 18, 4.6, 5.6},
    // The quick, restless sheep: slimmer and smaller, creamy with a brown face and long legs.
    {500, 12, "Data/Sprites/sheep_quick.png", "quick sheep", Hex(0xFBF3DE), Hex(0x86765A),
     Hex(0x9A6A48), Hex(0x4E321F), Hex(0x7A5238), Hex(0xC99A86), 13.5, 8.8, 9.5, 18.5, 4.0, 5.1},
    // The slow sheep: big and extra fluffy, with a pale pink face.
    {800, 10, "Data/Sprites/sheep_woolly.png", "woolly sheep", Hex(0xFFFDF6), Hex(0x857B70),
     Hex(0xEBCFC3), Hex(0x8A6A5E), Hex(0xCFAFA2), Hex(0xD99A9A), 17.5, 11.5, 12.5, 17.5, 5.4, 5.8},
};

struct Pose {
  double facing = 0;
  double gait = 0.25;  // walk phase of the near front leg
  double stride = 0;   // how far the feet swing
  double bob = 0;      // body raised by
  double pitch = 15;   // head up (+) or down (-), degrees
  double yaw = 0;      // head turned toward the viewer (+)
  double mouth = 0;    // 0 closed, 1 wide open
  bool blink = false;
  double tail = 0;     // tail wag, -1 .. 1
  double squash = 0;   // body squashed (+) or stretched (-)
  double lift = 0;     // whole sheep above the ground
  double tuck = 0;     // legs pulled up under the body
  double reach = 0;    // front legs forward, hind legs back
  double dangle = 0;   // legs hanging (held in the air)
  double kick = 0;     // which leg pair kicks while dangling
  double ears = 0;     // ears raised (+, alarm) or dropped (-)
};

void DrawSheep(cairo_t* cr, const Breed& b, const Pose& p) {
  // The head reaches further forward than the tail reaches back.
  cairo_translate(cr, -2.5, 0);
  const View view(p.facing, kGround);
  Scene scene;

  const double lx = b.length * (1 + p.squash * 0.5);
  const double ly = b.height * (1 - p.squash);
  const double lz = b.width * (1 + p.squash * 0.3);
  const double body_y = b.body_y - p.squash * b.height * 0.6 + p.bob + p.lift;
  const Vec3 body{0, body_y, 0};

  // Legs come out from under the fleece: all of them are drawn before it, far ones first.
  const double leg_w = b.id == 800 ? 4.0 : 3.6;
  for (int front = 0; front < 2; ++front) {
    for (int near = 0; near < 2; ++near) {
      const double sx = front ? 1 : -1, sz = near ? 1 : -1;
      const Vec3 hip{sx * lx * 0.52, body_y - ly * 0.35, sz * lz * 0.5};
      const bool pair_a = (front == near);
      const double phase = p.gait + (pair_a ? 0.0 : 0.5);
      Vec3 foot{hip.x + p.stride * std::sin(2 * M_PI * phase), p.lift,
                hip.z * 1.05};
      if (p.stride > 0) foot.y += 2.2 * std::max(0.0, std::cos(2 * M_PI * phase));
      foot.x += sx * 6 * p.reach;
      foot.y += 3 * p.reach;
      // Tucked legs fold up under the fleece.
      const Vec3 tucked{hip.x + sx * 2.5, hip.y - 5, hip.z};
      foot = foot * (1 - p.tuck) + tucked * p.tuck;
      if (p.dangle > 0) {
        const double k = ((front + near + static_cast<int>(p.kick)) % 2) ? 2.5 : -2.0;
        const Vec3 hang{hip.x + sx * 1.5 + k * 0.6, hip.y - 12 + (k > 0 ? 1.5 : 0), hip.z * 1.15};
        foot = foot * (1 - p.dangle) + hang * p.dangle;
      }
      scene.Add(-100 + view.Depth(hip), [=, &b](cairo_t* c) {
        const Pt a = view.Project(hip), f = view.Project(foot);
        const Rgb leg = near ? b.leg : Shade(b.leg, 0.8);
        Limb(c, a.x, a.y, f.x, f.y, leg_w, leg, b.face_line, 1.0);
        // A hoof a shade darker.
        Limb(c, f.x, f.y - 0.6, f.x, f.y + 0.2, leg_w, Shade(b.face_line, 1.2), b.face_line, 0);
      });
    }
  }

  // The tail: a small curl at the back.
  const Vec3 tail{-lx - 0.5, body_y + ly * 0.35 + p.tail * 0.8, p.tail * 2.5};
  scene.Add(view.Depth(tail) * 0.5 - 0.01, [=, &b](cairo_t* c) {
    const Pt t = view.Project(tail);
    FillOutlinedEllipse(c, t.x, t.y, b.puff * 0.58, b.puff * 0.52, Shade(b.fleece, 0.97),
                        Mix(b.fleece, b.fleece_line, 0.6), 0.8);
  });

  // The fleece: a ring of curls around the projected body, filled as one shape.
  scene.Add(0, [=, &b](cairo_t* c) {
    const Pt o = view.Project(body);
    const double rx = std::hypot(lx * view.AlongX(), lz * view.AlongZ());
    const double ry = ly + lz * 0.25 * view.AlongX() * 0.3;
    const int n = 16;
    cairo_new_path(c);
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n + 0.2;
      const double r = b.puff * (1.0 + 0.18 * std::sin(i * 2.7 + b.id));
      Ellipse(c, o.x + std::cos(a) * (rx - b.puff * 0.55), o.y + std::sin(a) * (ry - b.puff * 0.5), r,
              r);
    }
    Ellipse(c, o.x, o.y, rx - b.puff * 0.4, ry - b.puff * 0.3);
    SetColor(c, b.fleece_line);
    cairo_set_line_width(c, 2.0);
    cairo_stroke_preserve(c);
    cairo_pattern_t* shade = cairo_pattern_create_radial(o.x - rx * 0.35, o.y - ry * 0.55, 1, o.x,
                                                         o.y, std::max(rx, ry) * 1.35);
    const Rgb hi = Shade(b.fleece, 1.06), lo = Mix(b.fleece, b.fleece_line, 0.28);
    cairo_pattern_add_color_stop_rgb(shade, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.55, b.fleece.r, b.fleece.g, b.fleece.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, lo.r, lo.g, lo.b);
    cairo_set_source(c, shade);
    cairo_fill(c);
    cairo_pattern_destroy(shade);
    // A few curls drawn into the wool.
    SetColor(c, Mix(b.fleece, b.fleece_line, 0.3));
    cairo_set_line_width(c, 0.8);
    for (int i = 0; i < 6; ++i) {
      const double cx = o.x + rx * (-0.5 + 0.2 * i), cy = o.y + ry * (0.1 + 0.25 * ((i * 7) % 3 - 1));
      cairo_new_sub_path(c);
      cairo_arc(c, cx, cy, b.puff * 0.4, M_PI * 0.6, M_PI * 1.4);
      cairo_stroke(c);
    }
  });

  // The head, on a short neck that lowers it for grazing.
  const double yaw = p.yaw;
  const Vec3 dir = Direction(yaw, p.pitch);
  const Vec3 side = Direction(yaw + 90, 0);
  const Vec3 up{0, 1, 0};
  const Vec3 neck{lx * 0.72, body_y + ly * 0.25, 0};
  const double reach = 7.5 + 7.5 * std::max(0.0, -p.pitch) / 60;
  const Vec3 head = neck + dir * reach;
  scene.Add(view.Depth(head) + 0.01, [=, &b](cairo_t* c) {
    const Vec3 muzzle = head + dir * (b.head * 0.85) - up * 0.8;
    const Pt h = view.Project(head), m = view.Project(muzzle);
    const double toward = view.Depth(dir);  // > 0: the face looks at the viewer
    // Ears, the far one behind the head.
    auto ear = [&](double s) {
      const Vec3 root = head + side * (s * b.head * 0.8) + up * (b.head * 0.35) - dir * 1.0;
      const Vec3 tip = root + side * (s * 3.5) + up * (p.ears * 3.0 - 1.5) - dir * 4.5;
      const Pt r = view.Project(root), t = view.Project(tip);
      const double ang = std::atan2(t.y - r.y, t.x - r.x) * 180 / M_PI;
      const double len = std::max(2.2, std::hypot(t.x - r.x, t.y - r.y));
      FillOutlinedEllipse(c, (r.x + t.x) / 2, (r.y + t.y) / 2, len / 2 + 1.2, 1.9, b.face,
                          b.face_line, 1.0, ang);
      if (view.Depth(side * s) > -0.2)
        FillOutlinedEllipse(c, (r.x + t.x) / 2, (r.y + t.y) / 2, len / 2 - 0.3, 0.8, b.ear_inner,
                            b.ear_inner, 0, ang);
    };
    const double near_side = view.Depth(side) >= 0 ? 1 : -1;
    ear(-near_side);
    // Skull and muzzle as one outlined shape; the muzzle in front when the face looks at us.
    cairo_new_path(c);
    Ellipse(c, h.x, h.y, b.head, b.head * 0.92);
    Ellipse(c, m.x, m.y, b.head * 0.72, b.head * 0.62);
    FillOutlined(c, b.face, b.face_line, 1.0);
    // A tuft of wool on the crown.
    const Vec3 crown = head + up * (b.head * 0.75) - dir * (b.head * 0.35);
    const Pt cw = view.Project(crown);
    cairo_new_path(c);
    Ellipse(c, cw.x - 1.6, cw.y, b.puff * 0.62, b.puff * 0.55);
    Ellipse(c, cw.x + 1.6, cw.y - 0.4, b.puff * 0.6, b.puff * 0.55);
    FillOutlined(c, b.fleece, b.fleece_line, 1.0);
    ear(near_side);
    // Eyes: white with a dark pupil, on the sides of the face that we can see.
    for (double s : {-1.0, 1.0}) {
      const Vec3 eye = head + dir * (b.head * 0.35) + up * (b.head * 0.25) + side * (s * b.head * 0.55);
      const Vec3 normal = dir * 0.55 + side * (s * 0.85);
      if (view.Depth(normal) < -0.05) continue;
      const Pt e = view.Project(eye);
      const Pt ahead = view.Project(eye + dir);
      const double px = std::max(-0.6, std::min(0.6, ahead.x - e.x)) * 0.7;
      if (p.blink) {
        SetColor(c, b.face_line);
        cairo_set_line_width(c, 1.0);
        cairo_move_to(c, e.x - 1.4, e.y);
        cairo_line_to(c, e.x + 1.4, e.y);
        cairo_stroke(c);
      } else {
        const double er = p.ears > 0.5 ? 2.1 : 1.8;
        FillOutlinedEllipse(c, e.x, e.y, er, er * 1.1, Hex(0xFFFFFF), b.face_line, 0.6);
        FillOutlinedEllipse(c, e.x + px, e.y + 0.2, 0.95, 1.1, Hex(0x1E1A18), Hex(0x1E1A18), 0);
      }
    }
    // Nose and mouth at the front of the muzzle.
    const Vec3 tipv = muzzle + dir * (b.head * 0.55);
    if (toward > -0.3) {
      const Pt n = view.Project(tipv - up * 0.6);
      const Rgb mouth_c = Hex(0x5A2A2A);
      if (p.mouth > 0.05) {
        FillOutlinedEllipse(c, n.x, n.y + 0.8, 1.0 + p.mouth * 0.9, 0.6 + p.mouth * 1.6, mouth_c,
                            b.face_line, 0.7);
      } else {
        SetColor(c, Shade(b.face_line, 1.4));
        cairo_set_line_width(c, 0.8);
        cairo_move_to(c, n.x - 1.2, n.y + 0.6);
        cairo_line_to(c, n.x + 1.2, n.y + 0.6);
        cairo_stroke(c);
      }
    }
  });

  scene.Draw(cr);
}

// Cell k of a breed's sheet: (row, column) to pose. Cells the animations do not use stay empty.
bool PoseFor(int row, int col, Pose& p) {
  p = Pose();
  auto walk = [&](int k) {
    p.gait = 0.25 + k * 0.25;
    p.stride = 3.2;
    p.bob = (k % 2) ? 0.9 : 0.0;
    p.pitch = 12;
  };
  auto turn = [&](double facing) {
    p.facing = facing;
    p.pitch = 12;
  };
  if (row == 0 && col < 4) {
    walk(col);
    if (col == 0) p.stride = 2.0;  // standing: feet a little apart
    return true;
  }
  // Grazing (idle A): the head goes down, nibbles, comes up and glances at the viewer.
  if (row == 0 && col >= 4 && col <= 7) {
    const double pitch[] = {-22, -58, -52, -58};
    p.pitch = pitch[col - 4];
    p.mouth = col == 6 ? 0.45 : 0;
    p.blink = col == 7;
    p.stride = 2.0;
    return true;
  }
  if (row == 1 && col >= 4 && col <= 6) {
    const double pitch[] = {-8, 18, 14};
    const double yaw[] = {10, 55, 20};
    p.pitch = pitch[col - 4];
    p.yaw = yaw[col - 4];
    p.stride = 2.0;
    return true;
  }
  // Turning through the front (first variant) and through the back (second variant).
  if (row == 3 && col == 1) return turn(160), true;
  if (row == 3 && col == 0) return turn(125), true;
  if (row == 2 && col == 3) return turn(90), true;
  if (row == 2 && col == 2) return turn(55), true;
  if (row == 2 && col == 1) return turn(20), true;
  if (row == 3 && col == 5) return turn(200), true;
  if (row == 3 && col == 4) return turn(235), true;
  if (row == 2 && col == 7) return turn(270), true;
  if (row == 2 && col == 6) return turn(305), true;
  if (row == 2 && col == 5) return turn(340), true;
  // Fright, then held in the air with the legs kicking.
  if (row == 5 && col >= 4 && col <= 7) {
    switch (col) {
      case 4: p.pitch = 30; p.ears = 1; p.squash = -0.08; p.mouth = 0.3; break;
      case 5: p.pitch = 0; p.ears = 1; p.squash = 0.14; p.yaw = 30; break;
      case 6: p.pitch = 28; p.ears = 1; p.dangle = 1; p.kick = 0; p.mouth = 0.9; break;
      default: p.pitch = 22; p.ears = 0.6; p.dangle = 1; p.kick = 1; p.mouth = 0.4; break;
    }
    return true;
  }
  // Idle B: looks round at the viewer, bleats, turns back and wags its tail.
  if (row == 6 && col < 4) {
    const double yaw[] = {35, 65, 65, 65};
    const double mouth[] = {0, 0, 1, 0.4};
    p.yaw = yaw[col];
    p.mouth = mouth[col];
    p.pitch = col == 2 ? 26 : 16;
    p.stride = 2.0;
    return true;
  }
  if (row == 7 && col < 4) {
    const double yaw[] = {30, 0, 0, 0};
    const double tail[] = {0, 0, -1, 1};
    p.yaw = yaw[col];
    p.tail = tail[col];
    p.blink = col == 1;
    p.stride = 2.0;
    return true;
  }
  // Idle C: a happy little hop on the spot.
  if (row == 6 && col >= 4 && col <= 7) {
    const double squash[] = {0.16, -0.06, 0, -0.02};
    const double lift[] = {0, 4, 8, 5};
    const double tuck[] = {0, 0.2, 0.5, 0.3};
    p.squash = squash[col - 4];
    p.lift = lift[col - 4];
    p.tuck = tuck[col - 4];
    p.pitch = 20;
    p.mouth = col == 6 ? 0.5 : 0;
    return true;
  }
  if (row == 7 && col >= 4 && col <= 7) {
    const double squash[] = {0.18, -0.05, 0.04, 0};
    p.squash = squash[col - 4];
    p.pitch = col == 4 ? 5 : 14;
    p.blink = col == 5;
    p.stride = 2.0;
    return true;
  }
  // Jumping a hurdle: crouch, leap, tuck, stretch out and land.
  if (row == 8 && col < 4) {
    switch (col) {
      case 0: p.squash = 0.15; p.pitch = 0; break;
      case 1: p.reach = 1; p.squash = -0.08; p.pitch = 20; break;
      case 2: p.tuck = 0.8; p.pitch = 18; break;
      default: p.tuck = 1; p.pitch = 15; break;
    }
    return true;
  }
  if (row == 9 && col < 4) {
    switch (col) {
      case 0: p.tuck = 1; p.pitch = 10; break;
      case 1: p.tuck = 0.5; p.reach = 0.5; p.pitch = 5; break;
      case 2: p.reach = 0.8; p.pitch = 0; break;
      default: p.squash = 0.12; p.pitch = 8; break;
    }
    return true;
  }
  return false;
}

}  // namespace

void MakeSheepArt(DataSet& data) {
  for (const Breed& b : kBreeds) {
    Sheet sheet(kCell, kCell, b.columns, b.columns * 10);
    for (int k = 0; k < sheet.count(); ++k) {
      Pose pose;
      if (!PoseFor(k / b.columns, k % b.columns, pose)) continue;
      DrawSheep(sheet.BeginCell(k), b, pose);
      sheet.EndCell();
    }
    data.AddStrip(b.id, b.file, sheet, b.label);
  }
}

}  // namespace demo
