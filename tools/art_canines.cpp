// The sheepdog (a black-and-white collie, strip 300..331) and the grey wolf (strip 200..229),
// both drawn from one four-legged model: a chest and a hip joined by the belly, a neck and a
// head with a snout, ears, legs with paws and a tail. Both face right, feet at the cell's foot.
#include <cmath>

#include "tools/demo_data.h"
#include "tools/rig.h"

namespace demo {

namespace {

constexpr double kGround = 24.5;

struct Canine {
  int id, columns, count, cell_w, cell_h;
  const char* file;
  const char* label;
  double s;  // size factor
  Rgb coat, line, light, dark, iris, inner_ear;
  bool collie;        // white ruff, chest, muzzle, socks and tail tip
  double snout;       // snout length
  double ear_height;  // ear length
  double tail_r;      // tail thickness at the root
  double tail_rest;   // tail carriage: 1 up, -1 tucked down
};

const Canine kDog = {300, 6, 32, 64, 64, "Data/Sprites/dog.png", "dog", 1.0,
                     Hex(0x2E2C33), Hex(0x141318), Hex(0xF7F4EC), Hex(0x1E1D22), Hex(0x5A3A22),
                     Hex(0xD9A3A0), true, 8.6, 6.4, 2.5, 0.2};
const Canine kWolf = {200, 6, 30, 80, 64, "Data/Sprites/wolf.png", "wolf", 1.2,
                      Hex(0x8D939B), Hex(0x3D4148), Hex(0xDCDDDC), Hex(0x6A707A), Hex(0xE0A83A),
                      Hex(0xC9B7B0), false, 8.6, 6.8, 3.1, -0.55};

struct Pose {
  double facing = 0;
  double gallop = -1;  // phase of the gallop, < 0 standing
  double pitch = 4;    // head up (+) or down (-)
  double yaw = 0;      // head turned toward the viewer (+)
  double mouth = 0;    // jaw open 0..1
  bool tongue = false;
  bool eyes_shut = false;
  double ears = 0;     // 0 pricked, 1 laid back
  double tail = 0;     // added to the tail's carriage
  double wag = 0;      // tail swung sideways
  double crouch = 0;   // body lowered, legs bent
  double lean = 0;     // body tipped forward (+)
};

void DrawCanine(cairo_t* cr, const Canine& k, const Pose& p) {
  const double s = k.s;
  const View view(p.facing, kGround);
  Scene scene;
  const Vec3 up{0, 1, 0};

  // The gallop stretches the body (phase 0) and gathers it (phase 0.5).
  const bool running = p.gallop >= 0;
  const double stretch = running ? std::cos(2 * M_PI * p.gallop) : 0;
  const double body_y = (15.5 - p.crouch * 5.5 + (running ? 1.0 - 0.8 * stretch : 0)) * s;
  const double half = (9.0 + (running ? 1.2 * stretch : 0)) * s;
  const Vec3 chest{half, body_y + (1.0 - p.lean * 1.5) * s, 0};
  const Vec3 hips{-half, body_y + (0.3 + p.lean * 1.5 + (running ? -0.8 * stretch : 0)) * s, 0};

  // Legs: the far pair behind the body, the near pair in front of it.
  for (int front = 0; front < 2; ++front) {
    for (int near = 0; near < 2; ++near) {
      const double sz = near ? 1 : -1;
      const Vec3 root = front ? chest + Vec3{0.5 * s, -2.5 * s, sz * 3.6 * s}
                              : hips + Vec3{0.5 * s, -1.8 * s, sz * 3.6 * s};
      Vec3 foot{root.x + (front ? 0.5 : -0.5) * s, 0, root.z * 1.08};
      if (running) {
        const double phase = p.gallop + (front ? 0.0 : 0.5) + (near ? 0.0 : 0.12);
        const double a = 2 * M_PI * phase;
        foot.x = root.x + 7.5 * s * std::cos(a);
        foot.y = 4.5 * s * std::max(0.0, -std::sin(a)) + 1.2 * s * std::max(0.0, std::cos(a));
      }
      const double leg_len = root.y - foot.y;
      const Vec3 joint = front ? Vec3{foot.x - 1.2 * s, foot.y + leg_len * 0.42, foot.z}
                               : Vec3{(root.x + foot.x) / 2 + (2.6 + p.crouch * 2) * s,
                                      foot.y + leg_len * 0.5, foot.z};
      scene.Add(near ? view.Depth(root) : -50 + view.Depth(root), [=, &k](cairo_t* c) {
        const Pt a = view.Project(root), j = view.Project(joint), f = view.Project(foot);
        const Rgb coat = near ? k.coat : Shade(k.coat, 0.82);
        const Rgb sock = k.collie ? (near ? k.light : Shade(k.light, 0.86)) : coat;
        Limb3(c, a.x, a.y, j.x, j.y, f.x, f.y, 3.7 * s, coat, k.line, 1.0);
        if (k.collie) Limb(c, j.x, j.y + 1.0 * s, f.x, f.y, 3.3 * s, sock, k.line, 0.0);
        const double dir = std::cos(view.facing() * M_PI / 180) >= 0 ? 1 : -1;
        FillOutlinedEllipse(c, f.x + dir * 1.0 * s * view.AlongX(), f.y + 0.3, 2.5 * s, 1.5 * s, sock,
                            k.line, 1.0);
      });
    }
  }

  // The tail: a chain of balls thinning toward the tip.
  const double carriage = k.tail_rest + p.tail;
  const Vec3 tail_base = hips + Vec3{-6.2 * s, 2.5 * s, 0};
  scene.Add(view.Depth(tail_base) * 0.5 - 0.01, [=, &k](cairo_t* c) {
    const Vec3 base = tail_base;
    const Vec3 ctrl = base + Vec3{-5.5 * s, (1.0 + carriage * 5.0) * s, p.wag * 3 * s};
    const Vec3 end = base + Vec3{(-8.5 + std::fabs(carriage) * 2.5) * s, (-4.0 + carriage * 11.0) * s,
                                 p.wag * 7 * s};
    const int n = 9;
    Blob tail, tip;
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      Vec3 q = base * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + end * (t * t);
      const double r = k.tail_r * s * (1.0 - 0.45 * t) * (k.collie ? 1.0 : (1.0 + 0.5 * std::sin(t * M_PI)));
      q.y = std::max(q.y, r + 2.0);  // a low tail brushes the grass, it does not go through it
      const Pt pt = view.Project(q);
      (t > 0.68 ? tip : tail).Ball(pt.x, pt.y, r);
      if (t > 0.68) tail.Ball(pt.x, pt.y, r);
    }
    tail.Fill(c, k.coat, k.line, 1.0);
    tip.Fill(c, k.collie ? k.light : k.dark, k.line, 0.0);
  });

  // The body: chest and hips joined by the belly, with the markings clipped to it.
  scene.Add(0, [=, &k](cairo_t* c) {
    const Pt ch = view.Project(chest), hp = view.Project(hips);
    Blob body;
    body.Ball(ch.x, ch.y, 8.0 * s);
    body.Ball(hp.x, hp.y, 7.0 * s);
    body.Tube(ch.x, ch.y + 0.5 * s, hp.x, hp.y + 0.5 * s, 5.8 * s);
    body.Fill(c, k.coat, k.line, 1.0);
    cairo_save(c);
    cairo_new_path(c);
    body.Path(c);
    cairo_clip(c);
    // How much of the chest's front we see: none from behind.
    const double front = view.Depth(Vec3{1, 0, 0}) + 0.6;
    if (k.collie && front > 0) {
      const Pt bib = view.Project(chest + Vec3{4.5 * s, -2.5 * s, 0});
      const double f = std::min(1.0, front);
      FillOutlinedEllipse(c, bib.x, bib.y, 6.5 * s * f, 7.5 * s * f, k.light, k.light, 0);
    } else if (!k.collie) {
      const Pt belly = view.Project((chest + hips) * 0.5 + Vec3{0, -7.0 * s, 0});
      FillOutlinedEllipse(c, belly.x, belly.y, 14 * s, 4.5 * s, k.light, k.light, 0);
      const Pt saddle = view.Project((chest + hips) * 0.5 + Vec3{-2 * s, 7.5 * s, 0});
      FillOutlinedEllipse(c, saddle.x, saddle.y, 12 * s, 3.5 * s, k.dark, k.dark, 0);
    }
    cairo_restore(c);
  });

  // The neck and the head.
  const Vec3 neck_root = chest + Vec3{2.0 * s, 3.5 * s, 0};
  const Vec3 neck_dir = Direction(p.yaw * 0.4, 58 + p.pitch * 0.45 - p.lean * 10);
  const Vec3 head = neck_root + neck_dir * (7.5 * s);
  const Vec3 hdir = Direction(p.yaw, p.pitch);
  const Vec3 side = Direction(p.yaw + 90, 0);
  scene.Add(view.Depth(head) * 0.5 + 0.02, [=, &k](cairo_t* c) {
    const double near_side = view.Depth(side) >= 0 ? 1 : -1;
    const double r = 6.2 * s;
    // Neck: the collie's white ruff.
    {
      const Pt a = view.Project(neck_root), b = view.Project(head - up * (2.0 * s) - hdir * (1.0 * s));
      Blob neck;
      neck.Cone(a.x, a.y, 5.0 * s, b.x, b.y, 3.9 * s);
      neck.Fill(c, k.collie ? k.light : k.coat, k.line, 1.0);
    }
    auto ear = [&](double sd) {
      const Vec3 base = head + up * (r * 0.62) - hdir * (1.6 * s) + side * (sd * 2.7 * s);
      const Vec3 back = hdir * (-1.4 - p.ears * 5.0);
      const Vec3 tip = base + up * (k.ear_height * s * (1 - p.ears * 0.75)) + back * s +
                       side * (sd * 1.2 * s);
      const Pt b0 = view.Project(base + hdir * (2.3 * s)), b1 = view.Project(base - hdir * (2.3 * s));
      const Pt t = view.Project(tip);
      cairo_new_path(c);
      cairo_move_to(c, b0.x, b0.y);
      if (k.collie && p.ears < 0.5) {
        // The collie's soft ear tips fold forward.
        const Pt fold = view.Project(tip + hdir * (3.2 * s) - up * (2.4 * s));
        cairo_line_to(c, t.x, t.y);
        cairo_line_to(c, fold.x, fold.y);
      } else {
        cairo_line_to(c, t.x, t.y);
      }
      cairo_line_to(c, b1.x, b1.y);
      cairo_close_path(c);
      FillOutlined(c, k.coat, k.line, 1.0);
      if (view.Depth(hdir + side * sd) > 0 || view.AlongZ() > 0.6) {
        const Pt mid{(b0.x + b1.x) / 2 * 0.55 + t.x * 0.45, (b0.y + b1.y) / 2 * 0.55 + t.y * 0.45};
        FillOutlinedEllipse(c, mid.x, mid.y + 0.6, 1.1 * s, 2.0 * s, k.inner_ear, k.inner_ear, 0,
                            std::atan2(t.y - b0.y, t.x - b0.x) * 180 / M_PI + 90);
      }
    };
    ear(-near_side);
    const Vec3 snout0 = head + hdir * (1.5 * s) - up * (1.2 * s);
    const Vec3 snout1 = head + hdir * (k.snout * s) - up * (2.0 * s);
    // Skull and snout, with the light muzzle (and the collie's blaze) clipped to them.
    const Pt h = view.Project(head), m0 = view.Project(snout0), m1 = view.Project(snout1);
    Blob skull;
    skull.Ball(h.x, h.y, r);
    skull.Cone(m0.x, m0.y, 3.7 * s, m1.x, m1.y, 2.4 * s);
    skull.Fill(c, k.coat, k.line, 1.0);
    {
      cairo_save(c);
      cairo_new_path(c);
      skull.Path(c);
      cairo_clip(c);
      Blob light;
      if (k.collie) {
        const Pt z0 = view.Project(head + hdir * (4.6 * s) - up * (2.2 * s));
        light.Cone(z0.x, z0.y, 3.0 * s, m1.x, m1.y, 2.7 * s);
        const Pt b0 = view.Project(head + up * (r * 1.0) + hdir * (0.6 * s));
        const Pt b1 = view.Project(head + hdir * (5.0 * s) - up * (0.8 * s));
        light.Cone(b0.x, b0.y, 0.8 * s, b1.x, b1.y, 1.4 * s);
      } else {
        const Pt z0 = view.Project(head - up * (3.2 * s) - hdir * (1.5 * s));
        const Pt z1 = view.Project(snout1 - up * (1.4 * s));
        light.Cone(z0.x, z0.y, 3.4 * s, z1.x, z1.y, 1.8 * s);
      }
      light.Fill(c, k.light, k.light, 0);
      cairo_restore(c);
    }
    // The open jaw under the snout, with the mouth and the tongue, over the face.
    if (p.mouth > 0) {
      const Vec3 jdir = Direction(p.yaw, p.pitch - 50 * p.mouth);
      const Vec3 jaw0 = head - up * (2.6 * s) + hdir * (0.5 * s);
      const Vec3 jaw1 = jaw0 + jdir * ((k.snout - 1.5) * s);
      const Pt a = view.Project(jaw0), b = view.Project(jaw1), u = view.Project(snout1 - up * (1.0 * s));
      cairo_new_path(c);
      cairo_move_to(c, a.x, a.y);
      cairo_line_to(c, u.x, u.y);
      cairo_line_to(c, b.x, b.y);
      cairo_close_path(c);
      FillOutlined(c, Hex(0x7A2A30), k.line, 1.0);
      if (p.tongue) {
        const Pt t = view.Project(jaw0 + jdir * ((k.snout - 2.8) * s) - up * (1.2 * s));
        FillOutlinedEllipse(c, t.x, t.y + 1.2, 1.7 * s, 2.7 * s, Hex(0xE77E8A), Hex(0x9A3A48), 0.8);
      }
      Blob jaw;
      jaw.Cone(a.x, a.y, 2.2 * s, b.x, b.y, 1.4 * s);
      jaw.Fill(c, k.light, k.line, 1.0);
    }
    // Nose.
    {
      const Pt n = view.Project(snout1 + hdir * (1.0 * s) + up * (0.6 * s));
      FillOutlinedEllipse(c, n.x, n.y, 1.8 * s, 1.5 * s, Hex(0x151416), Hex(0x151416), 0);
      FillOutlinedEllipse(c, n.x - 0.5, n.y - 0.5, 0.55, 0.45, Hex(0x9A9AA0), Hex(0x9A9AA0), 0);
    }
    ear(near_side);
    // Eyes.
    for (double sd : {-1.0, 1.0}) {
      const Vec3 eye = head + hdir * (2.6 * s) + up * (1.5 * s) + side * (sd * 2.8 * s);
      if (view.Depth(hdir * 0.5 + side * (sd * 0.85)) < -0.05) continue;
      const Pt e = view.Project(eye);
      const Pt ahead = view.Project(eye + hdir);
      const double look = std::max(-0.5, std::min(0.5, ahead.x - e.x));
      if (p.eyes_shut) {
        SetColor(c, k.collie ? k.light : k.line);
        cairo_set_line_width(c, 1.0);
        cairo_new_path(c);
        cairo_arc(c, e.x, e.y - 0.9, 1.7 * s, M_PI * 0.2, M_PI * 0.8);
        cairo_stroke(c);
        continue;
      }
      if (k.collie) {
        FillOutlinedEllipse(c, e.x, e.y, 1.8 * s, 2.0 * s, Hex(0xFFFFFF), k.line, 0.5);
        FillOutlinedEllipse(c, e.x + look, e.y + 0.2, 1.15 * s, 1.3 * s, k.iris, k.iris, 0);
        FillOutlinedEllipse(c, e.x + look, e.y + 0.2, 0.6 * s, 0.7 * s, Hex(0x0E0D10), Hex(0x0E0D10), 0);
      } else {
        FillOutlinedEllipse(c, e.x, e.y, 1.7 * s, 1.5 * s, k.iris, k.line, 0.7);
        FillOutlinedEllipse(c, e.x + look, e.y, 0.7 * s, 1.0 * s, Hex(0x0E0D10), Hex(0x0E0D10), 0);
      }
      FillOutlinedEllipse(c, e.x + look - 0.5, e.y - 0.6, 0.45, 0.45, Hex(0xFFFFFF), Hex(0xFFFFFF), 0);
    }
  });

  scene.Draw(cr);
}

Pose Stand() { return Pose(); }

Pose Gallop(double phase) {
  Pose p;
  p.gallop = phase;
  p.pitch = 0;
  p.ears = 0.35;
  p.tail = -0.3;
  return p;
}

Pose Facing(double facing) {
  Pose p;
  p.facing = facing;
  return p;
}

// Draws the listed cells; cells not listed stay empty.
struct Cell {
  int id;
  Pose pose;
};

void DrawStrip(DataSet& data, const Canine& k, const std::vector<Cell>& cells) {
  Sheet sheet(k.cell_w, k.cell_h, k.columns, k.count);
  for (const Cell& cell : cells) {
    DrawCanine(sheet.BeginCell(cell.id - k.id), k, cell.pose);
    sheet.EndCell();
  }
  data.AddStrip(k.id, k.file, sheet, k.label);
}

}  // namespace

void MakeCanineArt(DataSet& data) {
  // The dog: 325 stands (and is the box cell), 324/331/330 bark, 307/306/301/300 gallop, the
  // turns run 312..316 and 322..318, and 303/302/309/308 are a panting, wagging idle.
  std::vector<Cell> dog;
  Pose p = Stand();
  p.tail = 0.4;
  dog.push_back({325, p});
  p.mouth = 1.0, p.pitch = 0, p.lean = 0.5, p.ears = 0.15;
  dog.push_back({324, p});
  p.mouth = 0.75, p.pitch = -3, p.lean = 0.7;
  dog.push_back({331, p});
  p.mouth = 0.3, p.pitch = 2, p.lean = 0.3;
  dog.push_back({330, p});
  const int gallop_ids[] = {307, 306, 301, 300};
  for (int i = 0; i < 4; ++i) dog.push_back({gallop_ids[i], Gallop(i * 0.25)});
  const double turn_a[] = {160, 125, 90, 55, 20}, turn_b[] = {200, 235, 270, 305, 340};
  for (int i = 0; i < 5; ++i) {
    dog.push_back({312 + i, Facing(turn_a[i])});
    dog.push_back({322 - i, Facing(turn_b[i])});
  }
  const int idle_ids[] = {303, 302, 309, 308};
  for (int i = 0; i < 4; ++i) {
    Pose q = Stand();
    q.mouth = 0.55;
    q.tongue = true;
    q.tail = 0.6;
    q.wag = (i % 2) ? 1 : -1;
    q.yaw = i >= 2 ? 45 : 0;
    q.pitch = i >= 2 ? 10 : 4;
    dog.push_back({idle_ids[i], q});
  }
  DrawStrip(data, kDog, dog);

  // The wolf: 204 stands (box cell), 208/207/203/202 run, turns 210..214 and 219..215, the howl
  // 201, 200, 205, 206 and the flinch from a bark 224, 223, 229.
  std::vector<Cell> wolf;
  wolf.push_back({204, Stand()});
  const int run_ids[] = {208, 207, 203, 202};
  for (int i = 0; i < 4; ++i) wolf.push_back({run_ids[i], Gallop(i * 0.25)});
  for (int i = 0; i < 5; ++i) {
    wolf.push_back({210 + i, Facing(turn_a[i])});
    wolf.push_back({219 - i, Facing(turn_b[i])});
  }
  const int howl_ids[] = {201, 200, 205, 206};
  const double howl_pitch[] = {30, 58, 66, 70}, howl_mouth[] = {0, 0.3, 0.75, 0.95};
  for (int i = 0; i < 4; ++i) {
    Pose q = Stand();
    q.pitch = howl_pitch[i];
    q.mouth = howl_mouth[i];
    q.eyes_shut = i >= 2;
    q.lean = -0.4 * (i > 0);
    q.tail = -0.1;
    wolf.push_back({howl_ids[i], q});
  }
  const int hit_ids[] = {224, 223, 229};
  for (int i = 0; i < 3; ++i) {
    Pose q = Stand();
    q.ears = 0.6 + 0.2 * i;
    q.crouch = 0.35 + 0.3 * i;
    q.pitch = -6 - 6 * i;
    q.tail = -0.6 - 0.2 * i;
    q.eyes_shut = i > 0;
    q.mouth = i == 2 ? 0.35 : 0;
    q.lean = -0.3;
    wolf.push_back({hit_ids[i], q});
  }
  DrawStrip(data, kWolf, wolf);
}

}  // namespace demo
